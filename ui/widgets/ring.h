// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPainter>
#include <QRect>

// Fills a ring `width` pixels wide just inside `outer`.
inline void fillRing(QPainter &painter, const QRect &outer, int width, const QColor &colour)
{
    const QRect inner = outer.adjusted(width, width, -width, -width);
    painter.fillRect(QRect(outer.left(), outer.top(), outer.width(), width), colour);
    // bottom() is the last row inside, hence the + 1: with a 10 by 10 outer at 0,0 and width 2,
    // inner ends at 7 and this fills rows 8 and 9.
    painter.fillRect(QRect(outer.left(), inner.bottom() + 1, outer.width(), width), colour);
    // The sides leave out the corners, already painted above.
    painter.fillRect(QRect(outer.left(), inner.top(), width, inner.height()), colour);
    painter.fillRect(QRect(inner.right() + 1, inner.top(), width, inner.height()), colour);
}
