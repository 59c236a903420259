#!/usr/bin/env bash
# `cmake --install` into a prefix, the tree then moved elsewhere as a package would: nothing in
# it names a path of this machine, and the installed programs work from there.
# Usage: install_tree_e2e.sh BUILD-DIR SOURCE-DIR CLOSEWINDOW
set -euo pipefail
Build=$1 Source=$2 CloseWindow=$3
fail() { echo "FAIL: $*" >&2; exit 1; }
Work=$(mktemp -d)
trap 'rm -rf "$Work"' EXIT
cmake --install "$Build" --prefix "$Work/first" > /dev/null
# Programs may carry the build folder in their debugging notes, but never a search path.
for Path in "$Work/first" "$(cd "$Build" && pwd)" "$(cd "$Source" && pwd)"; do
    ! grep -rlIF "$Path" "$Work/first" || fail "installed files name $Path"
done
for Program in "$Work"/first/bin/* "$Work"/first/libexec/kartonik/*; do
    ! readelf -d "$Program" 2>/dev/null | grep -E 'R(UN)?PATH' || fail "$Program has a search path"
done
mv "$Work/first" "$Work/moved"
"$(dirname "$0")/installed_e2e.sh" "$Work/moved" "$CloseWindow"
