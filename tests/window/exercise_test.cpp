// SPDX-License-Identifier: GPL-3.0-or-later
// A pupil's exercise, driven with the mouse through the real window.
#include "pupil.h"

using model::Int16;

// Takes a pupil's exercise from choosing a variant through colouring to the verdict, with a Pupil
// of its own in each test, so no window state carries over between tests or data rows. The usual
// path is sitDown(), a variant choice, palette presses and cell clicks, then pressCheck(). Results
// are read back from the message, the dot colours on screen and, in some tests, the puzzle()
// behind the window. The functions ending in _data() fill the tables from which Qt Test runs their
// namesakes once per row.
class ExerciseTest : public QObject
{
    Q_OBJECT

private slots:
    void rightContinuationGivesBravo_data();
    void rightContinuationGivesBravo();
    void anyWrongOrMissingCellGivesWrongVerdict_data();
    void anyWrongOrMissingCellGivesWrongVerdict();
    void checkBeforeAnyVariantIsWrong();
    void choosingAVariantStartsAfresh();
    void clearEmptiesMessageAndOpenCellsOnly();
    void verdictStaysWhileColouringAndCheckChangesNothing();
    void dotShowsTheColourTheCheckJudges();
    void givenCellsTakeNoClicks();
    void lastClickOnACellWins();
};

void ExerciseTest::rightContinuationGivesBravo_data()
{
    QTest::addColumn<int>("variant");
    for (int v = 0; v < model::VariantCount; ++v) {
        QTest::addRow("variant %d", v) << v;
    }
}

void ExerciseTest::rightContinuationGivesBravo()
{
    QFETCH(int, variant);
    Pupil f;
    QVERIFY(f.sitDown());
    f.chooseVariant(variant);
    QVERIFY(f.variant(variant)->isChecked());
    QCOMPARE(f.message(), reference::ColourTheRest);
    // The given cells show the variant's pattern.
    for (Int16 row = 0; row < model::RowCount; ++row) {
        for (Int16 column = 0; column < model::GivenColumnCount; ++column) {
            // Compares what is drawn with the model's pattern, so a colour in the wrong place
            // fails as well as a wrong colour. There are six cells to a row: row 1, column 1 is
            // cell 7.
            QCOMPARE(f.dotColour(model::cellIndex(row, column)),
                     reference::colour(model::patternCell(Int16(variant), row, column)));
        }
    }
    f.colourContinuation(variant);
    f.pressCheck();
    QCOMPARE(f.message(), reference::Right);
}

void ExerciseTest::anyWrongOrMissingCellGivesWrongVerdict_data()
{
    QTest::addColumn<int>("variant");
    QTest::addColumn<int>("cell");
    QTest::addColumn<int>("colour"); // -1: leave the cell uncoloured
    // Each row spoils one open cell of an otherwise right continuation, so a check that overlooked
    // that cell would still say right.
    QTest::newRow("black never matches") << 0 << 4 << 6;
    QTest::newRow("neighbour's colour") << 2 << 10 << 4;
    QTest::newRow("last cell off by one") << 4 << 17 << 2;
    QTest::newRow("cell left uncoloured") << 3 << 11 << -1;
    QTest::newRow("colour 0 where 1 is right") << 1 << 4 << 0;
}

void ExerciseTest::anyWrongOrMissingCellGivesWrongVerdict()
{
    QFETCH(int, variant);
    QFETCH(int, cell);
    QFETCH(int, colour);
    Pupil f;
    QVERIFY(f.sitDown());
    f.chooseVariant(variant);
    f.colourContinuation(variant);
    if (colour < 0) {
        // Clear empties all six open cells, so the one cell is left out on the second pass: with
        // cell 11 missing, the pupil recolours 4, 5, 10, 16 and 17.
        f.pressClear(); // then colour all but the one cell again
        for (const Int16 c : model::OpenCells) {
            if (c != cell) {
                const model::CellPosition at = model::cellPosition(c);
                f.pressPalette(model::patternCell(Int16(variant), at.row, at.column));
                f.clickCell(c);
            }
        }
        // Shows that the cell really is empty, so the wrong verdict comes from a missing colour
        // and not from a stray one.
        QCOMPARE(f.dotColour(cell), f.cellBackground());
    } else {
        // The cell already holds its right colour; this click replaces it and leaves the other
        // five right.
        f.pressPalette(colour);
        f.clickCell(cell);
    }
    f.pressCheck();
    QCOMPARE(f.message(), reference::Wrong);
}

void ExerciseTest::checkBeforeAnyVariantIsWrong()
{
    Pupil f;
    QVERIFY(f.sitDown());
    f.pressCheck();
    QCOMPARE(f.message(), reference::Wrong);
    // Even colouring every open cell cannot make it right before a variant is chosen.
    f.colourContinuation(0);
    f.pressCheck();
    QCOMPARE(f.message(), reference::Wrong);
}

void ExerciseTest::choosingAVariantStartsAfresh()
{
    Pupil f;
    QVERIFY(f.sitDown());
    // Cells take colour even before the first variant choice, so the choice has something to
    // discard.
    f.pressPalette(4);
    f.clickCell(4);
    QCOMPARE(f.dotColour(4), reference::colour(4));
    f.chooseVariant(1);
    QCOMPARE(f.dotColour(4), f.cellBackground());
    QCOMPARE(f.window().puzzle().SelectedColourIndex(), Int16(0));
    // An uncoloured open cell counts as a mismatch, so a fresh start has all six.
    QCOMPARE(f.window().puzzle().CountMismatches(), Int16(6));

    f.colourContinuation(1);
    f.chooseVariant(1); // the same variant again also discards the pupil's work
    for (const Int16 cell : model::OpenCells) {
        QCOMPARE(f.dotColour(cell), f.cellBackground());
    }
    QCOMPARE(f.message(), reference::ColourTheRest);
    // The wrong verdict shows that the entries are gone from what the check counts, not just from
    // the screen.
    f.pressCheck();
    QCOMPARE(f.message(), reference::Wrong);

    // Another variant recolours every given cell.
    f.chooseVariant(4);
    QCOMPARE(f.dotColour(0), reference::colour(0));
    QCOMPARE(f.dotColour(1), reference::colour(2));
    // Cell 13 is row 2, column 1 (2 * 6 + 1), so the lower rows are looked at too.
    QCOMPARE(f.dotColour(13), reference::colour(0));
    QVERIFY(!f.variant(1)->isChecked());
}

void ExerciseTest::clearEmptiesMessageAndOpenCellsOnly()
{
    Pupil f;
    QVERIFY(f.sitDown());
    f.chooseVariant(2);
    f.colourContinuation(2);
    QList<QColor> given;
    for (int cell = 0; cell < model::CellCount; ++cell) {
        given << f.dotColour(cell);
    }
    f.pressClear();
    QCOMPARE(f.message(), QString());
    QVERIFY(f.variant(2)->isChecked());
    for (int cell = 0; cell < model::CellCount; ++cell) {
        const bool open = model::isOpenCell(Int16(cell));
        QCOMPARE(f.dotColour(cell), open ? f.cellBackground() : given[cell]);
    }
    // The selection goes back to red in the model and on the palette alike; if the two differed,
    // the next click would paint another colour than the marked one.
    QCOMPARE(f.window().puzzle().SelectedColourIndex(), Int16(0));
    QVERIFY(f.paletteButton(0)->isSelected());
    // The pupil can colour again at once.
    f.colourContinuation(2);
    f.pressCheck();
    QCOMPARE(f.message(), reference::Right);
}

void ExerciseTest::verdictStaysWhileColouringAndCheckChangesNothing()
{
    Pupil f;
    QVERIFY(f.sitDown());
    f.chooseVariant(0);
    f.colourContinuation(0);
    f.pressCheck();
    // Taken after the first check, so the verdict is already in the picture and the second check
    // must leave it as it is.
    const QImage before = Screen::shown(f.window());
    f.pressCheck();
    QCOMPARE(f.message(), reference::Right);
    QCOMPARE(Screen::shown(f.window()), before);

    f.pressPalette(6);
    f.clickCell(5);
    QCOMPARE(f.message(), reference::Right); // until the next check
    f.pressCheck();
    QCOMPARE(f.message(), reference::Wrong);
}

// Without a palette press since the start, a variant choice or a clear, the selected
// colour is red (index 0): the dot must show red, since red is what the check counts.
void ExerciseTest::dotShowsTheColourTheCheckJudges()
{
    Pupil f;
    QVERIFY(f.sitDown());
    f.clickCell(16);
    QCOMPARE(f.dotColour(16), reference::colour(0));
    QVERIFY(f.paletteButton(0)->isSelected());

    f.chooseVariant(3); // its continuation is 0 0 / 4 4 / 3 3
    f.clickCell(4);
    QCOMPARE(f.dotColour(4), reference::colour(0));
    f.pressPalette(2);
    f.clickCell(5);
    QCOMPARE(f.dotColour(5), reference::colour(2));
    QVERIFY(f.paletteButton(2)->isSelected());
    QVERIFY(!f.paletteButton(0)->isSelected());

    // Clear brings the selection from 2 back to 0, so the next two clicks fill cells 4 and 5 with
    // red, as variant 3 wants, without a palette press.
    f.pressClear();
    f.clickCell(4);
    f.clickCell(5);
    QCOMPARE(f.dotColour(4), reference::colour(0));
    QCOMPARE(f.dotColour(5), reference::colour(0));
    for (const int cell : {10, 11}) {
        f.pressPalette(4);
        f.clickCell(cell);
    }
    for (const int cell : {16, 17}) {
        f.pressPalette(3);
        f.clickCell(cell);
    }
    f.pressCheck();
    QCOMPARE(f.message(), reference::Right);
}

void ExerciseTest::givenCellsTakeNoClicks()
{
    Pupil f;
    QVERIFY(f.sitDown());
    f.chooseVariant(0);
    f.pressPalette(6);
    const QColor before = f.dotColour(7);
    f.clickCell(7);
    QCOMPARE(f.dotColour(7), before);
    // Looks at the stored entry as well as the dot, since a click could change one without the
    // other. Cell 7 is row 1, column 1.
    QCOMPARE(f.window().puzzle().EntryGrid().at(1, 1).number(), model::patternCell(0, 1, 1));
    QCOMPARE(f.window().puzzle().CountMismatches(), Int16(6));
}

void ExerciseTest::lastClickOnACellWins()
{
    Pupil f;
    QVERIFY(f.sitDown());
    f.chooseVariant(4);
    f.colourContinuation(4);
    // Cell 10 goes from its right colour 0 to 5 and back to 0, so the right verdict needs the
    // second click to replace the first.
    f.pressPalette(5);
    f.clickCell(10);
    f.pressPalette(0);
    f.clickCell(10);
    QCOMPARE(f.dotColour(10), reference::colour(0));
    f.pressCheck();
    QCOMPARE(f.message(), reference::Right);
}

QTEST_MAIN(ExerciseTest)
#include "exercise_test.moc"
