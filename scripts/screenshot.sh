#!/usr/bin/env bash
# Takes the README's screenshot: the real game, built in build/, showing a shipped level under
# Xvfb, once its window shows every picture in place.
# Usage: scripts/screenshot.sh [OUTPUT.png [LEVEL-FILE [GAME]]]
# (by default docs/screenshot.png, lvl/26.txt and build/run/kartonik)
set -euo pipefail
cd "$(dirname "$0")/.."
Output=$(realpath -m "${1:-docs/screenshot.png}")
Level=$(realpath "${2:-lvl/26.txt}")
Game=$(realpath "${3:-build/run/kartonik}")
Source=$(pwd)
if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a "$0" "$Output" "$Level" "$Game"
fi
. tests/e2e/lib.sh
Work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$Work"' EXIT
cd "$Work"
ln -s "$Source/gfx" gfx
mkdir lvl
echo "$Level" > lvl/levelindex.txt
"$Game" 2> /dev/null &
Window=$(wait_window Kartonik)
[ -n "$Window" ] || fail "no game window"
expected_board "$Level" gfx expected.png
wait_screenshot "$Window" expected.png shot.png
# Without time stamps, so that the same picture makes the same file.
convert shot.png -strip -define png:exclude-chunks=date,time "$Output"
echo "wrote $Output"
