#!/usr/bin/env bash
# Runs one test program under Wine for CTest (the tests' emulator on Windows builds):
#   run-test.sh <program.exe> [arguments]
# A Wine program's error output goes to every Windows program it starts, and to Wine's own
# helpers that it happens to start (explorer.exe for the desktop, when no other window is
# open), which live on while any other Wine program runs. CTest waits until nobody holds a
# test's output, so a test that started explorer.exe ran, to CTest, until the other tests
# ended: minutes, or past the limit. Here the error output goes to a file of this run, and
# on to CTest once the program has ended; the test log (standard output) goes straight on.
set -uo pipefail
errors="$(mktemp "${TMPDIR:-/tmp}/hangarset-test-stderr.XXXXXX")"
wine "$@" 2>"$errors"
status=$?
cat "$errors" >&2
rm -f "$errors"  # a helper still writing to it writes to no name
exit "$status"
