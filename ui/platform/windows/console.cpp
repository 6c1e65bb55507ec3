// SPDX-License-Identifier: GPL-3.0-or-later
// The Windows side of console.h. The program is a GUI program (no console window opens), so
// its standard handles are empty unless the caller redirected them or handed it its console.
// Each text goes to one place, the first of:
// - its own handle: a console through WriteConsoleW, which takes the Cyrillic as it is
//   whatever the code page; a file as UTF-8; a pipe (`--help | more`) in the code page of
//   the console the command line runs in, which the program reading the pipe expects;
// - the console of the program that started it (cmd.exe, PowerShell);
// - else, started from Explorer or the Start menu, a box: the usage laid out as a console
//   shows it; an error under a heading of its kind (a mistaken option, which points to the
//   read-me, or a failed start), in the same language.
#include "platform/console.h"
#include "widgets/usagebox.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>

#include <iterator>

#include <windows.h>

namespace console {
namespace {

bool isConsole(HANDLE handle)
{
    DWORD mode = 0;
    return GetConsoleMode(handle, &mode) != 0;
}

bool isUsable(HANDLE handle)
{
    return handle != nullptr && handle != INVALID_HANDLE_VALUE &&
           (isConsole(handle) || GetFileType(handle) != FILE_TYPE_UNKNOWN);
}

// Whether this process shares the console of the one that started it, attaching to it once.
bool inParentConsole()
{
    static const bool attached =
        AttachConsole(ATTACH_PARENT_PROCESS) != 0 || GetLastError() == ERROR_ACCESS_DENIED;
    return attached;
}

void writeToConsole(HANDLE console, const QString &text)
{
    // A GUI program is not waited for: the prompt is already back, so the text starts on a
    // line of its own. Console text ends its lines with CR LF.
    QString lines = QStringLiteral("\n") + text;
    lines.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    DWORD written = 0;
    WriteConsoleW(console, reinterpret_cast<const wchar_t *>(lines.utf16()), DWORD(lines.size()),
                  &written, nullptr);
}

// Whether `codePage` has a character of its own for `c`, not a best fit or a question mark.
bool codePageHas(UINT codePage, QChar c)
{
    const wchar_t wide = wchar_t(c.unicode());
    char bytes[8];
    BOOL usedDefault = FALSE;
    return WideCharToMultiByte(codePage, WC_NO_BEST_FIT_CHARS, &wide, 1, bytes, sizeof bytes,
                               nullptr, &usedDefault) > 0 &&
           !usedDefault;
}

// `text` with each typographic mark that `codePage` lacks in its ASCII form („ “ ” as ",
// – and − as -), never a question mark: code page 866, a Bulgarian console's, has no „ “
// and no −.
QString withAsciiMarks(const QString &text, UINT codePage)
{
    QString fitted = text;
    for (QChar &c : fitted) {
        const char16_t u = c.unicode();
        const bool quote = u == u'\u201E' || u == u'\u201C' || u == u'\u201D';
        const bool dash = u == u'\u2013' || u == u'\u2212';
        if ((quote || dash) && !codePageHas(codePage, c)) {
            c = QLatin1Char(quote ? '"' : '-');
        }
    }
    return fitted;
}

QByteArray encode(const QString &text, UINT codePage)
{
    if (codePage == 0 || codePage == CP_UTF8) {
        return text.toUtf8();
    }
    const QString fitted = withAsciiMarks(text, codePage);
    const auto *wide = reinterpret_cast<const wchar_t *>(fitted.utf16());
    const int size =
        WideCharToMultiByte(codePage, 0, wide, int(fitted.size()), nullptr, 0, nullptr, nullptr);
    QByteArray bytes(size, Qt::Uninitialized);
    WideCharToMultiByte(codePage, 0, wide, int(fitted.size()), bytes.data(), size, nullptr,
                        nullptr);
    return bytes;
}

void writeToRedirection(HANDLE handle, const QString &text)
{
    const UINT codePage =
        GetFileType(handle) == FILE_TYPE_PIPE && inParentConsole() ? GetConsoleOutputCP() : CP_UTF8;
    const QByteArray bytes = encode(text, codePage);
    DWORD written = 0;
    WriteFile(handle, bytes.constData(), DWORD(bytes.size()), &written, nullptr);
}

// The output of the console of the program that started this one, or none.
HANDLE parentConsole()
{
    static const HANDLE console = [] {
        if (!inParentConsole()) {
            return HANDLE(nullptr);
        }
        const HANDLE out =
            CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                        FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
        return out == INVALID_HANDLE_VALUE ? HANDLE(nullptr) : out;
    }();
    return console;
}

// Writes the text to the one place it goes, if it has one other than a box. A failed
// write there (a pipe whose reader has quit) is not shown anywhere else.
bool write(DWORD stdHandle, const QString &text)
{
    const HANDLE own = GetStdHandle(stdHandle);
    if (isUsable(own)) {
        if (isConsole(own)) {
            writeToConsole(own, text);
        } else {
            writeToRedirection(own, text);
        }
        return true;
    }
    if (const HANDLE console = parentConsole()) {
        writeToConsole(console, text);
        return true;
    }
    return false;
}

} // namespace

// Qt asks for the user's preferred interface languages (GetUserPreferredUILanguages), which
// the display language heads, whatever the region's formats are.
Language userLanguage()
{
    const QStringList languages = QLocale::system().uiLanguages();
    return !languages.isEmpty() && QLocale(languages.first()).language() == QLocale::Bulgarian
               ? Language::Bulgarian
               : Language::English;
}

void writeOutput(const QString &text)
{
    if (write(STD_OUTPUT_HANDLE, text)) {
        return;
    }
    // The usage and the version, before the application object exists.
    int argc = 1;
    char name[] = COLOUR_SEQUENCE_NAME;
    char *argv[] = {name, nullptr};
    QApplication application(argc, argv);
    UsageBox box(text);
    box.exec();
}

namespace {

void showBox(const QString &heading, const QString &text)
{
    const QString boxText = heading + QStringLiteral("\n\n") + text;
    MessageBoxW(nullptr, reinterpret_cast<const wchar_t *>(boxText.utf16()),
                L"Оцветяване на логическа редица", MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
}

} // namespace

void writeOptionError(const QString &line, const QString &what)
{
    if (write(STD_ERROR_HANDLE, line)) {
        return;
    }
    const bool bulgarian = userLanguage() == Language::Bulgarian;
    showBox(bulgarian ? QStringLiteral("Програмата не може да се стартира с тези опции:")
                      : QStringLiteral("The program cannot start with these options:"),
            what + (bulgarian ? QStringLiteral("\n\nОпциите са описани в README.txt до програмата.")
                              : QStringLiteral("\n\nThe options are described in README.txt "
                                               "beside the program.")));
}

void writeStartError(const QString &what)
{
    if (write(STD_ERROR_HANDLE, errorLine(what))) {
        return;
    }
    // Also when Qt itself cannot start: a box of the system's own, which needs no name of
    // the program at the start of its sentence.
    QString text = what;
    if (!text.isEmpty()) {
        text[0] = text.at(0).toUpper();
    }
    showBox(userLanguage() == Language::Bulgarian
                ? QStringLiteral("Програмата не може да се стартира:")
                : QStringLiteral("The program cannot start:"),
            text);
}

QString startProblem(int argc, char **argv, Language language)
{
    // A platform or a plugin folder named otherwise is Qt's to look for, and to explain.
    for (const char *name : {"QT_QPA_PLATFORM", "QT_PLUGIN_PATH", "QT_QPA_PLATFORM_PLUGIN_PATH"}) {
        if (qEnvironmentVariableIsSet(name)) {
            return QString();
        }
    }
    for (int i = 1; i < argc; ++i) {
        const QString argument =
            QString::fromLocal8Bit(argv[i]).remove(QRegularExpression(QStringLiteral("^--?")));
        if (argument.startsWith(QLatin1String("platform"))) {
            return QString();
        }
    }
    // Where Qt looks first: platforms\ beside the program, unless a qt.conf there says
    // otherwise.
    wchar_t path[32768];
    const DWORD length = GetModuleFileNameW(nullptr, path, DWORD(std::size(path)));
    const QString program = QDir::fromNativeSeparators(QString::fromWCharArray(path, int(length)));
    const QString folder = program.left(program.lastIndexOf(QLatin1Char('/')));
    if (length == 0 || QFileInfo::exists(folder + QStringLiteral("/platforms/qwindows.dll")) ||
        QFileInfo::exists(folder + QStringLiteral("/qt.conf"))) {
        return QString();
    }
    return language == Language::Bulgarian
               ? QStringLiteral("до програмата липсва platforms\\qwindows.dll, модулът на Qt "
                                "за Windows. Разархивирайте отново целия архив или "
                                "инсталирайте програмата отново.")
               : QStringLiteral("platforms\\qwindows.dll, Qt's platform plugin for Windows, is "
                                "missing beside the program. Unpack the whole zip again, or "
                                "install the program again.");
}

QString whereToReadMore() { return QStringLiteral("README.txt"); }

} // namespace console
