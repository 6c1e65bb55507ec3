// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/commandline.h"
#include "platform/console.h"

#include "zoom/steps.h"

#include "keystext.h"

#include <QCommandLineParser>

namespace commandline {

using console::Language;

namespace {

// Turns the program's arguments into a decision: run with start options, print the help or the
// version, or refuse with an explanation. handle() decodes argv and hands it to parse(), which
// writes nothing and returns an Outcome; handle() then writes the text and gives the exit status,
// or no status when the program should go on. The language is asked for once, in handle(), and
// passed down to the functions that word a message. The option tables feed the parser through
// qtOptions(), so a Qt option missing from them is refused as unknown.
const QString ProgramName = QStringLiteral(COLOUR_SEQUENCE_NAME);

// The options QGuiApplication, QApplication and the platform plugins take from the command
// line (Qt 6), so that the parser lets them through to the application object. options_test
// asks Qt which of them it takes, and checks them against Qt's documented ones.
const char *const QtOptionsWithValue[] = {
    "platform",        "platformpluginpath", "platformtheme", "plugin", "qmljsdebugger", "session",
    "qwindowgeometry", "qwindowtitle",       "qwindowicon",   "style",  "stylesheet"};
// An option must stand in the right table: a flag listed as taking a value would swallow the
// argument after it, and an option with a value listed as a flag would leave that value behind as
// a stray argument, which parse() refuses.
const char *const QtFlags[] = {"reverse", "widgetcount", "testability"};
// The X11 (xcb) plugin's own, which it takes only once it has a display.
const char *const XcbOptionsWithValue[] = {"display", "geometry", "title",
                                           "icon",    "name",     "visual"};
const char *const XcbFlags[] = {"sync", "nograb", "dograb"};

// The zoom's steps as the usage and the error name them: "100, 125, ..., 300".
QString stepsText(const QString &lastSeparator)
{
    QStringList steps;
    for (const int step : zoom::Steps) {
        steps.append(QString::number(step));
    }
    // Needs at least one step, as takeLast() may not be called on an empty list. The last step is
    // taken off so that it gets its own separator: with " or " the text ends in "or 300".
    const QString last = steps.takeLast();
    return steps.join(QStringLiteral(", ")) + lastSeparator + last;
}

QString usage(Language language)
{
    const QString text =
        language == Language::Bulgarian
            ? QStringLiteral(
                  "Употреба: " COLOUR_SEQUENCE_NAME " [опции] [опции на Qt]\n"
                  "\n"
                  "Оцветяване на логическа редица: упражнение за ученици.\n"
                  "\n"
                  "  -h, --help       показва тази помощ\n"
                  "  -v, --version    показва версията\n"
                  "  --symbols        отваря с означенията на цветовете (F2 ги показва и скрива)\n"
                  "  --zoom ПРОЦЕНТ   отваря прозореца с увеличение:\n"
                  "                   %1\n"
                  "  --full-screen    отваря на цял екран (F11)\n"
                  "\n"
                  "Клавиши:\n"
                  "%2"
                  "\n"
                  "Приемат се и общите опции на Qt, например -platform, -style, -display.\n"
                  "Вижте: %3\n")
            : QStringLiteral(
                  "Usage: " COLOUR_SEQUENCE_NAME " [options] [Qt options]\n"
                  "\n"
                  "Colouring a logical sequence: an exercise for schoolchildren.\n"
                  "\n"
                  "  -h, --help       shows this help\n"
                  "  -v, --version    shows the version\n"
                  "  --symbols        opens with the colours' symbols (F2 shows or hides them)\n"
                  "  --zoom PERCENT   opens the window zoomed:\n"
                  "                   %1\n"
                  "  --full-screen    opens full screen (F11)\n"
                  "\n"
                  "Keys:\n"
                  "%2"
                  "\n"
                  "Qt's common options are accepted too, such as -platform, -style, "
                  "-display.\n"
                  "See: %3\n");
    const bool bulgarian = language == Language::Bulgarian;
    // One arg() call with all three texts fills the places in a single pass, so a percent sign
    // followed by a digit inside the key list would not be taken for a place.
    return text.arg(stepsText(bulgarian ? QStringLiteral(" или ") : QStringLiteral(" or ")),
                    QString::fromUtf8(bulgarian ? keystext::Bulgarian : keystext::English),
                    console::whereToReadMore());
}

// A name or value quoted in a line: „…“ in Bulgarian, '…' in English.
QString quoted(Language language, const QString &text)
{
    return language == Language::Bulgarian ? QStringLiteral("„%1“").arg(text)
                                           : QStringLiteral("'%1'").arg(text);
}

// The mistake `what`: its line for stderr, and itself for a box.
Outcome error(Language language, const QString &what)
{
    // The hint is filled in before it is joined to the mistake, so an argument the user typed with
    // "%1" in it is left as it is. Only the stderr line carries the hint.
    const QString tryHelp = (language == Language::Bulgarian ? QStringLiteral(" Опитайте %1.")
                                                             : QStringLiteral(" Try %1."))
                                .arg(quoted(language, ProgramName + QStringLiteral(" --help")));
    Outcome outcome{Outcome::Error, console::errorLine(what + tryHelp)};
    outcome.what = what;
    return outcome;
}

// The option `name` (without its dashes, as the parser names it) as the user typed it:
// "--zom" or "-zom".
QString asTyped(const QStringList &arguments, const QString &name)
{
    // The first argument is the program's own name, so the search starts at the second.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        // After a bare "--" the parser takes everything as positional, so no option can be found
        // there.
        if (argument == QLatin1String("--")) {
            break;
        }
        qsizetype dashes = 0;
        while (dashes < argument.size() && argument.at(dashes) == QLatin1Char('-')) {
            ++dashes;
        }
        // Cuts off a value joined with "=": "--zom=150" gives "--zom", and without its two dashes
        // "zom", which is compared with the name.
        const QString typed = argument.section(QLatin1Char('='), 0, 0);
        // Without a dash the word is a value or a positional argument, even if it reads the same
        // as the name.
        if (dashes > 0 && typed.mid(dashes) == name) {
            return typed;
        }
    }
    return QStringLiteral("--") + name;
}

// QCommandLineParser's mistake in `language`, naming the option as it was typed. Its own
// texts are English (no translation is loaded before the application object exists), and
// name an unknown option without its dashes.
QString parserError(Language language, const QCommandLineParser &parser,
                    const QStringList &arguments)
{
    const QString english = parser.errorText();
    const bool bulgarian = language == Language::Bulgarian;
    // Asked first, so an unknown option is reported ahead of another mistake; of several, only the
    // first is named.
    if (!parser.unknownOptionNames().isEmpty()) {
        return (bulgarian ? QStringLiteral("Непозната опция %1.")
                          : QStringLiteral("Unknown option %1."))
            .arg(quoted(language, asTyped(arguments, parser.unknownOptionNames().first())));
    }
    // These name the option as it was typed.
    const QString option = quoted(language, english.section(QLatin1Char('\''), 1, 1));
    // The kind of mistake is known only from the start of Qt's English text, so these prefixes
    // must match Qt's wording. In "Missing value after '--zoom'." the part between the first two
    // quotes is "--zoom".
    if (english.startsWith(QLatin1String("Missing value"))) {
        return (bulgarian ? QStringLiteral("Липсва стойност след %1.")
                          : QStringLiteral("Missing value after %1."))
            .arg(option);
    }
    if (english.startsWith(QLatin1String("Unexpected value"))) {
        return (bulgarian ? QStringLiteral("Неочаквана стойност след %1.")
                          : QStringLiteral("Unexpected value after %1."))
            .arg(option);
    }
    // A text that matches neither prefix is passed on in English, whatever the language.
    return english;
}

} // namespace

// The second field tells whether the option takes a value, the third whether it belongs to the xcb
// plugin.
QList<QtOption> qtOptions()
{
    QList<QtOption> options;
    for (const char *name : QtOptionsWithValue) {
        options.append({QString::fromLatin1(name), true, false});
    }
    for (const char *name : QtFlags) {
        options.append({QString::fromLatin1(name), false, false});
    }
    for (const char *name : XcbOptionsWithValue) {
        options.append({QString::fromLatin1(name), true, true});
    }
    for (const char *name : XcbFlags) {
        options.append({QString::fromLatin1(name), false, true});
    }
    return options;
}

Outcome parse(const QStringList &arguments, Language language)
{
    QCommandLineParser parser;
    // Qt's options are words after one dash (-platform, -style): not bundles of letters.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")});
    const QCommandLineOption symbols(QStringLiteral("symbols"));
    // The value's name is what makes the parser expect a value; without it, the 150 in "--zoom
    // 150" would be a stray argument.
    const QCommandLineOption zoomOption(QStringLiteral("zoom"), QString(),
                                        QStringLiteral("percent"));
    const QCommandLineOption fullScreen(QStringLiteral("full-screen"));
    parser.addOption(help);
    parser.addOption(version);
    parser.addOption(symbols);
    parser.addOption(zoomOption);
    parser.addOption(fullScreen);
    // Registered only so that they are recognised and their values consumed; nothing below reads
    // them.
    for (const QtOption &qt : qtOptions()) {
        parser.addOption(qt.takesValue
                             ? QCommandLineOption(qt.name, QString(), QStringLiteral("value"))
                             : QCommandLineOption(qt.name));
    }

    // parse() only reports a failure, where process() would print its own message and end the
    // program. A mistake found here wins over --help.
    if (!parser.parse(arguments)) {
        return error(language, parserError(language, parser, arguments));
    }
    // Comes before the checks of stray arguments and of the zoom, so "--help --zoom 7" still shows
    // the help.
    if (parser.isSet(help)) {
        return {Outcome::Help, usage(language)};
    }
    if (parser.isSet(version)) {
        return {Outcome::Version, QStringLiteral("%1 %2\n").arg(
                                      ProgramName, QStringLiteral(COLOUR_SEQUENCE_VERSION))};
    }
    if (const QStringList stray = parser.positionalArguments(); !stray.isEmpty()) {
        return error(language,
                     (language == Language::Bulgarian ? QStringLiteral("Неочакван аргумент %1.")
                                                      : QStringLiteral("Unexpected argument %1."))
                         .arg(quoted(language, stray.first())));
    }
    Outcome run{Outcome::Run, QString()};
    run.start.symbols = parser.isSet(symbols);
    run.start.fullScreen = parser.isSet(fullScreen);
    if (parser.isSet(zoomOption)) {
        // If --zoom is given more than once, the parser returns the last value.
        const QString value = parser.value(zoomOption);
        bool isNumber = false;
        run.start.zoomPercent = value.toInt(&isNumber);
        // "15x" fails as a number and 7 as a step; both are refused with the list of steps rather
        // than rounded to one.
        if (!isNumber || !zoom::isStep(run.start.zoomPercent)) {
            const QString what =
                language == Language::Bulgarian
                    ? QStringLiteral("--zoom приема %1, а не %2.")
                          .arg(stepsText(QStringLiteral(" или ")), quoted(language, value))
                    : QStringLiteral("--zoom takes %1, not %2.")
                          .arg(stepsText(QStringLiteral(" or ")), quoted(language, value));
            return error(language, what);
        }
    }
    return run;
}

std::optional<int> handle(int argc, char **argv, StartOptions &start)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        arguments.append(QString::fromLocal8Bit(argv[i]));
    }
    const Outcome outcome = parse(arguments, console::userLanguage());
    switch (outcome.kind) {
    case Outcome::Run:
        // The caller's options are written only here; every other outcome leaves them as they
        // were.
        start = outcome.start;
        return std::nullopt;
    case Outcome::Help:
    case Outcome::Version:
        console::writeOutput(outcome.text);
        return 0;
    case Outcome::Error:
        console::writeOptionError(outcome.text, outcome.what);
        // Differs from the status 1 with which Application ends after an internal error.
        return 2;
    }
    return std::nullopt;
}

} // namespace commandline
