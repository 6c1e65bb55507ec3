// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "palette.h"

#include <QColor>
#include <QPointF>

class QPainter;

namespace symbol {

// Across the square a symbol fills, in logical pixels: on a palette button's 13 × 15 face
// and on a cell's 25-pixel dot.
constexpr int OnSwatch = 9;
constexpr int OnDot = 14;

// Draws `shape` in `ink`, filling a square `size` pixels across centred on `centre`.
// Straight edges fall on whole pixels when `centre` lies on a pixel's middle for an odd
// size, or between pixels for an even one.
void draw(QPainter &painter, model::Symbol shape, const QPointF &centre, int size,
          const QColor &ink);

} // namespace symbol
