#!/usr/bin/env bash
# Installs what the Windows build needs, on Debian 12, when it is missing: mingw-w64 to
# cross-compile, Wine and a virtual X display to run the tests, and Debian's source of Qt.
# qt6-translations-l10n: Qt's own texts in Russian, shipped beside the program (a .qm file is
# the same on every system). nsis: makensis makes the installer; xdotool clicks in the
# installed program's window in the installer's test. Only the 64-bit Wine is installed: no
# i386 architecture is added (the installer is a 64-bit program too).
set -euo pipefail

packages=(mingw-w64 wine wine64 ninja-build xvfb xauth fonts-wine dpkg-dev zip qt6-base-dev qt6-translations-l10n nsis xdotool)
missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
done

# Qt is built from Debian's own source package, which needs a source entry for bookworm.
sources=/etc/apt/sources.list.d/hangarset-debian-src.sources
if ! grep -rqs '^Types:.*deb-src' /etc/apt/sources.list.d/ && ! grep -qs '^deb-src' /etc/apt/sources.list; then
    cat >"$sources" <<'SOURCES'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb-src
URIs: http://deb.debian.org/debian-security
Suites: bookworm-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
    apt-get update -qq
fi

if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
