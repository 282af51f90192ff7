#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a bounded time, as many at once as
# the machine has cores (nproc): on 2 cores the whole run takes about half of one target after
# another.
#   bash scripts/fuzz.sh                          # 60 seconds each, every target
#   bash scripts/fuzz.sh 1800 --merge inifile     # 30 minutes of fuzz_inifile, then keep what it found
# Each run starts from the seeds in fuzz/corpus/<target> (every past finding among them)
# and grows a scratch corpus in build-fuzz/corpus-<target>. With --merge, the inputs of the
# scratch corpus that reach code the seeds do not are added to fuzz/corpus/<target>
# (libFuzzer's -merge=1 keeps the fewest inputs that give the same coverage); commit them.
# A target's lines are printed together when it ends (its whole output is kept in
# build-fuzz/fuzz-<target>.log); the script fails when any target failed.
set -euo pipefail
cd "$(dirname "$0")/.."
all_targets=(inifile integertext inicomparison keyedits commandline backups takeback)
seconds=60
merge=0
targets=()
for argument in "$@"; do
    case "$argument" in
        --merge) merge=1 ;;
        [0-9]*) seconds="$argument" ;;
        *) targets+=("$argument") ;;
    esac
done
[ ${#targets[@]} -gt 0 ] || targets=("${all_targets[@]}")
at_once="$(nproc)"
# The targets that write files (backups, takeback) do so in the temporary folder: one in
# memory where the system has it, since every safe write waits for the disk.
scratch_files="${TMPDIR:-/tmp}"
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then scratch_files=/dev/shm; fi

cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DHANGARSET_BENCHMARKS=OFF -DHANGARSET_FUZZ=ON \
    -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined" >/dev/null
cmake --build build-fuzz -j"$at_once" --target "${all_targets[@]/#/fuzz_}"

# One target's run, and with --merge its merge, in build-fuzz; its output goes to its log.
RunTarget() {
    local target="$1"
    local quiet=()  # the command line prints a message for every input
    [ "$target" = commandline ] && quiet=(-close_fd_mask=3)
    mkdir -p "build-fuzz/corpus-$target"
    cd build-fuzz
    TMPDIR="$scratch_files" "./fuzz/fuzz_$target" -max_total_time="$seconds" -print_final_stats=1 "${quiet[@]}" \
        "corpus-$target" "../fuzz/corpus/$target" || return
    if [ "$merge" = 1 ]; then
        TMPDIR="$scratch_files" "./fuzz/fuzz_$target" -merge=1 "../fuzz/corpus/$target" "corpus-$target"
    fi
}

# The lines of a target's log worth reading: its seeds, its coverage, its executions, its
# end, any error, and what a merge added.
Summary() {
    grep -E '^(Done|stat::number_of_executed_units|INFO: seed corpus)|ERROR|invariant|SUMMARY|(INITED|DONE) cov:|^MERGE-OUTER: [0-9]+ new files' \
        "$1" || true
}

declare -A running=()  # process of each target that runs: its name
failed=()
# Waits for one of the running targets to end and prints its block.
ReportOne() {
    local ended status=0
    wait -n -p ended "${!running[@]}" || status=$?
    local target="${running[$ended]}"
    unset "running[$ended]"
    echo "fuzz_$target: $seconds s"
    Summary "build-fuzz/fuzz-$target.log" | sed "s/^/  /"
    if [ "$status" -ne 0 ]; then
        echo "fuzz_$target: FAILED (exit $status); its whole output: build-fuzz/fuzz-$target.log"
        failed+=("fuzz_$target")
    fi
}

echo "fuzz: ${#targets[@]} target(s), $seconds s each, $at_once at once"
for target in "${targets[@]}"; do
    while [ ${#running[@]} -ge "$at_once" ]; do ReportOne; done
    RunTarget "$target" >"build-fuzz/fuzz-$target.log" 2>&1 &
    running[$!]="$target"
done
while [ ${#running[@]} -gt 0 ]; do ReportOne; done

if [ ${#failed[@]} -gt 0 ]; then
    echo "fuzz: failed: ${failed[*]}"
    exit 1
fi
echo "fuzz: ${#targets[@]} target(s) passed"
