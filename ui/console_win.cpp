// SPDX-License-Identifier: GPL-3.0-or-later
// The Windows side of console.h. The program is a GUI program (no console window opens), so
// its standard handles are empty unless the caller redirected them. The text goes, in turn:
// - to a redirected handle (a file or a pipe), as UTF-8;
// - to the console of the program that started it (cmd.exe, PowerShell), through
//   WriteConsoleW, which takes the Cyrillic as it is whatever the code page;
// - else, started from Explorer or the Start menu, into a message box.
#include "console.h"

#include <windows.h>

namespace console {
namespace {

const wchar_t *const Caption = L"Оцветяване на логическа редица";

bool isConsole(HANDLE handle)
{
    DWORD mode = 0;
    return GetConsoleMode(handle, &mode) != 0;
}

bool writeTo(HANDLE handle, const QString &text)
{
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE) {
        return false;
    }
    if (isConsole(handle)) {
        // Console text ends its lines with CR LF.
        QString lines = text;
        lines.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
        DWORD written = 0;
        return WriteConsoleW(handle, reinterpret_cast<const wchar_t *>(lines.utf16()),
                             DWORD(lines.size()), &written, nullptr) != 0;
    }
    if (GetFileType(handle) == FILE_TYPE_UNKNOWN) {
        return false;
    }
    const QByteArray utf8 = text.toUtf8();
    DWORD written = 0;
    return WriteFile(handle, utf8.constData(), DWORD(utf8.size()), &written, nullptr) != 0;
}

// The console of the parent process, once: the console's output handle, or none.
HANDLE parentConsole()
{
    static const HANDLE console = [] {
        if (!AttachConsole(ATTACH_PARENT_PROCESS)) {
            return HANDLE(nullptr);
        }
        const HANDLE out =
            CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                        FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
        if (out == INVALID_HANDLE_VALUE) {
            return HANDLE(nullptr);
        }
        // The prompt is already back; the text starts on a line of its own.
        DWORD written = 0;
        WriteConsoleW(out, L"\r\n", 2, &written, nullptr);
        return out;
    }();
    return console;
}

void write(DWORD stdHandle, const QString &text, const QString &boxText, UINT boxIcon)
{
    if (writeTo(GetStdHandle(stdHandle), text) || writeTo(parentConsole(), text)) {
        return;
    }
    MessageBoxW(nullptr, reinterpret_cast<const wchar_t *>(boxText.utf16()), Caption,
                MB_OK | boxIcon | MB_SETFOREGROUND);
}

} // namespace

void writeOutput(const QString &text)
{
    write(STD_OUTPUT_HANDLE, text, text.trimmed(), MB_ICONINFORMATION);
}

void writeError(const QString &text)
{
    write(STD_ERROR_HANDLE, text,
          QStringLiteral("Програмата не може да продължи поради грешка:\n\n") + text.trimmed(),
          MB_ICONERROR);
}

} // namespace console
