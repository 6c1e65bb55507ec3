// SPDX-License-Identifier: GPL-3.0-or-later
#include "exercise.h"
#include "palette.h"
#include "puzzle.h"
#include "variantpatterns.h"

#include <gtest/gtest.h>

using namespace model;

namespace {

// An exercise as the window has it right after opening.
Exercise started()
{
    // Returned by value, so each test works on an exercise of its own and leaves nothing behind
    // for the next.
    Exercise e;
    e.start();
    return e;
}

// An exercise with variant v chosen.
Exercise withVariant(Int16 v)
{
    // Goes through start() first, in the order the window uses, so the variant replaces a started
    // state and not a bare one.
    Exercise e = started();
    e.chooseVariant(v);
    return e;
}

// colourCell() takes no colour but uses the selected one, so the choice has to come first. The
// colour stays selected afterwards, which later steps of a test may see.
void colour(Exercise &e, Int16 cell, Int16 colourIndex)
{
    e.chooseColour(colourIndex);
    e.colourCell(cell);
}

// Solves the exercise: each of the six open cells gets the colour the pattern table has at its row
// and column. The selection is left at the colour of the last cell.
void colourContinuation(Exercise &e, Int16 v)
{
    for (const Int16 cell : OpenCells) {
        const CellPosition at = cellPosition(cell);
        colour(e, cell, patternCell(v, at.row, at.column));
    }
}

// Counts over all 18 cells, given and open: 18 when nothing matches, 6 when just the given cells
// are right.
Int16 mismatches(const Exercise &e) { return e.puzzle().CountMismatches(); }

} // namespace

// An empty value and a stored 0 are equal, so an empty pattern cell matches an entry of colour 0.
// NotColoured is a number of its own, which keeps an uncoloured cell apart from colour 0.
TEST(CellValue, EmptyComparesAsZero)
{
    EXPECT_EQ(CellValue().number(), 0);
    EXPECT_EQ(CellValue(), CellValue(0));
    EXPECT_EQ(CellValue(), CellValue());
    EXPECT_NE(CellValue(), CellValue(1));
    EXPECT_NE(CellValue(NotColoured), CellValue(5));
    EXPECT_EQ(CellValue(NotColoured).number(), NotColoured);
}

TEST(Grid, StartsEmptyAndChecksItsDeclaredBounds)
{
    // The grid is declared as 4 rows by 7 columns, one more each way than the 3 by 6 cells in use.
    // Its bounds check follows the declared size, so (3, 6) is accepted and row 4 or column 7
    // throws.
    Grid g;
    EXPECT_EQ(g.at(0, 0), CellValue());
    EXPECT_EQ(g.at(3, 6), CellValue()); // declared, never used
    EXPECT_THROW(g.at(4, 0), std::out_of_range);
    EXPECT_THROW(g.at(0, 7), std::out_of_range);
    EXPECT_THROW(g.at(-1, 0), std::out_of_range);
    // at() gives access to the stored cell itself, so assigning through it changes the grid.
    g.at(2, 5) = 3;
    EXPECT_EQ(g.at(2, 5).number(), 3);
}

TEST(Puzzle, FreshPuzzleHasEmptyGridsAndColourZero)
{
    const Puzzle p;
    EXPECT_EQ(p.SelectedColourIndex(), 0);
    // The loops include LastRow and LastColumn, so the spare row and column are covered too. As
    // empty equals 0, a grid filled with zeros would also pass.
    for (Int16 row = 0; row <= Grid::LastRow; ++row) {
        for (Int16 column = 0; column <= Grid::LastColumn; ++column) {
            EXPECT_EQ(p.PatternGrid().at(row, column), CellValue());
            EXPECT_EQ(p.EntryGrid().at(row, column), CellValue());
        }
    }
}

TEST(Puzzle, ResetEntriesMarksEveryUsedCellNotColouredAndNothingElse)
{
    Puzzle p;
    p.ResetEntries();
    for (Int16 row = 0; row <= Grid::LastRow; ++row) {
        for (Int16 column = 0; column <= Grid::LastColumn; ++column) {
            // Only rows 0 to 2 and columns 0 to 5 are in use; the spare row and column must stay
            // empty, not take the marker.
            const bool used = row < RowCount && column < ColumnCount;
            EXPECT_EQ(p.EntryGrid().at(row, column), used ? CellValue(NotColoured) : CellValue());
            EXPECT_EQ(p.PatternGrid().at(row, column), CellValue());
        }
    }
}

TEST(Exercise, StartingLeavesNoEntryAndNoPattern)
{
    const Exercise e = started();
    for (Int16 row = 0; row <= Grid::LastRow; ++row) {
        for (Int16 column = 0; column <= Grid::LastColumn; ++column) {
            const bool used = row < RowCount && column < ColumnCount;
            // start() has the start rows drawn in colours 0 to 3, but those colours are for show:
            // here even the given cells hold NotColoured, and the pattern stays empty.
            EXPECT_EQ(e.puzzle().EntryGrid().at(row, column),
                      used ? CellValue(NotColoured) : CellValue());
            EXPECT_EQ(e.puzzle().PatternGrid().at(row, column), CellValue());
        }
    }
    EXPECT_EQ(e.puzzle().SelectedColourIndex(), 0);
}

// Each given cell drawn once, row by row, in its colour of `colourOf(row, column)`.
template <typename ColourOf> void expectGivenCellsDrawn(const Shown &shown, ColourOf colourOf)
{
    // Stops before the entries are read if the count is wrong. ASSERT_EQ returns from this helper
    // alone, so the calling test carries on.
    ASSERT_EQ(shown.drawnCount, RowCount * GivenColumnCount);
    int i = 0;
    for (Int16 row = 0; row < RowCount; ++row) {
        // i advances with the given cells, not with the cell index: with four given columns, i = 4
        // is row 1, column 0, which is cell 6.
        for (Int16 column = 0; column < GivenColumnCount; ++column, ++i) {
            EXPECT_EQ(shown.drawn.at(std::size_t(i)).cell, cellIndex(row, column));
            EXPECT_EQ(shown.drawn.at(std::size_t(i)).colourIndex, colourOf(row, column))
                << "row " << row << " column " << column;
        }
    }
}

TEST(Exercise, EachActionSaysWhatItLeavesToBeShown)
{
    // One exercise goes through all the actions in turn, so each expectation depends on the steps
    // before it; moving a step changes what the later ones should report.
    Exercise e;
    const Shown start = e.start();
    EXPECT_TRUE(start.openCellsEmptied);
    EXPECT_TRUE(start.selectionChanged);
    EXPECT_EQ(start.message, Message::Unchanged);
    // The start rows: colours 0 to 3 by column, in every row.
    expectGivenCellsDrawn(start, [](Int16, Int16 column) { return column; });

    const Shown chosen = e.chooseVariant(4);
    EXPECT_TRUE(chosen.openCellsEmptied);
    EXPECT_TRUE(chosen.selectionChanged);
    EXPECT_EQ(chosen.message, Message::ColourAllRest);
    expectGivenCellsDrawn(chosen,
                          [](Int16 row, Int16 column) { return patternCell(4, row, column); });

    const Shown colourChosen = e.chooseColour(5);
    EXPECT_FALSE(colourChosen.openCellsEmptied);
    EXPECT_TRUE(colourChosen.selectionChanged);
    EXPECT_EQ(colourChosen.message, Message::Unchanged);
    EXPECT_EQ(colourChosen.drawnCount, 0);

    // The cell is drawn in colour 5 because that was selected just before; this single cell is all
    // that needs drawing again.
    const Shown coloured = e.colourCell(10);
    EXPECT_FALSE(coloured.openCellsEmptied);
    EXPECT_FALSE(coloured.selectionChanged);
    EXPECT_EQ(coloured.message, Message::Unchanged);
    ASSERT_EQ(coloured.drawnCount, 1);
    EXPECT_EQ(coloured.drawn[0].cell, 10);
    EXPECT_EQ(coloured.drawn[0].colourIndex, 5);

    // Only one of the six open cells has been coloured, so at least five still mismatch.
    const Shown checked = e.check();
    EXPECT_FALSE(checked.openCellsEmptied);
    EXPECT_FALSE(checked.selectionChanged);
    EXPECT_EQ(checked.message, Message::WrongSequence);
    EXPECT_EQ(checked.drawnCount, 0);

    const Shown cleared = e.clear();
    EXPECT_TRUE(cleared.openCellsEmptied);
    EXPECT_TRUE(cleared.selectionChanged);
    EXPECT_EQ(cleared.message, Message::Empty);
    // The given cells keep their colours on clearing, so none is drawn again; the open ones are
    // covered by openCellsEmptied.
    EXPECT_EQ(cleared.drawnCount, 0);
    EXPECT_EQ(e.puzzle().SelectedColourIndex(), 0);
}

TEST(Exercise, CheckBeforeAnyVariantIsAlwaysWrong)
{
    Exercise e = started();
    // With no variant the pattern is empty and reads as 0, while all 18 entries hold NotColoured,
    // so every cell differs.
    EXPECT_EQ(mismatches(e), 18);
    // Colour 0 agrees with an empty pattern cell; nothing can reach the 12 given cells.
    for (const Int16 cell : OpenCells) {
        colour(e, cell, 0);
    }
    // The six open cells now hold 0 and match the empty pattern: 18 - 6 = 12. Giving cell 4 colour
    // 2 below breaks one match again, which makes 13.
    EXPECT_EQ(mismatches(e), 12);
    EXPECT_EQ(e.check().message, Message::WrongSequence);
    colour(e, 4, 2);
    EXPECT_EQ(mismatches(e), 13);
}

TEST(Exercise, ChoosingAVariantDiscardsEarlierEntries)
{
    Exercise e = started();
    colour(e, 4, 1);
    colour(e, 17, 5);
    e.chooseVariant(2);
    // Choosing the variant writes its colours into the given cells of the entry grid, so those 12
    // match and only the six emptied open cells are left.
    EXPECT_EQ(mismatches(e), 6);
    EXPECT_EQ(e.puzzle().SelectedColourIndex(), 0);
    for (Int16 row = 0; row < RowCount; ++row) {
        for (Int16 column = 0; column < ColumnCount; ++column) {
            const Int16 expected = isOpenColumn(column) ? NotColoured : patternCell(2, row, column);
            EXPECT_EQ(e.puzzle().EntryGrid().at(row, column).number(), expected);
            EXPECT_EQ(e.puzzle().PatternGrid().at(row, column).number(),
                      patternCell(2, row, column));
        }
    }
}

class EveryVariant : public ::testing::TestWithParam<int>
{
};
// Range leaves out its end, so this runs variants 0 to 4. The braces turn VariantCount into an
// int, since both ends must have the same type.
INSTANTIATE_TEST_SUITE_P(Variants, EveryVariant, ::testing::Range(0, int{VariantCount}));

TEST_P(EveryVariant, TheContinuationIsRightAndAnyOneChangeIsWrong)
{
    const auto v = static_cast<Int16>(GetParam());
    Exercise e = withVariant(v);
    colourContinuation(e, v);
    // The single changes below count from zero mismatches, so the test stops here if the full
    // continuation is not right.
    ASSERT_EQ(mismatches(e), 0);
    EXPECT_EQ(e.check().message, Message::RightSequence);

    for (const Int16 cell : OpenCells) {
        const CellPosition at = cellPosition(cell);
        const Int16 right = patternCell(v, at.row, at.column);
        for (Int16 other = 0; other < PaletteSize; ++other) {
            if (other == right) {
                continue;
            }
            // Each change is made on a fresh copy; on a shared exercise the wrong cells would add
            // up and the count would pass 1. Six cells with six wrong colours each, black among
            // them, give 36 changes per variant.
            Exercise changed = e;
            colour(changed, cell, other);
            EXPECT_EQ(mismatches(changed), 1) << "cell " << cell << " colour " << other;
            EXPECT_EQ(changed.check().message, Message::WrongSequence);
        }
    }
}

TEST_P(EveryVariant, ClearingKeepsThePatternAndGivenCells)
{
    const auto v = static_cast<Int16>(GetParam());
    Exercise e = withVariant(v);
    colourContinuation(e, v);
    // Selects a colour other than 0, so that the return to 0 on clearing can be seen.
    e.chooseColour(4);
    e.clear();
    EXPECT_EQ(e.puzzle().SelectedColourIndex(), 0);
    EXPECT_EQ(mismatches(e), 6);
    for (Int16 row = 0; row < RowCount; ++row) {
        for (Int16 column = 0; column < ColumnCount; ++column) {
            EXPECT_EQ(e.puzzle().PatternGrid().at(row, column).number(),
                      patternCell(v, row, column));
            // Clearing puts back the state right after the variant was chosen: open cells hold
            // NotColoured, given cells their pattern colour.
            const Int16 expected = isOpenColumn(column) ? NotColoured : patternCell(v, row, column);
            EXPECT_EQ(e.puzzle().EntryGrid().at(row, column).number(), expected);
        }
    }
}

TEST(Exercise, UncolouredAndBlackOpenCellsAlwaysMismatch)
{
    Exercise e = withVariant(0);
    colourContinuation(e, 0);
    colour(e, 10, 6);
    // No pattern contains colour 6, so black is wrong in cell 10 whatever the variant, and the
    // other five open cells still match.
    EXPECT_EQ(mismatches(e), 1);
    e.clear();
    EXPECT_EQ(mismatches(e), 6);
}

TEST(Exercise, ColouringACellRecordsItsRowAndColumn)
{
    struct Case
    {
        Int16 cell, row, column;
    };
    // Cell 11 is 1 * 6 + 5, so row 1, column 5. Cell 0 is a given cell, and colourCell() records
    // it like the open ones.
    for (const Case c : {Case{4, 0, 4}, Case{11, 1, 5}, Case{16, 2, 4}, Case{0, 0, 0}}) {
        Exercise e = started();
        colour(e, c.cell, 3);
        for (Int16 row = 0; row < RowCount; ++row) {
            for (Int16 column = 0; column < ColumnCount; ++column) {
                // Colour 3 differs from both the default 0 and the marker, so an entry landing in
                // the wrong place, or in two places, shows up.
                const bool target = row == c.row && column == c.column;
                EXPECT_EQ(e.puzzle().EntryGrid().at(row, column).number(), target ? 3 : NotColoured)
                    << "cell " << c.cell << " at " << row << "," << column;
            }
        }
    }
}

TEST(Exercise, OnlyTheLastEntryOfACellCounts)
{
    Exercise e = withVariant(4);
    colourContinuation(e, 4);
    colour(e, 5, 0);
    // The second entry replaces the first in the grid; no trace of the earlier colour may stay in
    // the count.
    colour(e, 5, patternCell(4, 0, 5));
    EXPECT_EQ(mismatches(e), 0);
}

TEST(Exercise, WithoutAPaletteChoiceACellTakesColourZero)
{
    Exercise e = started();
    EXPECT_EQ(e.colourCell(4).drawn[0].colourIndex, 0);
    EXPECT_EQ(e.puzzle().EntryGrid().at(0, 4).number(), 0);

    e = withVariant(3);
    e.chooseColour(5);
    // Clearing takes the selection back from 5 to 0, so the next cell is coloured 0 although 5 was
    // the last colour chosen.
    e.clear();
    EXPECT_EQ(e.colourCell(11).drawn[0].colourIndex, 0);
    EXPECT_EQ(e.puzzle().EntryGrid().at(1, 5).number(), 0);
}

TEST(Exercise, CheckingChangesNothing)
{
    Exercise e = withVariant(2);
    colour(e, 4, 1);
    // Compared with itself after the check and not with a fixed number, so the test does not
    // depend on whether colour 1 is right in cell 4.
    const Int16 first = mismatches(e);
    e.check();
    EXPECT_EQ(mismatches(e), first);
    EXPECT_EQ(e.puzzle().SelectedColourIndex(), 1);
    EXPECT_EQ(e.puzzle().EntryGrid().at(0, 4).number(), 1);
}

TEST(Puzzle, OutOfRangeArgumentsThrowAndChangeNothing)
{
    Exercise e = withVariant(0);
    colour(e, 4, 3);
    // The calls below go to a copy of the puzzle directly, so it is Puzzle's own range checks that
    // are tested, without Exercise in between.
    Puzzle p = e.puzzle();

    EXPECT_THROW(p.LoadVariant(5), std::out_of_range);
    EXPECT_THROW(p.LoadVariant(-1), std::out_of_range);
    EXPECT_THROW(p.SelectColour(7), std::out_of_range);
    EXPECT_THROW(p.SelectColour(-1), std::out_of_range);
    EXPECT_THROW(p.RecordEntry(18), std::out_of_range);
    EXPECT_THROW(p.RecordEntry(-1), std::out_of_range);

    EXPECT_EQ(p.SelectedColourIndex(), 3);
    EXPECT_EQ(p.EntryGrid().at(0, 4).number(), 3);
    // Five open cells are uncoloured and cell 4 holds colour 3, which is wrong in variant 0: 5 + 1
    // = 6.
    EXPECT_EQ(p.CountMismatches(), 6);
    for (Int16 row = 0; row < RowCount; ++row) {
        for (Int16 column = 0; column < ColumnCount; ++column) {
            // Shows that a refused LoadVariant() has not overwritten part of the pattern before
            // throwing.
            EXPECT_EQ(p.PatternGrid().at(row, column).number(), patternCell(0, row, column));
        }
    }
    try {
        p.LoadVariant(9);
        FAIL() << "no exception";
    } catch (const std::out_of_range &error) {
        EXPECT_STREQ(error.what(), "variant number 9 is outside 0 to 4");
    }
}

// A pupil's action out of range is refused before anything changes: choosing variant 5
// does not first clear the pupil's colouring, as choosing a variant does.
TEST(Exercise, OutOfRangeActionsThrowAndChangeNothing)
{
    Exercise e = withVariant(1);
    colour(e, 4, 3);
    // A copy, not a reference: a reference would follow the exercise, and the comparisons below
    // could not fail.
    const Puzzle before = e.puzzle();

    EXPECT_THROW(e.chooseVariant(5), std::out_of_range);
    EXPECT_THROW(e.chooseVariant(-1), std::out_of_range);
    EXPECT_THROW(e.chooseColour(7), std::out_of_range);
    EXPECT_THROW(e.colourCell(18), std::out_of_range);
    EXPECT_THROW(e.colourCell(-1), std::out_of_range);

    EXPECT_EQ(e.puzzle().SelectedColourIndex(), before.SelectedColourIndex());
    for (Int16 row = 0; row <= Grid::LastRow; ++row) {
        for (Int16 column = 0; column <= Grid::LastColumn; ++column) {
            // Compares the whole declared grid, spare row and column included, so a stray write
            // outside the cells in use is caught too.
            EXPECT_EQ(e.puzzle().EntryGrid().at(row, column), before.EntryGrid().at(row, column));
            EXPECT_EQ(e.puzzle().PatternGrid().at(row, column),
                      before.PatternGrid().at(row, column));
        }
    }
}
