// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/commandline.h"
#include "platform/console.h"

#include "zoom/steps.h"

#include <QCommandLineParser>

namespace commandline {

using console::Language;

namespace {

// Turns the command line into an Outcome and acts on it. handle() decodes argv and passes it to
// parse(), which gives one QCommandLineParser the program's options and those from qtOptions(),
// then returns a kind with either a text or the start settings. handle() prints the text and
// returns an exit status, or fills the caller's StartOptions and lets the program go on. parse()
// prints nothing, and the helpers that build its texts take the language as a parameter; handle()
// alone asks for the user's.
const QString ProgramName = QStringLiteral("colour-sequence");

// The options QGuiApplication, QApplication and the platform plugins take from the command
// line (Qt 6), so that the parser lets them through to the application object. options_test
// asks Qt which of them it takes, and checks them against Qt's documented ones.
const char *const QtOptionsWithValue[] = {
    "platform",        "platformpluginpath", "platformtheme", "plugin", "qmljsdebugger", "session",
    "qwindowgeometry", "qwindowtitle",       "qwindowicon",   "style",  "stylesheet"};
// A name must stand in the table that matches its use: the parser takes the next word as the value
// of an option that needs one. Were "style" listed here, the second word of "-style fusion" would
// be refused as a stray argument.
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
    // Taken off the list so that the commas join only the steps before it: 100, 125 and 300 with "
    // or " give "100, 125 or 300". The list must not be empty here.
    const QString last = steps.takeLast();
    return steps.join(QStringLiteral(", ")) + lastSeparator + last;
}

QString usage(Language language)
{
    const QString text =
        language == Language::Bulgarian
            ? QStringLiteral(
                  "Употреба: colour-sequence [опции] [опции на Qt]\n"
                  "\n"
                  "Оцветяване на логическа редица: упражнение за ученици.\n"
                  "\n"
                  "  -h, --help       показва тази помощ\n"
                  "  -v, --version    показва версията\n"
                  "  --symbols        с означения на цветовете; F2 ги показва и скрива\n"
                  "  --zoom ПРОЦЕНТ   отваря прозореца увеличен:\n"
                  "                   %1\n"
                  "                   (Ctrl и +, Ctrl и −, Ctrl и 0)\n"
                  "  --full-screen    отваря на цял екран (F11)\n"
                  "\n"
                  "Клавиши: 1 до 7 избират цвят от палитрата.\n"
                  "\n"
                  "Приемат се и общите опции на Qt, например -platform, -style, -display.\n"
                  "Вижте: %2\n")
            : QStringLiteral(
                  "Usage: colour-sequence [options] [Qt options]\n"
                  "\n"
                  "Colouring a logical sequence: an exercise for schoolchildren.\n"
                  "\n"
                  "  -h, --help       shows this help\n"
                  "  -v, --version    shows the version\n"
                  "  --symbols        with the colours' symbols; F2 shows and hides them\n"
                  "  --zoom PERCENT   opens the window zoomed:\n"
                  "                   %1\n"
                  "                   (Ctrl and +, Ctrl and −, Ctrl and 0)\n"
                  "  --full-screen    opens full screen (F11)\n"
                  "\n"
                  "Keys: 1 to 7 choose a colour of the palette.\n"
                  "\n"
                  "Qt's common options are accepted too, such as -platform, -style, "
                  "-display.\n"
                  "See: %2\n");
    // One arg() call fills both places in a single pass, so a percent sign in the first text is
    // not taken for a placeholder.
    return text.arg(stepsText(language == Language::Bulgarian ? QStringLiteral(" или ")
                                                              : QStringLiteral(" or ")),
                    console::whereToReadMore());
}

QString errorLine(Language language, const QString &what)
{
    // The name fills both %1 places, as in "colour-sequence: Unexpected argument 'x'. Try
    // 'colour-sequence --help'." Since both texts go in at once, a "%1" the user typed inside
    // `what` stays as typed.
    return (language == Language::Bulgarian ? QStringLiteral("%1: %2 Опитайте '%1 --help'.\n")
                                            : QStringLiteral("%1: %2 Try '%1 --help'.\n"))
        .arg(ProgramName, what);
}

// QCommandLineParser's mistake in `language`. Its texts are English (no translation is
// loaded before the application object exists); each names an option in quotes.
QString parserError(Language language, const QCommandLineParser &parser)
{
    const QString english = parser.errorText();
    if (language == Language::English) {
        return english;
    }
    // The piece between the first two quotes: "Missing value after '--zoom'." gives "--zoom".
    const QString name = english.section(QLatin1Char('\''), 1, 1);
    // With several unknown options Qt's message lists them without quotes and `name` is empty, so
    // the name comes from the parser's own list; only the first is reported.
    if (!parser.unknownOptionNames().isEmpty()) {
        return QStringLiteral("Непозната опция '%1'.").arg(parser.unknownOptionNames().first());
    }
    if (english.startsWith(QLatin1String("Missing value"))) {
        return QStringLiteral("Липсва стойност след '%1'.").arg(name);
    }
    if (english.startsWith(QLatin1String("Unexpected value"))) {
        return QStringLiteral("Неочаквана стойност след '%1'.").arg(name);
    }
    // A message that matches none of the above is passed on in English rather than lost.
    return english;
}

} // namespace

QList<QtOption> qtOptions()
{
    // The two literals in each loop are takesValue and x11Only, in the struct's order, so a
    // table's place in this function decides both for all its names.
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
    // A value's name is what makes the parser expect a value; the options without one are flags.
    // The descriptions stay empty because usage() writes the help text itself.
    const QCommandLineOption zoomOption(QStringLiteral("zoom"), QString(),
                                        QStringLiteral("percent"));
    const QCommandLineOption fullScreen(QStringLiteral("full-screen"));
    parser.addOption(help);
    parser.addOption(version);
    parser.addOption(symbols);
    parser.addOption(zoomOption);
    parser.addOption(fullScreen);
    for (const QtOption &qt : qtOptions()) {
        parser.addOption(qt.takesValue
                             ? QCommandLineOption(qt.name, QString(), QStringLiteral("value"))
                             : QCommandLineOption(qt.name));
    }

    // Checked before everything else, so "--help" beside an unknown option still ends in an error.
    if (!parser.parse(arguments)) {
        return {Outcome::Error, errorLine(language, parserError(language, parser))};
    }
    // Help wins over the version, and both win over stray arguments and a bad zoom: "--help --zoom
    // 7" shows the usage.
    if (parser.isSet(help)) {
        return {Outcome::Help, usage(language)};
    }
    if (parser.isSet(version)) {
        return {Outcome::Version, QStringLiteral("%1 %2\n").arg(
                                      ProgramName, QStringLiteral(COLOUR_SEQUENCE_VERSION))};
    }
    // The parser skips the first entry as the program's name, so it never counts as stray.
    if (const QStringList stray = parser.positionalArguments(); !stray.isEmpty()) {
        return {Outcome::Error,
                errorLine(language, (language == Language::Bulgarian
                                         ? QStringLiteral("Неочакван аргумент '%1'.")
                                         : QStringLiteral("Unexpected argument '%1'."))
                                        .arg(stray.first()))};
    }
    Outcome run{Outcome::Run, QString()};
    run.start.symbols = parser.isSet(symbols);
    run.start.fullScreen = parser.isSet(fullScreen);
    if (parser.isSet(zoomOption)) {
        // When --zoom is repeated this is the last value given; earlier ones are not looked at.
        const QString value = parser.value(zoomOption);
        bool isNumber = false;
        run.start.zoomPercent = value.toInt(&isNumber);
        // toInt() gives 0 for text such as "abc" or "125%", so the flag tells a failed conversion
        // from a number. A number that is no step is refused too, not rounded to the nearest one.
        if (!isNumber || !zoom::isStep(run.start.zoomPercent)) {
            const QString what = language == Language::Bulgarian
                                     ? QStringLiteral("--zoom приема %1, а не '%2'.")
                                           .arg(stepsText(QStringLiteral(" или ")), value)
                                     : QStringLiteral("--zoom takes %1, not '%2'.")
                                           .arg(stepsText(QStringLiteral(" or ")), value);
            return {Outcome::Error, errorLine(language, what)};
        }
    }
    return run;
}

std::optional<int> handle(int argc, char **argv, StartOptions &start)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        // argv is in the locale's encoding; decoding it here keeps Cyrillic arguments readable
        // when an error quotes them.
        arguments.append(QString::fromLocal8Bit(argv[i]));
    }
    const Outcome outcome = parse(arguments, console::userLanguage());
    switch (outcome.kind) {
    case Outcome::Run:
        // Replaces the caller's settings as a whole, defaults included; for the other kinds
        // `start` is left untouched.
        start = outcome.start;
        return std::nullopt;
    case Outcome::Help:
    case Outcome::Version:
        console::writeOutput(outcome.text);
        return 0;
    case Outcome::Error:
        console::writeError(outcome.text);
        return 2;
    }
    // Each kind returns above, so this is reached only by a value outside the enum.
    return std::nullopt;
}

} // namespace commandline
