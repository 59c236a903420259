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
# Each row: the status, a line that standard error must hold, and the arguments. Numbers are
# digits within their range and nothing else: a sign, a space, a base or an overflow once
# passed as some other number, and --max-states past the stated memory bound was taken.
refused() {
    local Want=$1 Message=$2
    shift 2
    [ "$(status "$@")" = "$Want" ] && grep -qxF -- "$Message" err.txt ||
        fail "$(printf '[%s]' "$@"): $(cat err.txt)"
}
States='kartonik-check: --max-states needs a whole number from 1 to 20000000'
Seconds='needs a number of seconds up to a year, 0 for no limit'
refused 2 "$States" --max-states x good.txt
refused 2 "$States" --max-states ' 5' good.txt
refused 2 "$States" --max-states '5 ' good.txt
refused 2 "$States" --max-states +5 good.txt
refused 2 "$States" --max-states 0x10 good.txt
refused 2 "$States" --max-states 0 good.txt
refused 2 "$States" --max-states 20000001 good.txt
refused 2 "$States" --max-states 99999999999999999999 good.txt
refused 2 "$States" --max-states 18446744073709551617 good.txt
refused 2 "$States" --max-states '' good.txt
refused 2 "kartonik-check: --max-seconds $Seconds" --max-seconds -1 good.txt
refused 2 "kartonik-check: --max-seconds $Seconds" --max-seconds 0x10 good.txt
refused 2 "kartonik-check: --max-seconds $Seconds" --max-seconds ' 5' good.txt
refused 2 "kartonik-check: --max-seconds $Seconds" --max-seconds 1e3 good.txt
refused 2 "kartonik-check: --max-seconds $Seconds" --max-seconds inf good.txt
refused 2 "kartonik-check: --max-seconds $Seconds" --max-seconds 31622401 good.txt
refused 2 "kartonik-check: --max-seconds $Seconds" --max-seconds . good.txt
refused 2 "kartonik-check: --max-total-seconds $Seconds" --max-total-seconds 5s good.txt
refused 2 'kartonik-check: --index needs the name of a level index, not ""' --index ''
refused 2 'kartonik-check: --max-total-seconds needs a value' --max-total-seconds
refused 2 'kartonik-check: give level files or --index, not both' --index x good.txt
for Good in "--max-states 5" "--max-states 20000000" "--max-seconds 0" "--max-seconds 2.5" \
    "--max-seconds 31622400" "--max-total-seconds 0" "--max-total-seconds 60"; do
    # shellcheck disable=SC2086
    [ "$(status $Good good.txt)" = 0 ] || fail "$Good: $(cat err.txt)"
done
# -- ends the options: a level file may start with a dash.
cp good.txt ./-n.txt
[ "$(status -- -n.txt)" = 0 ] && grep -q -- '^-n.txt: solvable in 1 pushes, 1 moves (' out.txt ||
    fail "-- -n.txt: $(cat out.txt err.txt)"
[ "$(status --solution -- --stats)" = 2 ] &&
    grep -qx -- '--stats: error: cannot read the file: No such file or directory' out.txt ||
    fail "-- --stats: $(cat out.txt err.txt)"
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

# A level that keeps the search busy for long: the run's time limits below end it.
printf '%s\n' "$Wall" 'wwww   w     w   www' 'ww   b   w     b  ww' 'ww w ww     ww w  ww' \
    'w   b    w    b    w' 'w ww w ww ww w w w w' 'w   b  t   t   b   w' 'ww w  wttttt w   w w' \
    'ww  b   ttth   b   w' 'www  w b www bw  www' 'wwww            wwww' "$Wall" "$Wall" > hard.txt
# A level named twice is checked once and its lines said again. Searched twice under a time
# limit, it would almost never stop at the same count of states.
printf 'hard.txt\nhard.txt\n' > twice.txt
status --max-seconds 1 --index twice.txt > /dev/null
[ "$(wc -l < out.txt)" -ge 2 ] && [ "$(sort out.txt | uniq -c | awk '{print $1}' | sort -u)" = 2 ] ||
    fail "hard.txt not said twice alike: $(cat out.txt err.txt)"
# Levels not reached within the run's time are each named, and the status says so.
printf 'good.txt\nstuck.txt\n' > late.txt
[ "$(status --max-total-seconds 0.000001 --index late.txt)" = 1 ] &&
    [ "$(grep -c 'error: not checked: the run'"'"'s time limit of 0.000001 s (--max-total-seconds) ran out$' out.txt)" = 2 ] ||
    fail "levels not reached: $(cat out.txt err.txt)"
# Into a file, each verdict is there as soon as it is known, and being killed loses none
# (TERM: a job started in the background of a script ignores INT): the levels of an index,
# and the levels of one collection file.
printf 'good.txt\nhard.txt\n' > slow.txt
{ printf '%s\n' '#####' '#@$.#' '#####' ''; sed 'y/wbtgh/#$.*@/' hard.txt; } > slow-levels.txt
for Row in 'good.txt|--index slow.txt' 'slow-levels.txt: level 1 (5x3)|slow-levels.txt'; do
    Quick=${Row%%|*}
    # shellcheck disable=SC2086
    "$Checker" --max-seconds 0 --max-states 20000000 ${Row#*|} > slow-out.txt 2>&1 &
    Running=$!
    for _ in $(seq 100); do
        grep -qF "$Quick: solvable" slow-out.txt && break
        sleep 0.2
    done
    kill -TERM "$Running"
    wait "$Running" || true
    grep -qF "$Quick: solvable in 1 pushes, 1 moves (" slow-out.txt ||
        fail "the finished verdict was held back: $(cat slow-out.txt)"
done
# A collection file: one line per level with its number, title and size, the same verdicts;
# a level the converter would skip is an error. Level files may be named beside it.
printf '%s\n' 'Plain' '#####' '#@$.#' '#####' '' '21#|#@$.16 #|21#' 'Title: Wide' '' \
    '#####' '#.$@#' '#####' 'Title: Back' > levels.txt
[ "$(status --solution levels.txt good.txt)" = 1 ] || fail "collection: $(cat out.txt)"
Prefix='levels.txt: level'
grep -qE "^$Prefix 1 \"Plain\" \(5x3\): solvable in 1 pushes, 1 moves \([0-9]+ states\)$" out.txt &&
    grep -qx "$Prefix 1 \"Plain\" (5x3): solution: R" out.txt &&
    grep -qx "$Prefix 2 \"Wide\" (21x3): error: skipped: too big for the board of 20x13" out.txt &&
    grep -qx "$Prefix 3 \"Back\" (5x3): solution: L" out.txt && grep -q '^good.txt: solvable' out.txt ||
    fail "collection: $(cat out.txt)"
printf '%s\n' '###' '#@#' '#$#' '#.#' '# #' '# #' '# #' '# #' '# #' '# #' '# #' '# #' '# #' '###' > tall.txt
[ "$(status --stats tall.txt)" = 0 ] &&
    grep -qx 'tall.txt: level 1 (3x14): note: turned a quarter clockwise to fit the board' out.txt &&
    grep -q '^tall.txt: level 1 (3x14): figures: pushes 1,' out.txt || fail "turned: $(cat out.txt)"
echo PASS
