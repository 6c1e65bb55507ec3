// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "layout.h"

#include <QRect>
#include <QtMath>

// The layout measures everything in twips, 1/1440 inch: 15 twips to a logical pixel.
namespace twips {

constexpr int PerPixel = layout::TwipsPerPixel;

inline int toPixels(int twips) { return qRound(double(twips) / PerPixel); }
inline qreal toPixelsF(qreal twips) { return twips / PerPixel; }

inline QRect toPixelRect(int left, int top, int width, int height)
{
    return {toPixels(left), toPixels(top), toPixels(width), toPixels(height)};
}

} // namespace twips
