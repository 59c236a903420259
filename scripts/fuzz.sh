#!/usr/bin/env bash
# Builds the libFuzzer harnesses (fuzz/) with clang in build-fuzz/ and runs each for a bounded
# time, starting from its seeds in fuzz/corpus/. Fails on any crash, sanitizer report, broken
# rule, slow input or memory blow-up; the input that did it is kept in build-fuzz/crashes/.
# The corpus the runs grow is kept in build-fuzz/corpus/, never in the repository.
# Usage: scripts/fuzz.sh [SECONDS-PER-HARNESS [HARNESS...]], each HARNESS a folder name in
# fuzz/corpus/ (all of them when none is given).
set -euo pipefail
cd "$(dirname "$0")/.."
Seconds=${1:-15}
shift $(( $# > 0 ? 1 : 0 ))
Harnesses=("$@")
# Every harness has its seeds in fuzz/corpus/<harness>/.
[ ${#Harnesses[@]} -gt 0 ] || Harnesses=($(ls fuzz/corpus))

CXX=clang++-14 scripts/setup.sh build-fuzz -DKARTONIK_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo

# The harnesses work in a private folder under TMPDIR; this one goes away even after a crash.
Scratch=$(mktemp -d "$( [ -w /dev/shm ] && echo /dev/shm || echo "${TMPDIR:-/tmp}" )/kartonik-fuzz.XXXXXX")
trap 'rm -rf "$Scratch"' EXIT
export TMPDIR=$Scratch
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

mkdir -p build-fuzz/crashes
for Harness in "${Harnesses[@]}"; do
    Corpus=build-fuzz/corpus/$Harness
    mkdir -p "$Corpus"
    echo "== fuzz_$Harness: $Seconds s"
    build-fuzz/fuzz/fuzz_"$Harness" "$Corpus" fuzz/corpus/"$Harness" \
        -dict=fuzz/level.dict -max_total_time="$Seconds" -timeout=5 -rss_limit_mb=1024 \
        -max_len=32768 -print_final_stats=1 -artifact_prefix=build-fuzz/crashes/"$Harness"- \
        2> build-fuzz/"$Harness".log ||
        { tail -n 60 build-fuzz/"$Harness".log; echo "fuzz_$Harness failed; the input is in build-fuzz/crashes/"; exit 1; }
    awk '/^stat::number_of_executed_units/ {U = $2} /^stat::slowest_unit_time_sec/ {S = $2}
         /^stat::peak_rss_mb/ {M = $2}
         END {printf "%s inputs, slowest %s s, peak memory %s MB\n", U, S, M}' build-fuzz/"$Harness".log
done
echo "fuzzing: ${#Harnesses[@]} passed, 0 failed"
