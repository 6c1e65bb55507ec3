// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/focusring.h"

#include "widgets/ring.h"
#include "zoom/canvas.h"

#include <QApplication>
#include <QRadioButton>

FocusRing::FocusRing(QWidget *window, const zoom::Scale &scale) : Decoration(window), m_scale(scale)
{
    hide();
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget *, QWidget *now) { follow(now); });
}

void FocusRing::follow(QWidget *focused)
{
    QWidget *window = parentWidget();
    if (!focused || focused == window || !window->isAncestorOf(focused)) {
        hide();
        return;
    }
    // Around the control's 100 % rectangle, then zoomed, so that the ring keeps its gap and
    // width at every zoom.
    const int out = Gap + Width;
    const qreal factor = m_scale.factor();
    const QPoint origin = m_scale.origin();
    const QRect control(focused->mapTo(window, QPoint(0, 0)) - origin, focused->size());
    // The variants lie one under another with no room between them, and the text of each
    // reaches down to its last rows: there the ring's top edge lies on the focused
    // variant's own top rows, which hold only its background, rather than on the text of
    // the one above.
    const int above = qobject_cast<QRadioButton *>(focused) ? 0 : out;
    const QRect outer = zoom::toUnzoomed(control, factor).adjusted(-out, -above, out, out);
    const QRect place = zoom::toZoomed(outer, factor, origin);
    setGeometry(place);
    // Only the ring's own pixels are the ring's: within it, the control shows through as it
    // is, and is not drawn again each time the ring comes, goes or moves. A pixel is left to
    // the ring all round the inside for the edge the zoom may soften.
    const QRect within =
        zoom::toZoomed(outer.adjusted(Width, Width, -Width, -Width), factor, origin)
            .adjusted(1, 1, -1, -1)
            .translated(-place.topLeft());
    setMask(QRegion(rect()).subtracted(QRegion(within)));
    raise();
    show();
    update();
}

void FocusRing::paintEvent(QPaintEvent *)
{
    QPainter target(this);
    zoom::Canvas canvas(target, rect(), m_scale.factor(), m_scale.subpixelShift(this));
    QPainter &painter = canvas.painter();
    fillRing(painter, m_scale.unzoomedRect(this), Width, Qt::black);
}
