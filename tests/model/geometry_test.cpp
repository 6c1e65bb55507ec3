// SPDX-License-Identifier: GPL-3.0-or-later
#include "geometry.h"

#include <gtest/gtest.h>

#include <set>

using namespace model;

// The cases sit where one row ends and the next begins, so they fix the numbering as row * 6 +
// column: 5 is row 0, column 5, while 6 is row 1, column 0, and 16 is 2 * 6 + 4.
TEST(Geometry, CellIndexAndPositionAgreeAtTheCorners)
{
    struct Case
    {
        Int16 index, row, column;
    };
    const Case cases[] = {{0, 0, 0},  {5, 0, 5},  {6, 1, 0}, {11, 1, 5},
                          {12, 2, 0}, {16, 2, 4}, {17, 2, 5}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(cellIndex(c.row, c.column), c.index);
        EXPECT_EQ(cellPosition(c.index).row, c.row);
        EXPECT_EQ(cellPosition(c.index).column, c.column);
    }
}

TEST(Geometry, EveryCellIndexRoundTrips)
{
    // A round trip alone would also pass with the cells numbered down the columns; the corner
    // cases above rule that out.
    for (Int16 index = 0; index < CellCount; ++index) {
        const CellPosition p = cellPosition(index);
        EXPECT_EQ(cellIndex(p.row, p.column), index);
    }
}

TEST(Geometry, OpenCellsAreColumnsFourAndFive)
{
    std::set<Int16> open;
    for (Int16 index = 0; index < CellCount; ++index) {
        if (isOpenCell(index)) {
            open.insert(index);
        }
    }
    EXPECT_EQ(open, (std::set<Int16>{4, 5, 10, 11, 16, 17}));
    // Compared as sets, so neither the order of OpenCells nor a repeated cell would show here.
    EXPECT_EQ(std::set<Int16>(std::begin(OpenCells), std::end(OpenCells)), open);
}

TEST(Geometry, OutOfRangeIndicesThrowAndNameWhatWasWrong)
{
    EXPECT_THROW(cellPosition(18), std::out_of_range);
    EXPECT_THROW(cellPosition(-1), std::out_of_range);
    EXPECT_THROW(cellIndex(3, 0), std::out_of_range);
    EXPECT_THROW(cellIndex(0, 6), std::out_of_range);
    try {
        cellPosition(18);
        // FAIL() returns from the test, so a call that does not throw is reported, not passed
        // over.
        FAIL() << "no exception";
    } catch (const std::out_of_range &e) {
        EXPECT_STREQ(e.what(), "cell index 18 is outside 0 to 17");
    }
}
