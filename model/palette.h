// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "range.h"

#include <array>
#include <cstdint>

namespace model {

// A colour as 0x00BBGGRR: red in the lowest byte.
using ColourValue = std::uint32_t;

constexpr Int16 PaletteSize = 7;

// Index: colour index, the palette button it belongs to.
constexpr std::array<ColourValue, PaletteSize> PaletteColours = {
    0x000000C0, // 0 red
    0x0000C0C0, // 1 yellow
    0x0000C000, // 2 green
    0x00C0C000, // 3 cyan
    0x00C00000, // 4 blue
    0x00C000C0, // 5 magenta
    0x00000000, // 6 black
};

/* 0 <= colourIndex < PaletteSize */
inline ColourValue paletteColour(Int16 colourIndex)
{
    requireInRange(colourIndex, 0, PaletteSize - 1, "colour index");
    return PaletteColours[static_cast<std::size_t>(colourIndex)];
}

constexpr int redOf(ColourValue c) { return static_cast<int>(c & 0xFF); }
constexpr int greenOf(ColourValue c) { return static_cast<int>((c >> 8) & 0xFF); }
constexpr int blueOf(ColourValue c) { return static_cast<int>((c >> 16) & 0xFF); }

} // namespace model
