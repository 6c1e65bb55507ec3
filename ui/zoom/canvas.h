// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "zoom/glyphcache.h"

#include <QImage>
#include <QPainter>
#include <QRect>

namespace zoom {

// Where a control draws at the zoom. Its painter() takes the control's 100 % pixels and
// draws them at the screen's pixels: on a picture of the area at `factor` times the target's
// pixel ratio, which the canvas copies onto the target pixel for pixel when it ends. So
// lines, text and curves are drawn at their size, never stretched, exactly as Qt draws them
// on a screen scaled by QT_SCALE_FACTOR (whose own drawing helpers, qDrawWinPanel among them,
// keep their lines to whole device pixels). At 100 % it draws on the target itself.
//
// The pictures are drawn on memory the canvases keep, each as large as the largest picture
// drawn at its depth so far: a new picture for every paint, a few MiB in full screen on a
// large screen, cost more to map, fault in and give back than to draw.
class Canvas
{
public:
    // `area`: what is drawn on, in the target painter's coordinates, at the zoom; `shift`:
    // how far, in those coordinates, the drawing lies from the area's corner, less than a
    // pixel (see Scale::subpixelShift).
    Canvas(QPainter &target, const QRect &area, qreal factor, QPointF shift = {})
        : m_target(target), m_area(area)
    {
        if (factor == 1.0 || area.isEmpty()) {
            return;
        }
        const qreal targetRatio = target.device()->devicePixelRatio();
        m_image = takePicture(area.size() * targetRatio);
        m_tookPicture = true;
        m_image.setDevicePixelRatio(factor * targetRatio);
        m_image.fill(Qt::transparent);
        m_painter.begin(&m_image);
        m_painter.setFont(glyphcache::forScale(target.font(), factor * targetRatio));
        m_painter.setPen(target.pen());
        m_painter.setBrush(target.brush());
        m_painter.setBackground(target.background());
        m_painter.setLayoutDirection(target.layoutDirection());
        m_painter.setRenderHints(target.renderHints());
        m_painter.translate((shift - QPointF(area.topLeft())) / factor);
    }
    ~Canvas();
    Canvas(const Canvas &) = delete;
    Canvas &operator=(const Canvas &) = delete;

    QPainter &painter() { return m_painter.isActive() ? m_painter : m_target; }

    // Frees the memory the pictures are drawn on, kept from paint to paint while the window
    // is zoomed; for when it no longer is.
    static void releaseMemory();

private:
    // A picture of `size` over memory kept for a canvas open at this depth (a control's
    // canvas, and one of a style's drawing for it inside), and the depth back.
    static QImage takePicture(QSize size);
    static void givePictureBack();

    QPainter &m_target;
    QRect m_area;
    QImage m_image;
    bool m_tookPicture = false;
    QPainter m_painter;
};

} // namespace zoom
