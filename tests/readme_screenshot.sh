#!/usr/bin/env bash
# The README's screenshot is what the game shows now. Usage: readme_screenshot.sh SOURCE GAME
set -euo pipefail
Source=$(cd "$1" && pwd) Game=$(realpath "$2")
Work=$(mktemp -d)
trap 'rm -rf "$Work"' EXIT
"$Source/scripts/screenshot.sh" "$Work/screenshot.png" "$Source/lvl/26.txt" "$Game"
compare -metric AE "$Work/screenshot.png" "$Source/docs/screenshot.png" null: || {
    echo "FAIL: docs/screenshot.png is out of date: run scripts/screenshot.sh" >&2
    exit 1
}
