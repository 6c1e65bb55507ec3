// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPainter>
#include <QRect>
#include <QVariant>
#include <QWidget>

#include <array>
#include <cmath>

// The window's zoom, 1 at 100 %. Every control is placed where a screen scaled by the zoom
// (QT_SCALE_FACTOR) would show it: its 100 % rectangle in the window, each coordinate and
// each size multiplied and rounded, as Qt rounds native geometry. In full screen the exercise
// lies at an origin that centres it.
//
// The rule for drawing: our own controls (and anything drawn inside them) paint in their
// 100 % pixels under zoom::scale(painter, widget), so that everything is drawn anew at its
// size, never stretched; the style-drawn controls are drawn the same way by ZoomStyle.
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

// A rectangle of the window at 100 %, as the window shows it at `factor`.
inline QRect toZoomed(const QRect &rect, qreal factor, QPoint origin = {})
{
    return {origin + QPoint(qRound(rect.x() * factor), qRound(rect.y() * factor)),
            QSize(qRound(rect.width() * factor), qRound(rect.height() * factor))};
}

// The other way: a zoomed length back in 100 % pixels. Exact for anything toZoomed made,
// since at a factor of 1 or more rounding moves a length by less than half a 100 % pixel.
inline int toUnzoomed(int length, qreal factor) { return qRound(length / factor); }
inline QRect toUnzoomed(const QRect &rect, qreal factor)
{
    return {toUnzoomed(rect.x(), factor), toUnzoomed(rect.y(), factor),
            toUnzoomed(rect.width(), factor), toUnzoomed(rect.height(), factor)};
}

// The widget's own rectangle in its 100 % pixels.
inline QRect unzoomedRect(const QWidget *widget)
{
    return toUnzoomed(widget->rect(), factorOf(widget));
}

// Makes `painter` draw in the widget's 100 % pixels.
inline void scale(QPainter &painter, const QWidget *widget)
{
    const qreal factor = factorOf(widget);
    if (factor != 1.0) {
        painter.scale(factor, factor);
    }
}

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
