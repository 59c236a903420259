#!/usr/bin/env bash
# ./play.sh and ./test.sh with packages missing, run by a user who is not root and has no
# working sudo: each prints the apt-get command to run as root and stops with status 1 before
# doing anything else. Usage: setup_without_root.sh SOURCE-DIR
set -euo pipefail
Source=$1
fail() { echo "FAIL: $*" >&2; exit 1; }
Work=$(mktemp -d)
trap 'rm -rf "$Work"' EXIT
chmod 755 "$Work"
mkdir -p "$Work/tree/scripts" "$Work/stubs" "$Work/nosudo"
cp "$Source/play.sh" "$Source/test.sh" "$Work/tree/"
cp "$Source/scripts/setup.sh" "$Work/tree/scripts/"
# Nothing is installed, as far as the scripts can tell.
printf '#!/bin/sh\nexit 1\n' > "$Work/nosudo/dpkg-query"
# A sudo that refuses, as for a user who may not use it.
printf '#!/bin/sh\necho "sudo: not allowed" >&2\nexit 1\n' > "$Work/stubs/sudo"
cp "$Work/nosudo/dpkg-query" "$Work/stubs/"
chmod 755 "$Work"/*/* "$Work/tree"/*.sh "$Work/tree/scripts/setup.sh"
# As root, the checks run as nobody.
as_user() {
    if [ "$(id -u)" = 0 ]; then
        setpriv --reuid=65534 --regid=65534 --clear-groups env HOME="$Work" "$@"
    else
        "$@"
    fi
}

PlayList="build-essential cmake libsfml-dev"
TestList="$PlayList file libgtest-dev libx11-dev xvfb xauth xdotool imagemagick libgl1-mesa-dri clang-14 libclang-rt-14-dev desktop-file-utils appstream man-db lintian"
Stubs=("$Work/stubs")
command -v sudo > /dev/null || Stubs+=("$Work/nosudo")
for StubDir in "${Stubs[@]}"; do
    for Case in "play.sh:$PlayList" "test.sh:$TestList"; do
        Script=${Case%%:*} List=${Case#*:}
        Status=0
        as_user env PATH="$StubDir:$PATH" "$Work/tree/$Script" > "$Work/out.txt" 2>&1 || Status=$?
        [ "$Status" = 1 ] || fail "$Script ($StubDir) exits with $Status: $(cat "$Work/out.txt")"
        grep -qxF "  apt-get update && apt-get install --no-install-recommends $List" "$Work/out.txt" ||
            fail "$Script ($StubDir) says: $(cat "$Work/out.txt")"
        [ ! -e "$Work/tree/build" ] || fail "$Script ($StubDir) went on to build"
    done
done
echo PASS
