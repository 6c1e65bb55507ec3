// SPDX-License-Identifier: GPL-3.0-or-later
#include "commandline.h"

#include "zoom.h"

#include <QCommandLineParser>

#include <cstdio>

namespace commandline {
namespace {

const QString ProgramName = QStringLiteral("colour-sequence");

// The options QGuiApplication, QApplication and the platform plugins take from the command
// line (Qt 6), so that the parser lets them through to the application object.
const char *const QtOptionsWithValue[] = {"platform", "platformpluginpath", "platformtheme",
                                          "plugin", "qmljsdebugger", "session", "qwindowgeometry",
                                          "qwindowtitle", "qwindowicon", "style", "stylesheet",
                                          // The X11 (xcb) plugin's own.
                                          "display", "geometry", "title", "icon", "name", "visual"};
const char *const QtFlags[] = {"reverse", "widgetcount", "testability", "sync", "nograb", "dograb"};

QString usage()
{
    return QStringLiteral("Употреба: colour-sequence [опции] [опции на Qt]\n"
                          "Usage: colour-sequence [options] [Qt options]\n"
                          "\n"
                          "Оцветяване на логическа редица: упражнение за ученици.\n"
                          "Colouring a logical sequence: an exercise for schoolchildren.\n"
                          "\n"
                          "  -h, --help     показва тази помощ / shows this help\n"
                          "  -v, --version  показва версията / shows the version\n"
                          "  --zoom ПРОЦЕНТ отваря прозореца увеличен / opens the window zoomed:\n"
                          "                 100, 125, 150, 175, 200, 250, 300\n"
                          "                 (Ctrl и +, Ctrl и −, Ctrl и 0 / Ctrl and +, −, 0)\n"
                          "  --full-screen  отваря на цял екран / opens full screen (F11)\n"
                          "\n"
                          "Приемат се и общите опции на Qt, например -platform, -style, -display.\n"
                          "Qt's common options are accepted too, such as -platform, -style, "
                          "-display.\n"
                          "Вижте / See: man colour-sequence\n");
}

QString errorLine(const QString &what)
{
    return QStringLiteral("%1: %2 Try '%1 --help'.\n").arg(ProgramName, what);
}

} // namespace

Outcome parse(const QStringList &arguments, Options *options)
{
    QCommandLineParser parser;
    // Qt's options are words after one dash (-platform, -style): not bundles of letters.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")});
    const QCommandLineOption zoomOption(QStringLiteral("zoom"), QString(),
                                        QStringLiteral("percent"));
    const QCommandLineOption fullScreen(QStringLiteral("full-screen"));
    parser.addOption(help);
    parser.addOption(version);
    parser.addOption(zoomOption);
    parser.addOption(fullScreen);
    for (const char *name : QtOptionsWithValue) {
        parser.addOption(
            QCommandLineOption(QString::fromLatin1(name), QString(), QStringLiteral("value")));
    }
    for (const char *name : QtFlags) {
        parser.addOption(QCommandLineOption(QString::fromLatin1(name)));
    }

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
    if (const QStringList stray = parser.positionalArguments(); !stray.isEmpty()) {
        return {Outcome::Error,
                errorLine(QStringLiteral("Unexpected argument '%1'.").arg(stray.first()))};
    }
    Options read;
    read.fullScreen = parser.isSet(fullScreen);
    if (parser.isSet(zoomOption)) {
        const QString value = parser.value(zoomOption);
        bool isNumber = false;
        read.zoomPercent = value.toInt(&isNumber);
        if (!isNumber || !zoom::isStep(read.zoomPercent)) {
            return {Outcome::Error,
                    errorLine(QStringLiteral("--zoom takes 100, 125, 150, 175, 200, 250 or 300, "
                                             "not '%1'.")
                                  .arg(value))};
        }
    }
    if (options) {
        *options = read;
    }
    return {Outcome::Run, QString()};
}

std::optional<int> handle(int argc, char **argv, Options &options)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        arguments.append(QString::fromLocal8Bit(argv[i]));
    }
    const Outcome outcome = parse(arguments, &options);
    switch (outcome.kind) {
    case Outcome::Run:
        return std::nullopt;
    case Outcome::Help:
    case Outcome::Version:
        std::fputs(outcome.text.toLocal8Bit().constData(), stdout);
        return 0;
    case Outcome::Error:
        std::fputs(outcome.text.toLocal8Bit().constData(), stderr);
        return 2;
    }
    return std::nullopt;
}

} // namespace commandline
