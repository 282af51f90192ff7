#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a bounded time.
#   bash scripts/fuzz.sh                          # 60 seconds each, every target
#   bash scripts/fuzz.sh 1800 --merge inifile     # 30 minutes of fuzz_inifile, then keep what it found
# Each run starts from the seeds in fuzz/corpus/<target> (every past finding among them)
# and grows a scratch corpus in build-fuzz/corpus-<target>. With --merge, the inputs of the
# scratch corpus that reach code the seeds do not are added to fuzz/corpus/<target>
# (libFuzzer's -merge=1 keeps the fewest inputs that give the same coverage); commit them.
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
# The targets that write files (backups, takeback) do so in the temporary folder: one in
# memory where the system has it, since every safe write waits for the disk.
scratch_files="${TMPDIR:-/tmp}"
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then scratch_files=/dev/shm; fi

cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DHANGARSET_BENCHMARKS=OFF -DHANGARSET_FUZZ=ON \
    -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined" >/dev/null
cmake --build build-fuzz -j"$(nproc)" --target "${all_targets[@]/#/fuzz_}"
for target in "${targets[@]}"; do
    scratch="build-fuzz/corpus-$target"
    mkdir -p "$scratch"
    echo "fuzz_$target: $seconds s"
    quiet=()  # the command line prints a message for every input
    [ "$target" = commandline ] && quiet=(-close_fd_mask=3)
    (cd build-fuzz && TMPDIR="$scratch_files" "./fuzz/fuzz_$target" -max_total_time="$seconds" \
        -print_final_stats=1 "${quiet[@]}" "corpus-$target" "../fuzz/corpus/$target" 2>&1 |
        grep -E '^(Done|stat::number_of_executed_units|INFO: seed corpus)|ERROR|invariant|SUMMARY|(INITED|DONE) cov:')
    if [ "$merge" = 1 ]; then
        (cd build-fuzz && TMPDIR="$scratch_files" "./fuzz/fuzz_$target" -merge=1 \
            "../fuzz/corpus/$target" "corpus-$target" 2>&1 |
            grep -E '^MERGE-OUTER: [0-9]+ new files')
    fi
done
