# SPDX-FileCopyrightText: 2026 The Pennalo developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The Windows installer: per user, no administrator rights, a Start menu entry
# that starts Pennalo in the user's Pictures folder (it saves into its "img"),
# and an uninstaller in Settings > Apps. scripts/windows.sh makes it:
#   makensis -DVERSION=1.1 -DFILE_VERSION=1.1.0.0 -DSTAGE=<folder with the files> -DOUTFILE=<setup.exe> pennalo.nsi
# Silent with /S; the uninstaller too. -DWINDOW=1 when the stage holds
# pennalo.exe (a build without the window ships pennalo-replay.exe alone).

Unicode true
# A 64-bit installer for a 64-bit program (an x86 one does nothing on a
# Windows without 32-bit support).
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user
ManifestDPIAware true

!include "MUI2.nsh"
!include "FileFunc.nsh"
!include "LogicLib.nsh"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Pennalo"

Name "Pennalo"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Pennalo"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "Pennalo ${VERSION}"

VIProductVersion "${FILE_VERSION}"
VIAddVersionKey /LANG=0 "ProductName" "Pennalo"
VIAddVersionKey /LANG=0 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "FileDescription" "Pennalo ${VERSION} setup"
VIAddVersionKey /LANG=0 "CompanyName" "The Pennalo developers"
VIAddVersionKey /LANG=0 "LegalCopyright" "Copyright 2026 The Pennalo developers. GPL-3.0-or-later"

!ifdef ICON
  !define MUI_ICON "${ICON}"
  !define MUI_UNICON "${ICON}"
!endif
!ifdef WINDOW
  !define MUI_FINISHPAGE_RUN "$INSTDIR\pennalo.exe"
  !define MUI_FINISHPAGE_RUN_FUNCTION StartFromPictures
!endif
!insertmacro MUI_PAGE_LICENSE "${STAGE}/LICENSE.txt"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Italian"
!insertmacro MUI_LANGUAGE "English"

!ifdef WINDOW
# Started from the finish page, as the Start menu entry starts it.
Function StartFromPictures
  SetOutPath "$PICTURES"
  Exec '"$INSTDIR\pennalo.exe"'
FunctionEnd
!endif

Section "Pennalo"
  SetShellVarContext current
  SetOutPath "$INSTDIR"
  !ifdef WINDOW
    File "${STAGE}/pennalo.exe"
  !endif
  File "${STAGE}/pennalo-replay.exe"
  File "${STAGE}/LICENSE.txt"
  File "${STAGE}/LEGGIMI.txt"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  # The folder the save dialog opens on; made only when missing, and then
  # removed by the uninstaller if it is still empty.
  ${IfNot} ${FileExists} "$PICTURES\img\*.*"
    CreateDirectory "$PICTURES\img"
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "PennaloMadeImg" 1
  ${EndIf}
  # A shortcut starts in the folder that is current when it is made.
  !ifdef WINDOW
    SetOutPath "$PICTURES"
    CreateShortcut "$SMPROGRAMS\Pennalo.lnk" "$INSTDIR\pennalo.exe" "" "$INSTDIR\pennalo.exe" 0
    SetOutPath "$INSTDIR"
  !endif

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Pennalo"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "The Pennalo developers"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "URLInfoAbout" "${HOMEPAGE}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\pennalo.exe,0"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  IntFmt $0 "0x%08X" $0
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" "$0"
SectionEnd

Section "Uninstall"
  SetShellVarContext current
  Delete "$SMPROGRAMS\Pennalo.lnk"
  Delete "$INSTDIR\pennalo.exe"
  Delete "$INSTDIR\pennalo-replay.exe"
  Delete "$INSTDIR\LICENSE.txt"
  Delete "$INSTDIR\LEGGIMI.txt"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  ReadRegDWORD $0 HKCU "${UNINSTALL_KEY}" "PennaloMadeImg"
  ${If} $0 == 1
    RMDir "$PICTURES\img"
  ${EndIf}
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
