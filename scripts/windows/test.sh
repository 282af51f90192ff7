#!/usr/bin/env bash
# Builds Hangarset for Windows and runs the whole test suite under Wine, with Qt's windows
# platform plugin on a virtual X display; then makes the zip and the installer and runs the
# installer's whole cycle (scripts/windows/test-installer.sh) in a Wine prefix of its own.
set -euo pipefail
cd "$(dirname "$0")/../.."
bash scripts/windows/build.sh
xvfb-run -a -s '-screen 0 1280x1024x24' bash -c '
    set -euo pipefail
    source scripts/windows/wine-env.sh
    trap wine_cleanup EXIT
    cd build-win && ctest --output-on-failure -j"$(nproc)" --timeout 300
'
setup="$(bash scripts/windows/package.sh | tail -n 1)"
exec xvfb-run -a -s '-screen 0 1280x1024x24' bash scripts/windows/test-installer.sh "$setup"
