// SPDX-License-Identifier: GPL-3.0-or-later
// The command line as the program reads it before the application object exists.
#include "commandline.h"

#include <QTest>

using commandline::Outcome;
Q_DECLARE_METATYPE(Outcome::Kind)

class OptionsTest : public QObject
{
    Q_OBJECT

private slots:
    void outcome_data();
    void outcome();
    void windowOptions_data();
    void windowOptions();
};

void OptionsTest::outcome_data()
{
    QTest::addColumn<QString>("arguments");
    QTest::addColumn<Outcome::Kind>("kind");
    QTest::addColumn<QString>("named"); // what an error line must name

    QTest::newRow("none") << "" << Outcome::Run << "";
    QTest::newRow("Qt's platform") << "-platform offscreen" << Outcome::Run << "";
    QTest::newRow("Qt's option, two dashes") << "--platform offscreen" << Outcome::Run << "";
    QTest::newRow("Qt's style and direction") << "-style Fusion -reverse" << Outcome::Run << "";
    QTest::newRow("Qt's style=") << "-style=Fusion -stylesheet=a.qss" << Outcome::Run << "";
    QTest::newRow("X11 display, geometry, name")
        << "-display :1 -geometry 640x480+0+0 -name pupil" << Outcome::Run << "";
    QTest::newRow("window title and icon")
        << "-qwindowtitle Рисуване -qwindowicon icon.png" << Outcome::Run << "";
    QTest::newRow("session restore") << "-session 10d3a5f -plugin evdevmouse" << Outcome::Run << "";

    QTest::newRow("-h") << "-h" << Outcome::Help << "";
    QTest::newRow("--help") << "--help" << Outcome::Help << "";
    QTest::newRow("help after Qt's option") << "-platform offscreen --help" << Outcome::Help << "";
    QTest::newRow("-v") << "-v" << Outcome::Version << "";
    QTest::newRow("--version") << "--version" << Outcome::Version << "";

    QTest::newRow("unknown long") << "--colour red" << Outcome::Error << "colour";
    QTest::newRow("unknown short") << "-x" << Outcome::Error << "x";
    QTest::newRow("letters are not bundled") << "-hv" << Outcome::Error << "hv";
    QTest::newRow("stray argument") << "pupil.txt" << Outcome::Error << "pupil.txt";
    QTest::newRow("stray after --") << "-- -h" << Outcome::Error << "-h";
    QTest::newRow("Qt's option without its value") << "-platform" << Outcome::Error << "-platform";
    QTest::newRow("Qt's flag with a value") << "-reverse=yes" << Outcome::Error << "-reverse";
    QTest::newRow("zoom not a step") << "--zoom 120" << Outcome::Error << "120";
    QTest::newRow("zoom below the steps") << "--zoom=90" << Outcome::Error << "90";
    QTest::newRow("zoom past the steps") << "--zoom 400" << Outcome::Error << "400";
    QTest::newRow("zoom with a sign") << "--zoom 150%" << Outcome::Error << "150%";
    QTest::newRow("zoom a word") << "--zoom double" << Outcome::Error << "double";
    QTest::newRow("zoom without a value") << "--zoom" << Outcome::Error << "--zoom";
    QTest::newRow("full screen with a value")
        << "--full-screen=yes" << Outcome::Error << "--full-screen";
}

void OptionsTest::outcome()
{
    QFETCH(QString, arguments);
    QFETCH(Outcome::Kind, kind);
    QFETCH(QString, named);

    const QStringList argv = QStringList{QStringLiteral("colour-sequence")} +
                             arguments.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const Outcome outcome = commandline::parse(argv);
    QCOMPARE(outcome.kind, kind);
    if (kind == Outcome::Error) {
        QVERIFY2(outcome.text.startsWith(QLatin1String("colour-sequence: ")),
                 qPrintable(outcome.text));
        QVERIFY2(outcome.text.contains(QLatin1Char('\'') + named + QLatin1Char('\'')),
                 qPrintable(outcome.text));
        QCOMPARE(outcome.text.count(QLatin1Char('\n')), 1);
        QVERIFY(outcome.text.endsWith(QLatin1Char('\n')));
    }
}

void OptionsTest::windowOptions_data()
{
    QTest::addColumn<QString>("arguments");
    QTest::addColumn<int>("zoom");
    QTest::addColumn<bool>("fullScreen");

    QTest::newRow("none: 100 %, in a window") << "" << 100 << false;
    QTest::newRow("each step") << "--zoom 125" << 125 << false;
    QTest::newRow("the largest step, =") << "--zoom=300" << 300 << false;
    QTest::newRow("100 % said") << "--zoom 100" << 100 << false;
    QTest::newRow("full screen") << "--full-screen" << 100 << true;
    QTest::newRow("both, with Qt's") << "-platform xcb --full-screen --zoom 175" << 175 << true;
}

void OptionsTest::windowOptions()
{
    QFETCH(QString, arguments);
    QFETCH(int, zoom);
    QFETCH(bool, fullScreen);

    const QStringList argv = QStringList{QStringLiteral("colour-sequence")} +
                             arguments.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    commandline::Options options;
    options.zoomPercent = 0;
    options.fullScreen = !fullScreen;
    QCOMPARE(commandline::parse(argv, &options).kind, Outcome::Run);
    QCOMPARE(options.zoomPercent, zoom);
    QCOMPARE(options.fullScreen, fullScreen);
}

QTEST_APPLESS_MAIN(OptionsTest)
#include "options_test.moc"
