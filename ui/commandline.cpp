// SPDX-License-Identifier: GPL-3.0-or-later
#include "commandline.h"
#include "console.h"

#include <QCommandLineParser>

namespace commandline {
namespace {

// Turns the argument list into one outcome and acts on it. handle() decodes argv and passes it to
// parse(), which prints nothing itself: it picks the outcome and builds its text with usage() or
// errorLine(). handle() then prints that text and gives the exit status, or gives none when the
// program is to run. Qt's options are registered only so that they are recognised; their values
// are not used here.
const QString ProgramName = QStringLiteral("colour-sequence");

// The options QGuiApplication, QApplication and the platform plugins take from the command
// line (Qt 6), so that the parser lets them through to the application object.
const char *const QtOptionsWithValue[] = {"platform", "platformpluginpath", "platformtheme",
                                          "plugin", "qmljsdebugger", "session", "qwindowgeometry",
                                          "qwindowtitle", "qwindowicon", "style", "stylesheet",
                                          // The X11 (xcb) plugin's own.
                                          "display", "geometry", "title", "icon", "name", "visual"};
// None of these takes a value. A name put in the table above by mistake would swallow the argument
// after it.
const char *const QtFlags[] = {"reverse", "widgetcount", "testability", "sync", "nograb", "dograb"};

// Where to read more: the manual page, or on Windows, which has none, the read-me beside
// the program.
#ifdef Q_OS_WIN
#define SEE_ALSO "Вижте / See: README.txt\n"
#else
#define SEE_ALSO "Вижте / See: man colour-sequence\n"
#endif

QString usage()
{
    // SEE_ALSO has to be a macro, since it joins the neighbouring literals into one at compile
    // time.
    return QStringLiteral("Употреба: colour-sequence [опции на Qt]\n"
                          "Usage: colour-sequence [Qt options]\n"
                          "\n"
                          "Оцветяване на логическа редица: упражнение за ученици.\n"
                          "Colouring a logical sequence: an exercise for schoolchildren.\n"
                          "\n"
                          "  -h, --help     показва тази помощ / shows this help\n"
                          "  -v, --version  показва версията / shows the version\n"
                          "\n"
                          "Приемат се и общите опции на Qt, например -platform, -style, -display.\n"
                          "Qt's common options are accepted too, such as -platform, -style, "
                          "-display.\n" SEE_ALSO);
}

QString errorLine(const QString &what)
{
    // Both values go in at once, so a '%1' typed by the user and quoted in `what` is not replaced
    // in its turn. `what` brings its own full stop.
    return QStringLiteral("%1: %2 Try '%1 --help'.\n").arg(ProgramName, what);
}

} // namespace

Outcome parse(const QStringList &arguments)
{
    QCommandLineParser parser;
    // Qt's options are words after one dash (-platform, -style): not bundles of letters.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")});
    parser.addOption(help);
    parser.addOption(version);
    // Naming a value is what makes the option take one: in '-style fusion', 'fusion' would
    // otherwise be left over as a stray argument and end the program with an error.
    for (const char *name : QtOptionsWithValue) {
        parser.addOption(
            QCommandLineOption(QString::fromLatin1(name), QString(), QStringLiteral("value")));
    }
    for (const char *name : QtFlags) {
        parser.addOption(QCommandLineOption(QString::fromLatin1(name)));
    }

    // The order of the checks decides which outcome wins: a wrong option beats --help, --help
    // beats --version, and both beat a stray argument. parse() only reports failure, where
    // process() would print and exit by itself.
    if (!parser.parse(arguments)) {
        return {Outcome::Error, errorLine(parser.errorText())};
    }
    if (parser.isSet(help)) {
        return {Outcome::Help, usage()};
    }
    if (parser.isSet(version)) {
        return {Outcome::Version, QStringLiteral("%1 %2\n").arg(
                                      ProgramName, QStringLiteral(COLOUR_SEQUENCE_VERSION))};
    }
    // Only the first stray argument is named.
    if (const QStringList stray = parser.positionalArguments(); !stray.isEmpty()) {
        return {Outcome::Error,
                errorLine(QStringLiteral("Unexpected argument '%1'.").arg(stray.first()))};
    }
    return {Outcome::Run, QString()};
}

std::optional<int> handle(int argc, char **argv)
{
    // The program's name stays in front, because the parser skips the first entry.
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        arguments.append(QString::fromLocal8Bit(argv[i]));
    }
    const Outcome outcome = parse(arguments);
    switch (outcome.kind) {
    case Outcome::Run:
        return std::nullopt;
    case Outcome::Help:
    case Outcome::Version:
        console::writeOutput(outcome.text);
        return 0;
    case Outcome::Error:
        console::writeError(outcome.text);
        return 2;
    }
    // No enumerator leads here; the return covers a value outside the enumeration.
    return std::nullopt;
}

} // namespace commandline
