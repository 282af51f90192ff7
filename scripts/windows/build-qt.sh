#!/usr/bin/env bash
# Cross-builds Qt base for 64-bit Windows from Debian's own source package (security patches
# applied by dpkg-source, as Debian's build does), once: the result is kept in a cache folder
# outside the checkout and reused while the version and the options below stay the same.
# Where a ready build of these same version and options lies beside the checkout (its stamp
# equal to ours), it is unpacked instead of built.
#   HANGARSET_QT_CACHE     the cache folder (default /var/cache/hangarset)
#   HANGARSET_QT_ARCHIVE   the ready build (default ../shared/cache/qt6-base-win64.tar.xz
#                          beside the checkout)
# Prints the install prefix on its last line.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
cache="${HANGARSET_QT_CACHE:-/var/cache/hangarset}"
version=6.4.2+dfsg-10
options=(
    -G Ninja
    -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=ON
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
    -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_opengl=OFF -DINPUT_opengl=no
    -DFEATURE_dbus=OFF -DFEATURE_printsupport=OFF -DFEATURE_xml=OFF -DFEATURE_concurrent=OFF
    -DFEATURE_vulkan=OFF -DFEATURE_jpeg=OFF -DFEATURE_gif=OFF -DFEATURE_zstd=OFF -DFEATURE_icu=OFF
    -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_harfbuzz=OFF
    -DFEATURE_system_png=OFF -DFEATURE_system_doubleconversion=OFF
    # The repacked source has no wintab headers; tablets are of no use here.
    -DFEATURE_tabletevent=OFF
    # Only what the program and its tests use. The windows platform plugin and its GDI and
    # DirectWrite font engines stay; the second platform plugin (Direct2D), the FreeType engine
    # (Windows uses it only when asked) and the widgets and formats nothing here shows go.
    -DFEATURE_direct2d1_1=OFF -DFEATURE_freetype=OFF -DFEATURE_pdf=OFF -DFEATURE_movie=OFF
    -DFEATURE_textodfwriter=OFF -DFEATURE_textmarkdownreader=OFF -DFEATURE_textmarkdownwriter=OFF
    -DFEATURE_undocommand=OFF -DFEATURE_systemtrayicon=OFF -DFEATURE_imageformat_ppm=OFF
    -DFEATURE_imageformat_xbm=OFF -DFEATURE_graphicsview=OFF -DFEATURE_mdiarea=OFF
    -DFEATURE_calendarwidget=OFF -DFEATURE_datetimeedit=OFF -DFEATURE_fontdialog=OFF
    -DFEATURE_colordialog=OFF -DFEATURE_wizard=OFF -DFEATURE_splashscreen=OFF
    -DFEATURE_lcdnumber=OFF -DFEATURE_dial=OFF -DFEATURE_keysequenceedit=OFF -DFEATURE_toolbox=OFF
    -DFEATURE_syntaxhighlighter=OFF -DFEATURE_fontcombobox=OFF -DFEATURE_itemmodeltester=OFF
)
stamp_text="qt6-base $version; $(cat "$here/toolchain-mingw64.cmake" | sha256sum | cut -c1-16); ${options[*]}"
prefix="$cache/qt-win64"
if [[ -f "$prefix/hangarset-stamp" && "$(cat "$prefix/hangarset-stamp")" == "$stamp_text" ]]; then
    echo "$prefix"
    exit 0
fi

mkdir -p "$cache"
archive="${HANGARSET_QT_ARCHIVE:-$here/../../../shared/cache/qt6-base-win64.tar.xz}"
if [[ -f "$archive" && "$(tar -xOJf "$archive" qt-win64/hangarset-stamp 2>/dev/null)" == "$stamp_text" ]]; then
    echo "Unpacking Qt for Windows from $archive" >&2
    unpacked="$cache/unpacking"
    rm -rf "$unpacked" "$prefix" && mkdir -p "$unpacked"
    tar -xJf "$archive" -C "$unpacked"
    mv "$unpacked/qt-win64" "$prefix" && rmdir "$unpacked"
    echo "$prefix"
    exit 0
fi

source_dir="$cache/src/qt6-base-6.4.2+dfsg"
if [[ ! -f "$cache/src/qt6-base_$version.dsc" || ! -d "$source_dir" ]]; then
    rm -rf "$cache/src" && mkdir -p "$cache/src"
    (cd "$cache/src" && apt-get source -qq "qt6-base=$version") >&2
fi

build_dir="$cache/build-qt-win64"
rm -rf "$build_dir" "$prefix"
echo "Building Qt for Windows once into $prefix (about 25 minutes on 2 cores)" >&2
cmake -S "$source_dir" -B "$build_dir" "${options[@]}" \
    -DCMAKE_TOOLCHAIN_FILE="$here/toolchain-mingw64.cmake" \
    -DCMAKE_INSTALL_PREFIX="$prefix" >"$cache/qt-configure.log" 2>&1 \
    || { tail -40 "$cache/qt-configure.log" >&2; exit 1; }
cmake --build "$build_dir" --parallel "$(nproc)" >"$cache/qt-build.log" 2>&1 \
    || { grep -E -B2 -A8 'FAILED|error:' "$cache/qt-build.log" | head -60 >&2; exit 1; }
cmake --install "$build_dir" >/dev/null
rm -rf "$build_dir"
printf '%s' "$stamp_text" >"$prefix/hangarset-stamp"
echo "$prefix"
