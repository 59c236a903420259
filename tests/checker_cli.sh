#!/usr/bin/env bash
# The checker's command line: its exit statuses and messages. Usage: checker_cli.sh CHECKER
set -euo pipefail
Checker=$1
Folder=$(mktemp -d)
trap 'rm -rf "$Folder"' EXIT
cd "$Folder"
fail() { echo "FAIL: $*" >&2; exit 1; }
status() { local S=0; "$Checker" "$@" > out.txt 2> err.txt || S=$?; echo $S; }

Wall=wwwwwwwwwwwwwwwwwwww
level() { printf '%s\n' "$Wall" "$1" "$Wall" "$Wall" "$Wall" "$Wall" "$Wall" "$Wall" "$Wall" "$Wall" "$Wall" "$Wall" "$Wall"; }
level 'whbt wwwwwwwwwwwwwww' > good.txt
level 'wwwhbwtwwwwwwwwwwwww' > stuck.txt

[ "$(status --help)" = 0 ] && grep -q '^Usage: kartonik-check' out.txt || fail "--help"
[ "$(status)" = 2 ] && grep -q 'no level file given' err.txt || fail "no arguments"
[ "$(status --bogus good.txt)" = 2 ] && grep -q 'unknown option --bogus' err.txt || fail "bad option"
[ "$(status --max-states x good.txt)" = 2 ] || fail "bad --max-states"
[ "$(status --max-seconds -1 good.txt)" = 2 ] && grep -q -- '--max-seconds needs' err.txt ||
    fail "bad --max-seconds"
[ "$(status --max-seconds 0 good.txt)" = 0 ] || fail "--max-seconds 0"
[ "$(status good.txt)" = 0 ] || fail "good level: $(cat out.txt)"
grep -qx 'good.txt: solvable in 1 pushes, 1 moves (2 states)' out.txt || fail "$(cat out.txt)"
[ "$(status --solution good.txt)" = 0 ] && grep -qx 'good.txt: solution: R' out.txt || fail "--solution"
cp good.txt save.txt
PATH=$(dirname "$Checker"):$PATH
kartonik-check --stats save.txt > out.txt &&
    grep -qx 'save.txt: figures: pushes 1, moves 1, box changes 1, states 2, score 4' out.txt ||
    fail "--stats: $(cat out.txt)"
[ "$(status good.txt stuck.txt)" = 1 ] && grep -q '^stuck.txt: error: unsolvable' out.txt ||
    fail "stuck level: $(cat out.txt)"
[ "$(status good.txt absent.txt)" = 2 ] &&
    grep -qx 'absent.txt: error: cannot read the file: No such file or directory' out.txt ||
    fail "missing file: $(cat out.txt)"
# Nothing but a regular file is read: a directory once passed for an empty file, /dev/zero or
# a FIFO never ended.
mkdir folder && mkfifo fifo
for Path in folder fifo; do
    [ "$(status good.txt "$Path")" = 2 ] &&
        grep -q "^$Path: error: cannot read the file: Is a" out.txt || fail "$Path: $(cat out.txt)"
done
[ "$(status --index folder)" = 2 ] &&
    grep -qx 'kartonik-check: cannot read the level index "folder": Is a directory' err.txt ||
    fail "--index folder: $(cat err.txt)"
# A file name cannot steer the terminal.
[ "$(status "$(printf 'odd\033[2Jname')")" = 2 ] &&
    grep -qxF 'odd\x1B[2Jname: error: cannot read the file: No such file or directory' out.txt ||
    fail "escaped name: $(cat -v out.txt)"
mkdir lvl && cp good.txt lvl/one.txt && printf 'lvl/one.txt\n' > lvl/levelindex.txt
[ "$(status --index lvl/levelindex.txt)" = 0 ] && grep -q '^lvl/one.txt: solvable' out.txt ||
    fail "--index: $(cat out.txt)"
[ "$(status --index nothere.txt)" = 2 ] || fail "missing index"
echo PASS
