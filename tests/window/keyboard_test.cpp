// SPDX-License-Identifier: GPL-3.0-or-later
// The whole exercise from the keyboard alone, and what a screen reader is told.
#include "windowfixture.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QToolTip>

using model::Int16;

class KeyboardTest : public QObject
{
    Q_OBJECT

private:
    static QWidget *focus() { return QApplication::focusWidget(); }
    static void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(focus(), key, modifiers);
    }
    // Tabs forward until `target` has the focus; fails if a whole round never reaches it.
    static bool tabTo(QWidget *target)
    {
        for (int i = 0; i < 40 && focus() != target; ++i) {
            press(Qt::Key_Tab);
        }
        return focus() == target;
    }

private slots:
    void init();
    void focusStartsInTheMessageBoxAndTabFollowsTheLayout();
    void wholeExerciseFromTheKeyboard_data();
    void wholeExerciseFromTheKeyboard();
    void arrowKeysMoveBetweenVariants();
    void messageBoxCannotBeTypedInto();
    void focusedCellShowsIt();
    void controlsHaveBulgarianNames();
    void cellNameSaysWhatItHolds();
    void screenReaderCanColourACell();

private:
    std::unique_ptr<WindowFixture> f;
};

void KeyboardTest::init()
{
    f = std::make_unique<WindowFixture>();
    QVERIFY(QTest::qWaitForWindowActive(f->window.get()));
}

void KeyboardTest::focusStartsInTheMessageBoxAndTabFollowsTheLayout()
{
    MainWindow *w = f->window.get();
    QCOMPARE(focus(), w->Text1[0]);
    // Given cells are locked and passed over; the variant group is one stop.
    const QList<QWidget *> expected = {
        w->Picture1[4],  w->Picture1[5], w->Picture1[10], w->Picture1[11], w->Picture1[16],
        w->Picture1[17], w->Command1[0], w->Option1[0],   w->Command1[1],  w->Command2[0],
        w->Command2[1],  w->Command2[2], w->Command2[3],  w->Command2[4],  w->Command2[5],
        w->Command2[6],  w->Text1[0]};
    for (QWidget *next : expected) {
        press(Qt::Key_Tab);
        QCOMPARE(focus()->objectName(), next->objectName());
    }
    press(Qt::Key_Tab, Qt::ShiftModifier);
    QCOMPARE(focus(), w->Command2[6]);
}

void KeyboardTest::wholeExerciseFromTheKeyboard_data()
{
    QTest::addColumn<int>("variant");
    QTest::addColumn<bool>("enter"); // colour the cells with Enter rather than Space
    for (int v = 0; v < model::VariantCount; ++v) {
        QTest::addRow("variant %d", v) << v << (v % 2 == 1);
    }
}

void KeyboardTest::wholeExerciseFromTheKeyboard()
{
    QFETCH(int, variant);
    QFETCH(bool, enter);
    MainWindow *w = f->window.get();

    QVERIFY(tabTo(w->Option1[0]));
    for (int i = 0; i < variant; ++i) {
        press(Qt::Key_Down);
    }
    QCOMPARE(focus(), w->Option1[variant]);
    press(Qt::Key_Space);
    QVERIFY(w->Option1[variant]->isChecked());
    QCOMPARE(f->message(), ColourAllRest);

    for (const Int16 cell : model::OpenCells) {
        const model::CellPosition at = model::cellPosition(cell);
        const int colour = model::patternCell(Int16(variant), at.row, at.column);
        QVERIFY(tabTo(w->Command2[colour]));
        press(Qt::Key_Space);
        QVERIFY(tabTo(w->Picture1[cell]));
        press(enter ? Qt::Key_Return : Qt::Key_Space);
        QCOMPARE(f->dotColour(cell), f->palette(colour));
    }
    QVERIFY(tabTo(w->Command1[1]));
    press(Qt::Key_Space);
    QCOMPARE(f->message(), RightSequence);

    QVERIFY(tabTo(w->Command1[0]));
    press(Qt::Key_Return);
    QCOMPARE(f->message(), QString());
    QCOMPARE(f->dotColour(4), f->background());
}

void KeyboardTest::arrowKeysMoveBetweenVariants()
{
    MainWindow *w = f->window.get();
    QVERIFY(tabTo(w->Option1[0]));
    press(Qt::Key_Space);
    QVERIFY(w->Option1[0]->isChecked());
    press(Qt::Key_Down);
    QCOMPARE(focus(), w->Option1[1]);
    QVERIFY(w->Option1[1]->isChecked());
    QCOMPARE(f->dotColour(7), f->palette(5)); // variant 1's row 1
}

void KeyboardTest::messageBoxCannotBeTypedInto()
{
    QPlainTextEdit *box = f->window->Text1[0];
    const QString before = box->toPlainText();
    QTest::keyClicks(box, "abc");
    QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QStringLiteral("б"), Qt::NoModifier);
    press(Qt::Key_Backspace);
    press(Qt::Key_Delete);
    QCOMPARE(box->toPlainText(), before);
}

void KeyboardTest::focusedCellShowsIt()
{
    MainWindow *w = f->window.get();
    const QRect around = w->Picture1[4]->geometry().adjusted(-3, -3, 3, 3);
    const QImage unfocused = w->grab(around).toImage();
    QVERIFY(tabTo(w->Picture1[4]));
    const QImage focused = w->grab(around).toImage();
    QVERIFY(focused != unfocused);
    // The ring lies just outside the cell, on the window's own background.
    QCOMPARE(unfocused.pixelColor(0, 16), QColor(192, 192, 255));
    QCOMPARE(focused.pixelColor(0, 16), QColor(Qt::black));
}

void KeyboardTest::controlsHaveBulgarianNames()
{
    MainWindow *w = f->window.get();
    const QStringList colours = {QStringLiteral("червен"), QStringLiteral("жълт"),
                                 QStringLiteral("зелен"),  QStringLiteral("синьозелен"),
                                 QStringLiteral("син"),    QStringLiteral("лилав"),
                                 QStringLiteral("черен")};
    for (int i = 0; i < model::PaletteSize; ++i) {
        QAccessibleInterface *button = QAccessible::queryAccessibleInterface(w->Command2[i]);
        QVERIFY(button);
        QCOMPARE(button->role(), QAccessible::Button);
        QCOMPARE(button->text(QAccessible::Name), colours[i]);
        QCOMPARE(w->Command2[i]->toolTip(), colours[i]);
        QCOMPARE(button->text(QAccessible::Description) == QStringLiteral("избран цвят"), i == 0);
    }
    for (QWidget *widget :
         {static_cast<QWidget *>(w->Command1[0]), static_cast<QWidget *>(w->Command1[1]),
          static_cast<QWidget *>(w->Option1[2]), static_cast<QWidget *>(w->Text1[0])}) {
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(widget);
        QVERIFY(!iface->text(QAccessible::Name).isEmpty());
    }
    QCOMPARE(QAccessible::queryAccessibleInterface(w->Command1[1])->text(QAccessible::Name),
             QStringLiteral("Провери"));
}

void KeyboardTest::cellNameSaysWhatItHolds()
{
    MainWindow *w = f->window.get();
    const auto name = [w](int cell) {
        return QAccessible::queryAccessibleInterface(w->Picture1[cell])->text(QAccessible::Name);
    };
    QCOMPARE(name(0), QStringLiteral("Ред 1, кръг 1, червен, даден"));
    QCOMPARE(name(15), QStringLiteral("Ред 3, кръг 4, синьозелен, даден"));
    QCOMPARE(name(10), QStringLiteral("Ред 2, кръг 5, празен"));
    f->pickColour(5);
    f->clickCell(10);
    QCOMPARE(name(10), QStringLiteral("Ред 2, кръг 5, лилав"));
    f->chooseVariant(4);
    QCOMPARE(name(10), QStringLiteral("Ред 2, кръг 5, празен"));
    QCOMPARE(name(1), QStringLiteral("Ред 1, кръг 2, зелен, даден"));
}

void KeyboardTest::screenReaderCanColourACell()
{
    MainWindow *w = f->window.get();
    f->chooseVariant(0);
    QAccessibleInterface *palette = QAccessible::queryAccessibleInterface(w->Command2[4]);
    QAccessibleInterface *cell = QAccessible::queryAccessibleInterface(w->Picture1[10]);
    QVERIFY(palette->actionInterface());
    QVERIFY(cell->actionInterface());
    QCOMPARE(cell->role(), QAccessible::Button);
    palette->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    cell->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // Qt presses a button for a screen reader with a short animated click.
    QTRY_COMPARE(f->dotColour(10), f->palette(4));
    QCOMPARE(w->puzzle().EntryGrid().at(1, 4).number(), 4);
    // A locked given cell says so.
    QVERIFY(QAccessible::queryAccessibleInterface(w->Picture1[0])->state().disabled);
}

QTEST_MAIN(KeyboardTest)
#include "keyboard_test.moc"
