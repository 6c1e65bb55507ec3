// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "glyphcache.h"

#include <QImage>
#include <QPainter>
#include <QRect>
#include <QVariant>
#include <QWidget>

#include <array>
#include <cmath>

// The window's zoom, 1 at 100 %, and where the exercise lies in it (its origin, (0, 0) but
// in full screen, where it is centred). Every control is placed where a screen scaled by the
// zoom (QT_SCALE_FACTOR) would show it: its 100 % rectangle in the window with each edge
// multiplied and rounded, as such a screen clips the control's drawing.
//
// The rule for drawing: our own controls, and anything drawn inside them (a mark, a symbol),
// paint in their 100 % pixels on a zoom::Canvas:
//
//     QPainter target(this);
//     zoom::Canvas canvas(target, rect(), zoom::factorOf(this), zoom::subpixelShift(this));
//     QPainter &painter = canvas.painter();
//     const QRect box = zoom::unzoomedRect(this); // draw within this, at 100 %
//
// so that everything is drawn anew at its size, never stretched, and lands on the pixels a
// scaled screen would give it. The style-drawn controls are drawn the same way by ZoomStyle.
// A widget that is not a control of the layout (a decoration beside one) is placed with
// toZoomed() from its 100 % rectangle, as the focus ring is.
namespace zoom {

constexpr const char *Property = "zoomFactor";
constexpr const char *OriginProperty = "zoomOrigin";

// The steps of Ctrl and + and Ctrl and −, in per cent.
constexpr std::array<int, 7> Steps = {100, 125, 150, 175, 200, 250, 300};

constexpr bool isStep(int percent)
{
    for (const int step : Steps) {
        if (step == percent) {
            return true;
        }
    }
    return false;
}

inline qreal factorOf(const QWidget *widget)
{
    const QVariant factor = widget->window()->property(Property);
    return factor.isValid() ? factor.toReal() : 1.0;
}

// Where the exercise's top-left corner lies in the window: (0, 0) but in full screen.
inline QPoint originOf(const QWidget *widget)
{
    return widget->window()->property(OriginProperty).toPoint();
}

// A rectangle of the window at 100 %, as the window shows it at `factor`: each edge
// multiplied and rounded, as a screen scaled by the factor clips a control's drawing.
inline QRect toZoomed(const QRect &rect, qreal factor, QPoint origin = {})
{
    const int left = qRound(rect.x() * factor);
    const int top = qRound(rect.y() * factor);
    const int right = qRound((rect.x() + rect.width()) * factor);
    const int bottom = qRound((rect.y() + rect.height()) * factor);
    return {origin + QPoint(left, top), QSize(right - left, bottom - top)};
}

// The other way: a zoomed length back in 100 % pixels. Exact for anything toZoomed made,
// since at a factor of 1 or more rounding moves an edge by less than half a 100 % pixel.
inline int toUnzoomed(int length, qreal factor) { return qRound(length / factor); }
inline QRect toUnzoomed(const QRect &rect, qreal factor)
{
    const int left = toUnzoomed(rect.x(), factor);
    const int top = toUnzoomed(rect.y(), factor);
    return {left, top, toUnzoomed(rect.x() + rect.width(), factor) - left,
            toUnzoomed(rect.y() + rect.height(), factor) - top};
}

// Where the widget lies in the exercise, zoomed.
inline QPoint placeOf(const QWidget *widget)
{
    return widget->mapTo(widget->window(), QPoint()) - originOf(widget);
}

// A rectangle in the widget's own zoomed pixels, in its 100 % pixels. Rounded where the
// widget lies in the window, as its edges were.
inline QRect toUnzoomedIn(const QWidget *widget, const QRect &rect)
{
    const qreal factor = factorOf(widget);
    const QPoint at = placeOf(widget);
    const QPoint unzoomedAt(toUnzoomed(at.x(), factor), toUnzoomed(at.y(), factor));
    return toUnzoomed(rect.translated(at), factor).translated(-unzoomedAt);
}

// And back: a rectangle in the widget's 100 % pixels, in its zoomed pixels.
inline QRect toZoomedIn(const QWidget *widget, const QRect &rect)
{
    const qreal factor = factorOf(widget);
    const QPoint at = placeOf(widget);
    const QPoint unzoomedAt(toUnzoomed(at.x(), factor), toUnzoomed(at.y(), factor));
    return toZoomed(rect.translated(unzoomedAt), factor).translated(-at);
}

// The widget's own rectangle in its 100 % pixels.
inline QRect unzoomedRect(const QWidget *widget) { return toUnzoomedIn(widget, widget->rect()); }

// A control lies at its 100 % place times the zoom, rounded to a whole pixel; a scaled screen
// draws it from the place unrounded. This is how far the control's drawing lies from its
// corner, so that a canvas draws it on the same pixels.
inline QPointF subpixelShift(const QWidget *widget)
{
    const qreal factor = factorOf(widget);
    const QPoint at = placeOf(widget);
    return {toUnzoomed(at.x(), factor) * factor - at.x(),
            toUnzoomed(at.y(), factor) * factor - at.y()};
}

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
    // pixel (see subpixelShift).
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
    ~Canvas()
    {
        if (m_painter.isActive()) {
            m_painter.end();
            m_image.setDevicePixelRatio(m_target.device()->devicePixelRatio());
            m_target.drawImage(m_area.topLeft(), m_image);
        }
        if (m_tookPicture) {
            givePictureBack();
        }
    }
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

// The largest step whose window, with its frame, fits in `available`; 100 % if none does.
inline int largestFittingStep(QSize window, QSize frame, QSize available)
{
    int fitting = Steps.front();
    for (const int step : Steps) {
        const QSize zoomed(qRound(window.width() * step / 100.0),
                           qRound(window.height() * step / 100.0));
        if (zoomed.width() + frame.width() <= available.width() &&
            zoomed.height() + frame.height() <= available.height()) {
            fitting = step;
        }
    }
    return fitting;
}

} // namespace zoom
