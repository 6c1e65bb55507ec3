// SPDX-License-Identifier: GPL-3.0-or-later
// The variants and their frame look the same however the window came to where it is: after
// zoom steps up and down, full screen and back, a variant chosen, the focus moved onto one,
// or the desktop's colours changed at the zoom, the pixels on the screen are those of a
// window that was given the same state first and then zoomed there in one step. (The window
// keeps pictures of what it draws at the zoom; none may show a state it has left.) On a
// screen that holds every step (zoom_screens.json).
#include "pupil.h"

namespace {

enum class Change { None, ChooseVariant, FocusVariant, DarkColours };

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
        return pupil.option(2)->isChecked();
    case Change::FocusVariant:
        pupil.chooseVariant(1);
        // From the keyboard, so that the focus is shown.
        return pupil.tabTo(pupil.option(1)) && pupil.option(1)->hasFocus();
    case Change::DarkColours:
        QApplication::setPalette(darkColours());
        QCoreApplication::processEvents();
        return true;
    }
    return false;
}

} // namespace

Q_DECLARE_METATYPE(Change)

class VariantsTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { QApplication::setPalette(m_default); }
    void initTestCase() { m_default = QApplication::palette(); }
    void lookAsInAWindowZoomedThereInOneStep_data();
    void lookAsInAWindowZoomedThereInOneStep();

private:
    QPalette m_default;
};

void VariantsTest::lookAsInAWindowZoomedThereInOneStep_data()
{
    QTest::addColumn<QList<int>>("path"); // the zoom steps the window passes, the last kept
    QTest::addColumn<bool>("fullScreen"); // in and out of full screen at the last step first
    QTest::addColumn<Change>("change");   // made at the last step
    QTest::newRow("up to 200 %, down to 125 %")
        << QList<int>{150, 200, 125} << false << Change::None;
    QTest::newRow("up to 300 %, down to 250 %") << QList<int>{300, 250} << false << Change::None;
    QTest::newRow("full screen and back to 150 %") << QList<int>{150} << true << Change::None;
    QTest::newRow("a variant chosen at 175 %") << QList<int>{175} << false << Change::ChooseVariant;
    QTest::newRow("the focus on a variant at 200 %")
        << QList<int>{200} << false << Change::FocusVariant;
    QTest::newRow("dark colours at 150 %") << QList<int>{150} << false << Change::DarkColours;
}

void VariantsTest::lookAsInAWindowZoomedThereInOneStep()
{
    QFETCH(QList<int>, path);
    QFETCH(bool, fullScreen);
    QFETCH(Change, change);
    QImage came;
    {
        Pupil pupil;
        QVERIFY(pupil.sitDown());
        for (const int percent : path) {
            pupil.window().zoom().setStep(percent);
            QCOMPARE(pupil.window().zoom().step(), percent);
            // Each step shown, so that it is drawn.
            QVERIFY(!Screen(pupil.window()).image().isNull());
        }
        if (fullScreen) {
            pupil.press(Qt::Key_F11);
            QTRY_VERIFY(pupil.window().isFullScreen());
            QVERIFY(!Screen(pupil.window()).image().isNull());
            pupil.press(Qt::Key_F11);
            QTRY_VERIFY(!pupil.window().isFullScreen());
            QCOMPARE(pupil.window().zoom().step(), path.last());
        }
        QVERIFY(!Screen(pupil.window()).image().isNull());
        QVERIFY(make(pupil, change));
        came = Screen(pupil.window()).of(pupil.control("Frame1", 0));
    }
    QApplication::setPalette(m_default);
    Pupil fresh;
    QVERIFY(fresh.sitDown());
    QVERIFY(make(fresh, change));
    fresh.window().zoom().setStep(path.last());
    QCOMPARE(fresh.window().zoom().step(), path.last());
    if (change == Change::FocusVariant) {
        QVERIFY(fresh.option(1)->hasFocus());
    }
    const QImage expected = Screen(fresh.window()).of(fresh.control("Frame1", 0));
    QCOMPARE(came.size(), expected.size());
    int apart = 0;
    for (int y = 0; y < came.height(); ++y) {
        for (int x = 0; x < came.width(); ++x) {
            apart += came.pixel(x, y) != expected.pixel(x, y) ? 1 : 0;
        }
    }
    QVERIFY2(apart == 0, qPrintable(QStringLiteral("%1 pixels of the variants differ").arg(apart)));
}

QTEST_MAIN(VariantsTest)
#include "variants_test.moc"
