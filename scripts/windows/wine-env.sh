# Sourced by the Windows scripts: a Wine of its own in a temporary folder, English locale,
# and the DLLs of Qt and of the mingw runtime on Wine's search path. Call wine_cleanup at
# the end.
qt="$(bash "$(dirname "${BASH_SOURCE[0]}")/build-qt.sh" | tail -n 1)"  # built before: prints where it is
export WINEPREFIX="$(mktemp -d /tmp/hangarset-wine.XXXXXX)"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="  # no Mono or Gecko installers
export LANG=C.UTF-8 LC_ALL=C.UTF-8
to_windows() { printf 'Z:%s' "${1//\//\\}"; }
export WINEPATH="$(to_windows "$qt/bin");$(to_windows /usr/lib/gcc/x86_64-w64-mingw32/12-posix);$(to_windows /usr/x86_64-w64-mingw32/lib)"
wineboot -i >/dev/null 2>&1
# The virtual display has no window manager. Wine waits for one to take each window it maps or
# unmaps (about 2 seconds a window, the most of a window test's time) unless its windows are
# its own to place: unmanaged.
wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
# Wine's server saves the registry when it ends: waiting for that puts the whole Wine on disk
# for the copies that at-dpi.sh makes.
wineserver -w
wine_cleanup() { wineserver -k 2>/dev/null || true; rm -rf "$WINEPREFIX"; }
