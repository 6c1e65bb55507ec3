// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "range.h"

#include <array>
#include <cstdint>

namespace model {

// A colour as 0x00BBGGRR: red in the lowest byte.
using ColourValue = std::uint32_t;

constexpr Int16 PaletteSize = 7;

// A shape that stands for a colour where colour alone is not enough: drawn on the
// palette button and inside every dot of that colour when the pupil asks for it.
enum class Symbol { Triangle, Star, Cross, Ring, Square, Bar, Dot };

// Everything the program knows of one palette colour.
struct PaletteColour
{
    Int16 index;       // its colour index, the palette button it belongs to
    ColourValue value; // its colour, which that button shows
    const char *name;  // UTF-8, what a pupil and a screen reader call it
    Symbol symbol;
};

// clang-format off
constexpr std::array<PaletteColour, PaletteSize> PaletteColours = {{
    {0, 0x000000C0, "червен",     Symbol::Triangle}, // red
    {1, 0x0000C0C0, "жълт",       Symbol::Star},     // yellow
    {2, 0x0000C000, "зелен",      Symbol::Cross},    // green
    {3, 0x00C0C000, "синьозелен", Symbol::Ring},     // cyan
    {4, 0x00C00000, "син",        Symbol::Square},   // blue
    {5, 0x00C000C0, "лилав",      Symbol::Bar},      // magenta
    {6, 0x00000000, "черен",      Symbol::Dot},      // black
}};
// clang-format on

constexpr bool indicesAreInOrder()
{
    for (std::size_t i = 0; i < PaletteColours.size(); ++i) {
        if (PaletteColours[i].index != Int16(i)) {
            return false;
        }
    }
    return true;
}
static_assert(indicesAreInOrder(), "a palette row is out of its colour index's place");

/* 0 <= colourIndex < PaletteSize */
inline const PaletteColour &paletteEntry(Int16 colourIndex)
{
    requireInRange(colourIndex, 0, PaletteSize - 1, "colour index");
    return PaletteColours[static_cast<std::size_t>(colourIndex)];
}

constexpr int redOf(ColourValue c) { return static_cast<int>(c & 0xFF); }
constexpr int greenOf(ColourValue c) { return static_cast<int>((c >> 8) & 0xFF); }
constexpr int blueOf(ColourValue c) { return static_cast<int>((c >> 16) & 0xFF); }

} // namespace model
