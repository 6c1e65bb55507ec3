// SPDX-License-Identifier: GPL-3.0-or-later
#include "palette.h"
#include "puzzle.h"
#include "variantpatterns.h"

#include <gtest/gtest.h>

using namespace model;

namespace {

// A puzzle as the window has it right after loading.
Puzzle loadedPuzzle()
{
    Puzzle p;
    p.ResetEntries();
    return p;
}

// A puzzle with variant v chosen, as the window does it.
Puzzle puzzleWithVariant(Int16 v)
{
    // Starts from the loaded state, so the calls below meet cells marked NotColoured, as in the
    // window. Afterwards the given cells agree with the pattern and the six open ones are still to
    // be coloured.
    Puzzle p = loadedPuzzle();
    p.ClearUserCells();
    p.LoadVariant(v);
    p.PrepareEntries();
    return p;
}

void colour(Puzzle &p, Int16 cell, Int16 colourIndex)
{
    // RecordEntry takes no colour but uses the selected one, so the selection must come first. It
    // stays in force afterwards, which later checks of SelectedColourIndex() rely on.
    p.SelectColour(colourIndex);
    p.RecordEntry(cell);
}

void colourContinuation(Puzzle &p, Int16 v)
{
    // Only the open cells are coloured. v must be the variant already loaded into p, or the
    // entries will not match its pattern.
    for (const Int16 cell : OpenCells) {
        const CellPosition at = cellPosition(cell);
        colour(p, cell, patternCell(v, at.row, at.column));
    }
}

} // namespace

TEST(CellValue, EmptyComparesAsZero)
{
    EXPECT_EQ(CellValue().number(), 0);
    EXPECT_EQ(CellValue(), CellValue(0));
    EXPECT_EQ(CellValue(), CellValue());
    EXPECT_NE(CellValue(), CellValue(1));
    // NotColoured must differ from real colours, or an untouched cell could pass as a right
    // answer.
    EXPECT_NE(CellValue(NotColoured), CellValue(5));
    EXPECT_EQ(CellValue(NotColoured).number(), NotColoured);
}

TEST(Grid, StartsEmptyAndChecksItsDeclaredBounds)
{
    Grid g;
    EXPECT_EQ(g.at(0, 0), CellValue());
    // The grid is declared as 4 by 7 while the puzzle uses 3 by 6, so (3, 6) is valid and (4, 0)
    // is the first row to throw.
    EXPECT_EQ(g.at(3, 6), CellValue()); // declared, never used
    EXPECT_THROW(g.at(4, 0), std::out_of_range);
    EXPECT_THROW(g.at(0, 7), std::out_of_range);
    EXPECT_THROW(g.at(-1, 0), std::out_of_range);
    // at() on a non-const grid gives access to the cell itself, so the assignment must show in the
    // next read.
    g.at(2, 5) = 3;
    EXPECT_EQ(g.at(2, 5).number(), 3);
}

TEST(Puzzle, FreshPuzzleHasEmptyGridsAndColourZero)
{
    const Puzzle p;
    EXPECT_EQ(p.SelectedColourIndex(), 0);
    // The limits are inclusive, so the unused last row and column are checked too.
    for (Int16 row = 0; row <= Grid::LastRow; ++row) {
        for (Int16 column = 0; column <= Grid::LastColumn; ++column) {
            EXPECT_EQ(p.PatternGrid().at(row, column), CellValue());
            EXPECT_EQ(p.EntryGrid().at(row, column), CellValue());
        }
    }
}

TEST(Puzzle, ResetEntriesMarksEveryUsedCellNotColouredAndNothingElse)
{
    const Puzzle p = loadedPuzzle();
    for (Int16 row = 0; row <= Grid::LastRow; ++row) {
        for (Int16 column = 0; column <= Grid::LastColumn; ++column) {
            const bool used = row < RowCount && column < ColumnCount;
            EXPECT_EQ(p.EntryGrid().at(row, column), used ? CellValue(NotColoured) : CellValue());
            EXPECT_EQ(p.PatternGrid().at(row, column), CellValue());
        }
    }
}

TEST(Puzzle, CheckBeforeAnyVariantIsAlwaysWrong)
{
    Puzzle p = loadedPuzzle();
    // No pattern is loaded, so its cells compare as 0, and NotColoured differs from that in all 18
    // cells.
    EXPECT_EQ(p.CountMismatches(), 18);
    // Colour 0 agrees with an empty pattern cell; nothing can reach the 12 given cells.
    for (const Int16 cell : OpenCells) {
        colour(p, cell, 0);
    }
    // Six open cells now hold 0 and agree with the empty pattern: 18 - 6 = 12.
    EXPECT_EQ(p.CountMismatches(), 12);
    EXPECT_EQ(verdictOf(p.CountMismatches()), Verdict::Wrong);
    // Cell 4 agreed while it held 0, so giving it colour 2 adds one mismatch.
    colour(p, 4, 2);
    EXPECT_EQ(p.CountMismatches(), 13);
}

TEST(Puzzle, ChoosingAVariantDiscardsEarlierEntries)
{
    Puzzle p = loadedPuzzle();
    // Colour 1 is what variant 2 wants in cell 4, so an entry that survived the change of variant
    // would bring the count below down to 5.
    colour(p, 4, 1);
    colour(p, 17, 5);
    p.ClearUserCells();
    p.LoadVariant(2);
    p.PrepareEntries();
    EXPECT_EQ(p.CountMismatches(), 6);
    EXPECT_EQ(p.SelectedColourIndex(), 0);
    for (Int16 row = 0; row < RowCount; ++row) {
        for (Int16 column = 0; column < ColumnCount; ++column) {
            const Int16 expected = isOpenColumn(column) ? NotColoured : patternCell(2, row, column);
            EXPECT_EQ(p.EntryGrid().at(row, column).number(), expected);
            EXPECT_EQ(p.PatternGrid().at(row, column).number(), patternCell(2, row, column));
        }
    }
}

class EveryVariant : public ::testing::TestWithParam<int>
{
};
// Range leaves out its end, so the variants are 0 to VariantCount - 1. The braces make the end an
// int like the start, as Range needs one type for both.
INSTANTIATE_TEST_SUITE_P(Variants, EveryVariant, ::testing::Range(0, int{VariantCount}));

TEST_P(EveryVariant, TheContinuationIsRightAndAnyOneChangeIsWrong)
{
    const auto v = static_cast<Int16>(GetParam());
    Puzzle p = puzzleWithVariant(v);
    colourContinuation(p, v);
    // Stops the test here if the full continuation is not right, since every count in the loop
    // builds on zero.
    ASSERT_EQ(p.CountMismatches(), 0);
    EXPECT_EQ(verdictOf(p.CountMismatches()), Verdict::Right);

    for (const Int16 cell : OpenCells) {
        const CellPosition at = cellPosition(cell);
        const Int16 right = patternCell(v, at.row, at.column);
        // Runs through the whole palette, black included: six wrong colours for each of six cells,
        // 36 changes per variant.
        for (Int16 other = 0; other < PaletteSize; ++other) {
            if (other == right) {
                continue;
            }
            // Works on a copy, so each change is made to the right solution and not on top of the
            // previous one.
            Puzzle changed = p;
            colour(changed, cell, other);
            EXPECT_EQ(changed.CountMismatches(), 1) << "cell " << cell << " colour " << other;
            EXPECT_EQ(verdictOf(changed.CountMismatches()), Verdict::Wrong);
        }
    }
}

TEST_P(EveryVariant, ClearingKeepsThePatternAndGivenCells)
{
    const auto v = static_cast<Int16>(GetParam());
    Puzzle p = puzzleWithVariant(v);
    colourContinuation(p, v);
    // A selection other than 0 is needed for the reset below to be visible.
    p.SelectColour(4);
    p.ClearUserCells();
    EXPECT_EQ(p.SelectedColourIndex(), 0);
    EXPECT_EQ(p.CountMismatches(), 6);
    for (Int16 row = 0; row < RowCount; ++row) {
        for (Int16 column = 0; column < ColumnCount; ++column) {
            EXPECT_EQ(p.PatternGrid().at(row, column).number(), patternCell(v, row, column));
            const Int16 expected = isOpenColumn(column) ? NotColoured : patternCell(v, row, column);
            EXPECT_EQ(p.EntryGrid().at(row, column).number(), expected);
        }
    }
}

TEST(Puzzle, UncolouredAndBlackOpenCellsAlwaysMismatch)
{
    Puzzle p = puzzleWithVariant(0);
    colourContinuation(p, 0);
    // Cell 10 wants colour 4 in variant 0; colour 6 is black, which no pattern contains.
    colour(p, 10, 6);
    EXPECT_EQ(p.CountMismatches(), 1);
    p.ClearUserCells();
    EXPECT_EQ(p.CountMismatches(), 6);
}

TEST(Puzzle, RecordEntryWritesTheCellsRowAndColumn)
{
    struct Case
    {
        Int16 cell, row, column;
    };
    for (const Case c : {Case{4, 0, 4}, Case{11, 1, 5}, Case{16, 2, 4}, Case{0, 0, 0}}) {
        // A new puzzle for each case, so that an entry from the case before cannot be taken for a
        // stray write.
        Puzzle p = loadedPuzzle();
        colour(p, c.cell, 3);
        for (Int16 row = 0; row < RowCount; ++row) {
            for (Int16 column = 0; column < ColumnCount; ++column) {
                const bool target = row == c.row && column == c.column;
                EXPECT_EQ(p.EntryGrid().at(row, column).number(), target ? 3 : NotColoured)
                    << "cell " << c.cell << " at " << row << "," << column;
            }
        }
    }
}

TEST(Puzzle, OnlyTheLastEntryOfACellCounts)
{
    Puzzle p = puzzleWithVariant(4);
    colourContinuation(p, 4);
    // Cell 5 wants colour 1 in variant 4, so this entry is wrong until the next one replaces it.
    colour(p, 5, 0);
    colour(p, 5, patternCell(4, 0, 5));
    EXPECT_EQ(p.CountMismatches(), 0);
}

TEST(Puzzle, WithoutAPaletteChoiceAnEntryRecordsColourZero)
{
    Puzzle p = loadedPuzzle();
    p.RecordEntry(4);
    EXPECT_EQ(p.EntryGrid().at(0, 4).number(), 0);

    p = puzzleWithVariant(3);
    p.SelectColour(5);
    // Clearing also resets the selection, so cell 11 gets colour 0 and not the 5 chosen before.
    p.ClearUserCells();
    p.RecordEntry(11);
    EXPECT_EQ(p.EntryGrid().at(1, 5).number(), 0);
}

TEST(Puzzle, CheckingChangesNothing)
{
    Puzzle p = puzzleWithVariant(2);
    colour(p, 4, 1);
    const Int16 first = p.CountMismatches();
    // The second count would differ if the first had altered an entry or the pattern.
    EXPECT_EQ(p.CountMismatches(), first);
    EXPECT_EQ(p.SelectedColourIndex(), 1);
    EXPECT_EQ(p.EntryGrid().at(0, 4).number(), 1);
}

TEST(Puzzle, OutOfRangeArgumentsThrowAndChangeNothing)
{
    Puzzle p = puzzleWithVariant(0);
    // Leaves known values behind, colour 3 selected and in cell 4, that the failed calls must not
    // disturb.
    colour(p, 4, 3);

    EXPECT_THROW(p.LoadVariant(5), std::out_of_range);
    EXPECT_THROW(p.LoadVariant(-1), std::out_of_range);
    EXPECT_THROW(p.SelectColour(7), std::out_of_range);
    EXPECT_THROW(p.SelectColour(-1), std::out_of_range);
    EXPECT_THROW(p.RecordEntry(18), std::out_of_range);
    EXPECT_THROW(p.RecordEntry(-1), std::out_of_range);

    EXPECT_EQ(p.SelectedColourIndex(), 3);
    EXPECT_EQ(p.EntryGrid().at(0, 4).number(), 3);
    // Still six: cell 4 holds 3 where variant 0 wants 1, and the other five open cells are not
    // coloured.
    EXPECT_EQ(p.CountMismatches(), 6);
    for (Int16 row = 0; row < RowCount; ++row) {
        for (Int16 column = 0; column < ColumnCount; ++column) {
            // Comparing the whole pattern shows that a refused LoadVariant has not overwritten
            // part of the loaded one.
            EXPECT_EQ(p.PatternGrid().at(row, column).number(), patternCell(0, row, column));
        }
    }
    try {
        p.LoadVariant(9);
        FAIL() << "no exception";
    } catch (const std::out_of_range &e) {
        // The exact text is compared, so rewording the message or adding a variant means changing
        // this line.
        EXPECT_STREQ(e.what(), "variant number 9 is outside 0 to 4");
    }
}
