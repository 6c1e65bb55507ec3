// SPDX-License-Identifier: GPL-3.0-or-later
// The command line as the program reads it before the application object exists.
#include "app/commandline.h"

#include <QApplication>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <algorithm>
#include <vector>

using commandline::Outcome;
using console::Language;
// Checks what commandline::parse makes of an argument list: whether to run, show help or the
// version, or report an error, in which language, and with which start options. Rows set up by the
// _data methods reach the tests through QFETCH, which is why Outcome::Kind and Language are
// declared as metatypes here. The parse tests pass a plain QStringList and run with no application
// object. The list from qtOptions() is held against two things: what a real QApplication removes
// from argv, and a fixed list of names.
Q_DECLARE_METATYPE(Outcome::Kind)
Q_DECLARE_METATYPE(Language)

class OptionsTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs these slots by name: it runs outcome_data() first, then outcome() once for
    // each row, so a renamed test needs its _data slot renamed with it.
    void outcome_data();
    void outcome();
    void usageIsOneLanguageInColumns_data();
    void usageIsOneLanguageInColumns();
    void startOptions_data();
    void startOptions();
    void qtOptionsAreQtsOwn_data();
    void qtOptionsAreQtsOwn();
    void qtsDocumentedOptionsAreLetThrough();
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

    QTest::newRow("unknown long") << "--colour red" << Outcome::Error << "--colour";
    QTest::newRow("unknown short") << "-x" << Outcome::Error << "-x";
    QTest::newRow("unknown, one dash") << "-zom 200" << Outcome::Error << "-zom";
    QTest::newRow("unknown with =") << "--zom=200" << Outcome::Error << "--zom";
    QTest::newRow("letters are not bundled") << "-hv" << Outcome::Error << "-hv";
    QTest::newRow("stray argument") << "pupil.txt" << Outcome::Error << "pupil.txt";
    QTest::newRow("stray after --") << "-- -h" << Outcome::Error << "-h";
    QTest::newRow("Qt's option without its value") << "-platform" << Outcome::Error << "-platform";
    QTest::newRow("Qt's flag with a value") << "-reverse=yes" << Outcome::Error << "-reverse";
    QTest::newRow("--symbols with a value") << "--symbols=yes" << Outcome::Error << "--symbols";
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
    // The same outcome in either language; an error is one line in the user's language,
    // which names the option as it was typed, its dashes too, in that language's quotes.
    const struct
    {
        Language language;
        QString tryHelp;
        QString open;
        QString close;
    } languages[] = {{Language::English, QStringLiteral(" Try 'colour-sequence --help'.\n"),
                      QStringLiteral("'"), QStringLiteral("'")},
                     {Language::Bulgarian, QStringLiteral(" Опитайте „colour-sequence --help“.\n"),
                      QStringLiteral("„"), QStringLiteral("“")}};
    for (const auto &[language, tryHelp, open, close] : languages) {
        const Outcome outcome = commandline::parse(argv, language);
        QCOMPARE(outcome.kind, kind);
        if (kind != Outcome::Error) {
            continue;
        }
        QVERIFY2(outcome.text.startsWith(QLatin1String("colour-sequence: ")),
                 qPrintable(outcome.text));
        QVERIFY2(outcome.text.contains(open + named + close), qPrintable(outcome.text));
        QVERIFY2(outcome.text.endsWith(tryHelp), qPrintable(outcome.text));
        // A box shows what was wrong alone, and points to the read-me instead.
        QCOMPARE(outcome.text, QStringLiteral("colour-sequence: ") + outcome.what + tryHelp);
        QCOMPARE(outcome.text.count(QLatin1Char('\n')), 1);
        // What went wrong, without the name it quotes, is in that language alone.
        QString words = outcome.text;
        words.remove(open + named + close);
        words.remove(QStringLiteral("colour-sequence"));
        words.remove(QRegularExpression(QStringLiteral("--?[a-z-]+")));
        const bool cyrillic = words.contains(QRegularExpression(QStringLiteral("[а-яА-Я]")));
        const bool latinWords = words.contains(QRegularExpression(QStringLiteral("[a-z]{3,}")));
        QVERIFY2(language == Language::Bulgarian ? cyrillic && !latinWords : !cyrillic,
                 qPrintable(outcome.text));
    }
}

// --help in each language: only that language, and every option's description starting in
// one column, so that the usage reads as a table in a console and in a box alike.
void OptionsTest::usageIsOneLanguageInColumns_data()
{
    QTest::addColumn<Language>("language");
    QTest::addColumn<QString>("firstLine");
    QTest::newRow("English") << Language::English
                             << "Usage: colour-sequence [options] [Qt options]";
    QTest::newRow("Bulgarian") << Language::Bulgarian
                               << "Употреба: colour-sequence [опции] [опции на Qt]";
}

void OptionsTest::usageIsOneLanguageInColumns()
{
    QFETCH(Language, language);
    QFETCH(QString, firstLine);
    const Outcome outcome = commandline::parse(
        QStringList{QStringLiteral("colour-sequence"), QStringLiteral("--help")}, language);
    QCOMPARE(outcome.kind, Outcome::Help);
    const QStringList lines = outcome.text.split(QLatin1Char('\n'));
    QCOMPARE(lines.first(), firstLine);

    QSet<qsizetype> columns;
    int options = 0;
    bool keyAlone = false;
    for (const QString &line : lines) {
        QVERIFY2(line.size() <= 78, qPrintable(line));
        if (!line.startsWith(QLatin1String("  "))) {
            QVERIFY2(!keyAlone, qPrintable(line));
            continue;
        }
        // "  --zoom PERCENT   opens ..." or a continuation "                   (Ctrl ...": the
        // text after the run of three or more spaces starts the description. A key too long
        // for its column ("  Ctrl and the mouse wheel") has a line of its own, and what it
        // does follows on the next.
        const QRegularExpressionMatch gap =
            QRegularExpression(QStringLiteral("^(  \\S.*?)?\\s{3,}(?=\\S)")).match(line);
        if (!gap.hasMatch() && !keyAlone && !line.startsWith(QLatin1String("   "))) {
            keyAlone = true;
            continue;
        }
        QVERIFY2(gap.hasMatch(), qPrintable(line));
        QVERIFY2(!keyAlone || gap.captured(1).isEmpty(), qPrintable(line));
        keyAlone = false;
        columns.insert(gap.capturedLength());
        options += line.startsWith(QLatin1String("  -")) ? 1 : 0;
    }
    QCOMPARE(options, 5);
    QCOMPARE(columns.size(), 1);

    // Every key the window answers to is listed under the keys, after the options.
    const QString keys =
        outcome.text.section(language == Language::English ? QStringLiteral("\nKeys:\n")
                                                           : QStringLiteral("\nКлавиши:\n"),
                             1);
    for (const char *key : {"Tab", "Shift+Tab", "Enter", "F2", "F11", "Esc", "Ctrl"}) {
        QVERIFY2(keys.contains(QLatin1String(key)), key);
    }
    QVERIFY2(keys.contains(language == Language::English ? QStringLiteral("1 to 7")
                                                         : QStringLiteral("от 1 до 7")),
             qPrintable(keys));

    const QString other = language == Language::English
                              ? QStringLiteral("[а-яА-Я]")
                              : QStringLiteral("\\b(shows|opens|Keys)\\b");
    QVERIFY2(!outcome.text.contains(QRegularExpression(other)), qPrintable(outcome.text));
}

// What the options say of how the window starts; nothing asked, it starts as always.
void OptionsTest::startOptions_data()
{
    // Each row gives all three expected settings, so an option that disturbed another one would
    // show as well.
    QTest::addColumn<QString>("arguments");
    QTest::addColumn<int>("zoom");
    QTest::addColumn<bool>("fullScreen");
    QTest::addColumn<bool>("symbols");

    QTest::newRow("none: 100 %, in a window") << "" << 100 << false << false;
    QTest::newRow("Qt's options") << "-platform offscreen -style Fusion" << 100 << false << false;
    QTest::newRow("each step") << "--zoom 125" << 125 << false << false;
    QTest::newRow("the largest step, =") << "--zoom=300" << 300 << false << false;
    QTest::newRow("100 % said") << "--zoom 100" << 100 << false << false;
    QTest::newRow("full screen") << "--full-screen" << 100 << true << false;
    QTest::newRow("both, with Qt's")
        << "-platform xcb --full-screen --zoom 175" << 175 << true << false;
    QTest::newRow("--symbols") << "--symbols" << 100 << false << true;
    // One dash before the long name means the same as two; it is not read as a run of single
    // letters.
    QTest::newRow("-symbols among Qt's")
        << "-platform offscreen -symbols -reverse" << 100 << false << true;
    QTest::newRow("all three") << "--symbols --zoom 250 --full-screen" << 250 << true << true;
}

void OptionsTest::startOptions()
{
    QFETCH(QString, arguments);
    QFETCH(int, zoom);
    QFETCH(bool, fullScreen);
    QFETCH(bool, symbols);

    const Outcome outcome =
        commandline::parse(QStringList{QStringLiteral("colour-sequence")} +
                               arguments.split(QLatin1Char(' '), Qt::SkipEmptyParts),
                           Language::English);
    // Checked first, because the start options are of interest only when the program is to run.
    QCOMPARE(outcome.kind, Outcome::Run);
    QCOMPARE(outcome.start.zoomPercent, zoom);
    QCOMPARE(outcome.start.fullScreen, fullScreen);
    QCOMPARE(outcome.start.symbols, symbols);
}

// Every option let through to Qt is one Qt takes: with the offscreen platform, QApplication
// removes it (and its value) from the command line; the X11 plugin's own it leaves for the
// plugin, which takes them only with a display.
void OptionsTest::qtOptionsAreQtsOwn_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("takesValue");
    QTest::addColumn<bool>("x11Only");
    // The rows come from the list under test, so an option added to qtOptions() is tried against
    // QApplication without a new row.
    for (const commandline::QtOption &option : commandline::qtOptions()) {
        QTest::newRow(qPrintable(option.name))
            << option.name << option.takesValue << option.x11Only;
    }
}

void OptionsTest::qtOptionsAreQtsOwn()
{
    QFETCH(QString, name);
    QFETCH(bool, takesValue);
    QFETCH(bool, x11Only);
    // These byte arrays own the characters that argv points to, so they must outlive the
    // QApplication below.
    std::vector<QByteArray> words = {"colour-sequence", "-platform", "offscreen",
                                     "-" + name.toLatin1()};
    if (takesValue) {
        // A second -platform must name a plugin that exists, or QApplication could not start; for
        // the other options any word will do as the value.
        words.push_back(name == QLatin1String("platform") ? "offscreen" : "x");
    }
    std::vector<char *> argv;
    for (QByteArray &word : words) {
        argv.push_back(word.data());
    }
    // argv ends in a null pointer by convention, and argc, taken from words, does not count it.
    argv.push_back(nullptr);
    // QApplication takes argc by reference and lowers it as it removes options, so it has to be a
    // variable that lives longer than the application.
    int argc = int(words.size());
    {
        // The inner block destroys the application before the row ends; only one may exist at a
        // time, and the next row creates its own.
        QApplication qt(argc, argv.data());
    }
    // With -style x the five words shrink to one, the program name. An X11 option with a value
    // leaves three: the name, the option and its value.
    const bool taken = argc == 1; // Qt takes "-platform offscreen" too
    QCOMPARE(taken, !x11Only);
}

// Qt's options as its documentation lists them (QGuiApplication and QApplication, Qt 6.4;
// -display and -geometry for X11) all reach Qt.
void OptionsTest::qtsDocumentedOptionsAreLetThrough()
{
    const char *const withValue[] = {"platform",    "platformpluginpath", "platformtheme",
                                     "plugin",      "qmljsdebugger",      "qwindowgeometry",
                                     "qwindowicon", "qwindowtitle",       "session",
                                     "style",       "stylesheet",         "display",
                                     "geometry"};
    const char *const flags[] = {"reverse", "widgetcount"};
    const QList<commandline::QtOption> options = commandline::qtOptions();
    // Name and takesValue must both agree: an option listed with the wrong takesValue counts as
    // missing. Further options in qtOptions() do not fail this test.
    const auto letThrough = [&](const char *name, bool takesValue) {
        return std::any_of(options.cbegin(), options.cend(), [&](const commandline::QtOption &o) {
            return o.name == QLatin1String(name) && o.takesValue == takesValue;
        });
    };
    for (const char *name : withValue) {
        QVERIFY2(letThrough(name, true), name);
    }
    for (const char *name : flags) {
        QVERIFY2(letThrough(name, false), name);
    }
}

// No application object is made by this main, because qtOptionsAreQtsOwn creates one for each row
// and a second one could not exist beside it.
QTEST_APPLESS_MAIN(OptionsTest)
#include "options_test.moc"
