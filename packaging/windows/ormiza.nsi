; SPDX-License-Identifier: MIT
; The Windows installer: puts the two programs, the licence and the README into the user's own
; programs folder, adds a Start-menu shortcut and an entry in "Apps & features", all without
; administrator rights. Built by scripts/package-windows.sh:
;   makensis -DVERSION=1.1.1.1 -DSOURCE_DIR=<folder with the four files> -DOUTFILE=<setup.exe>
; SOURCE_DIR must hold ormiza.exe, ormiza-calc.exe, LICENSE.txt and README.txt.

!ifndef VERSION
  !error "VERSION is not defined: makensis -DVERSION=x.y.z.w"
!endif
!ifndef SOURCE_DIR
  !error "SOURCE_DIR is not defined: makensis -DSOURCE_DIR=<folder with the files to install>"
!endif
!ifndef OUTFILE
  !error "OUTFILE is not defined: makensis -DOUTFILE=<installer .exe>"
!endif
!ifndef ICON
  ; makensis works in this script's folder, so a relative path starts here.
  !define ICON "../../ui/resources/ormiza.ico"
!endif

!define NAME "Ormiza"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Ormiza"
!define UNINSTALLER "uninstall.exe"

Unicode true
; The programs are 64-bit only, so the installer is too; a 32-bit Windows refuses it at once
; instead of installing programs that cannot start.
Target amd64-unicode
SetCompressor /SOLID lzma
; The installer stores no file times of the build machine, so that two builds of the same files
; give the same installer; the installed files get the time they were installed.
SetDateSave off

Name "${NAME}"
OutFile "${OUTFILE}"
RequestExecutionLevel user
InstallDir "$LOCALAPPDATA\Programs\${NAME}"
; A second installation goes where the first one went.
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
ManifestDPIAware true
ManifestSupportedOS all
BrandingText "${NAME} ${VERSION}"

!include "MUI2.nsh"
!include "FileFunc.nsh"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN "$INSTDIR\ormiza.exe"
!define MUI_FINISHPAGE_SHOWREADME "$INSTDIR\README.txt"
!define MUI_FINISHPAGE_SHOWREADME_NOTCHECKED

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH

!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

; The installer speaks Windows' own language when it is one of these, and Russian otherwise,
; like the program's window.
!insertmacro MUI_LANGUAGE "Russian"
!insertmacro MUI_LANGUAGE "English"

VIProductVersion "${VERSION}"
VIFileVersion "${VERSION}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "ProductName" "${NAME}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "FileDescription" "${NAME} ${VERSION} Setup"
VIAddVersionKey /LANG=${LANG_ENGLISH} "CompanyName" "${NAME}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "LegalCopyright" "MIT License"

Section "Ormiza"
  SetOutPath "$INSTDIR"
  File "${SOURCE_DIR}/ormiza.exe"
  File "${SOURCE_DIR}/ormiza-calc.exe"
  File "${SOURCE_DIR}/LICENSE.txt"
  File "${SOURCE_DIR}/README.txt"
  WriteUninstaller "$INSTDIR\${UNINSTALLER}"

  SetShellVarContext current
  CreateShortCut "$SMPROGRAMS\${NAME}.lnk" "$INSTDIR\ormiza.exe" "" "$INSTDIR\ormiza.exe" 0

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${NAME}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${NAME}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\ormiza.exe,0"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" "$\"$INSTDIR\${UNINSTALLER}$\""
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" "$\"$INSTDIR\${UNINSTALLER}$\" /S"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  ; In KiB, as "Apps & features" expects it.
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Section "Uninstall"
  ; Only the files this installer put there: anything else the user keeps in the folder stays,
  ; and so does the folder then.
  Delete "$INSTDIR\ormiza.exe"
  Delete "$INSTDIR\ormiza-calc.exe"
  Delete "$INSTDIR\LICENSE.txt"
  Delete "$INSTDIR\README.txt"
  Delete "$INSTDIR\${UNINSTALLER}"
  RMDir "$INSTDIR"

  SetShellVarContext current
  Delete "$SMPROGRAMS\${NAME}.lnk"

  DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
