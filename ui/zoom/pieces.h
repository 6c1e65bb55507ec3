// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPoint>

class QImage;
class QPainter;

// Qt's raster painter draws a picture or a fill under a clip of one rectangle row by row on
// the painting thread; under a clip of several (a control's area less the controls inside it,
// as the window paints it) it goes span by span and spreads anything taller than 96 rows over
// Qt's global thread pool, waking its threads and waiting for them at every such call. For the
// few thousand rows of a large screen that costs far more than the drawing. These draw the
// same pixels one rectangle of the clip at a time.
namespace zoom::pieces {

void drawImage(QPainter &painter, QPoint at, const QImage &image);
} // namespace zoom::pieces
