// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/symbol.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QtMath>

namespace symbol {
namespace {

// Paints a symbol from its description in symbolshapes, a list of parts measured as fractions of
// the symbol's size. draw() sets pen, brush and antialiasing once, then paints the parts in order
// in the one ink, so that with an opaque ink overlapping parts merge. The helpers turn measures
// from a centre into Qt's rectangles and polygons.
QRectF centredRect(const QPointF &centre, qreal width, qreal height)
{
    return {centre.x() - width / 2, centre.y() - height / 2, width, height};
}

QPolygonF star(const QPointF &centre, qreal outer, qreal innerRatio)
{
    QPolygonF points;
    for (const symbolshapes::Point &p :
         symbolshapes::starPoints(centre.x(), centre.y(), outer, innerRatio)) {
        points << QPointF(p.x, p.y);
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
    const symbolshapes::Symbol &symbol = symbolshapes::of(shape);
    for (int i = 0; i < symbol.count; ++i) {
        const symbolshapes::Shape &s = symbol.parts.at(std::size_t(i));
        // What a and b mean depends on the part: a triangle uses neither, and a star's b is a
        // ratio passed on without scaling by size.
        switch (s.part) {
        case symbolshapes::Part::Triangle:
            painter.drawPolygon(
                QPolygonF{QPointF(centre.x(), box.top()), box.bottomRight(), box.bottomLeft()});
            break;
        case symbolshapes::Part::Star:
            painter.drawPolygon(star(centre, size * s.a, s.b));
            break;
        case symbolshapes::Part::Rect:
            painter.drawRect(centredRect(centre, symbolshapes::snapped(size * s.a, size),
                                         symbolshapes::snapped(size * s.b, size)));
            break;
        case symbolshapes::Part::Ring: {
            QPainterPath ring;
            ring.addEllipse(box);
            const qreal width = size * s.a;
            // The path's default odd-even fill leaves the inner ellipse empty. With a at 0.25 and
            // size 14, the band is 3.5 wide and the hole 7 across.
            ring.addEllipse(box.adjusted(width, width, -width, -width));
            painter.drawPath(ring);
            break;
        }
        case symbolshapes::Part::Disc:
            // These are radii: a at 0.25 gives a disc half of size across.
            painter.drawEllipse(centre, size * s.a, size * s.a);
            break;
        }
    }
    painter.restore();
}

} // namespace symbol
