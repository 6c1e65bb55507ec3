// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "palette.h"

#include <array>
#include <cmath>

// The colours' symbols as data, for any front end to draw: on the desktop QPainter
// (ui/widgets/symbol.cpp), on the page SVG (web/). Each symbol fills a square `size` across; its
// parts are measured as fractions of that size, from the square's centre, and all are
// filled with the ink, nothing stroked.
namespace symbolshapes {

enum class Part {
    Triangle, // apex at the top middle, base along the bottom edge: the whole square
    Star,     // five points, outer radius `a`, inner radius `a * b`, lowered to balance
    Rect,     // `a` wide, `b` high, centred; each snapped to whole pixels of the size's parity
    Ring,     // a circle the square's size, less a circle `a` inside its edge
    Disc,     // a circle of radius `a`
};

struct Shape
{
    Part part;
    double a;
    double b;
};

// Up to two parts a symbol; `count` says how many are used.
struct Symbol
{
    int count;
    std::array<Shape, 2> parts;
};

// The cross's and the bar's stroke, and the square's side.
constexpr double Stroke = 0.32;

// In the palette's order: model::Symbol's values index it.
// clang-format off
constexpr std::array<Symbol, 7> Symbols = {{
    {1, {{{Part::Triangle, 0, 0}}}},                                 // Triangle
    {1, {{{Part::Star, 0.56, 0.5}}}},                                // Star
    {2, {{{Part::Rect, 1, Stroke}, {Part::Rect, Stroke, 1}}}},       // Cross
    {1, {{{Part::Ring, 0.24, 0}}}},                                  // Ring
    {1, {{{Part::Rect, 0.78, 0.78}}}},                               // Square
    {1, {{{Part::Rect, 1, Stroke}}}},                                // Bar
    {1, {{{Part::Disc, 0.28, 0}}}},                                  // Dot
}};
// clang-format on

constexpr const Symbol &of(model::Symbol symbol) { return Symbols[static_cast<int>(symbol)]; }

// The whole number of pixels nearest to `length` that has the parity of `size`, so that a
// span centred in the square starts and ends on pixel boundaries. Half a pixel rounds up.
constexpr double snapped(double length, int size)
{
    const int parity = size % 2;
    const double half = (length - parity) / 2;
    const int whole = half >= 0 ? int(half + 0.5) : int(half - 0.5);
    return 2 * whole + parity;
}

struct Point
{
    double x;
    double y;
};

// A star's ten corners, outer and inner in turn from the top, for a star of radius `outer`
// centred on (`x`, `y`). Its points reach less far below the centre than above it, so it is
// lowered to balance.
inline std::array<Point, 10> starPoints(double x, double y, double outer, double innerRatio)
{
    constexpr double Pi = 3.14159265358979323846;
    const Point middle{x + 0.0, y + outer * (1 - std::cos(Pi / 5)) / 2};
    const double inner = outer * innerRatio;
    std::array<Point, 10> points{};
    for (int i = 0; i < 10; ++i) {
        const double radius = i % 2 == 0 ? outer : inner;
        const double angle = -Pi / 2 + i * Pi / 5;
        points.at(std::size_t(i)) = {middle.x + radius * std::cos(angle),
                                     middle.y + radius * std::sin(angle)};
    }
    return points;
}

// Across the square a symbol fills, in logical pixels: on a palette button's 13 × 15 face
// and on a cell's 25-pixel dot.
constexpr int OnSwatch = 9;
constexpr int OnDot = 14;

} // namespace symbolshapes
