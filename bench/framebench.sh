#!/usr/bin/env bash
# Frame benchmark: runs the unmodified programs of one or more run folders under a virtual
# display and measures their frames from outside, through a preloaded library that notes every
# buffer swap. Each case runs SECONDS (default 10): the game idle and with the Right arrow held,
# the editor idle and with S held (saving in every frame). With several run folders, each case
# runs once per folder, one after the other, so the figures stand side by side.
#
# Usage: bench/framebench.sh [--seconds SECONDS] [--tools DIR] [RUN-FOLDER...]
#   RUN-FOLDER  a folder with kartonik, kartonik-edytor, gfx/ and lvl/ (default: build/run)
#   --tools     the build folder of the helpers (default: build/bench beside this script)
set -euo pipefail
Here=$(cd "$(dirname "$0")" && pwd)
Seconds=10
Tools=$Here/../build/bench
while [ $# -gt 0 ]; do
    case $1 in
    --seconds) Seconds=$2; shift 2 ;;
    --tools) Tools=$2; shift 2 ;;
    -*) echo "framebench: unknown option $1" >&2; exit 2 ;;
    *) break ;;
    esac
done
[ $# -gt 0 ] || set -- "$Here/../build/run"
Tools=$(cd "$Tools" && pwd)
Runs=()
for Run in "$@"; do
    Run=$(cd "$Run" && pwd)
    Runs+=("$Run")
    for Needed in kartonik kartonik-edytor gfx lvl; do
        [ -e "$Run/$Needed" ] || { echo "framebench: no $Needed in $Run" >&2; exit 2; }
    done
done
set -- "${Runs[@]}"
for Needed in libswaptimes.so framestats; do
    [ -e "$Tools/$Needed" ] || { echo "framebench: no $Needed in $Tools; build first" >&2; exit 2; }
done

# A display of our own, unless one is given.
if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" --seconds "$Seconds" --tools "$Tools" "$@"
fi

# The programs save into this folder: it is on the same disk as the build, as a player's
# folder would be, so that a save's sync costs what it really costs.
Scratch=$(mktemp -d "$Tools/work.XXXXXX")
Program=
trap 'if [ -n "$Program" ]; then kill "$Program" 2>/dev/null || true; fi; rm -rf "$Scratch"' EXIT
Now() { "$Tools/framestats" now; }
Ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
TicksPerSecond=$(getconf CLK_TCK)

# Runs one case and prints its figures.
# Usage: RunCase CASE LABEL RUN-FOLDER PROGRAM LIMIT KEY (KEY "-" for none)
RunCase() {
    local Case=$1 Label=$2 Run=$3 Name=$4 Limit=$5 Key=$6 Work Log Launch From To Ticks0 Ticks1 Peak Deadline
    local Figures Ratio P50 P99 Max Work50 Work99 First
    Work=$(mktemp -d "$Scratch/case.XXXXXX")
    ln -s "$Run/gfx" "$Work/gfx"
    ln -s "$Run/lvl" "$Work/lvl"
    Log=$Work/swaps.txt
    Launch=$(Now)
    (cd "$Work" && KARTONIK_SWAP_LOG=$Log LD_PRELOAD=$Tools/libswaptimes.so${LD_PRELOAD:+:$LD_PRELOAD} \
        exec "$Run/$Name" >"$Work/output.txt" 2>&1) &
    Program=$!
    Deadline=$((SECONDS + 60))
    until [ -s "$Log" ]; do
        kill -0 "$Program" 2>/dev/null || { echo "framebench: $Name ended early" >&2; exit 1; }
        [ $SECONDS -lt $Deadline ] || { echo "framebench: $Name shows no frame" >&2; exit 1; }
        sleep 0.01
    done
    sleep 0.5
    [ "$Key" = - ] || { xdotool keydown "$Key"; sleep 0.1; }
    From=$(Now); Ticks0=$(Ticks "$Program")
    sleep "$Seconds"
    To=$(Now); Ticks1=$(Ticks "$Program")
    Peak=$(awk '/^VmHWM/ { printf "%.1f", $2 / 1024 }' "/proc/$Program/status")
    [ "$Key" = - ] || xdotool keyup "$Key"
    kill "$Program"
    wait "$Program" 2>/dev/null || true
    Program=
    if [ "$Key" = s ] && [ ! -s "$Work/save.txt" ]; then
        echo "framebench: holding S saved nothing" >&2
        exit 1
    fi
    Figures=$("$Tools/framestats" "$Log" "$Limit" "$Launch" "$From" "$To")
    read -r Ratio P50 P99 Max Work50 Work99 First <<<"$Figures"
    printf '%-22s %-3s %9s %8s %7s %7s %8s %7s %8s %6s %8s\n' "$Case" "$Label" "$Ratio" "$P50" \
        "$P99" "$Max" "$Work50" "$Work99" "$First" \
        "$(awk -v T=$((Ticks1 - Ticks0)) -v H="$TicksPerSecond" -v F="$From" -v E="$To" \
            'BEGIN { printf "%.1f%%", 100 * T / H / ((E - F) / 1e9) }')" "$Peak"
}

Quiet() { "$Tools/framestats" quiet 2 | awk '{ printf "woke late by p50 %s, p99 %s, max %s ms", $1, $2, $3 }'; }
echo "Frame benchmark, $Seconds s a case; load before: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "A sleep to a deadline every 10 ms, before: $(Quiet)"
I=0
for Run in "$@"; do
    I=$((I + 1))
    echo "  $I: $Run"
done
printf '%-22s %-3s %9s %8s %7s %7s %8s %7s %8s %6s %8s\n' case run "fps/limit" "frame p50" p99 \
    max "work p50" p99 "first ms" CPU "peak MiB"
for Case in "game idle" "game, Right held" "editor idle" "editor, S held"; do
    case $Case in
    game*) Name=kartonik; Limit=100 ;;
    *) Name=kartonik-edytor; Limit=60 ;;
    esac
    case $Case in
    *Right*) Key=Right ;;
    *S\ held) Key=s ;;
    *) Key=- ;;
    esac
    Label=0
    for Run in "$@"; do
        Label=$((Label + 1))
        RunCase "$Case" "$Label" "$Run" "$Name" "$Limit" "$Key"
    done
done
echo "Frame interval and work in ms. Load after: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "A sleep to a deadline every 10 ms, after: $(Quiet)"
