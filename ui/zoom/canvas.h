// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "zoom/glyphcache.h"
#include "zoom/keptpictures.h"

#include <QImage>
#include <QPainter>
#include <QRect>

namespace zoom {

// Where a control draws at the zoom. Its painter() takes the control's 100 % pixels and
// draws them at the screen's pixels: on a picture of the area at `factor` times the target's
// pixel ratio, which the canvas copies onto the target pixel for pixel when it ends. So
// lines, text and curves are drawn at their size, never stretched, exactly as Qt draws them
// on a screen scaled by QT_SCALE_FACTOR (whose own drawing helpers, qDrawWinPanel among them,
// keep their lines to whole device pixels). At 100 % it draws on the target itself (but for
// the opaque pictures a control keeps, below).
//
// A control that keeps its pictures (KeptPictures) has each drawn once for what it shows at a
// zoom and copied at every paint after, until what it shows changes: F11 and back, or a zoom
// step and back, then copy its pictures and draw nothing. Other pictures are drawn on memory
// the canvases keep, each as large as the largest picture drawn at its depth so far: a new
// picture for every paint, a few MiB in full screen on a large screen, cost more to map,
// fault in and give back than to draw.
class Canvas
{
public:
    // `area`: what is drawn on, in the target painter's coordinates, at the zoom; `shift`:
    // how far, in those coordinates, the drawing lies from the area's corner, less than a
    // pixel (see Scale::subpixelShift).
    Canvas(QPainter &target, const QRect &area, qreal factor, QPointF shift = {})
        : Canvas(target, area, factor, shift, nullptr, {})
    {}
    // The same, for a control that keeps its pictures in `kept`: `what` is all that sets what
    // the caller draws but the canvas's painter (its font, pen, brush and transform) and the
    // canvas's own area, zoom and shift. When a picture is kept for them all, needsDrawing()
    // is false and the canvas copies that picture; otherwise the caller draws and the canvas
    // keeps what it drew.
    // `opaque`: the caller covers every pixel of the area with opaque colour, and draws no
    // text (which Qt may draw otherwise on the window than on a picture). Copied, such a
    // picture is the very pixels drawn straight on the target, so it is kept at 100 % too,
    // once the control has kept one at a zoom: a zoom step back to 100 % copies it as any
    // other step does.
    Canvas(QPainter &target, const QRect &area, qreal factor, QPointF shift, KeptPictures *kept,
           const PictureKey &what, bool opaque = false);
    ~Canvas();
    Canvas(const Canvas &) = delete;
    Canvas &operator=(const Canvas &) = delete;

    QPainter &painter() { return m_painter.isActive() ? m_painter : m_target; }
    // False when the canvas shows a kept picture: the caller then draws nothing.
    bool needsDrawing() const { return !m_found; }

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
    KeptPictures *m_kept = nullptr;
    PictureKey m_where;
    PictureKey m_what;
    bool m_found = false; // m_image is the kept picture
    QPainter m_painter;
};

} // namespace zoom
