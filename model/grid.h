// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cellvalue.h"

#include <array>

namespace model {

// A table of cell values declared with rows 0 to 3 and columns 0 to 6; the puzzle uses
// rows 0 to 2 and columns 0 to 5. Every cell starts empty.
class Grid
{
public:
    static constexpr Int16 LastRow = 3;
    static constexpr Int16 LastColumn = 6;

    /* 0 <= row <= LastRow, 0 <= column <= LastColumn; otherwise std::out_of_range */
    const CellValue &at(Int16 row, Int16 column) const;
    CellValue &at(Int16 row, Int16 column);

private:
    std::array<std::array<CellValue, LastColumn + 1>, LastRow + 1> m_cells{};
};

} // namespace model
