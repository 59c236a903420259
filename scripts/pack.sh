#!/usr/bin/env bash
# Writes the level pack's table of figures (docs/pack.txt) from lvl/levelindex.txt and redraws
# its contact sheet (docs/levels.png), with the tools of a build. With --check, only redraws the
# sheet from the table into a temporary file and fails when it differs from docs/levels.png.
# Usage: scripts/pack.sh [--check] [BUILD-DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
Check=false
if [ "${1:-}" = --check ]; then Check=true; shift; fi
Tools=${1:-build}/tools
if $Check; then
    Sheet=$(mktemp --suffix=.png)
    trap 'rm -f "$Sheet"' EXIT
    "$Tools/contactsheet" docs/pack.txt "$Sheet"
    cmp -s "$Sheet" docs/levels.png ||
        { echo "docs/levels.png is out of date: run scripts/pack.sh" >&2; exit 1; }
    exit 0
fi
"$Tools/packtable" lvl/levelindex.txt docs/pack.txt 1000000 > docs/pack.txt.new
mv docs/pack.txt.new docs/pack.txt
"$Tools/contactsheet" docs/pack.txt docs/levels.png
