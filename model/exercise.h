// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "geometry.h"
#include "puzzle.h"

#include <array>

namespace model {

// What the message box is left showing after an action.
enum class Message { Unchanged, Empty, ColourAllRest, RightSequence, WrongSequence };

// A cell as an action leaves it: the colour index of its dot.
struct CellShown
{
    Int16 cell;
    Int16 colourIndex;
};

// What one action leaves to be shown, in the order a window shows it: the open cells
// emptied, the palette's selected colour shown again, the message, then the cells drawn,
// row by row.
struct Shown
{
    bool openCellsEmptied = false;
    bool selectionChanged = false; // the palette is to show SelectedColourIndex()
    Message message = Message::Unchanged;
    std::array<CellShown, RowCount * GivenColumnCount> drawn{};
    int drawnCount = 0;

    // No action draws more than the twelve given cells.
    void draw(Int16 cell, Int16 colourIndex)
    {
        drawn[std::size_t(drawnCount++)] = {cell, colourIndex};
    }
};

// The exercise as a pupil does it: each action runs the puzzle's operations in the order the
// exercise has them and says what it leaves to be shown. Arguments out of range throw
// std::out_of_range and change nothing.
class Exercise
{
public:
    const Puzzle &puzzle() const { return m_puzzle; }

    // The window opens: the start rows, each row's given cells in colours 0 to 3, no entry,
    // colour 0 selected.
    Shown start();
    /* 0 <= variant < VariantCount */
    Shown chooseVariant(Int16 variant);
    /* 0 <= colourIndex < PaletteSize */
    Shown chooseColour(Int16 colourIndex);
    // The cell's dot takes the selected colour, which becomes its entry.
    /* 0 <= cellIndex < CellCount */
    Shown colourCell(Int16 cellIndex);
    // The verdict on the entries as they stand.
    Shown check() const;
    // The pupil's colouring erased and colour 0 selected again; the message box emptied.
    Shown clear();

private:
    Shown clearUserCells();

    Puzzle m_puzzle;
};

} // namespace model
