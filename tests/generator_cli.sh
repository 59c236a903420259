#!/usr/bin/env bash
# The generator's command line: same seed, same files; its messages and exit statuses.
# Usage: generator_cli.sh GENERATOR CHECKER
set -euo pipefail
Generator=$1
Checker=$2
Folder=$(mktemp -d)
trap 'chmod -R u+w "$Folder"; rm -rf "$Folder"' EXIT
cd "$Folder"
fail() { echo "FAIL: $*" >&2; exit 1; }
status() { local S=0; "$Generator" "$@" > out.txt 2> err.txt || S=$?; echo $S; }
Small=(--count 3 --boxes 2-3 --size 8x6 --min-pushes 5)

[ "$(status --help)" = 0 ] && grep -q '^Usage: kartonik-gen' out.txt || fail "--help"
[ "$(status --bogus)" = 2 ] && grep -q 'unknown option --bogus' err.txt || fail "bad option"
[ "$(status --boxes 5-2)" = 2 ] && grep -q -- '--boxes needs' err.txt || fail "bad --boxes"
[ "$(status --size 30x5)" = 2 ] && grep -q -- '--size needs' err.txt || fail "bad --size"
[ "$(status --count)" = 2 ] && grep -q -- '--count needs a value' err.txt || fail "no value"
touch afile
[ "$(status --out afile/levels)" = 2 ] && grep -q 'cannot write levels to "afile/levels"' err.txt ||
    fail "unwritable --out: $(cat err.txt)"
[ "$(status --out "$(printf 'afile/\033[31mred')")" = 2 ] &&
    grep -qF 'cannot write levels to "afile/\x1B[31mred"' err.txt || fail "escaped --out: $(cat -v err.txt)"

# The README's example, then the same again.
PATH=$(dirname "$Generator"):$PATH
kartonik-gen --seed 4 --count 3 --boxes 2-3 --size 8x6 --min-pushes 5 --out new > new.txt 2> err.txt ||
    fail "run one: $(cat err.txt)"
# Not a terminal: no progress on standard error.
[ ! -s err.txt ] || fail "progress without a terminal: $(cat err.txt)"
[ "$(status --seed 4 "${Small[@]}" --out again)" = 0 ] || fail "run two: $(cat err.txt)"
[ "$(ls new | wc -l)" = 3 ] || fail "three files: $(ls new)"
for File in new/*.txt; do
    cmp "$File" "again/$(basename "$File")" || fail "same seed, other bytes: $File"
done
[ "$(sed 's/^again/new/' out.txt)" = "$(cat new.txt)" ] || fail "same seed, other figures"
grep -qx 'new/gen-4-001.txt: [0-9]*x[0-9]* room, [23] boxes, pushes [0-9]*, moves [0-9]*, box changes [0-9]*, states [0-9]*, score [0-9]*' new.txt ||
    fail "figures line: $(cat new.txt)"
"$Checker" new/*.txt > check.txt || fail "the checker finds fault: $(cat check.txt)"
echo PASS
