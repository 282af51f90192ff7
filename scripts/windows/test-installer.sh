#!/usr/bin/env bash
# The installer's whole cycle under Wine, as a user meets it, on an X display (run it inside
# xvfb-run) and in a Wine prefix and home folder of its own, which it removes at the end:
#   bash scripts/windows/test-installer.sh dist/Hangarset-<version>-setup.exe
# 1. A silent install (/S) puts the files of the zip, and only those with its uninstaller, in
#    %LOCALAPPDATA%\Programs\Hangarset, the shortcuts, and the entry of "Programs and
#    Features" for the current user.
# 2. The program starts from there alone (no DLL from anywhere else: Wine's search path is
#    left empty) and shows its window; a click on "Показать настройки" and one on "Сохранить
#    настройки манагера 8)" save MgrConfig.ini beside it. Wine's loader log shows that every
#    DLL of the zip was loaded, and no DLL from outside the folder but Wine's own.
# 3. Installing again over it keeps MgrConfig.ini, the backups, the user's files and the
#    desktop shortcuts the program made.
# 4. A silent uninstall removes every file it installed and nothing else; a second cycle
#    without settings leaves no folder behind.
set -euo pipefail
setup="$(realpath "$1")"
zip="${setup%-setup.exe}-win64.zip"
version="$(basename "${setup%-setup.exe}")"; version="${version#Hangarset-}"

export WINEPREFIX="$(mktemp -d /tmp/hangarset-setup-wine.XXXXXX)"
# Wine links its Desktop and Documents to the home folder's: a home of its own keeps the
# user's real desktop out of it.
export HOME="$WINEPREFIX/home"
mkdir -p "$HOME"
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" LANG=C.UTF-8 LC_ALL=C.UTF-8
unset WINEPATH  # the installed folder must hold every DLL the program needs
cleanup() { wineserver -k 2>/dev/null || true; rm -rf "$WINEPREFIX"; }
trap cleanup EXIT
wineboot -i >/dev/null 2>&1

fail() { echo "installer test: $*" >&2; exit 1; }
unix_path() { winepath -u "$(wine cmd /c echo "$1" 2>/dev/null | tr -d '\r')" 2>/dev/null; }
wait_for() {  # wait_for <seconds> <command...>: until the command succeeds
    local seconds="$1"; shift
    for ((tenth = 0; tenth < seconds * 10; ++tenth)); do "$@" && return 0; sleep 0.1; done
    return 1
}

local_app_data="$(unix_path %LOCALAPPDATA%)"
install_dir="$local_app_data/Programs/Hangarset"
install_win="$(winepath -w "$install_dir" 2>/dev/null)"
desktop="$(unix_path %USERPROFILE%)/Desktop"
start_menu="$(unix_path %APPDATA%)/Microsoft/Windows/Start Menu/Programs"
uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Hangarset'
# The files of the zip, as paths inside the installation folder.
mapfile -t program_files < <(unzip -Z1 "$zip" | grep -v '/$' | sed 's|^[^/]*/||' | sort)
((${#program_files[@]} > 5)) || fail "the zip lists too few files: ${program_files[*]}"

install() {
    wine "$setup" /S || fail "the silent install failed ($?)"
    wineserver -w
    for file in "${program_files[@]}" uninstall.exe; do
        [[ -f "$install_dir/$file" ]] || fail "not installed: $file"
    done
    [[ -f "$start_menu/Hangarset.lnk" ]] || fail "no Start menu entry in $start_menu"
    [[ -f "$desktop/Hangarset.lnk" ]] || fail "no desktop shortcut in $desktop"
    local entry
    entry="$(wine reg query "$uninstall_key" 2>/dev/null | tr -d '\r' | sed 's/    /\t/g')" || fail "no entry in Programs and Features"
    for value in "DisplayName	REG_SZ	Hangarset" "DisplayVersion	REG_SZ	$version" "Publisher	REG_SZ	Hangarset developers" \
                 "DisplayIcon	REG_SZ	$install_win\\hangarset.exe,0" \
                 "UninstallString	REG_SZ	\"$install_win\\uninstall.exe\"" "EstimatedSize	REG_DWORD	0x"; do
        grep -qF "$value" <<<"$entry" || fail "Programs and Features lacks \"$value\":"$'\n'"$entry"
    done
}

uninstall() {
    wine "$install_dir/uninstall.exe" /S || fail "the silent uninstall failed ($?)"
    wineserver -w  # the uninstaller runs on from a copy of itself in the temporary folder
    for file in "${program_files[@]}" uninstall.exe; do
        [[ ! -e "$install_dir/$file" ]] || fail "not uninstalled: $file"
    done
    for folder in platforms styles translations; do
        [[ ! -e "$install_dir/$folder" ]] || fail "not uninstalled: the folder $folder"
    done
    [[ ! -e "$start_menu/Hangarset.lnk" ]] || fail "the Start menu entry is left"
    [[ ! -e "$desktop/Hangarset.lnk" ]] || fail "the desktop shortcut is left"
    ! wine reg query "$uninstall_key" >/dev/null 2>&1 || fail "the entry of Programs and Features is left"
}

# Clicks at a point of the window, in the coordinates its controls are laid out in, until the
# command succeeds (within 10 seconds of a click): as under Wine the first click after a window
# opens is now and then lost, a user would click again.
click_until() {
    local x="$1" y="$2"; shift 2
    for _ in 1 2 3; do
        xdotool mousemove --window "$window" "$x" "$y" click 1
        wait_for 10 "$@" && return 0
    done
    return 1
}
expanded() { xdotool getwindowgeometry "$window" | grep -q 'Geometry: 3[0-9][0-9]x4[0-9][0-9]'; }

echo "installer test: install"
install
installed="$(cd "$install_dir" && find . -type f | sed 's|^\./||' | sort)"
expected="$(printf '%s\n' "${program_files[@]}" uninstall.exe | sort)"
[[ "$installed" == "$expected" ]] || fail "installed other files than the zip's:"$'\n'"$(diff <(echo "$expected") <(echo "$installed"))"

echo "installer test: start the installed program"
log="$WINEPREFIX/loaddll.log"
(cd / && WINEDEBUG=+loaddll wine "$install_win\\hangarset.exe" 2>"$log") &
program=$!
window="$(timeout 60 xdotool search --sync --onlyvisible --name '^Hangarset *$' | head -n 1)" ||
    fail "the installed program showed no window"$'\n'"$(grep -v ':loaddll:' "$log" | tail -20)"
# The window's own frame is drawn by no window manager here: the X window is its client area.
wait_for 10 bash -c "xdotool getwindowgeometry '$window' | grep -q 'Geometry: 3[0-9][0-9]x1[0-9][0-9]'" ||
    fail "the window is not the collapsed main window: $(xdotool getwindowgeometry "$window")"
click_until 76 92 expanded || fail "\"Показать настройки\" showed nothing: $(xdotool getwindowgeometry "$window")"
click_until 155 421 test -f "$install_dir/MgrConfig.ini" ||
    fail "\"Сохранить настройки манагера 8)\" saved no MgrConfig.ini in $install_dir"
grep -q 'Пути к папкам и файлам' "$install_dir/MgrConfig.ini" || fail "MgrConfig.ini holds no paths"
wine taskkill /im hangarset.exe >/dev/null 2>&1 || true  # closes the window, as its close box does
wait_for 20 bash -c "! kill -0 $program 2>/dev/null" || fail "the program did not close"

echo "installer test: the DLLs it loaded"
# Wine's log doubles each backslash of a path.
loaded_from() { grep -o 'Loaded L"[^"]*" at [0-9a-fA-F]*: native' "$log" | sed 's/^Loaded L"\(.*\)" at .*/\1/; s/\\\\/\\/g' | sort -u; }
mapfile -t native < <(loaded_from)
((${#native[@]} > 0)) || fail "Wine's loader log names no DLL: $(head -5 "$log")"
for dll in "${native[@]}"; do
    [[ "${dll,,}" == "${install_win,,}\\"* ]] || fail "loaded from outside the installation: $dll"
done
for file in "${program_files[@]}"; do
    [[ "$file" == *.dll || "$file" == *.exe ]] || continue
    printf '%s\n' "${native[@]}" | grep -qixF "$install_win\\${file//\//\\}" || fail "in the zip but never loaded: $file"
done

echo "installer test: install again over it"
mkdir -p "$install_dir/Резервные копии"
echo 'a copy' >"$install_dir/Резервные копии/mfs.cfg.2026-12-15_09-55-13-206.bak"
echo 'notes' >"$install_dir/мои заметки.txt"
cp "$desktop/Hangarset.lnk" "$desktop/MFS — Як-52.lnk"  # stands for one the program made
settings="$(sha256sum <"$install_dir/MgrConfig.ini")"
install
[[ "$(sha256sum <"$install_dir/MgrConfig.ini" 2>/dev/null)" == "$settings" ]] || fail "installing again changed or removed MgrConfig.ini"

echo "installer test: uninstall"
uninstall
[[ "$(sha256sum <"$install_dir/MgrConfig.ini" 2>/dev/null)" == "$settings" ]] || fail "uninstalling changed or removed MgrConfig.ini"
[[ "$(cat "$install_dir/Резервные копии/mfs.cfg.2026-12-15_09-55-13-206.bak" 2>/dev/null)" == 'a copy' ]] || fail "uninstalling removed a backup"
[[ -f "$install_dir/мои заметки.txt" ]] || fail "uninstalling removed a file of the user's"
[[ -f "$desktop/MFS — Як-52.lnk" ]] || fail "uninstalling removed a shortcut the program made"

echo "installer test: a cycle that leaves nothing"
rm -rf "$install_dir" "$desktop/MFS — Як-52.lnk"
install
uninstall
[[ ! -e "$install_dir" ]] || fail "an installation without settings left its folder: $(ls -A "$install_dir")"
echo "installer test: passed"
