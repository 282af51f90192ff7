#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a bounded time.
#   bash scripts/fuzz.sh            # 60 seconds each
#   bash scripts/fuzz.sh 3600       # an hour each
# New inputs go to a scratch corpus; the seeds in fuzz/corpus stay as they are.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DHANGARSET_BENCHMARKS=OFF -DHANGARSET_FUZZ=ON \
    -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined" >/dev/null
cmake --build build-fuzz -j"$(nproc)" --target fuzz_inifile fuzz_integertext
for target in inifile integertext; do
    scratch="build-fuzz/corpus-$target"
    mkdir -p "$scratch"
    echo "fuzz_$target: $seconds s"
    (cd build-fuzz && "./fuzz/fuzz_$target" -max_total_time="$seconds" -print_final_stats=1 \
        "corpus-$target" "../fuzz/corpus/$target" 2>&1 | grep -E '^(Done|stat::number_of_executed_units|INFO: seed corpus)|ERROR|invariant|SUMMARY')
done
