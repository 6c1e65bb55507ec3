// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "range.h"

namespace model {

// Three rows of six cells; columns 0 to 3 of a row are given, 4 and 5 are the pupil's.
constexpr Int16 RowCount = 3;
constexpr Int16 ColumnCount = 6;
constexpr Int16 CellCount = RowCount * ColumnCount;
constexpr Int16 GivenColumnCount = 4;

struct CellPosition
{
    Int16 row;
    Int16 column;
};

/* 0 <= row < RowCount, 0 <= column < ColumnCount */
inline Int16 cellIndex(Int16 row, Int16 column)
{
    requireInRange(row, 0, RowCount - 1, "row");
    requireInRange(column, 0, ColumnCount - 1, "column");
    return static_cast<Int16>(row * ColumnCount + column);
}

/* 0 <= index < CellCount */
inline CellPosition cellPosition(Int16 index)
{
    requireInRange(index, 0, CellCount - 1, "cell index");
    return {static_cast<Int16>(index / ColumnCount), static_cast<Int16>(index % ColumnCount)};
}

inline bool isOpenColumn(Int16 column) { return column >= GivenColumnCount; }

/* 0 <= index < CellCount */
inline bool isOpenCell(Int16 index) { return isOpenColumn(cellPosition(index).column); }

// The pupil's cells in the order they are cleared: row by row, column 4 before 5.
constexpr Int16 OpenCells[] = {4, 5, 10, 11, 16, 17};

} // namespace model
