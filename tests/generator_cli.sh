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
# Each row: the option, its value, the message. Every number is digits within the range that
# --help states, which keeps the run within its memory and time.
refused() {
    [ "$(status --count 1 "$1" "$2")" = 2 ] && grep -qxF -- "kartonik-gen: $1 needs $3" err.txt ||
        fail "$1 '$2': $(cat err.txt)"
}
refused --seed 18446744073709551616 'a whole number from 0 to 18446744073709551615'
refused --seed ' 5' 'a whole number from 0 to 18446744073709551615'
refused --seed +5 'a whole number from 0 to 18446744073709551615'
refused --seed 0x10 'a whole number from 0 to 18446744073709551615'
refused --count 100001 'a whole number from 1 to 100000'
refused --min-pushes 100000 'a whole number from 0 to 1000'
refused --min-bound 1001 'a whole number from 0 to 1000'
refused --pull-states 100000000 'a whole number from 1 to 10000000'
refused --max-states 20000001 'a whole number from 1 to 20000000'
refused --max-candidates 0 'a whole number from 1 to 100000000'
refused --rounds 101 'a whole number from 1 to 100'
refused --max-seconds 0 'a whole number from 1 to 604800'
refused --max-seconds '5 ' 'a whole number from 1 to 604800'
refused --boxes 31 'MIN-MAX or one number, from 1 to 30'
touch afile
[ "$(status --out afile/levels)" = 2 ] && grep -q 'cannot write levels to "afile/levels"' err.txt ||
    fail "unwritable --out: $(cat err.txt)"
[ "$(status --out "$(printf 'afile/\033[31mred')")" = 2 ] &&
    grep -qF 'cannot write levels to "afile/\x1B[31mred"' err.txt || fail "escaped --out: $(cat -v err.txt)"

# The README's example, then the same again.
PATH=$(dirname "$Generator"):$PATH
kartonik-gen --seed 4 --count 3 --boxes 2-3 --size 8x6 --min-pushes 5 --out new > new.txt 2> err.txt ||
    fail "run one: $(cat err.txt)"
# Not a terminal, and over before the first heartbeat: nothing on standard error.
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
# The whole range of seeds names its files; names on standard output are escaped.
for Seed in 9223372036854775807 18446744073709551615; do
    [ "$(status --seed $Seed --count 1 --boxes 2 --size 6x5 --out seeds)" = 0 ] &&
        [ -f "seeds/gen-$Seed-001.txt" ] || fail "--seed $Seed: $(cat err.txt)"
done
[ "$(status --count 1 --boxes 2 --size 6x5 --out "$(printf 'o\033[31mut')")" = 0 ] &&
    grep -q '^o\\x1B\[31mut/gen-1-001.txt: [0-9]' out.txt || fail "raw name: $(cat -v out.txt)"
# A run that cannot finish ends at its time limit with status 1, leaving no file, and says how
# far it got at least every 10 s on standard error, a file here; --quiet says only the end.
Hopeless=(--boxes 30 --size 18x11 --max-seconds 12 --out hopeless)
Status=0 Quiet=0
"$Generator" "${Hopeless[@]}" > /dev/null 2> beat.txt & Beating=$!
"$Generator" "${Hopeless[@]}" --quiet > /dev/null 2> quiet.txt || Quiet=$?
wait "$Beating" || Status=$?
[ "$Status" = 1 ] && [ "$Quiet" = 1 ] || fail "hopeless run: status $Status and $Quiet"
End='kartonik-gen: gave up after 12 s \(--max-seconds\) and [0-9]+ candidates with 0 of 10 levels'
grep -qxE "kartonik-gen: 0 of 10 levels, [0-9]+ candidates, [0-9]+ s" beat.txt &&
    grep -qxE "$End" beat.txt || fail "heartbeat: $(cat beat.txt)"
grep -qxE "$End" quiet.txt && [ "$(wc -l < quiet.txt)" = 1 ] || fail "--quiet: $(cat quiet.txt)"
[ -z "$(ls -A hopeless)" ] || fail "hopeless run left $(ls -A hopeless)"
# A goal room of eight boxes, written like any other level (the generator's test looks behind
# its door).
[ "$(status --goal-room --size 18x11 --boxes 8 --rounds 12 --count 1 --max-states 1000 --out rooms)" = 0 ] &&
    grep -q '^rooms/gen-1-001.txt: 18x[0-9]* room, 8 boxes' out.txt &&
    [ "$(tr -cd b < rooms/gen-1-001.txt | wc -c)" = 8 ] || fail "--goal-room: $(cat out.txt err.txt)"

# The level files are written as the editor saves: never through a link, never over a file
# that is there unless --force says so, and checked before any work. Root would write where a
# user may not, so the cases run as nobody when the suite runs as root.
as_user() {
    if [ "$(id -u)" = 0 ]; then
        setpriv --reuid=65534 --regid=65534 --clear-groups "$@"
    else
        "$@"
    fi
}
mkdir shared
chmod 755 "$Folder"
# A copy that nobody can run wherever the build tree lives (our libraries are linked in).
Own=$Folder/kartonik-gen
cp "$Generator" "$Own"
chmod 755 "$Own"
[ "$(id -u)" = 0 ] && chown 65534:65534 shared
cd shared
# Each row: what is put in the way, the options, the status, the message; after it the
# user's own files and the links must be as they were, and no temporary file left.
row() {
    local Setup=$1 Options=$2 Want=$3 Message=$4 Status=0
    as_user rm -rf out notes.txt absent.txt
    as_user mkdir out
    as_user sh -c 'echo mine > notes.txt'
    as_user sh -c "$Setup"
    # shellcheck disable=SC2086
    as_user timeout 60 "$Own" --seed 1 --count 2 --boxes 2 --size 6x5 $Options --out out \
        > ../out.txt 2> ../err.txt || Status=$?
    [ "$Status" = "$Want" ] && [ "$(cat ../err.txt)" = "$Message" ] ||
        fail "$Setup / $Options: status $Status, $(cat ../err.txt)"
    [ "$(cat notes.txt)" = mine ] || fail "$Setup / $Options: notes.txt overwritten"
    [ ! -e absent.txt ] || fail "$Setup / $Options: made the file a link leads to"
    ! ls -A out | grep -v '^\.kartonik-gen-probe$' | grep -q '^\.' ||
        fail "$Setup / $Options: left $(ls -A out)"
}
Taken='kartonik-gen: "out/gen-1-002.txt" is there already; --force replaces it'
row 'ln -s ../notes.txt out/gen-1-002.txt' '' 2 "$Taken"
[ -L out/gen-1-002.txt ] && [ ! -e out/gen-1-001.txt ] || fail "link case: $(ls -l out)"
row 'ln -s ../absent.txt out/gen-1-002.txt' '' 2 "$Taken"
row 'echo edited > out/gen-1-002.txt' '' 2 "$Taken"
[ "$(cat out/gen-1-002.txt)" = edited ] || fail "an edited level was replaced"
row 'mkfifo out/gen-1-002.txt' '' 2 "$Taken"
row 'mkdir out/gen-1-002.txt' '--force' 2 'kartonik-gen: "out/gen-1-002.txt" is there already and is a folder'
# The old fixed probe name, a link to the user's file, is no longer touched.
row 'ln -s ../notes.txt out/.kartonik-gen-probe' '' 0 ''
[ -L out/.kartonik-gen-probe ] || fail "the probe link was removed"
rm out/.kartonik-gen-probe
# --force replaces the link or FIFO itself by the level, never what the link leads to.
for Setup in 'ln -s ../notes.txt out/gen-1-002.txt' 'ln -s ../absent.txt out/gen-1-002.txt' \
    'mkfifo out/gen-1-002.txt' 'echo edited > out/gen-1-002.txt'; do
    row "$Setup" --force 0 ''
    [ -f out/gen-1-002.txt ] && [ ! -L out/gen-1-002.txt ] && grep -q h out/gen-1-002.txt ||
        fail "$Setup --force: $(ls -l out)"
done
# A full disk leaves no part of a level: the files written so far are whole, the next is not
# there at all. A limit on file size stands in for the disk anywhere; as root a small
# tmpfs is the real thing.
row 'true' '' 0 ''
Whole=$(cat out/gen-1-001.txt)
full() {
    local Status=0 Err
    as_user rm -rf out
    # Through a pipe: a limit on file size would stop the messages to a file as well.
    Err=$("$@" 2>&1 > /dev/null) || Status=$?
    [ "$Status" = 2 ] && grep -qxE 'kartonik-gen: cannot write "out/gen-1-00[12].txt": (File too large|No space left on device)' <<< "$Err" ||
        fail "full disk: status $Status, $Err"
    ! ls -A out | grep -v '^gen-1-001.txt$' || fail "full disk left $(ls -A out)"
    [ ! -e out/gen-1-001.txt ] || [ "$(cat out/gen-1-001.txt)" = "$Whole" ] ||
        fail "full disk: a level cut short"
}
full as_user bash -c "trap '' XFSZ; ulimit -f 0; exec \"$Own\" --seed 1 --count 2 --boxes 2 --size 6x5 --out out"
if [ "$(id -u)" = 0 ] && mkdir tiny && mount -t tmpfs -o size=4k tmpfs tiny 2> /dev/null; then
    trap 'umount "$Folder/shared/tiny"; chmod -R u+w "$Folder"; rm -rf "$Folder"' EXIT
    # One page: the first level fills it, the second finds the disk full.
    (cd tiny && full "$Generator" --seed 1 --count 2 --boxes 2 --size 6x5 --out out &&
        [ "$(ls -A out)" = gen-1-001.txt ]) || fail "tmpfs: $(ls -A tiny/out)"
fi
cd ..
echo PASS
