// SPDX-License-Identifier: GPL-3.0-or-later
// --help in a box, as a program started from a shortcut shows it on Windows: the usage as
// the console lays it out, every line whole and the options' descriptions in one column.
#include "app/commandline.h"
#include "widgets/usagebox.h"

#include <QApplication>
#include <QLabel>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>

using console::Language;
Q_DECLARE_METATYPE(Language)

class UsageBoxTest : public QObject
{
    Q_OBJECT

private slots:
    void showsTheUsageAsTheConsoleDoes_data();
    void showsTheUsageAsTheConsoleDoes();
};

void UsageBoxTest::showsTheUsageAsTheConsoleDoes_data()
{
    QTest::addColumn<Language>("language");
    QTest::newRow("English") << Language::English;
    QTest::newRow("Bulgarian") << Language::Bulgarian;
}

void UsageBoxTest::showsTheUsageAsTheConsoleDoes()
{
    QFETCH(Language, language);
    const QString usage =
        commandline::parse({QStringLiteral("colour-sequence"), QStringLiteral("--help")}, language)
            .text;
    UsageBox box(usage);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));

    const QLabel *label = box.textLabel();
    QCOMPARE(label->text(), usage.trimmed());

    // Where on screen each option's description starts, and the widest line's end.
    const QFontMetrics metrics(label->font());
    QList<int> starts;
    int widest = 0;
    for (const QString &line : usage.split(QLatin1Char('\n'))) {
        widest = qMax(widest, metrics.horizontalAdvance(line));
        const QRegularExpressionMatch gap =
            QRegularExpression(QStringLiteral("^(  \\S.*?)?\\s{3,}(?=\\S)")).match(line);
        if (line.startsWith(QLatin1String("  ")) && gap.hasMatch()) {
            starts.append(metrics.horizontalAdvance(line.left(gap.capturedLength())));
        }
    }
    QVERIFY(starts.size() >= 5);
    for (const int start : std::as_const(starts)) {
        QCOMPARE(start, starts.first());
    }
    QVERIFY2(
        label->contentsRect().width() >= widest,
        qPrintable(
            QStringLiteral("%1 px shown of %2").arg(label->contentsRect().width()).arg(widest)));
    QVERIFY(box.frameGeometry().width() <= box.screen()->availableGeometry().width());
}

QTEST_MAIN(UsageBoxTest)
#include "usagebox_test.moc"
