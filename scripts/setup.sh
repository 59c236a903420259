#!/usr/bin/env bash
# Installs the Debian packages that are missing, then configures and builds.
# Usage: scripts/setup.sh [--play | --package] BUILD-DIR [CMAKE-ARGUMENTS...]
# --play needs only what building the programs needs, --package adds what packaging needs;
# without either, everything the tests need.
set -euo pipefail
cd "$(dirname "$0")/.."

PlayPackages=(build-essential cmake libsfml-dev)
PackagePackages=("${PlayPackages[@]}" file)
TestPackages=("${PackagePackages[@]}" libgtest-dev libx11-dev
              xvfb xauth xdotool imagemagick libgl1-mesa-dri
              clang-14 libclang-rt-14-dev desktop-file-utils appstream man-db lintian)
case ${1:-} in
    --play) Packages=("${PlayPackages[@]}"); shift ;;
    --package) Packages=("${PackagePackages[@]}"); shift ;;
    *) Packages=("${TestPackages[@]}") ;;
esac
BuildDir=$1
shift

Missing=()
for Package in "${Packages[@]}"; do
    dpkg-query -W -f='${Status}' "$Package" 2>/dev/null | grep -q 'install ok installed' ||
        Missing+=("$Package")
done
if [ ${#Missing[@]} -gt 0 ]; then
    Command="apt-get update && apt-get install --no-install-recommends ${Missing[*]}"
    # Without root, sudo is the only way in; without that, the player runs the command.
    ask_root() {
        echo "Some Debian packages are missing. Run this as root, then try again:" >&2
        echo "  $Command" >&2
        exit 1
    }
    Sudo=
    if [ "$(id -u)" != 0 ]; then
        command -v sudo > /dev/null || ask_root
        Sudo=sudo
    fi
    echo "Installing: ${Missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    $Sudo apt-get update -q || ask_root
    $Sudo apt-get install -y -q --no-install-recommends "${Missing[@]}" || ask_root
fi

cmake -S . -B "$BuildDir" "$@"
cmake --build "$BuildDir" -j "$(nproc)"
