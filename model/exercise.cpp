// SPDX-License-Identifier: GPL-3.0-or-later
#include "exercise.h"

#include "variantpatterns.h"

namespace model {

// Turns each of the pupil's actions into calls on one Puzzle and returns a fresh Shown with what
// the window has to update. The puzzle keeps all state between actions; a Shown carries only the
// outcome of its own action. chooseVariant() and clear() share clearUserCells(), then set their
// own message.
Shown Exercise::start()
{
    Shown shown;
    // The start rows are the window's own: they show colours 0 to 3, whatever the pattern.
    for (Int16 row = 0; row < RowCount; ++row) {
        for (Int16 column = 0; column < GivenColumnCount; ++column) {
            shown.draw(cellIndex(row, column), column);
        }
    }
    shown.openCellsEmptied = true;
    m_puzzle.ResetEntries();
    shown.selectionChanged = true;
    return shown;
}

Shown Exercise::chooseVariant(Int16 variant)
{
    // Checked before clearUserCells(): LoadVariant() checks too, but by then the pupil's entries
    // and selected colour would be gone.
    requireInRange(variant, 0, VariantCount - 1, "variant number");
    Shown shown = clearUserCells();
    shown.message = Message::ColourAllRest;
    m_puzzle.LoadVariant(variant);
    for (Int16 row = 0; row < RowCount; ++row) {
        for (Int16 column = 0; column < GivenColumnCount; ++column) {
            shown.draw(cellIndex(row, column), m_puzzle.PatternGrid().at(row, column).number());
        }
    }
    // Has to follow LoadVariant(), since the given cells' entries are copied from the pattern.
    // Straight afterwards check() finds the six open cells wrong.
    m_puzzle.PrepareEntries();
    return shown;
}

Shown Exercise::chooseColour(Int16 colourIndex)
{
    m_puzzle.SelectColour(colourIndex);
    Shown shown;
    shown.selectionChanged = true;
    return shown;
}

Shown Exercise::colourCell(Int16 cellIndex)
{
    requireInRange(cellIndex, 0, CellCount - 1, "cell index");
    Shown shown;
    shown.draw(cellIndex, m_puzzle.SelectedColourIndex());
    m_puzzle.RecordEntry(cellIndex);
    return shown;
}

Shown Exercise::check() const
{
    Shown shown;
    shown.message =
        m_puzzle.CountMismatches() == 0 ? Message::RightSequence : Message::WrongSequence;
    return shown;
}

Shown Exercise::clear()
{
    Shown shown = clearUserCells();
    shown.message = Message::Empty;
    return shown;
}

Shown Exercise::clearUserCells()
{
    m_puzzle.ClearUserCells();
    Shown shown;
    shown.openCellsEmptied = true;
    shown.selectionChanged = true;
    return shown;
}

} // namespace model
