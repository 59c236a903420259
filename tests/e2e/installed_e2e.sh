#!/usr/bin/env bash
# The installed game and editor, started as a player starts them, from a folder that has no
# gfx/ or lvl/, with a home of their own: HOME-DIR if given (kept afterwards), else a temporary
# one. Usage: installed_e2e.sh PREFIX CLOSEWINDOW [HOME-DIR]
set -euo pipefail
Prefix=$1 CloseWindow=$2
Levels=$(cd "$(dirname "$0")/levels" && pwd)
. "$(dirname "$0")/lib.sh"
Work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$Work"' EXIT
unset XDG_DATA_HOME
# Debian keeps the commands of games in games/, cmake --install in bin/.
export HOME=${3:-$Work/home} TMPDIR=$Work/tmp PATH=$Prefix/bin:$Prefix/games:$PATH
Data=$Prefix/share/kartonik
Mine=$HOME/.local/share/kartonik
mkdir -p "$HOME" "$TMPDIR" "$Work/elsewhere"
cd "$Work/elsewhere"
Goal=$(picture_colour "$Data/gfx/goal.bmp")
Box=$(picture_colour "$Data/gfx/box.bmp")
Cell() { echo $(($1 * 30 + 15)) $(($2 * 30 + 15)); }
# Runs a launcher expecting exit status $1 and a line on standard error matching $2.
refuses() {
    local Status=0 Expected=$1 Pattern=$2
    shift 2
    "$@" 2> errors.txt || Status=$?
    [ "$Status" = "$Expected" ] || fail "$* exits with $Status, not $Expected"
    grep -q "$Pattern" errors.txt || fail "$* says: $(cat errors.txt)"
}

echo "menu entries, AppStream metadata, icons and manual pages are valid"
Applications=$Prefix/share/applications
desktop-file-validate "$Applications"/org.kartonik.Kartonik*.desktop
appstreamcli validate --no-net "$Prefix/share/metainfo/org.kartonik.Kartonik.metainfo.xml" > /dev/null
for Size in 16 24 32 48 64 128 256; do
    Icon=$Prefix/share/icons/hicolor/${Size}x$Size/apps/kartonik.png
    [ "$(identify -format '%wx%h %[channels]' "$Icon")" = "${Size}x$Size srgba" ] ||
        fail "$Icon: $(identify "$Icon")"
done
for Page in kartonik kartonik-edytor kartonik-check kartonik-convert kartonik-gen; do
    Warnings=$(LC_ALL=C.UTF-8 man --warnings -l "$Prefix/share/man/man6/$Page.6.gz" 2>&1 > /dev/null)
    [ -z "$Warnings" ] || fail "manual page $Page: $Warnings"
done
# A menu entry's command, as the desktop runs it.
menu_command() { sed -n 's/^Exec=//p' "$Applications/$1.desktop"; }

echo "the game starts from its menu entry on the first shipped level"
$(menu_command org.kartonik.Kartonik) & Pid=$!
Window=$(wait_window Kartonik)
[ -n "$Window" ] || fail "no game window"
expected_board "$Data/$(head -n 1 "$Data/lvl/levelindex.txt")" "$Data/gfx" "$Work/expected.png"
wait_screenshot "$Window" "$Work/expected.png" "$Work/game.png"
"$CloseWindow" "$Window"
wait_exit $Pid 0

echo "the editor starts from its menu entry and saves with S into the player's folder"
[ ! -e "$Mine" ] || fail "$Mine exists before the editor ran"
$(menu_command org.kartonik.Kartonik.Edytor) & Pid=$!
Window=$(wait_window "Edytor Kartonik")
[ -n "$Window" ] || fail "no editor window"
xdotool keydown s
Deadline=$((SECONDS + WaitLimit))
until [ -f "$Mine/save.txt" ] && [ "$(stat -c %s "$Mine/save.txt")" = 273 ]; do
    [ $SECONDS -lt $Deadline ] || fail "no $Mine/save.txt"
    sleep 0.1
done
xdotool keyup s
"$CloseWindow" "$Window"
wait_exit $Pid 0
[ "$(readlink -f "$Mine/gfx")" = "$(readlink -f "$Data/gfx")" ] || fail "gfx/ is not the shipped pictures"
[ -d "$Mine/lvl" ] || fail "no lvl/ in the player's folder"
[ ! -e save.txt ] || fail "the editor saved in the folder it was started from"

echo "level files named on the command line are played in that order, to the end"
kartonik "$Levels/push-right.txt" "$Levels/push-left.txt" & Pid=$!
Window=$(wait_window Kartonik)
[ -n "$Window" ] || fail "no game window"
wait_pixel "$Window" $(Cell 2 1) "$Box"
hold_key_until "$Window" Right $(Cell 3 1) "$Goal"
wait_pixel "$Window" $(Cell 17 1) "$Box"
hold_key_until "$Window" Left $(Cell 16 1) "$Goal"
wait_exit $Pid 0
[ -z "$(ls "$TMPDIR")" ] || fail "the temporary level index stays: $(ls "$TMPDIR")"

echo "--from starts at a later level: of the files named, and of the shipped pack"
kartonik --from 2 "$Levels/push-right.txt" "$Levels/push-left.txt" & Pid=$!
Window=$(wait_window Kartonik)
[ -n "$Window" ] || fail "no game window"
wait_pixel "$Window" $(Cell 17 1) "$Box"
hold_key_until "$Window" Left $(Cell 16 1) "$Goal"
wait_exit $Pid 0
Shipped=$(grep -c '' "$Data/lvl/levelindex.txt")
kartonik --from "$Shipped" & Pid=$!
Window=$(wait_window Kartonik)
[ -n "$Window" ] || fail "no game window"
expected_board "$Data/$(tail -n 1 "$Data/lvl/levelindex.txt")" "$Data/gfx" "$Work/expected.png"
wait_screenshot "$Window" "$Work/expected.png" "$Work/game.png"
"$CloseWindow" "$Window"
wait_exit $Pid 0
refuses 2 "from 1 to $Shipped" kartonik --from 0
refuses 2 "from 1 to $Shipped" kartonik --from $((Shipped + 1))
refuses 2 "from 1 to $Shipped" kartonik --from x
refuses 2 "from 1 to 2" kartonik --from 3 "$Levels/push-right.txt" "$Levels/push-left.txt"
refuses 2 "needs a level number" kartonik --from

echo "a designer checks a level, tries it, adds it to their own pack and plays that"
cp "$Levels/push-right.txt" "$Mine/save.txt"     # as if painted in the editor
cd ~/.local/share/kartonik
kartonik-check save.txt > /dev/null
kartonik save.txt & Pid=$!
Window=$(wait_window Kartonik)
[ -n "$Window" ] || fail "no game window"
hold_key_until "$Window" Right $(Cell 3 1) "$Goal"
wait_exit $Pid 0
cp save.txt lvl/mine.txt && echo lvl/mine.txt >> lvl/levelindex.txt
kartonik-check --index lvl/levelindex.txt > /dev/null
cd "$Work/elsewhere"
kartonik --mine & Pid=$!
Window=$(wait_window Kartonik)
[ -n "$Window" ] || fail "no game window"
hold_key_until "$Window" Right $(Cell 3 1) "$Goal"
wait_exit $Pid 0

echo "XDG_DATA_HOME moves the player's folder when it is an absolute path"
XDG_DATA_HOME=$Work/data kartonik --help | grep -qF "$Work/data/kartonik/lvl/levelindex.txt" ||
    fail "XDG_DATA_HOME is not used"
XDG_DATA_HOME=relative kartonik --help | grep -qF "$Mine/lvl/levelindex.txt" ||
    fail "a relative XDG_DATA_HOME is not ignored"

echo "bad options and missing files: a clear line and status 2"
refuses 2 "unknown option --bogus" kartonik --bogus
refuses 2 "cannot read level file absent.txt: no such file" kartonik absent.txt
refuses 2 "not both" kartonik --mine "$Levels/push-right.txt"
refuses 2 "unknown option --bogus" kartonik-edytor --bogus
rm "$Mine/lvl/levelindex.txt"
refuses 2 "no levels of your own yet" kartonik --mine
kartonik --help | grep -q "^Usage: kartonik" || fail "kartonik --help"
kartonik-edytor --help | grep -q "^Usage: kartonik-edytor" || fail "kartonik-edytor --help"
kartonik-check "$Levels/push-right.txt" | grep -q "solvable in 1 pushes" || fail "kartonik-check"
kartonik-convert --to-collection shared.txt "$Levels/push-right.txt" > /dev/null &&
    kartonik-convert shared.txt --out converted > /dev/null &&
    kartonik-check converted/001.txt | grep -q "solvable in 1 pushes" || fail "kartonik-convert"
kartonik-gen --count 1 --boxes 1 --size 5x4 | grep -q "boxes" || fail "kartonik-gen"
echo PASS
