#!/usr/bin/env bash
# Runs a Windows program under Wine on a screen of another density, for the tests:
#   at-dpi.sh <dots per inch> <program.exe> [arguments]
# Run inside the Wine that wine-env.sh prepares (WINEPREFIX). Every program of one Wine reads
# the density from its registry (LogPixels), so the program gets a copy of that Wine of its
# own: the tests that run beside it keep 96. The program is told the density in
# HANGARSET_TEST_DPI.
set -euo pipefail
dpi="$1"; shift
shared="$WINEPREFIX"
export WINEPREFIX="$(mktemp -d "$shared-dpi$dpi.XXXXXX")"
cleanup() { wineserver -k 2>/dev/null || true; rm -rf "$WINEPREFIX"; }
trap cleanup EXIT
# Linked, not copied (the Wine folder is hundreds of megabytes); Wine replaces its registry
# files rather than writing into them, and those few are copied all the same.
cp -al "$shared/." "$WINEPREFIX/"
for registry in "$shared"/*.reg; do
    cp --remove-destination "$registry" "$WINEPREFIX/"
done
wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
HANGARSET_TEST_DPI="$dpi" wine "$@"
