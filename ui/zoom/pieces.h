// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QPoint>
#include <QRect>

class QImage;
class QPainter;
class QWidget;

// Qt's raster painter draws a picture or a fill under a clip of one rectangle row by row on
// the painting thread; under a clip of several (a control's area less the controls inside it,
// as the window paints it) it goes span by span and spreads anything taller than 96 rows over
// Qt's global thread pool, waking its threads and waiting for them at every such call. For the
// few thousand rows of a large screen that costs far more than the drawing. These draw the
// same pixels one rectangle of the clip at a time.
namespace zoom::pieces {

void drawImage(QPainter &painter, QPoint at, const QImage &image);

// The most pieces paintedWithin() gives.
constexpr int MostPieces = 8;

// What of `widget` it paints itself: the rectangles of its area that no opaque control inside
// it covers (a text box's frame round its text), when they are a few and cover less than half
// of it, so that a picture of each costs less than one of the whole; else its whole area. The
// same at every paint, whatever part of the widget is painted anew.
QList<QRect> paintedWithin(const QWidget *widget);

} // namespace zoom::pieces
