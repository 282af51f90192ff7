#!/usr/bin/env bash
# Cross-builds Hangarset and its tests for 64-bit Windows into build-win/, against the Qt
# that build-qt.sh makes (once) from Debian's source.
set -euo pipefail
cd "$(dirname "$0")/../.."
bash scripts/windows/install-deps.sh
qt="$(bash scripts/windows/build-qt.sh | tail -n 1)"
# qt-cmake brings Qt's own paths. The toolchain is named here: Qt keeps the absolute path of
# the one it was configured with, which is gone once Qt is built elsewhere or unpacked.
"$qt/bin/qt-cmake" -DQT_CHAINLOAD_TOOLCHAIN_FILE="$PWD/scripts/windows/toolchain-mingw64.cmake" \
    -S . -B build-win -G Ninja -DCMAKE_BUILD_TYPE=Release -DHANGARSET_BENCHMARKS=OFF >/dev/null
cmake --build build-win -j"$(nproc)"
