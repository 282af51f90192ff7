#!/usr/bin/env bash
# Installs what building and testing Hangarset needs, on Debian 12, when it is missing.
set -euo pipefail

# fonts-wine: the Tahoma that the windows are laid out for. qt6-translations-l10n: Qt's
# own texts in Russian (qtbase_ru.qm). desktop-file-utils,
# libglib2.0-bin, dpkg-dev, file and lintian: checking the desktop entries (gio starts one as
# a desktop does), and making the Debian package and checking it as Debian would.
# clang-format-14: checking the sources' style.
packages=(cmake make g++ clang libclang-rt-14-dev qt6-base-dev libgl-dev libgtest-dev libbenchmark-dev xvfb xauth
          fonts-wine qt6-translations-l10n desktop-file-utils libglib2.0-bin dpkg-dev file lintian clang-format-14)
missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
done
if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
