#!/usr/bin/env bash
# Cross-builds Hangarset and its tests for 64-bit Windows into build-win/, against the Qt
# that build-qt.sh makes (once) from Debian's source.
set -euo pipefail
cd "$(dirname "$0")/../.."
bash scripts/windows/install-deps.sh
qt="$(bash scripts/windows/build-qt.sh | tail -n 1)"
# qt-cmake brings the toolchain Qt was built with, and Qt's own paths.
"$qt/bin/qt-cmake" -S . -B build-win -G Ninja -DCMAKE_BUILD_TYPE=Release -DHANGARSET_BENCHMARKS=OFF >/dev/null
cmake --build build-win -j"$(nproc)"
