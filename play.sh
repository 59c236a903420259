#!/usr/bin/env bash
# Sets up what playing needs, builds the programs (no tests), and starts the game on the
# shipped levels.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh --play build -DKARTONIK_TESTS=OFF
cd build/run
exec ./kartonik
