#!/usr/bin/env bash
# Checks that the C++ sources keep the style that .clang-format describes, with the
# clang-format of Debian 12 (version 14: other versions lay some lines out differently).
# To apply it: the same find, with clang-format-14 -i.
set -euo pipefail
cd "$(dirname "$0")/.."
find src tests bench fuzz \( -name '*.cpp' -o -name '*.h' \) -print0 | xargs -0 clang-format-14 --dry-run --Werror
