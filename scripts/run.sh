#!/usr/bin/env bash
# Builds Hangarset and starts it. Without a desktop it runs on a virtual X display.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
    exec xvfb-run -a build/src/hangarset
fi
exec build/src/hangarset
