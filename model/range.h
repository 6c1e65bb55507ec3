// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#if defined(__cpp_exceptions)
#include <stdexcept>
#endif

namespace model {

// Indices, colour indices and counts are 16-bit signed throughout the puzzle.
using Int16 = std::int16_t;

constexpr bool inRange(int value, int low, int high) { return low <= value && value <= high; }

// Room for any text describeOutOfRange() writes, its ending zero included.
constexpr int RangeTextSize = 96;

// `text`, or `value` in decimal, written at `out`; each returns where the text now ends and
// writes no ending zero.
inline char *appendText(char *out, const char *text)
{
    while (*text != '\0') {
        *out++ = *text++;
    }
    return out;
}

inline char *appendNumber(char *out, int value)
{
    // As unsigned, so that the most negative int has a magnitude too.
    unsigned magnitude = value < 0 ? 0u - unsigned(value) : unsigned(value);
    if (value < 0) {
        *out++ = '-';
    }
    char digits[10];
    int count = 0;
    do {
        digits[count++] = char('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    while (count > 0) {
        *out++ = digits[--count];
    }
    return out;
}

// "colour index 7 is outside 0 to 6" at `out`, RangeTextSize chars at most, with its ending
// zero: the model's words for a value out of range, written without taking memory from the
// heap (the page's model has none). `what` is one of the model's few short names.
inline void describeOutOfRange(char *out, int value, int low, int high, const char *what)
{
    out = appendText(out, what);
    out = appendText(out, " ");
    out = appendNumber(out, value);
    out = appendText(out, " is outside ");
    out = appendNumber(out, low);
    out = appendText(out, " to ");
    out = appendNumber(out, high);
    *out = '\0';
}

// Throws std::out_of_range naming `what` unless low <= value <= high. Built without exceptions
// (the page's WebAssembly, whose boundary checks every value before it reaches the model), a
// value out of range stops the module at once, before anything is changed.
inline void requireInRange(int value, int low, int high, const char *what)
{
    if (!inRange(value, low, high)) {
#if defined(__cpp_exceptions)
        char text[RangeTextSize];
        describeOutOfRange(text, value, low, high, what);
        throw std::out_of_range(text);
#else
        (void)what;
        __builtin_trap();
#endif
    }
}

} // namespace model
