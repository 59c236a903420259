#!/usr/bin/env bash
# The README's screenshots are what the game shows now: a shipped level, and a level of the
# sample collection file as the converter takes it.
# Usage: readme_screenshot.sh SOURCE GAME CONVERTER
set -euo pipefail
Source=$(cd "$1" && pwd) Game=$(realpath "$2") Converter=$(realpath "$3")
Work=$(mktemp -d)
trap 'rm -rf "$Work"' EXIT
"$Source/scripts/screenshot.sh" "$Work/screenshot.png" "$Source/lvl/26.txt" "$Game"
compare -metric AE "$Work/screenshot.png" "$Source/docs/screenshot.png" null: || {
    echo "FAIL: docs/screenshot.png is out of date: run scripts/screenshot.sh" >&2
    exit 1
}
"$Converter" --level 4 --to-level "$Work/corridor.txt" "$Source/docs/sample-collection.txt"
"$Source/scripts/screenshot.sh" "$Work/collection.png" "$Work/corridor.txt" "$Game"
compare -metric AE "$Work/collection.png" "$Source/docs/sample-collection.png" null: || {
    echo "FAIL: docs/sample-collection.png is out of date: run scripts/screenshot.sh" \
        "docs/sample-collection.png with level 4 of docs/sample-collection.txt" >&2
    exit 1
}
