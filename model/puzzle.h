// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "geometry.h"
#include "grid.h"

namespace model {

// Stored as the entry of a cell that holds no colour; never a colour index.
constexpr Int16 NotColoured = 15;

// The exercise's state and its operations beneath the pupil's actions (exercise.h): the
// chosen variant's pattern, the colour index in each cell as far as the check goes, and the
// last palette choice. Arguments out of range throw std::out_of_range and change nothing.
class Puzzle
{
public:
    const Grid &PatternGrid() const { return m_patternGrid; }
    const Grid &EntryGrid() const { return m_entryGrid; }
    Int16 SelectedColourIndex() const { return m_selectedColourIndex; }

    // Every used entry becomes NotColoured; the pattern is left alone.
    void ResetEntries();
    /* 0 <= variant < VariantCount */
    void LoadVariant(Int16 variant);
    // Entries become a copy of the pattern, then the open cells become NotColoured.
    void PrepareEntries();
    /* 0 <= cellIndex < CellCount */
    void RecordEntry(Int16 cellIndex);
    /* 0 <= colourIndex < PaletteSize */
    void SelectColour(Int16 colourIndex);
    // Selected colour back to 0, and every open cell's entry NotColoured.
    void ClearUserCells();
    // Used cells whose entry differs from the pattern, given cells included.
    Int16 CountMismatches() const;

private:
    Grid m_patternGrid;
    Grid m_entryGrid;
    Int16 m_selectedColourIndex = 0;
};

} // namespace model
