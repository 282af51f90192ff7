#!/bin/bash
# The system calls of one "Старт MFS" (bench_start_once), by name: from the click to the
# launch, and for the whole command. Usage: bash bench/start_syscalls.sh [build] [usual|changed|unchecked]
set -euo pipefail
build="${1:-build}"
mode="${2:-usual}"
trace="$(mktemp)"
trap 'rm -f "$trace"' EXIT
strace -f -o "$trace" "$build/bench/bench_start_once" "$mode" >/dev/null
python3 - "$trace" <<'PY'
import collections, re, sys
on, calls, toLaunch = False, collections.Counter(), None
for line in open(sys.argv[1]):
    if 'hangarset-mark/begin' in line: on = True; continue
    if 'hangarset-mark/launch' in line: toLaunch = collections.Counter(calls); continue
    if 'hangarset-mark/end' in line: break
    m = re.match(r'^\d+\s+([a-z_0-9]+)\(', line)
    if on and m: calls[m.group(1)] += 1
toLaunch = toLaunch or collections.Counter()
print("to the launch: %d, whole: %d" % (sum(toLaunch.values()), sum(calls.values())))
for name, count in calls.most_common(): print("%6d %6d %s" % (toLaunch[name], count, name))
PY
