// SPDX-License-Identifier: GPL-3.0-or-later
#include "zoom/shades.h"

#include <QPainter>
#include <QPalette>

#include <algorithm>

namespace shades {

namespace {

// The painter in device pixels where its device has a pixel ratio, as qdrawutil puts it, the
// rectangle and the widths with it; and the painter as it was when it ends. The helpers
// stroke their lines through pixel centres there; a fill of the pixels a line covers needs
// no such shift.
class DevicePixels
{
public:
    DevicePixels(QPainter &painter, QRect &rect, int *widths = nullptr, int count = 0)
        : m_painter(painter)
    {
        m_painter.save();
        const qreal ratio = painter.device()->devicePixelRatio();
        if (qFuzzyCompare(ratio, qreal(1))) {
            return;
        }
        m_painter.scale(1 / ratio, 1 / ratio);
        rect = QRect(qRound(ratio * rect.x()), qRound(ratio * rect.y()),
                     qRound(ratio * rect.width()), qRound(ratio * rect.height()));
        for (int i = 0; i < count; ++i) {
            widths[i] = qRound(ratio * widths[i]);
        }
    }
    ~DevicePixels() { m_painter.restore(); }
    DevicePixels(const DevicePixels &) = delete;
    DevicePixels &operator=(const DevicePixels &) = delete;

private:
    QPainter &m_painter;
};

// The pixels of a one-pixel line from (x1, y1) to (x2, y2), its ends included, as the
// helpers draw it: across or down only.
void line(QPainter &painter, int x1, int y1, int x2, int y2, const QColor &colour)
{
    painter.fillRect(QRect(QPoint(std::min(x1, x2), std::min(y1, y2)),
                           QPoint(std::max(x1, x2), std::max(y1, y2))),
                     colour);
}

// And of a rectangle's outline as QPainter::drawRect draws it with such a pen: its right
// and bottom edges one pixel beyond the width and height.
void outline(QPainter &painter, int x, int y, int w, int h, const QColor &colour)
{
    line(painter, x, y, x + w, y, colour);
    line(painter, x, y + h, x + w, y + h, colour);
    line(painter, x, y + 1, x, y + h - 1, colour);
    line(painter, x + w, y + 1, x + w, y + h - 1, colour);
}

void winShades(QPainter &painter, QRect rect, const QColor &c1, const QColor &c2, const QColor &c3,
               const QColor &c4)
{
    if (rect.width() < 2 || rect.height() < 2) {
        return;
    }
    const DevicePixels pixels(painter, rect);
    const int x = rect.x();
    const int y = rect.y();
    const int w = rect.width();
    const int h = rect.height();
    line(painter, x, y + h - 2, x, y, c1);
    line(painter, x, y, x + w - 2, y, c1);
    line(painter, x, y + h - 1, x + w - 1, y + h - 1, c2);
    line(painter, x + w - 1, y + h - 1, x + w - 1, y, c2);
    if (w > 4 && h > 4) {
        line(painter, x + 1, y + h - 3, x + 1, y + 1, c3);
        line(painter, x + 1, y + 1, x + w - 3, y + 1, c3);
        line(painter, x + 1, y + h - 2, x + w - 2, y + h - 2, c4);
        line(painter, x + w - 2, y + h - 2, x + w - 2, y + 1, c4);
    }
}

} // namespace

void winPanel(QPainter &painter, const QRect &rect, const QPalette &palette, bool sunken)
{
    if (sunken) {
        winShades(painter, rect, palette.dark().color(), palette.light().color(),
                  palette.shadow().color(), palette.midlight().color());
    } else {
        winShades(painter, rect, palette.light().color(), palette.shadow().color(),
                  palette.midlight().color(), palette.dark().color());
    }
}

void winButton(QPainter &painter, const QRect &rect, const QPalette &palette, bool sunken)
{
    if (sunken) {
        winShades(painter, rect, palette.shadow().color(), palette.light().color(),
                  palette.dark().color(), palette.button().color());
    } else {
        winShades(painter, rect, palette.light().color(), palette.shadow().color(),
                  palette.button().color(), palette.dark().color());
    }
}

void shadeRect(QPainter &painter, const QRect &rect, const QPalette &palette, bool sunken,
               int lineWidth, int midLineWidth)
{
    if (rect.width() <= 0 || rect.height() <= 0 || lineWidth < 0 || midLineWidth < 0) {
        return;
    }
    QRect r = rect;
    int widths[2] = {lineWidth, midLineWidth};
    const DevicePixels pixels(painter, r, widths, 2);
    lineWidth = widths[0];
    midLineWidth = widths[1];
    const QColor top = sunken ? palette.dark().color() : palette.light().color();
    const QColor bottom = sunken ? palette.light().color() : palette.dark().color();
    const int x1 = r.x();
    const int y1 = r.y();
    const int x2 = r.x() + r.width() - 1;
    const int y2 = r.y() + r.height() - 1;
    if (lineWidth == 1 && midLineWidth == 0) {
        outline(painter, x1, y1, r.width() - 2, r.height() - 2, top);
        line(painter, x1 + 1, y1 + 1, x2 - 2, y1 + 1, bottom);
        line(painter, x1 + 1, y1 + 2, x1 + 1, y2 - 2, bottom);
        line(painter, x1, y2, x2, y2, bottom);
        line(painter, x2, y1, x2, y2 - 1, bottom);
        return;
    }
    const int m = lineWidth + midLineWidth;
    for (int i = 0, k = m; i < lineWidth; ++i, ++k) {
        line(painter, x1 + i, y2 - i, x1 + i, y1 + i, top);
        line(painter, x1 + i, y1 + i, x2 - i, y1 + i, top);
        line(painter, x1 + k, y2 - k, x2 - k, y2 - k, top);
        line(painter, x2 - k, y2 - k, x2 - k, y1 + k, top);
    }
    for (int i = 0, j = lineWidth * 2; i < midLineWidth; ++i, j += 2) {
        outline(painter, x1 + lineWidth + i, y1 + lineWidth + i, r.width() - j - 1,
                r.height() - j - 1, palette.mid().color());
    }
    for (int i = 0, k = m; i < lineWidth; ++i, ++k) {
        line(painter, x1 + 1 + i, y2 - i, x2 - i, y2 - i, bottom);
        line(painter, x2 - i, y2 - i, x2 - i, y1 + i + 1, bottom);
        line(painter, x1 + k, y2 - k, x1 + k, y1 + k, bottom);
        line(painter, x1 + k, y1 + k, x2 - k, y1 + k, bottom);
    }
}

} // namespace shades
