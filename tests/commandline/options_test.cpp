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
    void symbolsStartShownOnlyWhenAsked_data();
    void symbolsStartShownOnlyWhenAsked();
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
    QTest::newRow("--symbols with a value") << "--symbols=yes" << Outcome::Error << "--symbols";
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

void OptionsTest::symbolsStartShownOnlyWhenAsked_data()
{
    QTest::addColumn<QString>("arguments");
    QTest::addColumn<bool>("symbols");
    QTest::newRow("none") << "" << false;
    QTest::newRow("Qt's options") << "-platform offscreen -style Fusion" << false;
    QTest::newRow("--symbols") << "--symbols" << true;
    QTest::newRow("-symbols among Qt's") << "-platform offscreen -symbols -reverse" << true;
}

void OptionsTest::symbolsStartShownOnlyWhenAsked()
{
    QFETCH(QString, arguments);
    QFETCH(bool, symbols);
    const Outcome outcome =
        commandline::parse(QStringList{QStringLiteral("colour-sequence")} +
                           arguments.split(QLatin1Char(' '), Qt::SkipEmptyParts));
    QCOMPARE(outcome.kind, Outcome::Run);
    QCOMPARE(outcome.start.symbols, symbols);
}

QTEST_APPLESS_MAIN(OptionsTest)
#include "options_test.moc"
