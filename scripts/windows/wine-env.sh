# Sourced by the Windows scripts: a Wine of its own in a temporary folder, English locale,
# and the DLLs of Qt and of the mingw runtime on Wine's search path. Call wine_cleanup at
# the end.
qt="$(bash "$(dirname "${BASH_SOURCE[0]}")/build-qt.sh" | tail -n 1)"  # built before: prints where it is
export WINEPREFIX="$(mktemp -d /tmp/hangarset-wine.XXXXXX)"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="  # no Mono or Gecko installers
export LANG=C.UTF-8 LC_ALL=C.UTF-8
# The test programs are aware of the system's density, as hangarset.exe is by its manifest
# (dpiAware). Left to itself Qt asks for per-monitor awareness v2, which Wine 8 lacks, falls
# back to v1, and then asks Wine to scale each window's frame (EnableNonClientDpiScaling),
# which Wine does not implement: a warning for every window. Wine has one density for all
# screens, so the windows are scaled the same either way. Wine hands its programs no QT_
# variable of Linux's but this one, passed on without the WINE in front (as WINEPATH for PATH).
export WINEQT_QPA_PLATFORM="windows:dpiawareness=1"
to_windows() { printf 'Z:%s' "${1//\//\\}"; }
export WINEPATH="$(to_windows "$qt/bin");$(to_windows /usr/lib/gcc/x86_64-w64-mingw32/12-posix);$(to_windows /usr/x86_64-w64-mingw32/lib)"
wineboot -i >/dev/null 2>&1
# The virtual display has no window manager. Wine waits for one to take each window it maps or
# unmaps (about 2 seconds a window, the most of a window test's time) unless its windows are
# its own to place: unmanaged.
wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
# Without a DpiScalingVer Wine makes every program per-monitor aware before it starts, and no
# manifest or Qt option can change that; with it (Windows 10 has 0x1000) a program is as
# aware as it asks to be, as on Windows.
wine reg add 'HKCU\Control Panel\Desktop' /v DpiScalingVer /t REG_DWORD /d 0x1000 /f >/dev/null 2>&1
# Wine's server saves the registry when it ends: waiting for that puts the whole Wine on disk
# for the copies that at-dpi.sh makes.
wineserver -w
# Then one Wine server for the whole run, with Wine's services, started here with no output
# of any test's. Left to itself the server ends a moment after the last Wine program, and the
# next one starts it again with the services: a test program started then handed them its
# error output, which CTest waits on until they end (scripts/windows/run-test.sh keeps the
# desktop's explorer.exe, which comes and goes with the windows, from doing the same).
wineserver -p </dev/null >/dev/null 2>&1
wine wineboot </dev/null >/dev/null 2>&1
wine_cleanup() { wineserver -k 2>/dev/null || true; rm -rf "$WINEPREFIX"; }
