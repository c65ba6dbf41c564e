# SPDX-FileCopyrightText: 2026 The Pennalo developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The Windows installer: per user, no administrator rights, a Start menu entry
# that starts Pennalo in the user's Pictures folder (it saves into its "img"),
# and an uninstaller in Settings > Apps. scripts/windows.sh makes it:
#   makensis -DVERSION=1.1 -DFILE_VERSION=1.1.0.0 -DSTAGE=<folder with the files> -DOUTFILE=<setup.exe> pennalo.nsi
# Silent with /S; the uninstaller too. -DWINDOW=1 when the stage holds
# pennalo.exe (a build without the window ships pennalo-replay.exe alone).
#
# Its pages are Italian or English, as the user's language says (Italian,
# the program's own language, for any other). While a file it would replace or
# remove is in use (Pennalo is running), it changes nothing: it asks the user
# to close the program and retry, or cancel; silent, it ends with status 2.
# It never closes the program itself, which would lose the drawing.

Unicode true
# A 64-bit installer for a 64-bit program (an x86 one does nothing on a
# Windows without 32-bit support).
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user
ManifestDPIAware true
# A file that cannot be written stops the install; it is never skipped.
AllowSkipFiles off

!include "MUI2.nsh"
!include "FileFunc.nsh"
!include "LogicLib.nsh"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Pennalo"
# The files this version installs, as the uninstall entry lists them.
!ifdef WINDOW
  !define FILES "pennalo.exe|pennalo-replay.exe|LICENSE.txt|LEGGIMI.txt|THIRD-PARTY-NOTICES.txt|uninstall.exe"
!else
  !define FILES "pennalo-replay.exe|LICENSE.txt|LEGGIMI.txt|THIRD-PARTY-NOTICES.txt|uninstall.exe"
!endif
# What an install from before the list held.
!define FILES_UNLISTED "pennalo.exe|pennalo-replay.exe|LICENSE.txt|LEGGIMI.txt|uninstall.exe"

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
!define MUI_WELCOMEPAGE_TEXT "$(Welcome)"
!insertmacro MUI_PAGE_WELCOME
# The licence is shown for the user's information: the GPL asks no
# acceptance to run the program, so the page has a Next button.
!define MUI_PAGE_HEADER_TEXT "$(LicenceTitle)"
!define MUI_PAGE_HEADER_SUBTEXT "$(LicenceSubtitle)"
!define MUI_LICENSEPAGE_TEXT_TOP "$(LicenceTop)"
!define MUI_LICENSEPAGE_TEXT_BOTTOM "$(LicenceBottom)"
!define MUI_LICENSEPAGE_BUTTON "$(^NextBtn)"
!insertmacro MUI_PAGE_LICENSE "${STAGE}/LICENSE.txt"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
# The first language is the one for a system of neither language.
!insertmacro MUI_LANGUAGE "Italian"
!insertmacro MUI_LANGUAGE "English"

LangString Welcome ${LANG_ITALIAN} "Questo programma installa Pennalo ${VERSION}, un piccolo programma di disegno, per il solo utente attuale e senza diritti di amministratore.$\r$\n$\r$\n$_CLICK"
LangString Welcome ${LANG_ENGLISH} "This installs Pennalo ${VERSION}, a small drawing program, for the current user only and without administrator rights.$\r$\n$\r$\n$_CLICK"
LangString LicenceTitle ${LANG_ITALIAN} "Licenza"
LangString LicenceTitle ${LANG_ENGLISH} "Licence"
LangString LicenceSubtitle ${LANG_ITALIAN} "Pennalo è software libero."
LangString LicenceSubtitle ${LANG_ENGLISH} "Pennalo is free software."
LangString LicenceTop ${LANG_ITALIAN} "La licenza di Pennalo, per informazione:"
LangString LicenceTop ${LANG_ENGLISH} "Pennalo's licence, for your information:"
LangString LicenceBottom ${LANG_ITALIAN} "Pennalo si distribuisce con la licenza GNU GPL, versione 3 o successiva: per usarlo non serve accettarla. Scegliere Avanti per continuare."
LangString LicenceBottom ${LANG_ENGLISH} "Pennalo is distributed under the GNU GPL, version 3 or later: using it needs no acceptance. Click Next to continue."
LangString Running ${LANG_ITALIAN} "Pennalo è aperto. Chiudere Pennalo (salvando prima il disegno, se serve) e scegliere Riprova, oppure Annulla per lasciare tutto com'è."
LangString Running ${LANG_ENGLISH} "Pennalo is open. Close Pennalo (saving the drawing first, if needed) and choose Retry, or Cancel to leave everything as it is."

!ifdef WINDOW
# Started from the finish page, as the Start menu entry starts it.
Function StartFromPictures
  SetOutPath "$PICTURES"
  Exec '"$INSTDIR\pennalo.exe"'
FunctionEnd
!endif

# Calls FUNCTION with each name of the list LIST ("a|b|c") in $R9, in FOLDER
# ($R8). The function leaves $R0 to $R7 as it found them.
!macro ForEachName UN LIST FOLDER FUNCTION
  Push "${LIST}"
  Push "${FOLDER}"
  Push "${FUNCTION}"
  Call ${UN}ForEachName
!macroend

!macro ForEachNameFunction UN
Function ${UN}ForEachName
  Exch $R2   # function
  Exch
  Exch $R8   # folder
  Exch 2
  Exch $R0   # list
  Push $R1
  Push $R3
  Push $R9
  ${DoUntil} $R0 == ""
    # $R1: the length of the first name.
    StrCpy $R1 0
    ${Do}
      StrCpy $R3 $R0 1 $R1
      ${IfThen} $R3 == "" ${|} ${ExitDo} ${|}
      ${IfThen} $R3 == "|" ${|} ${ExitDo} ${|}
      IntOp $R1 $R1 + 1
    ${Loop}
    StrCpy $R9 $R0 $R1
    IntOp $R1 $R1 + 1
    StrCpy $R0 $R0 "" $R1
    ${IfThen} $R9 != "" ${|} Call $R2 ${|}
  ${Loop}
  Pop $R9
  Pop $R3
  Pop $R1
  Pop $R0
  Pop $R2
  Pop $R8
FunctionEnd
!macroend

# $R7 becomes 1 when $R8\$R9 exists and cannot be opened for writing: a
# running program's file, or one another program holds. Pennalo's own
# uninstaller is left out, since it runs to remove the others.
!macro InUseFunction UN
Function ${UN}InUse
  ${If} $R9 != "uninstall.exe"
  ${AndIf} ${FileExists} "$R8\$R9"
    ClearErrors
    FileOpen $R6 "$R8\$R9" a
    ${If} ${Errors}
      StrCpy $R7 1
    ${Else}
      FileClose $R6
    ${EndIf}
  ${EndIf}
FunctionEnd

Function ${UN}Remove
  Delete "$R8\$R9"
FunctionEnd
!macroend

!insertmacro ForEachNameFunction ""
!insertmacro ForEachNameFunction "un."
!insertmacro InUseFunction ""
!insertmacro InUseFunction "un."

Section "Pennalo"
  SetShellVarContext current
  # The installed folder and its list of files, by the uninstall entry: $R4
  # the folder ("" when none), $R5 the list.
  ReadRegStr $R4 HKCU "${UNINSTALL_KEY}" "InstallLocation"
  ReadRegStr $R5 HKCU "${UNINSTALL_KEY}" "Files"
  ${If} $R4 != ""
  ${AndIf} $R5 == ""
    StrCpy $R5 "${FILES_UNLISTED}"
  ${EndIf}

  # Nothing is changed while a file to be replaced or removed is in use.
  GetFunctionAddress $0 InUse
  retry:
  StrCpy $R7 0
  ${If} $R4 != ""
    !insertmacro ForEachName "" "$R5" "$R4" $0
  ${EndIf}
  !insertmacro ForEachName "" "${FILES}" "$INSTDIR" $0
  ${If} $R7 == 1
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "$(Running)" /SD IDCANCEL IDRETRY retry
    SetErrorLevel 2
    Quit
  ${EndIf}

  # The entry lists the files of both versions until the new ones are all in
  # place, so that an uninstall after a failed upgrade still finds them all.
  ${If} $R4 != ""
    WriteRegStr HKCU "${UNINSTALL_KEY}" "Files" "$R5|${FILES}"
    # The earlier version's files go, wherever it was installed: a file it
    # had and this one has not is not left behind.
    GetFunctionAddress $0 Remove
    !insertmacro ForEachName "" "$R5" "$R4" $0
    ${If} $R4 != $INSTDIR
      RMDir "$R4"
    ${EndIf}
  ${EndIf}

  SetOutPath "$INSTDIR"
  !ifdef WINDOW
    File "${STAGE}/pennalo.exe"
  !endif
  File "${STAGE}/pennalo-replay.exe"
  File "${STAGE}/LICENSE.txt"
  File "${STAGE}/LEGGIMI.txt"
  File "${STAGE}/THIRD-PARTY-NOTICES.txt"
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
  !else
    Delete "$SMPROGRAMS\Pennalo.lnk"
  !endif

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Pennalo"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "The Pennalo developers"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "URLInfoAbout" "${HOMEPAGE}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\pennalo.exe,0"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  # In place (_?=): the command waits for the uninstall and gives its status,
  # where the usual copy of itself in the temporary folder would end at once
  # with 0.
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S _?=$INSTDIR'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  IntFmt $0 "0x%08X" $0
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" "$0"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Files" "${FILES}"
SectionEnd

# The copy that finishes an uninstall run in place: it waits for the
# uninstaller to end, removes it and the folder, and does nothing else.
Function un.onInit
  ${GetParameters} $0
  ClearErrors
  ${GetOptions} $0 "/finish" $1
  ${IfNot} ${Errors}
    StrCpy $1 0
    ${Do}
      Delete "$INSTDIR\uninstall.exe"
      ${IfNotThen} ${FileExists} "$INSTDIR\uninstall.exe" ${|} ${ExitDo} ${|}
      ${IfThen} $1 >= 100 ${|} ${ExitDo} ${|}
      IntOp $1 $1 + 1
      Sleep 100
    ${Loop}
    RMDir "$INSTDIR"
    Quit
  ${EndIf}
FunctionEnd

Section "Uninstall"
  SetShellVarContext current
  # The files of the install this uninstaller belongs to: its folder's.
  StrCpy $R4 $INSTDIR
  ReadRegStr $R5 HKCU "${UNINSTALL_KEY}" "Files"
  # $R3: whether the uninstall entry is this install's (and not that of a
  # later one made elsewhere).
  ReadRegStr $R3 HKCU "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $R3 == $INSTDIR
    StrCpy $R3 1
  ${Else}
    StrCpy $R3 0
  ${EndIf}
  ${If} $R5 == ""
  ${OrIf} $R3 == 0
    StrCpy $R5 "${FILES}"
  ${EndIf}

  GetFunctionAddress $0 un.InUse
  retry:
  StrCpy $R7 0
  !insertmacro ForEachName "un." "$R5" "$R4" $0
  ${If} $R7 == 1
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "$(Running)" /SD IDCANCEL IDRETRY retry
    SetErrorLevel 2
    Quit
  ${EndIf}

  GetFunctionAddress $0 un.Remove
  !insertmacro ForEachName "un." "$R5" "$R4" $0
  # Run in place, the uninstaller cannot remove itself: a copy of it in the
  # temporary folder (where the usual copy of an uninstaller is left too)
  # removes it and the folder once it has ended.
  ${If} ${FileExists} "$R4\uninstall.exe"
    Delete "$TEMP\pennalo-uninstall.exe"
    CopyFiles /SILENT "$EXEPATH" "$TEMP\pennalo-uninstall.exe"
    Exec '"$TEMP\pennalo-uninstall.exe" /S /finish _?=$R4'
  ${EndIf}
  RMDir "$R4"
  ${If} $R3 == 1
    Delete "$SMPROGRAMS\Pennalo.lnk"
    ReadRegDWORD $0 HKCU "${UNINSTALL_KEY}" "PennaloMadeImg"
    ${If} $0 == 1
      RMDir "$PICTURES\img"
    ${EndIf}
    DeleteRegKey HKCU "${UNINSTALL_KEY}"
  ${EndIf}
SectionEnd
