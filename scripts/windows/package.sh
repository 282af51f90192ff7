#!/usr/bin/env bash
# Builds Hangarset for Windows and makes the portable zip dist/Hangarset-<version>-win64.zip:
# hangarset.exe with the Qt and mingw runtime DLLs it needs, all stripped, Qt's Russian texts
# and the licences. Unpacked into any writable folder it keeps MgrConfig.ini beside
# hangarset.exe. Then the installer dist/Hangarset-<version>-setup.exe, which installs the same
# files for the current user (packaging/windows/hangarset.nsi, made with Debian's NSIS).
# The version is the one of project() in CMakeLists.txt, as for everything else.
set -euo pipefail
cd "$(dirname "$0")/../.."
bash scripts/windows/build.sh
qt="$(bash scripts/windows/build-qt.sh | tail -n 1)"  # already built: prints where it is
version="$(sed -n 's/^project(Hangarset VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)"
name="Hangarset-$version-win64"
stage="build-win/$name"
rm -rf "$stage" && mkdir -p "$stage/platforms" "$stage/styles" "$stage/translations" dist

cp build-win/hangarset.exe "$stage/"
cp "$qt"/bin/Qt6{Core,Gui,Widgets}.dll "$stage/"
cp "$qt/plugins/platforms/qwindows.dll" "$stage/platforms/"
cp "$qt/plugins/styles/qwindowsvistastyle.dll" "$stage/styles/"
cp build-win/translations/qtbase_ru.qm "$stage/translations/"  # put there by the build
cp /usr/share/doc/qt6-translations-l10n/copyright "$stage/translations/copyright.txt"
cp /usr/share/common-licenses/GPL-3 "$stage/translations/GPL-3.0.txt"  # what that copyright file points to
cp /usr/lib/gcc/x86_64-w64-mingw32/12-posix/{libstdc++-6,libgcc_s_seh-1}.dll /usr/x86_64-w64-mingw32/lib/libwinpthread-1.dll "$stage/"
find "$stage" -name '*.dll' -o -name '*.exe' | xargs x86_64-w64-mingw32-strip --strip-unneeded

cp LICENSE "$stage/LICENSE.txt"
cp /usr/share/common-licenses/LGPL-3 "$stage/Qt-LGPL-3.0.txt"  # the text Qt ships as LGPL-3.0-only.txt
cat >"$stage/README-Qt.txt" <<'NOTE'
Hangarset uses the Qt libraries (Qt6Core, Qt6Gui, Qt6Widgets and the windows platform and
style plugins) under the GNU Lesser General Public License version 3, whose text is in
Qt-LGPL-3.0.txt. They were built unchanged from Debian's source package qt6-base 6.4.2
(6.4.2+dfsg-10, with Debian's patches), which is available from Debian's archive
("apt-get source qt6-base=6.4.2+dfsg-10"). You may replace these DLLs with your own build
of the same Qt version.

Hangarset itself is under the MIT licence, in LICENSE.txt.

translations/qtbase_ru.qm holds Qt's own texts in Russian, unchanged from Debian's package
qt6-translations-l10n (source package qt6-translations 6.4.2-1, "apt-get source
qt6-translations=6.4.2-1"), under the GNU General Public License version 3 with the Qt
Company GPL Exception 1.0, as translations/copyright.txt (a copy of that package's copyright
file) says; the text of the GPL version 3 is in translations/GPL-3.0.txt.

The mingw-w64 runtime DLLs (libstdc++-6.dll, libgcc_s_seh-1.dll, libwinpthread-1.dll) come
from Debian's mingw-w64 packages under the GCC Runtime Library Exception and the MIT licence.
NOTE

rm -f "dist/$name.zip"
(cd build-win && zip -qr9 "../dist/$name.zip" "$name")
echo "dist/$name.zip"

# The installer: one File command for each file of the zip, and for the uninstaller one
# Delete for each, then RMDir for each folder (removed only when nothing else is left in it).
list="build-win/$name-files"
: >"$list.install.nsh"
: >"$list.uninstall.nsh"
(cd "$stage" && find . -type d | sed 's|^\.||' | sort) | while read -r folder; do
    echo "SetOutPath \"\$INSTDIR${folder//\//\\}\"" >>"$list.install.nsh"
    (cd "$stage$folder" && find . -maxdepth 1 -type f | sed 's|^\./||' | sort) | while read -r file; do
        echo "File \"$PWD/$stage$folder/$file\"" >>"$list.install.nsh"
        echo "Delete \"\$INSTDIR${folder//\//\\}\\$file\"" >>"$list.uninstall.nsh"
    done
done
(cd "$stage" && find . -mindepth 1 -type d | sed 's|^\.||' | sort -r) | while read -r folder; do
    echo "RMDir \"\$INSTDIR${folder//\//\\}\"" >>"$list.uninstall.nsh"
done
echo 'SetOutPath "$INSTDIR"' >>"$list.install.nsh"  # the folder the shortcuts start in
setup="dist/Hangarset-$version-setup.exe"
IFS=. read -r major minor patch tweak <<<"$version"
makensis -V2 -DVERSION="$version" -DVERSION4="${major:-0}.${minor:-0}.${patch:-0}.${tweak:-0}" -DICON="$PWD/src/app/hangarset.ico" -DFILES="$PWD/$list" \
    -DSIZE_KB="$(du -sk "$stage" | cut -f1)" -DOUTFILE="$PWD/$setup" packaging/windows/hangarset.nsi
echo "$setup"
