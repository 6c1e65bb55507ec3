// SPDX-License-Identifier: GPL-3.0-or-later
#include "grid.h"

namespace model {

// Checks both indices before touching the array; the writable overload goes through the const one,
// so both throw alike.
const CellValue &Grid::at(Int16 row, Int16 column) const
{
    requireInRange(row, 0, LastRow, "grid row");
    requireInRange(column, 0, LastColumn, "grid column");
    return m_cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
}

CellValue &Grid::at(Int16 row, Int16 column)
{
    // The const_cast is allowed because *this is not const here.
    return const_cast<CellValue &>(static_cast<const Grid &>(*this).at(row, column));
}

} // namespace model
