#!/usr/bin/env bash
# Start-up as a user meets it: a process that makes the application object, shows the first
# window and ends, beside a process that shows a bare window with the same list. Prints the
# ratios of instructions (callgrind, exact to a fraction of a percent) and of CPU time
# (median of alternate runs), each against the floor measured in the same run.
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

for count in 1000 10000; do
    "$program" --setup "$work/$count" "$count"
    startup_i=$(instructions startup "$work/$count")
    floor_i=$(instructions floor "$count")
    for ((run = 0; run < runs; ++run)); do
        cpu_ms startup "$work/$count" >>"$work/startup-$count"
        cpu_ms floor "$count" >>"$work/floor-$count"
    done
    startup_t=$(median <"$work/startup-$count")
    floor_t=$(median <"$work/floor-$count")
    awk -v n="$count" -v si="$startup_i" -v fi="$floor_i" -v st="$startup_t" -v ft="$floor_t" 'BEGIN {
        printf "%d configurations: instructions %d / %d = %.2f; CPU time %d ms / %d ms = %.2f\n",
               n, si, fi, si / fi, st, ft, (ft > 0 ? st / ft : 0) }'
done
