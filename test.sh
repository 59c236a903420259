#!/usr/bin/env bash
# Sets everything up and runs every test: once in a plain build, once under the address and
# undefined-behaviour sanitizers; then the fuzz harnesses for a bounded time.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh build -DKARTONIK_TESTS=ON
(cd build && ctest --output-on-failure)
scripts/setup.sh build-sanitize -DKARTONIK_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
(cd build-sanitize && ctest --output-on-failure)
scripts/fuzz.sh
tests/package_ci.sh build
