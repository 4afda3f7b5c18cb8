; The Windows installer of Mekaro: installs for the current user without administrator
; rights, into the user's own programs folder. makensis is run by scripts/windows.sh with
;   /DVERSION=x.y.z.w /DSTAGE=<folder with mekaro.exe and everything beside it> /DOUTFILE=<setup.exe>
;   /DUNINSTALL_LIST=<the uninstaller's list of the stage's files, kept outside the stage>
; The practice's working folder (Dokumenty\Mekaro: the code list and the statements) is
; made by the program on its first start and never touched by the uninstaller.
; A 64-bit installer for the 64-bit program: it runs wherever the program runs, and sees
; the user's folders and registry as the program does (no 32-bit redirection).
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user

!include "MUI2.nsh"

!define APP "Mekaro"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Mekaro"
!define FILE_TYPE "Mekaro.Vykaz"
; The program runs in the practice's working folder, from the Start menu and for a
; double-clicked statement alike, so that it always finds the practice's code list.
!define RUN_ARGS '--workdir "$DOCUMENTS\Mekaro"'

Name "${APP}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Mekaro"
InstallDirRegKey HKCU "Software\Mekaro" "InstallDir"
BrandingText "${APP} ${VERSION}"
VIProductVersion "${VERSION}"
VIAddVersionKey /LANG=1029 "ProductName" "${APP}"
VIAddVersionKey /LANG=1029 "FileDescription" "Instalace programu Mekaro"
VIAddVersionKey /LANG=1029 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1029 "ProductVersion" "${VERSION}"

!define MUI_ICON "${STAGE}\mekaro.ico"
!define MUI_UNICON "${STAGE}\mekaro.ico"
; The finish page starts the program as the Start menu does, in the user's working folder;
; a function of our own, since the page's own command line cannot hold a quoted folder.
!define MUI_FINISHPAGE_RUN
!define MUI_FINISHPAGE_RUN_FUNCTION RunMekaro
!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Czech"

Section "Mekaro"
  SetOutPath "$INSTDIR"
  File /r "${STAGE}\*.*"
  WriteRegStr HKCU "Software\Mekaro" "InstallDir" "$INSTDIR"
  WriteUninstaller "$INSTDIR\Odinstalovat.exe"

  ; The Start menu entry starts in the working folder.
  CreateDirectory "$DOCUMENTS\Mekaro"
  SetOutPath "$DOCUMENTS\Mekaro"
  CreateShortcut "$SMPROGRAMS\Mekaro.lnk" "$INSTDIR\mekaro.exe" '${RUN_ARGS}' "$INSTDIR\mekaro.exe" 0
  SetOutPath "$INSTDIR"

  ; Statement files (*.mkr) open in Mekaro, with the statement icon.
  WriteRegStr HKCU "Software\Classes\.mkr" "" "${FILE_TYPE}"
  WriteRegStr HKCU "Software\Classes\${FILE_TYPE}" "" "Soubor výkazu"
  WriteRegStr HKCU "Software\Classes\${FILE_TYPE}\DefaultIcon" "" '"$INSTDIR\mekaro.exe",1'
  WriteRegStr HKCU "Software\Classes\${FILE_TYPE}\shell\open\command" "" '"$INSTDIR\mekaro.exe" ${RUN_ARGS} "%1"'

  ; "Aplikace a funkce" / Programs and Features.
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${APP}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${APP}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" '"$INSTDIR\mekaro.exe",0'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Odinstalovat.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Odinstalovat.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1

  ; Tell the shell that a file type changed.
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
SectionEnd

Section "Uninstall"
  Delete "$SMPROGRAMS\Mekaro.lnk"
  ; Only what the installer put there (the list is written by scripts/windows.sh); the
  ; folder itself goes only when nothing else is left in it.
  !include "${UNINSTALL_LIST}"
  Delete "$INSTDIR\Odinstalovat.exe"
  RMDir "$INSTDIR"

  ReadRegStr $0 HKCU "Software\Classes\.mkr" ""
  StrCmp $0 "${FILE_TYPE}" 0 +2
    DeleteRegKey HKCU "Software\Classes\.mkr"
  DeleteRegKey HKCU "Software\Classes\${FILE_TYPE}"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
  DeleteRegValue HKCU "Software\Mekaro" "InstallDir"
  DeleteRegKey /ifempty HKCU "Software\Mekaro"
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
SectionEnd

Function RunMekaro
  Exec '"$INSTDIR\mekaro.exe" ${RUN_ARGS}'
FunctionEnd
