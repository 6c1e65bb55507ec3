// SPDX-License-Identifier: GPL-3.0-or-later
#include "symbol.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QtMath>

namespace symbol {
namespace {

// The whole number of pixels nearest to `length` that has the parity of `size`, so that
// a span centred in the square starts and ends on pixel boundaries.
qreal snapped(qreal length, int size)
{
    const int parity = size % 2;
    return 2 * qRound((length - parity) / 2) + parity;
}

QRectF centredRect(const QPointF &centre, qreal width, qreal height)
{
    return {centre.x() - width / 2, centre.y() - height / 2, width, height};
}

QPolygonF star(const QPointF &centre, qreal outer)
{
    // Its points reach less far below the centre than above it: lower it to balance.
    const QPointF middle = centre + QPointF(0, outer * (1 - std::cos(M_PI / 5)) / 2);
    const qreal inner = outer * 0.5;
    QPolygonF points;
    for (int i = 0; i < 10; ++i) {
        const qreal radius = i % 2 == 0 ? outer : inner;
        const qreal angle = -M_PI / 2 + i * M_PI / 5;
        points << middle + QPointF(radius * std::cos(angle), radius * std::sin(angle));
    }
    return points;
}

} // namespace

void draw(QPainter &painter, model::Symbol shape, const QPointF &centre, int size,
          const QColor &ink)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(ink);
    const QRectF box = centredRect(centre, size, size);
    const qreal stroke = snapped(size * 0.32, size);
    switch (shape) {
    case model::Symbol::Triangle:
        painter.drawPolygon(
            QPolygonF{QPointF(centre.x(), box.top()), box.bottomRight(), box.bottomLeft()});
        break;
    case model::Symbol::Star:
        painter.drawPolygon(star(centre, size * 0.56));
        break;
    case model::Symbol::Cross:
        painter.drawRect(centredRect(centre, size, stroke));
        painter.drawRect(centredRect(centre, stroke, size));
        break;
    case model::Symbol::Ring: {
        QPainterPath ring;
        ring.addEllipse(box);
        const qreal width = size * 0.24;
        ring.addEllipse(box.adjusted(width, width, -width, -width));
        painter.drawPath(ring);
        break;
    }
    case model::Symbol::Square: {
        const qreal side = snapped(size * 0.78, size);
        painter.drawRect(centredRect(centre, side, side));
        break;
    }
    case model::Symbol::Bar:
        painter.drawRect(centredRect(centre, size, stroke));
        break;
    case model::Symbol::Dot:
        painter.drawEllipse(centre, size * 0.28, size * 0.28);
        break;
    }
    painter.restore();
}

} // namespace symbol
