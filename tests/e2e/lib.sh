# Helpers for driving the real programs under a virtual display with xdotool.
# Every wait is for something observable, with a generous limit: machines may be slow.
WaitLimit=${KARTONIK_E2E_WAIT:-120}

fail() { echo "FAIL: $*" >&2; exit 1; }

# A fresh run folder with the given pictures; the caller adds its own lvl/.
make_run_folder() {
    RunFolder=$(mktemp -d)
    trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$RunFolder"' EXIT
    cp -r "$1" "$RunFolder/gfx"
    mkdir -p "$RunFolder/lvl"
}

# Prints the id of the window titled $1 once it is mapped.
wait_window() {
    timeout "$WaitLimit" xdotool search --sync --onlyvisible --name "^$1\$" | head -n 1
}

# The colour at window pixel ($2, $3) of window $1, as ImageMagick names it; empty if gone.
pixel() {
    import -window "$1" png:- 2>/dev/null |
        convert - -format "%[pixel:p{$2,$3}]" info: 2>/dev/null || true
}

# The colour at the middle of a 30 x 30 picture file.
picture_colour() { convert "$1" -format '%[pixel:p{15,15}]' info:; }

# Waits until window pixel ($2, $3) shows colour $4.
wait_pixel() {
    local Deadline=$((SECONDS + WaitLimit)) Seen
    while :; do
        Seen=$(pixel "$1" "$2" "$3")
        [ "$Seen" = "$4" ] && return 0
        [ $SECONDS -ge $Deadline ] && fail "pixel ($2, $3) is '$Seen', not '$4'"
        sleep 0.1
    done
}

# Waits for process $1 to end and checks its exit status is $2.
wait_exit() {
    local Deadline=$((SECONDS + WaitLimit))
    while kill -0 "$1" 2>/dev/null; do
        [ $SECONDS -ge $Deadline ] && fail "process $1 did not end"
        sleep 0.1
    done
    local Status=0
    wait "$1" || Status=$?
    [ "$Status" = "$2" ] || fail "exit status $Status, not $2"
}

# Holds key $2 down until window pixel ($3, $4) shows colour $5.
hold_key_until() {
    xdotool keydown "$2"
    wait_pixel "$1" "$3" "$4" "$5"
    xdotool keyup "$2"
}

# Draws into $3 what the game window shows for level file $1 with the pictures in folder $2:
# every cell its picture, the hero's over its own.
expected_board() {
    local Tiles=() Row Column Char
    for Row in $(seq 1 13); do
        Line=$(sed -n "${Row}p" "$1")
        for Column in $(seq 0 19); do
            Char=${Line:$Column:1}
            case $Char in
                w) Tiles+=("$2/wall.bmp") ;;
                b) Tiles+=("$2/box.bmp") ;;
                t) Tiles+=("$2/target.bmp") ;;
                g) Tiles+=("$2/goal.bmp") ;;
                h) Tiles+=("$2/hero.bmp") ;;
                *) Tiles+=("$2/back.bmp") ;;
            esac
        done
    done
    montage "${Tiles[@]}" -tile 20x13 -geometry +0+0 "$3"
}

# Waits until a screenshot of window $1 is the picture in file $2, pixel for pixel; keeps the
# last screenshot in $3.
wait_screenshot() {
    local Deadline=$((SECONDS + WaitLimit)) Differing
    while :; do
        import -window "$1" "$3" 2>/dev/null &&
            Differing=$(compare -metric AE "$3" "$2" null: 2>&1) && [ "$Differing" = 0 ] &&
            return 0
        [ $SECONDS -ge $Deadline ] && fail "screenshot $3 differs from $2 in ${Differing:-?} pixels"
        sleep 0.2
    done
}

# The pictures named by the "cannot load picture" lines in file $1, in order, on one line; fails
# if the file holds any other line (SFML's harmless vertical sync notice apart).
failed_pictures() {
    local Other
    Other=$(grep -v -e 'cannot load picture "gfx/' -e 'vertical sync' \
                 -e ': run the [a-z]* in a folder that holds' "$1" || true)
    [ -z "$Other" ] || fail "more than our picture messages: $Other"
    sed -n 's/^[a-z-]*: cannot load picture "gfx\/\([a-z]*\)\.bmp": .*/\1/p' "$1" | tr '\n' ' '
}

# Checks that window $1 is $2 pixels (WIDTHxHEIGHT) and titled $3.
check_window() {
    local Size Title
    Size=$(xdotool getwindowgeometry "$1" | sed -n 's/^ *Geometry: //p')
    Title=$(xdotool getwindowname "$1")
    [ "$Size" = "$2" ] && [ "$Title" = "$3" ] || fail "window '$Title' of $Size, not '$3' of $2"
}
