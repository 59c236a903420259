#!/usr/bin/env bash
# The installed launchers as a careless or hostile user meets them, with the real game and
# editor: one row a case, each with the user it runs as, the status it must end with, what it
# must say, play or put into the player's save.txt, and the command. Every row runs, and each says how it ended, before the verdict.
# Usage: launchers_e2e.sh BUILD-DIR CLOSEWINDOW [PREFIX], PREFIX an installed tree to use
# instead of installing the build.
set -euo pipefail
Build=$1 CloseWindow=$2
Levels=$(cd "$(dirname "$0")/levels" && pwd)
Docs=$(cd "$(dirname "$0")/../../docs" && pwd)
. "$(dirname "$0")/lib.sh"
Work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; chmod -R u+rwX "$Work"; rm -rf "$Work"' EXIT
chmod 755 "$Work"
Prefix=${3:-$Work/prefix}
[ -n "${3:-}" ] || cmake --install "$Build" --prefix "$Prefix" > /dev/null
unset XDG_DATA_HOME
export HOME=$Work/home TMPDIR=$Work/tmp PATH=$Prefix/bin:$Prefix/games:$PATH
Data=$Prefix/share/kartonik
Here=$Work/here
mkdir -p "$HOME" "$TMPDIR" "$Here" "$Work/relative/tmp"
chmod 1777 "$TMPDIR" "$Work/relative/tmp"
chmod 755 "$Work/relative"

# Cases that root would pass by its rights run as nobody; the display's key goes with them.
AsUser=
if [ "$(id -u)" = 0 ]; then
    AsUser="setpriv --reuid=65534 --regid=65534 --clear-groups"
    cp "${XAUTHORITY:-$HOME/.Xauthority}" "$Work/xauthority" 2>/dev/null || true
    chmod 644 "$Work/xauthority" 2>/dev/null || true
    export XAUTHORITY=$Work/xauthority
fi

Shipped=$Data/lvl/levelindex.txt
shipped_level() { echo "$Data/$(sed -n "$1p" "$Shipped")"; }

# Ten level files 01.txt to 10.txt, each a different shipped level.
Ten=()
mkdir "$Work/ten"
for Number in $(seq 1 10); do
    Name=$(printf '%02d.txt' "$Number")
    cp "$(shipped_level "$Number")" "$Work/ten/$Name"
    Ten+=("$Work/ten/$Name")
done

# Level files named like options.
Odd=$Work/odd
mkdir "$Odd"
cp "$Levels/push-left.txt" "$Odd/-n"
cp "$Levels/push-right.txt" "$Odd/--help"

# Names that a message must escape.
Escape=$'a\x1b[31m"b.txt' Backslash='no\cpe.txt' Invalid=$'\xff\xc2\x85\xe2\x80\x8f.txt'
Long=$(printf 'x%.0s' $(seq 1 200))
LongShown=$(printf 'x%.0s' $(seq 1 100))...$(printf 'x%.0s' $(seq 1 50))

# A level whose full path is over 4 KB, named by a shorter path through a link.
Part=$(printf 'd%.0s' $(seq 1 200))
(
    mkdir "$Work/deep" && cd "$Work/deep"
    for Depth in $(seq 1 25); do mkdir "$Part" && cd "$Part"; done
    cp "$Levels/push-right.txt" lv.txt
)
ln -s "deep$(printf "/$Part%.0s" $(seq 1 15))" "$Work/short"
DeepLevel=$Work/short$(printf "/$Part%.0s" $(seq 1 10))/lv.txt

# A line break in a folder's name, and in a link's target.
LineBreak=$Work/$'dir\nwith'
mkdir "$LineBreak"
cp "$Levels/push-right.txt" "$LineBreak/lv.txt"
ln -s "$LineBreak" "$Work/plain"

# Collection files: our sample (level 3 has its player on a target, level 4 fits only turned,
# level 5 is too big), and two of our own whose last level or only level is too big. The
# levels as the game must show them come from the installed converter.
mkdir "$Work/docs"
Sample=$Work/docs/sample-collection.txt
cp "$Docs/sample-collection.txt" "$Sample"
kartonik-convert "$Sample" --out "$Work/sample" > /dev/null || [ $? = 1 ] || fail "cannot convert $Sample"
printf '%s\n' '#####' '#@$.#' '#####' '' '21#|#@$.16 #|21#' 'Title: Too Wide' > "$Work/two.txt"
printf '%s\n' '21#|#@$.16 #|21#' 'Title: Too Wide' > "$Work/none-fits.txt"
# The editor's rows share the player's folder of the default home, with a save.txt of the
# player's own at first.
Player=$HOME/.local/share/kartonik
mkdir -p "$Player"
printf 'my own level, not to be lost\n' > "$Work/old-save.txt"
cp "$Work/old-save.txt" "$Player/save.txt"
Sample3=$Work/sample/003.txt Sample4=$Work/sample/004.txt Right=$Levels/push-right.txt
Kept2="$Work/old-save.txt,$Sample3"
Kept3="$Work/old-save.txt,$Sample3,$Sample4"

Pictures=$(readlink -f "$Data/gfx")
# A home whose player folder exists, gfx/ already pointing at the shipped pictures, with the
# level index $2 (a file's text, "link:TARGET" or "folder"); prints the home.
player_home() {
    local Home=$Work/homes/$1 Folder
    Folder=$Home/.local/share/kartonik
    mkdir -p "$Folder/lvl"
    ln -s "$Pictures" "$Folder/gfx"
    cp "$Levels/push-right.txt" "$Folder/lvl/right.txt"
    case $2 in
        link:*) ln -s "${2#link:}" "$Folder/lvl/levelindex.txt" ;;
        folder) mkdir "$Folder/lvl/levelindex.txt" ;;
        *) printf '%s' "$2" > "$Folder/lvl/levelindex.txt" ;;
    esac
    chmod -R go+rX "$Work/homes"
    echo "$Home"
}
ReadOnly=$(player_home read-only $'lvl/right.txt\n')
Dangling=$(player_home dangling link:nowhere.txt)
IndexFolder=$(player_home folder folder)
Empty=$(player_home empty '')
Unreadable=$(player_home unreadable $'lvl/right.txt\n')
Closed=$(player_home closed $'lvl/right.txt\n')
BrokenHome=$Work/homes/$'line\nbreak'
mkdir -p "$BrokenHome"
cp -r "$(player_home broken $'lvl/right.txt\n')/.local" "$BrokenHome/"

# 10,000 lines of 491-character paths, the last one a different level and, like the last line
# of a hand-written index, without a line end: the game drops a line's last character.
Padding=$(printf './%.0s' $(seq 1 239))
Big=$(player_home big '')
BigIndex=$Big/.local/share/kartonik/lvl/levelindex.txt
cp "$Levels/push-left.txt" "${BigIndex%/*}/left.txt"
printf "lvl/${Padding}right.txt\n%.0s" $(seq 1 9999) > "$BigIndex"
printf '%s' "lvl/${Padding}left.txt." >> "$BigIndex"
# The player owns their folder.
[ -z "$AsUser" ] || chown -R 65534:65534 "$Work/homes"
chmod -R a-w "$ReadOnly"
chmod 000 "$Unreadable/.local/share/kartonik/lvl/levelindex.txt" "$Closed/.local/share/kartonik/lvl"

Rows=(
    # who | status | says:TEXT (one line on stderr), prints:TEXT (on stdout), plays:LEVEL-FILE,
    #       edits (the editor shows and is closed), or ends-on:SIGNAL (sent to the launcher once
    #       the game shows); then, after ~, more lines on stderr (saying:TEXT), what the
    #       player's save.txt holds (save:FILE) and the save-*.txt files kept beside it
    #       (kept:FILE,FILE...) | command
    # With no home there is no player's folder: one line, nothing made.
    "user|2|says:kartonik: HOME is not set|env -u HOME kartonik --mine"
    "user|2|says:kartonik-edytor: HOME is not set|env -u HOME kartonik-edytor"
    "user|2|says:kartonik: HOME is not set|env -u HOME XDG_DATA_HOME=relative kartonik --mine --from 1"
    "user|2|says:kartonik: HOME is not set|env HOME=relative kartonik --mine"
    "me|0|prints:\$HOME/.local/share/kartonik/lvl/levelindex.txt|env -u HOME kartonik --help"
    "me|0|prints:HOME is not set|env -u HOME kartonik-edytor --help"
    # A player's folder that needs no change need not be writable.
    "user|0|plays:$Levels/push-right.txt|env HOME=$ReadOnly kartonik --mine"
    # --from is a decimal number.
    "me|0|plays:${Ten[9]}|kartonik --from 010 ${Ten[*]}"
    "me|0|plays:${Ten[7]}|kartonik --from 08 ${Ten[*]}"
    "me|0|plays:$(shipped_level 10)|kartonik --from 010"
    "me|0|plays:$(shipped_level 9)|kartonik --from 0009"
    "me|2|says:kartonik: --from needs a level number|kartonik --from '' ${Ten[*]}"
    "me|2|says:kartonik: --from needs a level number|kartonik --from= ${Ten[*]}"
    "me|2|says:kartonik: --from 1e1: give a level number from 1 to 10|kartonik --from 1e1 ${Ten[*]}"
    # Level files named like options, and paths too long to play.
    "me|0|plays:$Odd/-n|env -C $Odd kartonik -- -n"
    "me|0|plays:$Odd/--help|env -C $Odd kartonik -- --help"
    "me|2|says:kartonik: cannot find the full path of level file|kartonik \"\$DeepLevel\""
    # A line break in the resolved path, not only in the argument.
    "me|2|says:holds a line break|env -C \"\$LineBreak\" kartonik lv.txt"
    "me|2|says:holds a line break|kartonik $Work/plain/lv.txt"
    "me|2|says:holds a line break|env HOME=\"\$BrokenHome\" kartonik --mine --from 1"
    # Names in messages escaped as the programs escape them.
    "me|2|says:kartonik: cannot read level file no\\\\cpe.txt: no such file|kartonik \"\$Backslash\""
    "me|2|says:kartonik: cannot read level file a\\x1B[31m\\\"b.txt: no such file|kartonik \"\$Escape\""
    "me|2|says:kartonik: cannot read level file \\xFF\\xC2\\x85\\xE2\\x80\\x8F.txt: no such file|kartonik \"\$Invalid\""
    "me|2|says:kartonik: cannot read level file $LongShown: no such file|kartonik $Long"
    "me|2|says:kartonik: unknown option --\\x1B|kartonik \$'--\\x1b'"
    # Each way a player's index is unusable has its own line.
    "user|2|says:kartonik/lvl/levelindex.txt is a link to nothing|env HOME=$Dangling kartonik --mine"
    "user|2|says:kartonik/lvl: permission denied|env HOME=$Closed kartonik --mine"
    "me|2|says:kartonik/lvl/levelindex.txt is a folder, not a level index|env HOME=$IndexFolder kartonik --mine --from 1"
    "me|2|says:kartonik/lvl/levelindex.txt is a folder, not a level index|env HOME=$IndexFolder kartonik --mine"
    "me|2|says:kartonik/lvl/levelindex.txt is empty: it names no level|env HOME=$Empty kartonik --mine"
    "user|2|says:kartonik/lvl/levelindex.txt: permission denied|env HOME=$Unreadable kartonik --mine --from 1"
    # Signals end the game with the launcher, and its temporary folder goes.
    "me|143|ends-on:TERM|kartonik $Levels/push-right.txt"
    "me|130|ends-on:INT|env --default-signal=INT kartonik $Levels/push-right.txt"
    "me|129|ends-on:HUP|kartonik --from 2"
    "me|143|ends-on:TERM|env -C $Work/relative TMPDIR=tmp kartonik $Levels/push-right.txt"
    # A long index from a late level: its last line as the game reads it.
    "me|0|plays:${BigIndex%/*}/left.txt|env HOME=$Big kartonik --mine --from 10000"
    # A collection file plays every level that fits, with a line for each one skipped or
    # changed; --from counts every level of it, and of the files around it.
    "me|0|plays:$Work/sample/001.txt~saying:kartonik: docs/sample-collection.txt: level 3 \"On the Mark\" (7x6): the player stood on a target~saying:kartonik: docs/sample-collection.txt: level 4 \"Long Corridor\" (5x16): turned a quarter clockwise~saying:kartonik: docs/sample-collection.txt: level 5 \"Wide Hall\" (22x3): skipped: too big for the board of 20x13|env -C $Work kartonik docs/sample-collection.txt"
    "me|0|plays:$Work/sample/006.txt~saying:kartonik: $Sample: level 5 \"Wide Hall\" (22x3): skipped~saying:kartonik: --from 5 names a skipped level (said above); the game starts at the next one it can play|kartonik --from 5 $Sample"
    "me|0|plays:$Work/sample/007.txt|kartonik --from 07 $Sample"
    "me|0|plays:$Work/sample/001.txt~saying:level 3 \"On the Mark\"~saying:level 4 \"Long Corridor\"~saying:level 5 \"Wide Hall\"|kartonik --from 2 ${Ten[0]} $Sample ${Ten[1]}"
    "me|0|plays:${Ten[1]}|kartonik --from 10 $Sample ${Ten[0]} ${Ten[1]}"
    "me|2|says:kartonik: --from 9: give a level number from 1 to 8|kartonik --from 9 $Sample"
    "me|2|says:kartonik: --from 2: no level from 2 on fits the board~saying:kartonik: $Work/two.txt: level 2 \"Too Wide\" (21x3): skipped: too big|kartonik --from 2 $Work/two.txt"
    "me|2|says:kartonik: no level of the files given fits the board~saying:level 1 \"Too Wide\" (21x3): skipped|kartonik $Work/none-fits.txt"
    # kartonik-edytor FILE N puts the level into save.txt and keeps the one there under a new
    # name, every time; a level it cannot open leaves both as they are.
    "me|0|edits~saying:kartonik-edytor: docs/sample-collection.txt: level 3 \"On the Mark\" (7x6): the player stood~saying:kartonik-edytor: your earlier save.txt is kept as $Player/save-~saying:kartonik-edytor: level 3 of docs/sample-collection.txt is in $Player/save.txt: press L~save:$Sample3~kept:$Work/old-save.txt|env -C $Work kartonik-edytor docs/sample-collection.txt 3"
    "me|0|edits~saying:turned a quarter~saying:is kept as~saying:level 4 of~save:$Sample4~kept:$Kept2|kartonik-edytor $Sample 04"
    "me|2|says:kartonik-edytor: cannot edit $Sample: level 5 \"Wide Hall\" (22x3): skipped: too big~save:$Sample4~kept:$Kept2|kartonik-edytor $Sample 5"
    "me|2|says:kartonik-edytor: \"$Sample\" holds 8 levels: there is no level 9~save:$Sample4~kept:$Kept2|kartonik-edytor $Sample 9"
    "me|2|says:kartonik-edytor: 1e1 is no level number~save:$Sample4~kept:$Kept2|kartonik-edytor $Sample 1e1"
    "me|2|says:kartonik-edytor: cannot read \"$Work/absent.txt\": No such file~save:$Sample4~kept:$Kept2|kartonik-edytor $Work/absent.txt"
    "me|2|says:is a level file, not a collection file~save:$Sample4~kept:$Kept2|kartonik-edytor $Right 2"
    "user|2|says:kartonik-edytor: cannot write in|env HOME=$ReadOnly kartonik-edytor $Sample"
    "me|0|edits~saying:is kept as~saying:level 1 of $Right is in~save:$Right~kept:$Kept3|kartonik-edytor -- $Right"
    "me|0|edits~save:$Right~kept:$Kept3|kartonik-edytor"
)

Failures=0
row_failed() {
    echo "  FAIL: $*"
    Failures=$((Failures + 1))
}

# Waits until the launcher $1 shows a window titled $2 (the game's by default) and prints its
# id, or prints nothing if the launcher ends first.
game_window() {
    local Deadline=$((SECONDS + WaitLimit)) Window
    while kill -0 "$1" 2>/dev/null && [ $SECONDS -lt $Deadline ]; do
        Window=$(xdotool search --onlyvisible --name "^${2:-Kartonik}\$" 2>/dev/null | head -n 1 || true)
        [ -z "$Window" ] || { echo "$Window"; return; }
        sleep 0.1
    done
}

# Waits up to WaitLimit for process $1 to end; sets Status to its status, or "running".
end_status() {
    local Deadline=$((SECONDS + WaitLimit))
    Status=0
    while kill -0 "$1" 2>/dev/null; do
        if [ $SECONDS -ge $Deadline ]; then
            kill -KILL "$1"
            wait "$1" 2>/dev/null || true
            Status=running
            return
        fi
        sleep 0.1
    done
    wait "$1" || Status=$?
}

# Ends every game a failed row left behind, so that the next row sees only its own window.
close_games() {
    local Window
    for Window in $(xdotool search --name '^(Kartonik|Edytor Kartonik)$' 2>/dev/null || true); do
        "$CloseWindow" "$Window" 2>/dev/null || true
    done
    sleep 0.5
}

# The contents of the files named, one checksum a line, in a fixed order.
checksums() {
    [ $# = 0 ] || md5sum "$@" 2>/dev/null | cut -d ' ' -f 1 | sort
}

for Row in "${Rows[@]}"; do
    IFS='|' read -r Who Expected Expect Command <<< "$Row"
    IFS='~' read -ra Parts <<< "$Expect"
    Expect=${Parts[0]} Sayings=() SaveFile= KeptFiles=
    for Part in "${Parts[@]:1}"; do
        case $Part in
            saying:*) Sayings+=("${Part#saying:}") ;;
            save:*) SaveFile=${Part#save:} ;;
            kept:*) KeptFiles=${Part#kept:} ;;
        esac
    done
    [ "$Who" = user ] && Runner=$AsUser || Runner=
    echo "${Command//$Work/\$Work}"
    Started=$SECONDS
    (cd "$Here" && eval "exec $Runner $Command" > "$Work/out.txt" 2> "$Work/errors.txt") &
    Launcher=$!
    Seen=
    case $Expect in
        says:* | prints:*)
            end_status $Launcher
            if [ "$Status" = running ]; then
                close_games
            fi ;;
        plays:*)
            Window=$(game_window $Launcher)
            if [ -n "$Window" ]; then
                expected_board "${Expect#plays:}" "$Data/gfx" "$Work/expected.png"
                Seen=board
                timeout 10 import -window "$Window" "$Work/game.png" 2>/dev/null || true
                Deadline=$((SECONDS + 10))
                until [ "$(compare -metric AE "$Work/game.png" "$Work/expected.png" null: 2>&1)" = 0 ]; do
                    [ $SECONDS -lt $Deadline ] || { Seen="another board"; break; }
                    sleep 0.2
                    timeout 10 import -window "$Window" "$Work/game.png" 2>/dev/null || true
                done
                "$CloseWindow" "$Window" 2>/dev/null || true
            fi
            end_status $Launcher ;;
        edits)
            Window=$(game_window $Launcher 'Edytor Kartonik')
            [ -z "$Window" ] || { Seen=editor; "$CloseWindow" "$Window" 2>/dev/null || true; }
            end_status $Launcher ;;
        ends-on:*)
            Window=$(game_window $Launcher)
            Game=$(pgrep -P $Launcher -x kartonik || true)
            if [ -n "$Window" ]; then
                kill -"${Expect#ends-on:}" $Launcher
            fi
            end_status $Launcher
            sleep 0.2
            if [ -n "$Game" ] && kill -0 "$Game" 2>/dev/null; then
                Seen="the game plays on"
                close_games
            fi ;;
    esac
    Said=$(grep -av -e "^Try '" -e 'vertical sync' "$Work/errors.txt" || true)
    echo "  -> status $Status after $((SECONDS - Started)) s${Seen:+, $Seen}: ${Said:-(nothing on stderr)}"
    [ "$Status" = "$Expected" ] || row_failed "status $Status, not $Expected"
    case $Expect in
        says:*) Wanted=("${Expect#says:}" "${Sayings[@]}") ;;
        *) Wanted=("${Sayings[@]}") ;;
    esac
    case $Expect in
        says:* | plays:* | edits)
            Lines=$(printf '%s' "$Said" | grep -c '' || true)
            [ "$Lines" = ${#Wanted[@]} ] || row_failed "says $Lines lines, not ${#Wanted[@]}"
            for Text in "${Wanted[@]}"; do
                grep -qF -- "$Text" <<< "$Said" || row_failed "does not say '$Text'"
            done ;;
    esac
    case $Expect in
        prints:*)
            grep -qF -- "${Expect#prints:}" "$Work/out.txt" || row_failed "does not print '${Expect#prints:}'" ;;
        plays:*)
            [ "$Seen" = board ] || row_failed "does not play ${Expect#plays:} (${Seen:-no window})" ;;
        edits)
            [ "$Seen" = editor ] || row_failed "does not show the editor" ;;
        ends-on:*)
            [ -z "$Seen" ] || row_failed "$Seen" ;;
    esac
    if [ -n "$SaveFile" ]; then
        cmp -s "$Player/save.txt" "$SaveFile" || row_failed "save.txt does not hold $SaveFile"
    fi
    if [ -n "$KeptFiles" ]; then
        IFS=',' read -ra Kept <<< "$KeptFiles"
        [ "$(checksums "$Player"/save-*.txt)" = "$(checksums "${Kept[@]}")" ] ||
            row_failed "keeps $(ls "$Player" | grep '^save-' | tr '\n' ' '), not $KeptFiles"
    fi
    ! ls -A "$Player" | grep -q '^\.save' || row_failed "leaves a temporary file in $Player"
    Left=$(ls -A "$Here" "$TMPDIR" "$Work/relative/tmp" | grep -v -e '^/' -e '^$' || true)
    [ -z "$Left" ] || row_failed "leaves $Left"
    rm -rf "${Here:?}"/* "$TMPDIR"/* "$Work/relative/tmp"/* 2>/dev/null || true
done
[ "$Failures" = 0 ] || fail "$Failures launcher cases failed"
echo PASS
