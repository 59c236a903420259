#!/usr/bin/env bash
# Every command that the README shows in its sh blocks is run, word for word, by a script of
# the tests or of CI (a leading sudo aside). A command with a placeholder in capitals, such as
# OTHER, is a pattern and is left out. Usage: readme_commands.sh SOURCE-DIR
set -euo pipefail
cd "$1"
Status=0
while read -r Command; do
    [[ -z $Command || $Command =~ [A-Z]{3,} ]] && continue
    grep -rqF -- "$Command" tests scripts bench play.sh test.sh .ci ||
        { echo "FAIL: no test or CI script runs the README's command: $Command" >&2; Status=1; }
done < <(awk '/^ *```sh/ { Inside = 1; next } /^ *```/ { Inside = 0 } Inside' README.md |
         sed 's/^ *//; s/ *# .*$//; s/^sudo //')
exit $Status
