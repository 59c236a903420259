#!/usr/bin/env bash
# Builds the Debian package build-package/kartonik_VERSION_ARCH.deb. The commands go to
# /usr/games, where Debian keeps games; `cmake --install` puts them in bin/.
set -euo pipefail
cd "$(dirname "$0")/.."
# Debian's hardening flags, all of them.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
scripts/setup.sh --package build-package -DKARTONIK_TESTS=OFF -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_BINDIR=games \
    -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
    -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" \
    -DCMAKE_SHARED_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)"
cd build-package
rm -f kartonik_*.deb
cpack -G DEB
