#!/usr/bin/env bash
# The Debian package as a player meets it: built, checked by lintian, installed on this
# machine, both programs started from their menu entries, then removed, leaving none of its
# files and all of the player's. It installs and removes a system package, so it runs only as
# root (CI); elsewhere it says so and does nothing.
# Usage: tests/package_ci.sh BUILD-DIR (a build with the tests, for its closewindow helper)
set -euo pipefail
cd "$(dirname "$0")/.."
Build=$(cd "$1" && pwd)
fail() { echo "FAIL: $*" >&2; exit 1; }
if [ "$(id -u)" != 0 ]; then
    echo "SKIP package checks: they install and remove the kartonik package, which needs root"
    exit 0
fi
Work=$(mktemp -d)
trap 'rm -rf "$Work"' EXIT
export DEBIAN_FRONTEND=noninteractive

echo "package: build and lintian"
! dpkg-query -W kartonik > /dev/null 2>&1 || apt-get remove -y -q kartonik > /dev/null
scripts/package.sh > "$Work/package.log" 2>&1 || { cat "$Work/package.log"; fail "scripts/package.sh"; }
Package=$(echo build-package/kartonik_*.deb)
lintian --fail-on error "$Package" || fail "lintian finds errors in $Package"
dpkg-deb -f "$Package" Depends | grep -q 'libsfml-graphics2.5' ||
    fail "no dependency on SFML: $(dpkg-deb -f "$Package" Depends)"

echo "package: install, play, edit"
apt-get install ./build-package/kartonik_*.deb --yes --quiet > "$Work/apt.log" 2>&1 ||
    { cat "$Work/apt.log"; fail "apt-get install"; }
dpkg -L kartonik > "$Work/files.txt"
Home=$Work/home
xvfb-run -a tests/e2e/installed_e2e.sh /usr "$Build/tests/closewindow" "$Home"

echo "package: removal leaves none of its files and all of the player's"
apt-get remove -y -q kartonik > "$Work/apt.log" 2>&1 || { cat "$Work/apt.log"; fail "apt-get remove"; }
while read -r Path; do
    # Folders such as /usr/share/applications belong to others too; the package's own go.
    if [ -e "$Path" ] && { [ ! -d "$Path" ] || [[ $Path == *kartonik* ]]; }; then
        fail "$Path is left after removal"
    fi
done < "$Work/files.txt"
for Kept in save.txt lvl/mine.txt; do
    [ -f "$Home/.local/share/kartonik/$Kept" ] || fail "the player's $Kept is gone"
done

echo "README: ./play.sh builds and starts the game; cmake --install puts it in ~/.local"
xvfb-run -a bash -c '. tests/e2e/lib.sh
    ./play.sh > "$0" 2>&1 & Pid=$!
    Window=$(wait_window Kartonik)
    [ -n "$Window" ] || fail "no game window from ./play.sh: $(cat "$0")"
    "$1" "$Window"
    wait_exit $Pid 0' "$Work/play.log" "$Build/tests/closewindow"
(
    export HOME=$Work/own
    cmake --install build --prefix ~/.local > /dev/null
    ~/.local/bin/kartonik --version | grep -q '^kartonik ' || fail "kartonik in ~/.local/bin"
)
echo PASS
