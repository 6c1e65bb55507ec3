// SPDX-License-Identifier: GPL-3.0-or-later
// The window looks the same however it came to its zoom: after zoom steps up and down, full
// screen and back, a variant chosen, the focus moved onto one, a cell coloured over, or the
// desktop's colours changed at the zoom or at another zoom on the way, the pixels on the
// screen are those of a window that was given the same state first and then zoomed there in
// one step. (The window keeps pictures of what it draws at the zoom, its controls whole and
// the variants' indicators, for the zooms it has been at, and of its cells, palette and
// scroll bar at 100 % once it has been zoomed; none may show a state it has left.)
// On a screen that holds every step (zoom_screens.json).
#include "pupil.h"

namespace {

enum class Change { None, ChooseVariant, FocusVariant, RecolourCell, DarkColours };

// A dark scheme as a desktop gives it.
QPalette darkColours() { return {QColor(0x35, 0x35, 0x35), QColor(0x24, 0x24, 0x24)}; }

// Makes the change in the pupil's window; false if it did not take.
bool make(Pupil &pupil, Change change)
{
    switch (change) {
    case Change::None:
        return true;
    case Change::ChooseVariant:
        pupil.chooseVariant(2);
        return pupil.variant(2)->isChecked();
    case Change::FocusVariant:
        pupil.chooseVariant(1);
        // From the keyboard, so that the focus is shown.
        return pupil.tabTo(pupil.variant(1)) && pupil.variant(1)->hasFocus();
    case Change::RecolourCell:
        pupil.pressPalette(5);
        pupil.clickCell(4);
        pupil.pressPalette(2);
        pupil.clickCell(4);
        return pupil.cell(4)->colourIndex() == 2;
    case Change::DarkColours:
        QApplication::setPalette(darkColours());
        QCoreApplication::processEvents();
        return true;
    }
    return false;
}

} // namespace

Q_DECLARE_METATYPE(Change)

class ZoomPathTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { QApplication::setPalette(m_default); }
    void initTestCase() { m_default = QApplication::palette(); }
    void looksAsAWindowZoomedThereInOneStep_data();
    void looksAsAWindowZoomedThereInOneStep();

private:
    QPalette m_default;
};

void ZoomPathTest::looksAsAWindowZoomedThereInOneStep_data()
{
    QTest::addColumn<QList<int>>("path"); // the zoom steps the window passes, the last kept
    QTest::addColumn<bool>("fullScreen"); // in and out of full screen at the last step first
    QTest::addColumn<Change>("change");
    // Where the change is made: after this many steps of the path, or, at the path's length,
    // at the end; with fullScreen, in full screen.
    QTest::addColumn<int>("changeAfter");
    QTest::newRow("up to 200 %, down to 125 %")
        << QList<int>{150, 200, 125} << false << Change::None << 3;
    QTest::newRow("up to 300 %, down to 250 %")
        << QList<int>{300, 250} << false << Change::None << 2;
    QTest::newRow("full screen and back to 150 %") << QList<int>{150} << true << Change::None << 1;
    QTest::newRow("a variant chosen at 175 %")
        << QList<int>{175} << false << Change::ChooseVariant << 1;
    QTest::newRow("the focus on a variant at 200 %")
        << QList<int>{200} << false << Change::FocusVariant << 1;
    QTest::newRow("a cell coloured over at 250 %")
        << QList<int>{250} << false << Change::RecolourCell << 1;
    QTest::newRow("dark colours at 150 %") << QList<int>{150} << false << Change::DarkColours << 1;
    QTest::newRow("a variant chosen at 200 %, back to 150 %")
        << QList<int>{150, 200, 150} << false << Change::ChooseVariant << 2;
    QTest::newRow("the focus on a variant at 250 %, back to 200 %")
        << QList<int>{200, 250, 200} << false << Change::FocusVariant << 2;
    QTest::newRow("a cell coloured over at 200 %, back to 125 %")
        << QList<int>{125, 200, 125} << false << Change::RecolourCell << 2;
    QTest::newRow("dark colours at 300 %, back to 250 %")
        << QList<int>{250, 300, 250} << false << Change::DarkColours << 2;
    QTest::newRow("a variant chosen in full screen, back to 175 %")
        << QList<int>{175} << true << Change::ChooseVariant << 0;
    QTest::newRow("a cell coloured over in full screen, back to 150 %")
        << QList<int>{150} << true << Change::RecolourCell << 0;
    // Back at 100 %, where a window that was never zoomed draws everything straight on the
    // screen, and one that was copies the pictures it keeps there.
    QTest::newRow("up to 150 %, back to 100 %")
        << QList<int>{150, 100} << false << Change::None << 2;
    QTest::newRow("full screen and back to 100 %")
        << QList<int>{125, 100} << true << Change::None << 2;
    QTest::newRow("a cell coloured over at 150 %, back to 100 % again")
        << QList<int>{125, 100, 150, 100} << false << Change::RecolourCell << 3;
    QTest::newRow("dark colours at 125 %, back to 100 % again")
        << QList<int>{150, 100, 125, 100} << false << Change::DarkColours << 3;
    QTest::newRow("a variant chosen in full screen, back to 100 % again")
        << QList<int>{125, 100} << true << Change::ChooseVariant << 0;
}

void ZoomPathTest::looksAsAWindowZoomedThereInOneStep()
{
    QFETCH(QList<int>, path);
    QFETCH(bool, fullScreen);
    QFETCH(Change, change);
    QFETCH(int, changeAfter);
    QImage came;
    {
        Pupil pupil;
        QVERIFY(pupil.sitDown());
        for (qsizetype i = 0; i < path.size(); ++i) {
            pupil.window().zoom().setStep(path[i]);
            QCOMPARE(pupil.window().zoom().step(), path[i]);
            // Each step shown, so that it is drawn.
            QVERIFY(!Screen(pupil.window()).image().isNull());
            if (i + 1 == changeAfter && changeAfter < path.size()) {
                QVERIFY(make(pupil, change));
                QVERIFY(!Screen(pupil.window()).image().isNull());
            }
        }
        if (fullScreen) {
            pupil.press(Qt::Key_F11);
            QTRY_VERIFY(pupil.window().isFullScreen());
            QVERIFY(!Screen(pupil.window()).image().isNull());
            if (changeAfter == 0) {
                QVERIFY(make(pupil, change));
                QVERIFY(!Screen(pupil.window()).image().isNull());
            }
            pupil.press(Qt::Key_F11);
            QTRY_VERIFY(!pupil.window().isFullScreen());
            QCOMPARE(pupil.window().zoom().step(), path.last());
        }
        QVERIFY(!Screen(pupil.window()).image().isNull());
        if (changeAfter == path.size()) {
            QVERIFY(make(pupil, change));
        }
        came = Screen(pupil.window()).image();
    }
    QApplication::setPalette(m_default);
    Pupil fresh;
    QVERIFY(fresh.sitDown());
    QVERIFY(make(fresh, change));
    fresh.window().zoom().setStep(path.last());
    QCOMPARE(fresh.window().zoom().step(), path.last());
    if (change == Change::FocusVariant) {
        QVERIFY(fresh.variant(1)->hasFocus());
    }
    const QImage expected = Screen(fresh.window()).image();
    QCOMPARE(came.size(), expected.size());
    int apart = 0;
    for (int y = 0; y < came.height(); ++y) {
        for (int x = 0; x < came.width(); ++x) {
            apart += came.pixel(x, y) != expected.pixel(x, y) ? 1 : 0;
        }
    }
    QVERIFY2(apart == 0, qPrintable(QStringLiteral("%1 pixels of the window differ").arg(apart)));
}

QTEST_MAIN(ZoomPathTest)
#include "zoompath_test.moc"
