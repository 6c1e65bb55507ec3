// SPDX-License-Identifier: GPL-3.0-or-later
// Where the Windows program's lines go, seen from the command line that started it: this
// program has a console (run it with one), starts colour-sequence.exe as cmd.exe would,
// with its output to a pipe, to a file or to nothing, and reads back the pipe, the file and
// its own console. Each text must arrive in its one place: `--help | more` gets the usage
// in the console's code page, `--help > help.txt` gets it in UTF-8 and nothing in the
// console, and neither leaves a box on the screen (the program would not end).
//   Usage: console_test.exe PATH\TO\colour-sequence.exe LANGUAGE   (English or Bulgarian)
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

int failures = 0;

// A line of the log, in UTF-8.
void say(const std::wstring &line)
{
    const std::wstring text = line + L"\n";
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0,
                                         nullptr, nullptr);
    std::string bytes(size, '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), bytes.data(), size, nullptr,
                        nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), stdout);
    std::fflush(stdout);
}

void fail(const std::wstring &what)
{
    say(L"FAIL: " + what);
    ++failures;
}

std::wstring decode(const std::string &bytes, UINT codePage)
{
    const int size = MultiByteToWideChar(codePage, 0, bytes.data(), int(bytes.size()), nullptr, 0);
    std::wstring text(size, L'\0');
    MultiByteToWideChar(codePage, 0, bytes.data(), int(bytes.size()), text.data(), size);
    return text;
}

// Everything this program's console shows.
std::wstring consoleText()
{
    const HANDLE out =
        CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    nullptr, OPEN_EXISTING, 0, nullptr);
    CONSOLE_SCREEN_BUFFER_INFO info{};
    std::wstring text;
    if (out != INVALID_HANDLE_VALUE && GetConsoleScreenBufferInfo(out, &info)) {
        text.resize(size_t(info.dwSize.X) * size_t(info.dwSize.Y));
        DWORD read = 0;
        ReadConsoleOutputCharacterW(out, text.data(), DWORD(text.size()), COORD{0, 0}, &read);
        text.resize(read);
    }
    if (out != INVALID_HANDLE_VALUE) {
        CloseHandle(out);
    }
    return text;
}

// Clears the console, so that each case sees only what its run wrote.
void clearConsole()
{
    const HANDLE out =
        CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    nullptr, OPEN_EXISTING, 0, nullptr);
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (out != INVALID_HANDLE_VALUE && GetConsoleScreenBufferInfo(out, &info)) {
        DWORD written = 0;
        FillConsoleOutputCharacterW(out, L' ', DWORD(info.dwSize.X) * DWORD(info.dwSize.Y),
                                    COORD{0, 0}, &written);
        SetConsoleCursorPosition(out, COORD{0, 0});
    }
    if (out != INVALID_HANDLE_VALUE) {
        CloseHandle(out);
    }
}

// Where the program's stream goes: to a pipe, to a file, to this console (cmd.exe's own
// output), or nowhere (no handles at all: the program finds the console itself).
enum class To { Pipe, File, Console, Nothing };

struct Run
{
    bool ended = false;
    DWORD status = 0;
    std::string redirected; // what the pipe or the file received
};

// Starts the program with `arguments`, its stdout or stderr (`stream`) sent `to` a pipe,
// a file, the console or nowhere, as cmd.exe starts a program; waits for it to end.
Run start(const std::wstring &program, const std::wstring &arguments, DWORD stream, To to)
{
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE readEnd = nullptr;
    HANDLE writeEnd = nullptr;
    wchar_t file[MAX_PATH] = L"";
    if (to == To::Pipe) {
        CreatePipe(&readEnd, &writeEnd, &inherit, 1 << 16);
        SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
    } else if (to == To::File) {
        wchar_t folder[MAX_PATH];
        GetTempPathW(MAX_PATH, folder);
        GetTempFileNameW(folder, L"cs", 0, file);
        writeEnd = CreateFileW(file, GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
    } else if (to == To::Console) {
        writeEnd =
            CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                        FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, OPEN_EXISTING, 0, nullptr);
    }

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = nullptr;
    startup.hStdOutput = stream == STD_OUTPUT_HANDLE ? writeEnd : nullptr;
    startup.hStdError = stream == STD_ERROR_HANDLE ? writeEnd : nullptr;
    std::wstring commandLine = L"\"" + program + L"\" " + arguments;
    PROCESS_INFORMATION process{};
    Run run;
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                        &startup, &process)) {
        fail(L"cannot start " + commandLine);
        return run;
    }
    if (writeEnd != nullptr) {
        CloseHandle(writeEnd);
    }
    // A box waits for a click that never comes: the program does not end.
    run.ended = WaitForSingleObject(process.hProcess, 20000) == WAIT_OBJECT_0;
    if (!run.ended) {
        TerminateProcess(process.hProcess, 1);
        WaitForSingleObject(process.hProcess, 5000);
    }
    GetExitCodeProcess(process.hProcess, &run.status);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);

    if (to == To::Pipe) {
        char buffer[4096];
        DWORD read = 0;
        while (ReadFile(readEnd, buffer, sizeof buffer, &read, nullptr) && read > 0) {
            run.redirected.append(buffer, read);
        }
        CloseHandle(readEnd);
    } else if (to == To::File) {
        const HANDLE in = CreateFileW(file, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                      nullptr, OPEN_EXISTING, 0, nullptr);
        char buffer[4096];
        DWORD read = 0;
        while (ReadFile(in, buffer, sizeof buffer, &read, nullptr) && read > 0) {
            run.redirected.append(buffer, read);
        }
        CloseHandle(in);
        DeleteFileW(file);
    }
    return run;
}

bool startsWith(const std::wstring &text, const std::wstring &start)
{
    return text.compare(0, start.size(), start) == 0;
}

} // namespace

int wmain(int argc, wchar_t **argv)
{
    if (argc != 3) {
        say(L"usage: console_test.exe PROGRAM English|Bulgarian");
        return 2;
    }
    std::wstring program = argv[1];
    if (startsWith(program, L"/")) { // a Unix path, from the build
        program = L"Z:" + program;
        for (wchar_t &c : program) {
            c = c == L'/' ? L'\\' : c;
        }
    }
    const bool bulgarian = std::wstring(argv[2]) == L"Bulgarian";
    const std::wstring usage = bulgarian ? L"Употреба: colour-sequence" : L"Usage: colour-sequence";
    const std::wstring unknown = bulgarian ? L"colour-sequence: Непозната опция „-x“."
                                           : L"colour-sequence: Unknown option '-x'.";
    // Code page 866 has no „ “: a pipe gets ASCII quotes in their place, not question marks.
    const std::wstring unknownInPipe =
        bulgarian ? L"colour-sequence: Непозната опция \"-x\"." : unknown;
    if (GetConsoleOutputCP() == 0) {
        say(L"FAIL: this test needs a console (run it on a terminal)");
        return 1;
    }
    // The console's code page as on a Windows of that language (Wine keeps its prefix's).
    SetConsoleOutputCP(bulgarian ? 866 : 437);

    struct Case
    {
        const wchar_t *name;
        const wchar_t *arguments;
        DWORD stream;
        To to;
        DWORD status;
        std::wstring redirected; // how the pipe or the file starts
        UINT codePage;           // what it is written in
        std::wstring console;    // what the console then shows, if anything
    };
    const std::vector<Case> cases = {
        {L"--help | more", L"--help", STD_OUTPUT_HANDLE, To::Pipe, 0, usage, GetConsoleOutputCP(),
         L""},
        {L"--help > help.txt", L"--help", STD_OUTPUT_HANDLE, To::File, 0, usage, CP_UTF8, L""},
        {L"-x 2> errors.txt", L"-x", STD_ERROR_HANDLE, To::File, 2, unknown, CP_UTF8, L""},
        {L"-x 2>| more (its errors to a pipe)", L"-x", STD_ERROR_HANDLE, To::Pipe, 2, unknownInPipe,
         GetConsoleOutputCP(), L""},
        {L"--help in the console", L"--help", STD_OUTPUT_HANDLE, To::Console, 0, L"", 0, usage},
        {L"-x in the console", L"-x", STD_ERROR_HANDLE, To::Console, 2, L"", 0, unknown},
        {L"--help, no handles, from a console", L"--help", STD_OUTPUT_HANDLE, To::Nothing, 0, L"",
         0, usage},
    };
    for (const Case &c : cases) {
        clearConsole();
        const Run run = start(program, c.arguments, c.stream, c.to);
        const std::wstring name = c.name;
        if (!run.ended) {
            fail(name + L": the program did not end (a box?)");
            continue;
        }
        if (run.status != c.status) {
            fail(name + L": exit status " + std::to_wstring(run.status));
        }
        if (c.to == To::Pipe || c.to == To::File) {
            const std::wstring text = decode(run.redirected, c.codePage);
            if (!startsWith(text, c.redirected)) {
                fail(name + L": got \"" + text.substr(0, 60) + L"\"");
            }
            if (text.find(L'?') != std::wstring::npos) {
                fail(name + L": a character the code page lacks became \"?\"");
            }
        }
        const std::wstring console = consoleText();
        if (c.console.empty()) {
            if (console.find(L"colour-sequence") != std::wstring::npos) {
                fail(name + L": the console shows it too");
            }
        } else if (console.find(c.console) == std::wstring::npos) {
            fail(name + L": the console does not show \"" + c.console + L"\"");
        }
        say(std::wstring(L"done: ") + c.name);
    }
    if (failures > 0) {
        return 1;
    }
    say(L"PASS");
    return 0;
}
