// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPoint>
#include <QRect>
#include <QWidget>
#include <QtMath>

// The window's zoom: a factor, 1 at 100 %, and where the exercise lies in the window (its
// origin, (0, 0) but in full screen, where it is centred). Every control is placed where a
// screen scaled by the zoom (QT_SCALE_FACTOR) would show it: its 100 % rectangle in the window
// with each edge multiplied and rounded, as such a screen clips the control's drawing.
//
// The rule for drawing: our own controls, and anything drawn inside them (a mark, a symbol),
// are given the window's zoom::Scale when they are made, and paint in their 100 % pixels on a
// zoom::Canvas:
//
//     QPainter target(this);
//     zoom::Canvas canvas(target, rect(), m_scale.factor(), m_scale.subpixelShift(this));
//     QPainter &painter = canvas.painter();
//     const QRect box = m_scale.unzoomedRect(this); // draw within this, at 100 %
//
// so that everything is drawn anew at its size, never stretched, and lands on the pixels a
// scaled screen would give it. The style-drawn controls are drawn the same way by ZoomStyle.
// A widget that is not a control of the layout (a decoration beside one) is placed with
// toZoomed() from its 100 % rectangle, as the focus ring is.
namespace zoom {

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

// One window's zoom. The window's zoom and full screen (WindowZoom) set it; the controls
// read it, each with itself as `widget`: a control of that window.
class Scale
{
public:
    Scale() = default;
    Scale(const Scale &) = delete;
    Scale &operator=(const Scale &) = delete;

    qreal factor() const { return m_factor; }
    QPoint origin() const { return m_origin; }
    void set(qreal factor, QPoint origin)
    {
        m_factor = factor;
        m_origin = origin;
    }

    // Where the widget lies in the exercise, zoomed.
    QPoint placeOf(const QWidget *widget) const
    {
        return widget->mapTo(widget->window(), QPoint()) - m_origin;
    }

    // A rectangle in the widget's own zoomed pixels, in its 100 % pixels. Rounded where the
    // widget lies in the window, as its edges were.
    QRect toUnzoomedIn(const QWidget *widget, const QRect &rect) const
    {
        const QPoint at = placeOf(widget);
        return toUnzoomed(rect.translated(at), m_factor).translated(-unzoomed(at));
    }

    // And back: a rectangle in the widget's 100 % pixels, in its zoomed pixels.
    QRect toZoomedIn(const QWidget *widget, const QRect &rect) const
    {
        const QPoint at = placeOf(widget);
        return toZoomed(rect.translated(unzoomed(at)), m_factor).translated(-at);
    }

    // The widget's own rectangle in its 100 % pixels.
    QRect unzoomedRect(const QWidget *widget) const { return toUnzoomedIn(widget, widget->rect()); }

    // A control lies at its 100 % place times the zoom, rounded to a whole pixel; a scaled
    // screen draws it from the place unrounded. This is how far the control's drawing lies
    // from its corner, so that a canvas draws it on the same pixels.
    QPointF subpixelShift(const QWidget *widget) const
    {
        const QPoint at = placeOf(widget);
        return QPointF(unzoomed(at)) * m_factor - at;
    }

private:
    // A zoomed place in the exercise (a widget's corner), at 100 %.
    QPoint unzoomed(QPoint at) const
    {
        return {toUnzoomed(at.x(), m_factor), toUnzoomed(at.y(), m_factor)};
    }

    qreal m_factor = 1.0;
    QPoint m_origin;
};

} // namespace zoom
