// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "geometry.h"
#include "palette.h"

// Where an arrow key moves the focus: among the open cells as they lie, and along the
// palette. At an edge there is nowhere to go and the focus stays. The desktop's key handling
// (ui/window/keyboardmoves.cpp) asks here; the page gets the moves as a table (web/).
namespace arrowmoves {

enum class Arrow { Left, Right, Up, Down };
constexpr Arrow Arrows[] = {Arrow::Left, Arrow::Right, Arrow::Up, Arrow::Down};

// Nowhere to go.
constexpr int None = -1;

constexpr int dx(Arrow arrow) { return arrow == Arrow::Left ? -1 : arrow == Arrow::Right ? 1 : 0; }
constexpr int dy(Arrow arrow) { return arrow == Arrow::Up ? -1 : arrow == Arrow::Down ? 1 : 0; }

// From open cell `cell`: the open cell beside it that way, or None.
constexpr int fromCell(int cell, Arrow arrow)
{
    const int row = cell / model::ColumnCount + dy(arrow);
    const int column = cell % model::ColumnCount + dx(arrow);
    if (row < 0 || row >= model::RowCount || column < model::GivenColumnCount ||
        column >= model::ColumnCount) {
        return None;
    }
    return row * model::ColumnCount + column;
}

// From palette button `colourIndex`: the one beside it left or right, itself up or down, or
// None past either end.
constexpr int fromPaletteButton(int colourIndex, Arrow arrow)
{
    const int next = colourIndex + dx(arrow);
    return next >= 0 && next < model::PaletteSize ? next : None;
}

} // namespace arrowmoves
