// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "geometry.h"

namespace model {

constexpr Int16 VariantCount = 5;

// [variant][row][column] -> colour index. Columns 4 and 5 are the right continuation.
constexpr Int16 VariantPatterns[VariantCount][RowCount][ColumnCount] = {
    {// "Вариант I"
     {1, 0, 1, 0, 1, 0},
     {4, 3, 4, 3, 4, 3},
     {5, 2, 5, 2, 5, 2}},
    {// "Вариант II"
     {1, 0, 1, 0, 1, 0},
     {4, 5, 4, 5, 4, 5},
     {3, 2, 3, 2, 3, 2}},
    {// "Вариант III"
     {0, 1, 1, 0, 1, 1},
     {4, 5, 5, 4, 5, 5},
     {3, 2, 2, 3, 2, 2}},
    {// "Вариант IV"
     {0, 0, 1, 1, 0, 0},
     {4, 4, 5, 5, 4, 4},
     {3, 3, 2, 2, 3, 3}},
    {// "Вариант V"
     {0, 2, 1, 0, 2, 1},
     {4, 0, 5, 4, 0, 5},
     {5, 0, 1, 5, 0, 1}},
};

/* 0 <= variant < VariantCount, 0 <= row < RowCount, 0 <= column < ColumnCount */
inline Int16 patternCell(Int16 variant, Int16 row, Int16 column)
{
    requireInRange(variant, 0, VariantCount - 1, "variant number");
    requireInRange(row, 0, RowCount - 1, "row");
    requireInRange(column, 0, ColumnCount - 1, "column");
    return VariantPatterns[variant][row][column];
}

} // namespace model
