// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace model {

// Indices, colour indices and counts are 16-bit signed throughout the puzzle.
using Int16 = std::int16_t;

// Throws std::out_of_range naming `what` unless low <= value <= high.
inline void requireInRange(int value, int low, int high, const char *what)
{
    if (value < low || value > high) {
        throw std::out_of_range(std::string(what) + " " + std::to_string(value) + " is outside " +
                                std::to_string(low) + " to " + std::to_string(high));
    }
}

} // namespace model
