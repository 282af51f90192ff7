#!/usr/bin/env bash
# Runs one test program under Wine for CTest (the tests' emulator on Windows builds):
#   run-test.sh <program.exe> [arguments]
# A Wine program's error output goes to every Windows program it starts, and to Wine's own
# helpers that it happens to start (explorer.exe for the desktop, when no other window is
# open), which live on while any other Wine program runs. CTest waits until nobody holds a
# test's output, so a test that started explorer.exe ran, to CTest, until the other tests
# ended: minutes, or past the limit. The same holds for the standard output and the console
# host (conhost.exe) that Wine starts for a console program the test starts, and which lives
# on headless. Here both outputs go to files of this run, and on to CTest once the program
# has ended.
set -uo pipefail
output="$(mktemp "${TMPDIR:-/tmp}/hangarset-test-stdout.XXXXXX")"
errors="$(mktemp "${TMPDIR:-/tmp}/hangarset-test-stderr.XXXXXX")"
wine "$@" >"$output" 2>"$errors"
status=$?
cat "$output"
cat "$errors" >&2
rm -f "$output" "$errors"  # a helper still writing to them writes to no name
exit "$status"
