// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QRect>

class QPainter;
class QPalette;

// The shaded borders of Qt's drawing helpers (qdrawutil's qDrawWinPanel, qDrawWinButton and
// qDrawShadeRect, without their fill), drawn on the same pixels as rectangle fills. On a
// device with a pixel ratio (a canvas at the zoom) the helpers keep their lines a whole
// device pixel wide and stroke each as a line, a scan of the stroker for every one: a frame
// at the zoom of a 4K screen is 48 lines of up to 2,000 pixels. A fill of the same pixels is
// a plain span copy.
namespace shades {

// As qDrawWinPanel and qDrawWinButton.
void winPanel(QPainter &painter, const QRect &rect, const QPalette &palette, bool sunken);
void winButton(QPainter &painter, const QRect &rect, const QPalette &palette, bool sunken);

// As qDrawShadeRect.
void shadeRect(QPainter &painter, const QRect &rect, const QPalette &palette, bool sunken,
               int lineWidth, int midLineWidth);

} // namespace shades
