; The Windows installer, made by scripts/windows/package.sh with makensis:
;   makensis -DVERSION=<x.y> -DVERSION4=<x.y.0.0> -DICON=<.ico> -DFILES=<prefix> -DSIZE_KB=<n> -DOUTFILE=<setup.exe> hangarset.nsi
; <prefix>.install.nsh puts the files of the zip in place, one File command each, and
; <prefix>.uninstall.nsh removes exactly those files and then their folders when empty. A user installs it alone,
; without administrator rights, into %LOCALAPPDATA%\Programs\Hangarset. The uninstaller removes
; the files of that list and nothing else, so MgrConfig.ini, "Резервные копии", the desktop
; shortcuts the program made and any file of the user's stay where they are.
; 64-bit, as the program: the machine needs no 32-bit Windows layer for it.
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user
ManifestDPIAware true

!include MUI2.nsh
!include LogicLib.nsh

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Hangarset"

Name "Hangarset"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Hangarset"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "Hangarset ${VERSION}"

VIProductVersion "${VERSION4}"
VIAddVersionKey /LANG=0 "ProductName" "Hangarset"
VIAddVersionKey /LANG=0 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "FileDescription" "Hangarset ${VERSION}: установка"
VIAddVersionKey /LANG=0 "CompanyName" "Hangarset"
VIAddVersionKey /LANG=0 "LegalCopyright" "© 2026 Hangarset developers, MIT"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_COMPONENTSPAGE_NODESC
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN "$INSTDIR\hangarset.exe"
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Russian"

Section "Hangarset" SectionProgram
    SectionIn RO
    SetShellVarContext current
    ; An earlier installation's own uninstaller removes its files first (never the settings),
    ; so no file of an older version is left behind unlisted.
    ${If} ${FileExists} "$INSTDIR\uninstall.exe"
        CopyFiles /SILENT "$INSTDIR\uninstall.exe" "$PLUGINSDIR\previous-uninstall.exe"
        ExecWait '"$PLUGINSDIR\previous-uninstall.exe" /S _?=$INSTDIR'
    ${EndIf}
    !include "${FILES}.install.nsh"
    WriteUninstaller "$INSTDIR\uninstall.exe"
    CreateShortcut "$SMPROGRAMS\Hangarset.lnk" "$INSTDIR\hangarset.exe"

    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Hangarset"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "Hangarset developers"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\hangarset.exe,0"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" ${SIZE_KB}
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "DesktopShortcut" 0
SectionEnd

Section "Ярлык на рабочем столе" SectionDesktop
    SetShellVarContext current
    CreateShortcut "$DESKTOP\Hangarset.lnk" "$INSTDIR\hangarset.exe"
    ; Only a shortcut the installer made is removed with it.
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "DesktopShortcut" 1
SectionEnd

Function .onInit
    InitPluginsDir
FunctionEnd

Section "Uninstall"
    SetShellVarContext current
    ReadRegDWORD $0 HKCU "${UNINSTALL_KEY}" "DesktopShortcut"
    ${If} $0 = 1
        Delete "$DESKTOP\Hangarset.lnk"
    ${EndIf}
    Delete "$SMPROGRAMS\Hangarset.lnk"
    !include "${FILES}.uninstall.nsh"
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"  ; only when empty: the settings and the user's files keep it
    DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
