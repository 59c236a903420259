#!/usr/bin/env bash
# The built game in a run folder of its own, played with real key presses.
# Usage: game_e2e.sh KARTONIK GFX-DIR CLOSEWINDOW [SWAPTIMES]
# SWAPTIMES, the frame benchmark's preloaded library, lets it count the frames shown.
set -euo pipefail
Game=$1 Gfx=$2 CloseWindow=$3 SwapTimes=${4:-}
. "$(dirname "$0")/lib.sh"
make_run_folder "$Gfx"
cd "$RunFolder"
Wall=$(picture_colour gfx/wall.bmp)
Box=$(picture_colour gfx/box.bmp)
Goal=$(picture_colour gfx/goal.bmp)
Cell() { echo $(($1 * 30 + 15)) $(($2 * 30 + 15)); }

echo "two levels solved with real key presses, then the game ends with status 0"
printf 'wwwwwwwwwwwwwwwwwwww\nwhbtwwwwwwwwwwwwwwww\n' > lvl/one.txt
printf 'wwwwwwwwwwwwwwwwwwww\nwwwwwwwwwwwwwwwtbhww\n' > lvl/two.txt
printf 'lvl/one.txt\nlvl/two.txt\n' > lvl/levelindex.txt
"$Game" & Pid=$!
Window=$(wait_window Kartonik)
[ -n "$Window" ] || fail "no game window"
check_window "$Window" 600x390 Kartonik
wait_pixel "$Window" $(Cell 0 0) "$Wall"
wait_pixel "$Window" $(Cell 2 1) "$Box"
hold_key_until "$Window" Right $(Cell 3 1) "$Goal"
wait_pixel "$Window" $(Cell 16 1) "$Box"      # the second level after the pause
hold_key_until "$Window" Left $(Cell 15 1) "$Goal"
wait_exit $Pid 0

echo "a close request ends the game with status 0"
"$Game" & Pid=$!
Window=$(wait_window Kartonik)
wait_pixel "$Window" $(Cell 2 1) "$Box"
"$CloseWindow" "$Window"
wait_exit $Pid 0

echo "a resize keeps one pixel per pixel from the top-left corner"
"$Game" & Pid=$!
Window=$(wait_window Kartonik)
wait_pixel "$Window" $(Cell 2 1) "$Box"
xdotool windowsize "$Window" 700 450
wait_pixel "$Window" 650 420 "srgb(100,100,255)"
wait_pixel "$Window" $(Cell 2 1) "$Box"
wait_pixel "$Window" $(Cell 19 12) "$Wall"
"$CloseWindow" "$Window"
wait_exit $Pid 0

echo "every picture missing: one line each in the game's order, and the game runs"
mkdir bare
cp -r lvl bare/
(cd bare && exec "$Game" 2> errors.txt) & Pid=$!
Window=$(wait_window Kartonik)
wait_pixel "$Window" $(Cell 2 1) "srgb(100,100,255)"
"$CloseWindow" "$Window"
wait_exit $Pid 0
Order=$(failed_pictures bare/errors.txt)
[ "$Order" = "hero wall box target goal back " ] || fail "pictures failed in the order: $Order"

echo "hostile pictures: the game shows its first frame without them and goes on"
# A 118-byte BMP whose header declares $1 x $2 pixels.
huge_bmp() {
    le32() { printf '\\x%02x' $(($1 & 255)) $(($1 >> 8 & 255)) $(($1 >> 16 & 255)) $(($1 >> 24 & 255)); }
    printf "BM$(le32 118)\\0\\0\\0\\0$(le32 54)$(le32 40)$(le32 "$1")$(le32 "$2")\\x01\\0\\x18\\0"
    head -c 88 /dev/zero
}
mkdir hostile
cp -r lvl gfx hostile/
rm hostile/gfx/hero.bmp hostile/gfx/box.bmp
mkfifo hostile/gfx/hero.bmp
huge_bmp 16000 16000 > hostile/gfx/wall.bmp
[ "$(stat -c %s hostile/gfx/wall.bmp)" = 118 ] || fail "huge_bmp makes $(stat -c %s hostile/gfx/wall.bmp) bytes"
# An endless device, made here rather than named; without root, a second FIFO.
if mknod hostile/gfx/zero c 1 5 2>/dev/null; then
    ln -s zero hostile/gfx/box.bmp
else
    mkfifo hostile/gfx/box.bmp
fi
(cd hostile && exec "$Game" 2> errors.txt) & Pid=$!
Window=$(wait_window Kartonik)
wait_pixel "$Window" $(Cell 3 1) "$(picture_colour gfx/target.bmp)"
"$CloseWindow" "$Window"
wait_exit $Pid 0
[ "$(failed_pictures hostile/errors.txt)" = "hero wall box " ] || fail "$(cat hostile/errors.txt)"
grep -qx 'kartonik: cannot load picture "gfx/wall.bmp": declares 16000 x 16000 pixels, more than 32 x 32' \
    hostile/errors.txt || fail "message: $(cat hostile/errors.txt)"

echo "a missing level index: status 1, a line saying why and one saying where to run"
rm lvl/levelindex.txt
Status=0
"$Game" 2> errors.txt || Status=$?
[ "$Status" = 1 ] || fail "status $Status with no level index"
grep -qx 'kartonik: cannot open level index "lvl/levelindex.txt": No such file or directory' errors.txt ||
    fail "message: $(cat errors.txt)"
grep -q '^kartonik: run the game in a folder that holds its gfx/ and lvl/.*kartonik command' errors.txt ||
    fail "no word on the folder: $(cat errors.txt)"

echo "an empty level index ends the game at once with status 0, before any frame is shown"
: > lvl/levelindex.txt
if [ -n "$SwapTimes" ]; then
    # Frames shown by "$@", counted by the preloaded library: one line per buffer swap.
    frames_shown() {
        rm -f swaps.txt
        KARTONIK_SWAP_LOG=$PWD/swaps.txt LD_PRELOAD=$SwapTimes${LD_PRELOAD:+:$LD_PRELOAD} "$@"
        [ -e swaps.txt ] || fail "the preloaded library kept no log"
        wc -l < swaps.txt
    }
    Shown=$(frames_shown "$Game")
    [ "$Shown" = 0 ] || fail "$Shown frames shown"
    # The count itself works: one level solved shows frames.
    printf 'lvl/empty.txt\n' > lvl/levelindex.txt
    printf 'wwwwwwwwwwwwwwwwwwww\nwhwwwwwwwwwwwwwwwwww\n' > lvl/empty.txt
    Shown=$(frames_shown "$Game")
    [ "$Shown" -ge 50 ] || fail "only $Shown frames shown in a solved pause"
else
    "$Game"
fi
echo PASS
