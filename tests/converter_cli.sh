#!/usr/bin/env bash
# The converter's command line: statuses, no file replaced without --force, nothing written
# before a refusal, and both directions. Usage: converter_cli.sh CONVERTER CHECKER SOURCE-DIR
set -euo pipefail
Converter=$1
Checker=$2
Source=$3
Folder=$(mktemp -d)
trap 'rm -rf "$Folder"' EXIT
cd "$Folder"
fail() { echo "FAIL: $*" >&2; exit 1; }
status() { local S=0; "$Converter" "$@" > out.txt 2> err.txt || S=$?; echo $S; }

printf '%s\n' 'Small one' '#####' '#@$.#' '#####' '' '6#|#@$.-#|6#' 'Title: Run' > two.txt
printf '%s\n' '#####' '#@$.#' '#####' '' '21#|#@$.16 #|21#' 'Title: Wide' > wide.txt

[ "$(status --help)" = 0 ] && grep -q '^Usage: kartonik-convert' out.txt || fail "--help"
[ "$(status)" = 2 ] && grep -q 'give one of --out DIR, --to-collection FILE, --to-level FILE or --count' err.txt ||
    fail "no arguments"
[ "$(status --bogus two.txt --out out)" = 2 ] && grep -q 'unknown option --bogus' err.txt ||
    fail "bad option"
[ "$(status two.txt --out)" = 2 ] && grep -q -- '--out needs' err.txt || fail "--out alone"
[ "$(status two.txt wide.txt --out out)" = 2 ] || fail "two collections"
[ "$(status two.txt --out out --to-collection c.txt)" = 2 ] || fail "both directions"
[ "$(status two.txt --level 1 --out out)" = 2 ] && grep -q -- '--level goes with --to-level' err.txt ||
    fail "--level without --to-level"
[ "$(status --count two.txt --to-level one.txt)" = 2 ] || fail "--count with --to-level"
[ ! -e out ] && [ ! -e c.txt ] && [ ! -e one.txt ] || fail "a usage error wrote something"

# --count: the levels of a collection file, skipped ones too; a file that holds none is no
# collection file, as the launcher must tell a level file from one.
[ "$(status --count wide.txt)" = 0 ] && [ "$(cat out.txt)" = 2 ] || fail "--count: $(cat out.txt err.txt)"
printf 'wwwww\nwhbtw\nwwwww\n' > level.txt
[ "$(status --count level.txt)" = 2 ] && grep -q 'no level in it' err.txt && [ ! -s out.txt ] ||
    fail "--count of a level file: $(cat out.txt err.txt)"

# --to-level: one level as a level file, the same as --out writes it; a Kartonik level file is
# level 1 of itself. A level skipped or missing writes nothing.
Cases=(
    # status | file made | arguments
    "0|one.txt|two.txt --level 2 --to-level one.txt"
    "2|one.txt|two.txt --level 2 --to-level one.txt"
    "0|one.txt|--force two.txt --level 002 --to-level one.txt"
    "1||wide.txt --level 2 --to-level big.txt"
    "2||wide.txt --level 3 --to-level big.txt"
    "2||wide.txt --level 0 --to-level big.txt"
    "2||wide.txt --level 1e1 --to-level big.txt"
    "0|lone.txt|level.txt --to-level lone.txt"
    "2||level.txt --level 2 --to-level big.txt"
    "2||absent.txt --to-level big.txt"
)
Said=(
    'two.txt: level 2 "Run" (6x3): written to "one.txt"'
    'kartonik-convert: "one.txt" is there already; --force replaces it'
    'two.txt: level 2 "Run" (6x3): written to "one.txt"'
    'wide.txt: level 2 "Wide" (21x3): skipped: too big for the board of 20x13'
    'kartonik-convert: "wide.txt" holds 2 levels: there is no level 3'
    'kartonik-convert: --level 0: give a level number from 1 to 999999999'
    'kartonik-convert: --level 1e1: give a level number from 1 to 999999999'
    'level.txt: level 1: written to "lone.txt"'
    'kartonik-convert: "level.txt" is a level file, not a collection file: it holds level 1 alone'
    'kartonik-convert: cannot read "absent.txt": No such file or directory'
)
for Index in "${!Cases[@]}"; do
    IFS='|' read -r Expected Made Arguments <<< "${Cases[Index]}"
    read -ra Words <<< "$Arguments"
    Got=$(status "${Words[@]}")
    [ "$Got" = "$Expected" ] && grep -qxF -- "${Said[Index]}" out.txt err.txt ||
        fail "$Arguments: status $Got: $(cat out.txt err.txt)"
    [ -z "$Made" ] || [ -f "$Made" ] || fail "$Arguments: no $Made"
done
[ ! -e big.txt ] || fail "a refused level was written"
"$Converter" two.txt --out both > /dev/null && cmp one.txt both/002.txt || fail "--to-level differs"
printf 'wwwww               \nwhbtw               \nwwwww               \n' > padded.txt
for Row in $(seq 4 13); do printf 'wwwwwwwwwwwwwwwwwwww\n' >> padded.txt; done
cmp lone.txt padded.txt || fail "a level file as the checker reads it: $(cat -A lone.txt)"

# Every level converted: status 0, the files and the index in the collection's order.
[ "$(status two.txt --out out)" = 0 ] || fail "two.txt: $(cat out.txt err.txt)"
grep -qx 'two.txt: 2 levels: 2 written to "out", 0 skipped' out.txt || fail "$(cat out.txt)"
[ "$(cat out/levelindex.txt)" = "$(printf '001.txt\n002.txt')" ] || fail "$(cat out/levelindex.txt)"
[ "$(cat out/titles.txt)" = "$(printf '001.txt\tSmall one\n002.txt\tRun')" ] ||
    fail "titles: $(cat out/titles.txt)"
(cd out && "$Checker" --index levelindex.txt > ../check.txt) || fail "$(cat check.txt)"

# Nothing is replaced without --force, and nothing at all is written then.
echo mine > out/002.txt
Before=$(ls -l --time-style=full-iso out)
[ "$(status two.txt --out out)" = 2 ] &&
    grep -qx 'kartonik-convert: "out/001.txt" is there already; --force replaces it' err.txt ||
    fail "no --force: $(cat err.txt)"
[ "$(ls -l --time-style=full-iso out)" = "$Before" ] && [ "$(cat out/002.txt)" = mine ] ||
    fail "files changed without --force"
[ "$(status --force two.txt --out out)" = 0 ] && [ "$(head -c 4 out/002.txt)" = wwww ] ||
    fail "--force: $(cat err.txt)"
# A link in the way is replaced itself, never followed.
echo keep > kept.txt && rm out/001.txt && ln -s ../kept.txt out/001.txt
[ "$(status --force two.txt --out out)" = 0 ] && [ "$(cat kept.txt)" = keep ] &&
    [ ! -L out/001.txt ] || fail "link followed"
ls -a out | grep -q '\.tmp$' && fail "a temporary file was left behind"

# A level too big: status 1, one line naming it, the rest written.
[ "$(status wide.txt --out wide)" = 1 ] &&
    grep -qx 'wide.txt: level 2 "Wide" (21x3): skipped: too big for the board of 20x13' out.txt ||
    fail "too big: $(cat out.txt)"
[ "$(cat wide/levelindex.txt)" = 001.txt ] || fail "$(cat wide/levelindex.txt)"

# Unreadable input: status 2, no folder made.
printf 'No level here\n' > words.txt
[ "$(status words.txt --out none)" = 2 ] && grep -q 'no level in it' err.txt && [ ! -e none ] ||
    fail "no level: $(cat err.txt)"
[ "$(status absent.txt --out none)" = 2 ] && [ ! -e none ] || fail "missing collection"
[ "$(status two.txt --out two.txt)" = 2 ] && grep -q 'Not a directory' err.txt ||
    fail "--out onto a file: $(cat err.txt)"

# Back to one collection file: from the files named and from an index.
cd out
[ "$(status --to-collection ../back.txt 001.txt 002.txt)" = 0 ] &&
    grep -qx '../back.txt: 2 levels written, 0 skipped' out.txt || fail "$(cat out.txt err.txt)"
grep -qx 'Title: 002' ../back.txt || fail "$(cat ../back.txt)"
[ "$(status --to-collection ../back.txt --index levelindex.txt)" = 2 ] &&
    grep -q 'is there already' err.txt || fail "back without --force"
[ "$(status --force --to-collection ../back.txt --index levelindex.txt)" = 0 ] || fail "--index"
[ "$(status --to-collection ../more.txt 001.txt absent.txt)" = 2 ] && [ ! -e ../more.txt ] ||
    fail "unreadable level file: $(cat err.txt)"
printf 'wwwww\nw bt \nwwwww\n' > nohero.txt
[ "$(status --to-collection ../more.txt 001.txt nohero.txt)" = 1 ] &&
    grep -qx "nohero.txt: level 2 \"nohero\": skipped: no hero ('h')" out.txt ||
    fail "no hero: $(cat out.txt)"
cd ..
[ "$(status back.txt --out again)" = 0 ] && cmp out/001.txt again/001.txt || fail "round trip"

# The README's commands and its example; the shipped pack goes out as one file and comes back.
PATH=$(dirname "$Converter"):$PATH
mkdir docs && cp "$Source/docs/sample-collection.txt" docs/ && cp -r "$Source/lvl" .
kartonik-convert docs/sample-collection.txt --out sample > out.txt && fail "the sample skips a level"
grep -q '^docs/sample-collection.txt: level 5 "Wide Hall" (22x3): skipped: too big' out.txt &&
    grep -q 'level 4 "Long Corridor" (5x16): turned a quarter' out.txt &&
    grep -q 'level 3 "On the Mark" (7x6): the player stood on a target' out.txt ||
    fail "sample: $(cat out.txt)"
(cd sample && "$Checker" --index levelindex.txt > ../check.txt) || fail "sample: $(cat check.txt)"
awk '/^## Collection files/ { Section = 1 } Section && /^```$/ { if (Inside) exit; Inside = 1; next }
     Section && Inside' "$Source/README.md" > example.txt
[ "$(status example.txt --out example)" = 0 ] && grep -q 'Title: In a Row' example.txt &&
    [ "$(cut -f2 example/titles.txt)" = "$(printf 'Step Aside\nIn a Row')" ] ||
    fail "README example: $(cat out.txt err.txt)"
kartonik-convert --to-collection pack.txt --index lvl/levelindex.txt > out.txt || fail "pack: $(cat out.txt)"
[ "$(status pack.txt --out pack)" = 0 ] || fail "pack back: $(cat out.txt)"
[ "$(wc -l < pack/levelindex.txt)" = "$(wc -l < lvl/levelindex.txt)" ] || fail "pack count"
# A file name cannot steer the terminal.
[ "$(status "$(printf 'odd\033[2Jname')" --out x)" = 2 ] &&
    grep -qF '"odd\x1B[2Jname"' err.txt || fail "escaped name: $(cat -v err.txt)"
echo PASS
