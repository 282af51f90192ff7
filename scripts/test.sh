#!/usr/bin/env bash
# Builds Hangarset and runs every test: the suite as built for use, with the sources' style
# and rooms checked (scripts/check-format.sh, scripts/check-rooms.sh); the same suite under
# AddressSanitizer and UndefinedBehaviorSanitizer; a bounded run of each fuzz target; and the
# suite cross-built for Windows and run under Wine (the first run builds Qt for Windows once,
# about 25 minutes on 2 cores; later runs reuse it).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
bash scripts/check-format.sh
bash scripts/check-rooms.sh
(cd build && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)")

cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DHANGARSET_BENCHMARKS=OFF \
    -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer" >/dev/null
cmake --build build-asan -j"$(nproc)"
# The values kill test kills its writer 1,000 times in the stage above; 200 here.
(cd build-asan && QT_QPA_PLATFORM=offscreen UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
    HANGARSET_VALUES_KILLS=200 ctest --output-on-failure -j"$(nproc)")

bash scripts/fuzz.sh "${HANGARSET_FUZZ_SECONDS:-60}"

bash scripts/windows/test.sh

# Each stage above stops the script when it fails, so reaching here means all five passed.
echo "stages: 5 passed, 0 failed"
