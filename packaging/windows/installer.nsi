; SPDX-License-Identifier: GPL-3.0-or-later
; The Windows installer, in Bulgarian. By default it installs for the current user, with no
; administrator rights, under %LOCALAPPDATA%\Programs. Started as an administrator it
; offers an install for all users, under Program Files. /S installs silently (for the
; current user, or with /AllUsers for everyone); the uninstaller takes /S too.
;
; makensis -DVERSION=1.0.0 -DICON=colour-sequence.ico -DFILES=files.nsh -DNAMES=names.nsh
;     -DOUTFILE=setup.exe installer.nsi
; files.nsh (made by packaging/windows/package.sh) installs the program's folder as the zip
; holds it, file by file, and with UNINSTALL defined removes those files, so that the
; uninstaller takes away exactly what was installed. names.nsh (packaging/windows/msi.py
; --nsis-names, from packaging/names.txt) names the program and its Start-menu entries, as
; the MSI does: PROGRAM (the command, without .exe), NAME, DESCRIPTION, and FULL_SCREEN and
; SYMBOLS with their _OPTION and _DESCRIPTION.

Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
ManifestDPIAware true
ManifestSupportedOS Win10

!include "${NAMES}"
!define KEY "ColourSequence"
!define UNINSTALL_LIST "Software\Microsoft\Windows\CurrentVersion\Uninstall"
!define UNINSTALL_KEY "${UNINSTALL_LIST}\${KEY}"
!define PUBLISHER "The Colour Sequence developers"
; The Start menu's entries stand alone in its search and in "Recently added": each names
; the program (names.nsh).
; Where the MSI (packaging/windows/msi.py) keeps the folder it installed into.
!define MSI_KEY "Software\Colour Sequence"
; The exit status when an install for all users is refused because the MSI has installed
; the program for all users already (NSIS's own: 0 done, 1 cancelled, 2 stopped).
!define EXIT_MSI_INSTALLED 3

; NSIS's stock Bulgarian puts $(^NameDA) into its sentences: as "програмата „…“" the name is
; quoted and the feminine of its verbs agrees. The texts that read worse even so are our
; own, below.
Name "${NAME}" "програмата „${NAME}“"
Caption "Инсталиране на „${NAME}“"
UninstallCaption "Премахване на „${NAME}“"
UninstallButtonText "&Премахни"
OutFile "${OUTFILE}"
BrandingText "${NAME} ${VERSION}"

; MultiUser offers the all-users mode only at its Highest level, which would also ask every
; administrator through UAC; the level Windows is asked for is set back to user below.
!define MULTIUSER_EXECUTIONLEVEL Highest
!define MULTIUSER_INSTALLMODE_DEFAULT_CURRENTUSER
!define MULTIUSER_INSTALLMODE_COMMANDLINE
!define MULTIUSER_INSTALLMODE_INSTDIR "Colour Sequence"
!define MULTIUSER_USE_PROGRAMFILES64
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_KEY "${UNINSTALL_KEY}"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_VALUENAME "InstallLocation"
!define MULTIUSER_MUI
!define MULTIUSER_INIT_TEXT_ADMINREQUIRED "Нужни са права на администратор."
!define MULTIUSER_INIT_TEXT_POWERREQUIRED "Нужни са права на администратор."
!define MULTIUSER_INIT_TEXT_ALLUSERSNOTPOSSIBLE "Нужни са права на администратор, за да инсталирате или премахнете програмата за всички потребители."
!include MultiUser.nsh
; No UAC prompt: a teacher, administrator or not, installs for himself; started with
; "Run as administrator" the installer offers all users too.
RequestExecutionLevel user

!include MUI2.nsh
!include FileFunc.nsh

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_ABORTWARNING_TEXT "Да се прекрати ли инсталирането на „${NAME}“?"
!define MUI_WELCOMEPAGE_TITLE_3LINES
!define MUI_WELCOMEPAGE_TITLE "Инсталиране на „${NAME}“"
!define MUI_WELCOMEPAGE_TEXT "Програмата „${NAME}“ ${VERSION} ще бъде инсталирана на този компютър.$\r$\n$\r$\n$_CLICK"
!define MUI_FINISHPAGE_TITLE_3LINES
!define MUI_FINISHPAGE_TITLE "Програмата „${NAME}“ е инсталирана"
!define MUI_FINISHPAGE_TEXT "Програмата е в менюто „Старт“, в папката „${NAME}“.$\r$\n$\r$\nНатиснете „Край“, за да затворите инсталатора."
!define MUI_FINISHPAGE_RUN "$INSTDIR\${PROGRAM}.exe"
!define MUI_FINISHPAGE_RUN_TEXT "Стартирай програмата"
!define MUI_FINISHPAGE_SHOWREADME "$INSTDIR\README.txt"
!define MUI_FINISHPAGE_SHOWREADME_TEXT "Покажи README.txt"
!define MUI_FINISHPAGE_SHOWREADME_NOTCHECKED

!insertmacro MUI_PAGE_WELCOME
!define MULTIUSER_PAGE_CUSTOMFUNCTION_LEAVE InstallModeLeave
!insertmacro MULTIUSER_PAGE_INSTALLMODE
!define MUI_DIRECTORYPAGE_TEXT_TOP "Програмата ще бъде инсталирана в посочената папка. За да изберете друга, натиснете „Преглед“. $_CLICK"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH

!define MUI_PAGE_HEADER_TEXT "Премахване на „${NAME}“"
!define MUI_PAGE_HEADER_SUBTEXT "Програмата ще бъде премахната от този компютър."
!define MUI_UNCONFIRMPAGE_TEXT_TOP "Програмата „${NAME}“ ще бъде премахната от следната папка. Натиснете „Премахни“, за да започне премахването."
!insertmacro MUI_UNPAGE_CONFIRM
!define MUI_PAGE_HEADER_TEXT "Премахване"
!define MUI_PAGE_HEADER_SUBTEXT "Изчакайте, файловете на програмата се премахват…"
!define MUI_INSTFILESPAGE_FINISHHEADER_TEXT "Готово"
!define MUI_INSTFILESPAGE_FINISHHEADER_SUBTEXT "Програмата е премахната."
!define MUI_INSTFILESPAGE_ABORTHEADER_TEXT "Премахването е прекратено"
!define MUI_INSTFILESPAGE_ABORTHEADER_SUBTEXT "Програмата не е премахната докрай."
!insertmacro MUI_UNPAGE_INSTFILES

; The install-mode page's texts, which NSIS's Bulgarian lacks.
!define MULTIUSER_TEXT_INSTALLMODE_TITLE "Избор на потребители"
!define MULTIUSER_TEXT_INSTALLMODE_SUBTITLE "Изберете за кои потребители да се инсталира $(^NameDA)."
!define MULTIUSER_INNERTEXT_INSTALLMODE_TOP "Изберете дали да инсталирате $(^NameDA) само за себе си или за всички потребители на този компютър. $(^ClickNext)"
!define MULTIUSER_INNERTEXT_INSTALLMODE_ALLUSERS "За всички потребители на този компютър"
!define MULTIUSER_INNERTEXT_INSTALLMODE_CURRENTUSER "Само за мен"
!insertmacro MUI_LANGUAGE "Bulgarian"

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=${LANG_BULGARIAN} "ProductName" "${NAME}"
VIAddVersionKey /LANG=${LANG_BULGARIAN} "FileDescription" "Инсталатор на „${NAME}“"
VIAddVersionKey /LANG=${LANG_BULGARIAN} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_BULGARIAN} "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_BULGARIAN} "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=${LANG_BULGARIAN} "LegalCopyright" "GNU GPL 3 or later"

; The folder the MSI installed the program into for all users, or "".
Function MsiInstallDir
    SetRegView 64
    ReadRegStr $0 HKLM "${MSI_KEY}" "InstallDir"
    SetRegView lastused
FunctionEnd

!define REFUSED_FOR_ALL_USERS "Програмата „${NAME}“ вече е инсталирана за всички потребители на този компютър от пакета MSI, в папката$\r$\n$0$\r$\n$\r$\nВтора инсталация за всички потребители би премахнала файловете на първата при премахването си. Може да инсталирате програмата само за вас или да я премахнете първо от „Приложения и функции“."

; Both installers put an install for all users into the same folder: removing either would
; delete the other's files. A second one is refused, silent or not.
Function InstallModeLeave
    Call MsiInstallDir
    ${If} $0 != ""
    ${AndIf} $MultiUser.InstallMode == "AllUsers"
        MessageBox MB_OK|MB_ICONSTOP "${REFUSED_FOR_ALL_USERS}"
        Abort
    ${EndIf}
FunctionEnd

Function .onInit
    !insertmacro MULTIUSER_INIT
    Call MsiInstallDir
    ${If} $0 != ""
    ${AndIf} $MultiUser.InstallMode == "AllUsers"
    ${AndIf} ${Silent}
        SetErrorLevel ${EXIT_MSI_INSTALLED}
        Quit
    ${EndIf}
    ; Beside the MSI's install for all users, a copy for this user only is allowed, but it
    ; gives a second entry in "Apps and features" and every Start-menu entry twice.
    ${If} $0 != ""
    ${AndIfNot} ${Silent}
        MessageBox MB_YESNO|MB_ICONQUESTION|MB_DEFBUTTON2 \
            "Програмата „${NAME}“ вече е инсталирана за всички потребители на този компютър, в папката$\r$\n$0$\r$\n$\r$\nМоже да я стартирате от менюто „Старт“. Да се инсталира ли и отделно копие само за вас?" \
            IDYES +3
        SetErrorLevel 1
        Quit
    ${EndIf}
FunctionEnd

Function un.onInit
    !insertmacro MULTIUSER_UNINIT
FunctionEnd

Section "Програмата" SecProgram
    SectionIn RO
    ; The folder above the program's (%LOCALAPPDATA%\Programs, say) may be new too: if so,
    ; the uninstaller takes it away again when it is left empty.
    ${GetParent} "$INSTDIR" $0
    ${IfNot} ${FileExists} "$0\*.*"
        StrCpy $1 1
    ${Else}
        StrCpy $1 0
    ${EndIf}
    ; So may the list of uninstall entries (HKCU's, on a new account).
    ClearErrors
    EnumRegKey $2 SHCTX "${UNINSTALL_LIST}" 0
    ${If} ${Errors}
        StrCpy $2 1
    ${Else}
        StrCpy $2 0
    ${EndIf}
    !include "${FILES}"
    WriteUninstaller "$INSTDIR\uninstall.exe"

    ; A Start-menu folder: the program, and the program with each of its two classroom
    ; options, as the Linux desktop entry's actions.
    CreateDirectory "$SMPROGRAMS\${NAME}"
    CreateShortcut "$SMPROGRAMS\${NAME}\${NAME}.lnk" "$INSTDIR\${PROGRAM}.exe" "" \
        "$INSTDIR\${PROGRAM}.exe" 0 SW_SHOWNORMAL "" "${DESCRIPTION}"
    CreateShortcut "$SMPROGRAMS\${NAME}\${FULL_SCREEN}.lnk" "$INSTDIR\${PROGRAM}.exe" \
        "${FULL_SCREEN_OPTION}" "$INSTDIR\${PROGRAM}.exe" 0 SW_SHOWNORMAL "" \
        "${FULL_SCREEN_DESCRIPTION}"
    CreateShortcut "$SMPROGRAMS\${NAME}\${SYMBOLS}.lnk" "$INSTDIR\${PROGRAM}.exe" \
        "${SYMBOLS_OPTION}" "$INSTDIR\${PROGRAM}.exe" 0 SW_SHOWNORMAL "" "${SYMBOLS_DESCRIPTION}"

    ; "Apps and features": HKCU for the current user, HKLM for all (SHCTX follows the mode).
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "${NAME}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\${PROGRAM}.exe,0"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "Comments" "${DESCRIPTION}"
    !ifdef HELP_LINK
        WriteRegStr SHCTX "${UNINSTALL_KEY}" "HelpLink" "${HELP_LINK}"
    !endif
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" \
        '"$INSTDIR\uninstall.exe" /$MultiUser.InstallMode'
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" \
        '"$INSTDIR\uninstall.exe" /$MultiUser.InstallMode /S'
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "MadeParentFolder" $1
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "MadeUninstallList" $2
    ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Section "Uninstall"
    Delete "$SMPROGRAMS\${NAME}\${NAME}.lnk"
    Delete "$SMPROGRAMS\${NAME}\${FULL_SCREEN}.lnk"
    Delete "$SMPROGRAMS\${NAME}\${SYMBOLS}.lnk"
    RMDir "$SMPROGRAMS\${NAME}"
    !define UNINSTALL
    !include "${FILES}"
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
    ReadRegDWORD $0 SHCTX "${UNINSTALL_KEY}" "MadeParentFolder"
    ${If} $0 = 1
        ${un.GetParent} "$INSTDIR" $1
        RMDir "$1"
    ${EndIf}
    ReadRegDWORD $2 SHCTX "${UNINSTALL_KEY}" "MadeUninstallList"
    DeleteRegKey SHCTX "${UNINSTALL_KEY}"
    ${If} $2 = 1
        DeleteRegKey /ifempty SHCTX "${UNINSTALL_LIST}"
    ${EndIf}
SectionEnd
