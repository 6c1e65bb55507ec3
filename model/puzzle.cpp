// SPDX-License-Identifier: GPL-3.0-or-later
#include "puzzle.h"

#include "palette.h"
#include "variantpatterns.h"

#include <limits>
#if defined(__cpp_exceptions)
#include <stdexcept>
#endif

namespace model {

// Holds the pattern and the pupil's entries as two grids of the same shape and judges the work by
// comparing them cell by cell. LoadVariant() changes only the pattern, so PrepareEntries() has to
// run after it to bring the entries into line. NotColoured is 15, outside the colour indices 0 to
// 6, so an uncoloured cell never matches a pattern cell.
void Puzzle::ResetEntries()
{
    for (Int16 row = 0; row < RowCount; ++row) {
        for (Int16 column = 0; column < ColumnCount; ++column) {
            m_entryGrid.at(row, column) = NotColoured;
        }
    }
}

void Puzzle::LoadVariant(Int16 variant)
{
    requireInRange(variant, 0, VariantCount - 1, "variant number");
    for (Int16 row = 0; row < RowCount; ++row) {
        for (Int16 column = 0; column < ColumnCount; ++column) {
            m_patternGrid.at(row, column) = patternCell(variant, row, column);
        }
    }
}

void Puzzle::PrepareEntries()
{
    for (Int16 row = 0; row < RowCount; ++row) {
        for (Int16 column = 0; column < ColumnCount; ++column) {
            m_entryGrid.at(row, column) = m_patternGrid.at(row, column);
        }
    }
    // The copy above also put the answers in columns 4 and 5 into the entries; left there, an
    // untouched exercise would pass the check.
    for (Int16 row = 0; row < RowCount; ++row) {
        for (Int16 column = GivenColumnCount; column < ColumnCount; ++column) {
            m_entryGrid.at(row, column) = NotColoured;
        }
    }
}

void Puzzle::RecordEntry(Int16 cellIndex)
{
    // Cell 11 becomes row 1, column 5. Given cells are accepted too, and a wrong colour there
    // counts as a mismatch.
    const CellPosition cell = cellPosition(cellIndex);
    m_entryGrid.at(cell.row, cell.column) = m_selectedColourIndex;
}

void Puzzle::SelectColour(Int16 colourIndex)
{
    requireInRange(colourIndex, 0, PaletteSize - 1, "colour index");
    m_selectedColourIndex = colourIndex;
}

void Puzzle::ClearUserCells()
{
    m_selectedColourIndex = 0;
    for (const Int16 cell : OpenCells) {
        const CellPosition position = cellPosition(cell);
        m_entryGrid.at(position.row, position.column) = NotColoured;
    }
}

Int16 Puzzle::CountMismatches() const
{
    Int16 count = 0;
    for (Int16 row = 0; row < RowCount; ++row) {
        for (Int16 column = 0; column < ColumnCount; ++column) {
            // Empty pattern cells compare as 0, so after ResetEntries() with no variant loaded all
            // 18 cells differ.
            if (m_entryGrid.at(row, column) != m_patternGrid.at(row, column)) {
                if (count == std::numeric_limits<Int16>::max()) {
#if defined(__cpp_exceptions)
                    throw std::overflow_error("mismatch count overflows 16 bits");
#else
                    __builtin_trap();
#endif
                }
                ++count;
            }
        }
    }
    return count;
}

} // namespace model
