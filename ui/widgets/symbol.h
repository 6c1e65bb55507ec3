// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "palette.h"
#include "symbolshapes.h"

#include <QColor>
#include <QPointF>

class QPainter;

namespace symbol {

constexpr int OnSwatch = symbolshapes::OnSwatch;
constexpr int OnDot = symbolshapes::OnDot;

// Draws `shape`, as symbolshapes describes it, in `ink`, filling a square `size` pixels across
// centred on `centre`. Straight edges fall on whole pixels when `centre` lies on a pixel's middle
// for an odd size, or between pixels for an even one.
void draw(QPainter &painter, model::Symbol shape, const QPointF &centre, int size,
          const QColor &ink);

} // namespace symbol
