// SPDX-License-Identifier: GPL-3.0-or-later
// The whole exercise from the keyboard alone, and the focus a keyboard user sees.
#include "pupil.h"

#include <QSignalSpy>

// Works the window through key presses and checks what a keyboard user depends on: where the focus
// goes, what Enter, Space, the arrows and the digits do, and whether focus and choice can be seen.
// init() seats a new Pupil before each test run and cleanup() destroys it, so rows do not affect
// one another. controlNamed() turns the names in the data tables into widgets. The appearance
// tests picture one control in different states and count the pixels that changed enough in
// contrast. Mouse helpers serve where a test only needs a starting state or a result.
class KeyboardTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup() { p.reset(); }
    void focusStartsInTheMessageBoxAndTabFollowsTheLayout();
    void wholeExerciseFromTheKeyboard_data();
    void wholeExerciseFromTheKeyboard();
    void arrowKeysMoveBetweenVariants();
    void arrowKeysMoveAsTheCellsAndThePaletteLie_data();
    void arrowKeysMoveAsTheCellsAndThePaletteLie();
    void enterChoosesAVariant_data();
    void enterChoosesAVariant();
    // Qt Test finds a table by the test's name plus _data, so this forwards to share the two Enter
    // keys.
    void heldEnterPressesOnce_data() { enterChoosesAVariant_data(); }
    void heldEnterPressesOnce();
    void messageBoxCannotBeTypedInto();
    void focusIsPlainToSeeOnEveryKindOfControl_data();
    void focusIsPlainToSeeOnEveryKindOfControl();
    void chosenColourIsPlainToSee_data();
    void chosenColourIsPlainToSee();
    void chosenAndFocusedLookDifferent_data();
    void chosenAndFocusedLookDifferent();
    void digitsChooseTheirColoursWhereverTheFocusIs_data();
    void digitsChooseTheirColoursWhereverTheFocusIs();

private:
    // Searches by object name at any depth below the window; the result is null when no child has
    // that name.
    QWidget *controlNamed(const QString &name) const;
    // Null except between init() and cleanup(), so the _data() functions, which run before init(),
    // cannot use it.
    std::unique_ptr<Pupil> p;
};

void KeyboardTest::init()
{
    p = std::make_unique<Pupil>();
    // A failure here makes Qt Test skip the test function, so the tests need not check again that
    // the pupil is seated.
    QVERIFY(p->sitDown());
}

// "cell(4)", "clearButton" ...
QWidget *KeyboardTest::controlNamed(const QString &name) const
{
    return p->window().findChild<QWidget *>(name);
}

void KeyboardTest::focusStartsInTheMessageBoxAndTabFollowsTheLayout()
{
    QCOMPARE(p->focused(), p->messageBox());
    // Given cells are locked and passed over; the variant group is one stop.
    const QStringList expected = {"cell(4)",          "cell(5)",          "cell(10)",
                                  "cell(11)",         "cell(16)",         "cell(17)",
                                  "clearButton",      "variant(0)",       "checkButton",
                                  "paletteButton(0)", "paletteButton(1)", "paletteButton(2)",
                                  "paletteButton(3)", "paletteButton(4)", "paletteButton(5)",
                                  "paletteButton(6)", "messageBox"};
    // Seventeen presses make a full round: six cells, Clear, one variant, Check, seven colours and
    // the message box. A missing or extra stop fails at the first name out of place.
    for (const QString &next : expected) {
        p->press(Qt::Key_Tab);
        QCOMPARE(p->focused()->objectName(), next);
    }
    p->press(Qt::Key_Tab, Qt::ShiftModifier);
    QCOMPARE(p->focused(), p->paletteButton(6));
}

void KeyboardTest::wholeExerciseFromTheKeyboard_data()
{
    QTest::addColumn<int>("variant");
    QTest::addColumn<bool>("enter"); // colour the cells with Enter rather than Space
    for (int v = 0; v < reference::Variants; ++v) {
        // Odd variants use Enter and even ones Space, so both keys are covered without doubling
        // the rows.
        QTest::addRow("variant %d", v) << v << (v % 2 == 1);
    }
}

void KeyboardTest::wholeExerciseFromTheKeyboard()
{
    QFETCH(int, variant);
    QFETCH(bool, enter);

    QVERIFY(p->tabTo(p->variant(0)));
    // Tab stops only once in the group, so the other variants are reached with Down: variant 3
    // takes three presses.
    for (int i = 0; i < variant; ++i) {
        p->press(Qt::Key_Down);
    }
    QCOMPARE(p->focused(), p->variant(variant));
    p->pressSpace();
    QVERIFY(p->variant(variant)->isChecked());
    QCOMPARE(p->message(), reference::ColourTheRest);

    for (int cell = 0; cell < reference::Cells; ++cell) {
        if (!reference::isOpen(cell)) {
            continue;
        }
        const int colour =
            reference::Patterns[variant][reference::rowOf(cell)][reference::columnOf(cell)];
        // Space on a palette button only selects; the colour lands when the cell itself is
        // pressed, so the focus travels between the two for each cell.
        QVERIFY(p->tabTo(p->paletteButton(colour)));
        p->pressSpace();
        QVERIFY(p->tabTo(p->cell(cell)));
        p->press(enter ? Qt::Key_Return : Qt::Key_Space);
        QCOMPARE(p->dotColour(cell), reference::colour(colour));
    }
    QVERIFY(p->tabTo(p->checkButton()));
    p->pressSpace();
    QCOMPARE(p->message(), reference::Right);

    QVERIFY(p->tabTo(p->clearButton()));
    p->press(Qt::Key_Return);
    QCOMPARE(p->message(), QString());
    QCOMPARE(p->dotColour(4), p->cellBackground());
}

void KeyboardTest::arrowKeysMoveBetweenVariants()
{
    QVERIFY(p->tabTo(p->variant(0)));
    // One variant has to be chosen first: from a checked button, Down moves the choice along with
    // the focus.
    p->pressSpace();
    QVERIFY(p->variant(0)->isChecked());
    p->press(Qt::Key_Down);
    QCOMPARE(p->focused(), p->variant(1));
    QVERIFY(p->variant(1)->isChecked());
    // Cell 7 is a given cell, so its dot shows that the arrow key loaded the new pattern and did
    // not merely move the checked state.
    QCOMPARE(p->dotColour(7), reference::colour(5)); // variant 1's row 1
}

void KeyboardTest::arrowKeysMoveAsTheCellsAndThePaletteLie_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("to");
    const auto row = [](const char *from, Qt::Key key, const char *to) {
        QTest::addRow("%s %s", from, qPrintable(QKeySequence(key).toString()))
            << QString::fromLatin1(from) << int(key) << QString::fromLatin1(to);
    };
    // The open cells lie in two columns of three rows.
    row("cell(4)", Qt::Key_Right, "cell(5)");
    // Down adds 6 to the cell number and Right adds 1, so 5 leads to 11.
    row("cell(5)", Qt::Key_Down, "cell(11)");
    row("cell(11)", Qt::Key_Left, "cell(10)");
    row("cell(10)", Qt::Key_Down, "cell(16)");
    row("cell(16)", Qt::Key_Up, "cell(10)");
    row("cell(10)", Qt::Key_Up, "cell(4)");
    // At an edge the focus stays, and never reaches a given cell.
    row("cell(4)", Qt::Key_Left, "cell(4)");
    row("cell(4)", Qt::Key_Up, "cell(4)");
    row("cell(5)", Qt::Key_Right, "cell(5)");
    row("cell(17)", Qt::Key_Down, "cell(17)");
    row("cell(16)", Qt::Key_Left, "cell(16)");
    // The palette is one row.
    row("paletteButton(0)", Qt::Key_Right, "paletteButton(1)");
    row("paletteButton(4)", Qt::Key_Left, "paletteButton(3)");
    row("paletteButton(1)", Qt::Key_Left, "paletteButton(0)"); // from жълт to червен, the first
    row("paletteButton(5)", Qt::Key_Right, "paletteButton(6)"); // from лилав to черен, the last
    // Unlike Tab, the arrows do not wrap round at the ends of the palette.
    row("paletteButton(0)", Qt::Key_Left, "paletteButton(0)");
    row("paletteButton(6)", Qt::Key_Right, "paletteButton(6)");
}

void KeyboardTest::arrowKeysMoveAsTheCellsAndThePaletteLie()
{
    QFETCH(QString, from);
    QFETCH(int, key);
    QFETCH(QString, to);
    QVERIFY(p->tabTo(controlNamed(from)));
    p->press(key);
    QCOMPARE(p->focused()->objectName(), to);
    // Moving colours nothing and chooses nothing.
    QCOMPARE(p->window().puzzle().SelectedColourIndex(), model::Int16(0));
    QCOMPARE(p->dotColour(4), p->cellBackground());
}

void KeyboardTest::enterChoosesAVariant_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    // The main Enter and the keypad's have different Qt key codes, so handling one does not cover
    // the other.
    QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier);
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
}

void KeyboardTest::enterChoosesAVariant()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QVERIFY(p->tabTo(p->variant(0)));
    p->press(key, Qt::KeyboardModifiers(modifiers));
    QVERIFY(p->variant(0)->isChecked());
    QCOMPARE(p->message(), reference::ColourTheRest);
    QCOMPARE(p->dotColour(0), reference::colour(1)); // variant 0's first given cell

    // Enter on the chosen variant starts it afresh, as a click does.
    p->pressPalette(4);
    // Cell 10 is open, so its colour is work that the second Enter must discard; the given cells
    // alone would look the same after either press.
    p->clickCell(10);
    QVERIFY(p->tabTo(p->variant(0)));
    p->press(key, Qt::KeyboardModifiers(modifiers));
    QCOMPARE(p->dotColour(10), p->cellBackground());
}

// A held Enter repeats; the button it presses must not, or the verdict is said again.
void KeyboardTest::heldEnterPressesOnce()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QVERIFY(p->tabTo(p->checkButton()));
    // Counts signals because the message would read the same after one check or several. Attached
    // once the focus has arrived, so only the held key is counted.
    QSignalSpy presses(p->checkButton(), &QAbstractButton::clicked);
    p->hold(key, 5, Qt::KeyboardModifiers(modifiers), QStringLiteral("\r"));
    QCOMPARE(presses.count(), 1);
}

void KeyboardTest::messageBoxCannotBeTypedInto()
{
    QPlainTextEdit *box = p->messageBox();
    const QString before = box->toPlainText();
    QVERIFY(p->focus(box));
    for (const Qt::Key key : {Qt::Key_A, Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Return}) {
        p->press(key);
    }
    // A text widget inserts the event's text, not its key code, so a letter without a Qt key
    // constant needs its own event.
    QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QStringLiteral("б"), Qt::NoModifier);
    QCOMPARE(box->toPlainText(), before);
}

// The focus indicator changes, by a contrast of at least 3:1, at least as many pixels as
// a line two pixels wide round the control would cover.
void KeyboardTest::focusIsPlainToSeeOnEveryKindOfControl_data()
{
    QTest::addColumn<QString>("control");
    for (const char *name :
         {"messageBox", "cell(4)", "cell(17)", "clearButton", "variant(0)", "checkButton",
          "paletteButton(0)", "paletteButton(1)", "paletteButton(2)", "paletteButton(3)",
          "paletteButton(4)", "paletteButton(5)", "paletteButton(6)"}) {
        QTest::newRow(name) << QString::fromLatin1(name);
    }
}

void KeyboardTest::focusIsPlainToSeeOnEveryKindOfControl()
{
    QFETCH(QString, control);
    QWidget *target = controlNamed(control);
    // An unknown name gives null, and the target's size is read below.
    QVERIFY(target);
    // The focus elsewhere, on a control far from this one.
    QVERIFY(p->tabTo(target == p->paletteButton(6) ? static_cast<QWidget *>(p->cell(4))
                                                   : p->paletteButton(6)));
    // The picture reaches four pixels beyond the control on each side, to take in an indicator
    // drawn outside its rectangle.
    constexpr int Margin = 4;
    const QImage unfocused = Screen(p->window()).of(target, Margin);
    QVERIFY(p->tabTo(target));
    const QImage focused = Screen(p->window()).of(target, Margin);

    // The area of a frame two pixels wide just inside the edge: four strips, less the four 2 by 2
    // corners counted twice. A control of 30 by 30 gives 240 - 16 = 224.
    const int perimeter = 2 * 2 * (target->width() + target->height()) - 4 * 2 * 2;
    const int changed = pixelsChangedByThreeToOne(unfocused, focused);
    QVERIFY2(changed >= perimeter,
             qPrintable(QStringLiteral("%1 of the %2 pixels wanted").arg(changed).arg(perimeter)));
}

// The chosen palette colour carries a mark that meets the same measure against its
// unchosen look, with the focus on it or elsewhere.
void KeyboardTest::chosenColourIsPlainToSee_data()
{
    QTest::addColumn<int>("colour");
    QTest::addColumn<bool>("focused");
    for (int c = 0; c < reference::Colours; ++c) {
        for (const bool focused : {false, true}) {
            QTest::addRow("%s%s", qPrintable(reference::colourName(c)), focused ? ", focused" : "")
                << c << focused;
        }
    }
}

void KeyboardTest::chosenColourIsPlainToSee()
{
    QFETCH(int, colour);
    QFETCH(bool, focused);
    FlatButton *button = p->paletteButton(colour);
    // Index 0 is selected from the start, so red is seen unchosen only after another colour is
    // chosen; for the other colours, 0 serves.
    const int other = colour == 0 ? 1 : 0;
    // Selects a colour, then puts the focus in the same place whichever colour it was, so the two
    // pictures differ in the choice alone.
    const auto choose = [&](int c) {
        QVERIFY(p->tabTo(p->paletteButton(c)));
        p->pressSpace();
        QVERIFY(p->tabTo(focused ? static_cast<QWidget *>(button) : p->messageBox()));
    };
    choose(other);
    QVERIFY(!button->isSelected());
    const QImage unchosen = Screen(p->window()).of(button);
    choose(colour);
    QVERIFY(button->isSelected());
    const QImage chosen = Screen(p->window()).of(button);

    const int perimeter = 2 * 2 * (button->width() + button->height()) - 4 * 2 * 2;
    const int changed = pixelsChangedByThreeToOne(unchosen, chosen);
    QVERIFY2(changed >= perimeter,
             qPrintable(QStringLiteral("%1 of the %2 pixels wanted").arg(changed).arg(perimeter)));
    // Most of its face still shows its colour.
    if (!focused) {
        // Leaves out a frame two pixels wide, the width by which the mark is measured above.
        const QRect face = chosen.rect().adjusted(2, 2, -2, -2);
        int own = 0;
        for (int y = face.top(); y <= face.bottom(); ++y) {
            for (int x = face.left(); x <= face.right(); ++x) {
                own += chosen.pixelColor(x, y) == reference::colour(colour);
            }
        }
        const int area = face.width() * face.height();
        // At least three fifths, in whole numbers: of 676 pixels, 406 pass (2030 against 2028) and
        // 405 fail (2025).
        QVERIFY2(own * 5 >= area * 3,
                 qPrintable(QStringLiteral("%1 of the face's %2 pixels").arg(own).arg(area)));
    }
}

// A keyboard pupil tells the chosen colour from the focused one: the mark keeps inside
// the button and leaves the ring round it, where the focus shows, as it was; and on a
// button both chosen and focused, each still shows.
void KeyboardTest::chosenAndFocusedLookDifferent_data()
{
    QTest::addColumn<int>("colour");
    for (int c = 0; c < reference::Colours; ++c) {
        QTest::newRow(qPrintable(reference::colourName(c))) << c;
    }
}

void KeyboardTest::chosenAndFocusedLookDifferent()
{
    QFETCH(int, colour);
    FlatButton *button = p->paletteButton(colour);
    constexpr int Margin = 4;
    const auto look = [&] { return Screen(p->window()).of(button, Margin); };
    // Another colour is selected first so that the button starts unchosen. The pictures then run
    // through four states: plain, focused, both, and chosen with the focus elsewhere.
    QVERIFY(p->tabTo(p->paletteButton(colour == 0 ? 1 : 0)));
    p->pressSpace();
    QVERIFY(p->tabTo(p->messageBox()));
    const QImage plain = look();
    QVERIFY(p->tabTo(button));
    const QImage focused = look();
    p->pressSpace();
    const QImage both = look();
    QVERIFY(p->tabTo(p->messageBox()));
    const QImage chosen = look();

    // The image starts Margin pixels above and to the left of the button, so the button's own (0,
    // 0) lies at (4, 4) in it.
    const QRect inside = button->rect().translated(Margin, Margin);
    for (int y = 0; y < plain.height(); ++y) {
        for (int x = 0; x < plain.width(); ++x) {
            if (!inside.contains(x, y)) {
                // Outside the button the pixels must be equal, with no contrast threshold, because
                // even a faint trace of the mark there would blur it with the focus.
                QVERIFY2(chosen.pixel(x, y) == plain.pixel(x, y),
                         qPrintable(QStringLiteral("the mark reaches %1, %2 outside the button")
                                        .arg(x - Margin)
                                        .arg(y - Margin)));
            }
        }
    }
    const int perimeter = 2 * 2 * (button->width() + button->height()) - 4 * 2 * 2;
    // The first pair differs in focus only and the second in choice only. The third changes both
    // at once, where the two effects could look alike, so it is measured separately.
    QVERIFY(pixelsChangedByThreeToOne(chosen, both) >= perimeter);    // the focus shows
    QVERIFY(pixelsChangedByThreeToOne(focused, both) >= perimeter);   // the choice shows
    QVERIFY(pixelsChangedByThreeToOne(chosen, focused) >= perimeter); // and they differ
}

void KeyboardTest::digitsChooseTheirColoursWhereverTheFocusIs_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("keypad");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("colour"); // -1: the colour chosen before stays
    const char *places[] = {"messageBox", "cell(4)", "variant(0)", "checkButton",
                            "paletteButton(5)"};
    for (int c = 0; c < reference::Colours; ++c) {
        // Main keys and keypad alternate while the focus runs through the five places: c = 5 is
        // digit 6 on the keypad, in the message box.
        const bool keypad = c % 2 == 1;
        const char *focus = places[c % std::size(places)];
        // Digits count from 1 and colours from 0, and Qt's digit key codes are consecutive, so
        // colour 2 is chosen by Key_1 + 2, the digit 3.
        QTest::addRow("%d%s in %s", c + 1, keypad ? " on the keypad" : "", focus)
            << int(Qt::Key_1 + c) << keypad << QString::fromLatin1(focus) << c;
    }
    // With seven colours, the digits 0, 8 and 9 have none and must leave the choice alone.
    QTest::newRow("0") << int(Qt::Key_0) << false << "messageBox" << -1;
    QTest::newRow("8 on the keypad") << int(Qt::Key_8) << true << "cell(4)" << -1;
    QTest::newRow("9") << int(Qt::Key_9) << false << "paletteButton(5)" << -1;
}

// The digit chooses as a press of the palette button would, and leaves the focus where
// it was.
void KeyboardTest::digitsChooseTheirColoursWhereverTheFocusIs()
{
    QFETCH(int, key);
    QFETCH(bool, keypad);
    QFETCH(QString, focus);
    QFETCH(int, colour);
    // Starts from a colour three places on, which never equals the expected one, so the digit has
    // to cause a change: 6 gives 9 % 7 = 2. For -1 it gives 3, which must then stay.
    const int before = (std::max(colour, 0) + 3) % reference::Colours;
    p->pressPalette(before);
    QWidget *target = controlNamed(focus);
    QVERIFY(p->tabTo(target));
    p->press(key, keypad ? Qt::KeypadModifier : Qt::NoModifier);
    // Compared before the mouse click below, which could itself move the focus.
    QCOMPARE(p->focused(), target);
    const int chosen = colour < 0 ? before : colour;
    // Goes through the whole palette, so an old mark left beside the new one fails too.
    for (int i = 0; i < reference::Colours; ++i) {
        QCOMPARE(p->paletteButton(i)->isSelected(), i == chosen);
    }
    // The mark shows only the palette's side; a coloured cell shows which colour is really in use.
    p->clickCell(10);
    QCOMPARE(p->dotColour(10), reference::colour(chosen));
}

QTEST_MAIN(KeyboardTest)
#include "keyboard_test.moc"
