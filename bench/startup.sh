#!/usr/bin/env bash
# Start-up as a user meets it: a process that makes the application object, shows the first
# window and ends, beside two floors: a process that shows a bare window with the same list,
# and a peer that also reads the two files once and shows the same list and values (see
# bench_startup.cpp). With an empty MgrConfig.ini, start-up is set beside the bare window
# alone. Prints the ratios of instructions (callgrind, exact to a fraction of a percent) and
# of CPU time (median of alternate runs), each against a floor measured in the same run.
#   bash bench/startup.sh [build folder] [CPU runs]
set -euo pipefail
build="${1:-build}"
runs="${2:-15}"
program="$build/bench/bench_startup"
command -v valgrind >/dev/null || { echo "valgrind is needed: apt-get install valgrind" >&2; exit 1; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen

instructions() {
    valgrind --tool=callgrind --callgrind-out-file=/dev/null "$program" --once "$@" 2>&1 |
        sed -n 's/.*Collected : \([0-9]*\).*/\1/p'
}

cpu_ms() {
    local TIMEFORMAT='%3U %3S'
    { time "$program" --once "$@" >/dev/null 2>&1; } 2>&1 | awk '{printf "%d\n", ($1 + $2) * 1000}'
}

median() { sort -n | awk '{a[NR] = $1} END {print a[int((NR + 1) / 2)]}'; }

# One line: start-up beside one floor, in instructions and CPU time.
ratio() {
    awk -v what="$1" -v si="$2" -v fi="$3" -v st="$4" -v ft="$5" 'BEGIN {
        printf "  beside the %s: instructions %d / %d = %.2f; CPU time %d ms / %d ms = %.2f\n",
               what, si, fi, si / fi, st, ft, (ft > 0 ? st / ft : 0) }'
}

for count in 0 1000 10000; do
    "$program" --setup "$work/$count" "$count"
    startup_i=$(instructions startup "$work/$count")
    floor_i=$(instructions floor "$count")
    [ "$count" -gt 0 ] && peer_i=$(instructions peer "$work/$count")
    for ((run = 0; run < runs; ++run)); do
        cpu_ms startup "$work/$count" >>"$work/startup-$count"
        cpu_ms floor "$count" >>"$work/floor-$count"
        [ "$count" -gt 0 ] && cpu_ms peer "$work/$count" >>"$work/peer-$count"
    done
    startup_t=$(median <"$work/startup-$count")
    floor_t=$(median <"$work/floor-$count")
    if [ "$count" -eq 0 ]; then
        echo "empty MgrConfig.ini:"
    else
        echo "$count configurations:"
        ratio peer "$startup_i" "$peer_i" "$startup_t" "$(median <"$work/peer-$count")"
    fi
    ratio "bare window" "$startup_i" "$floor_i" "$startup_t" "$floor_t"
done
