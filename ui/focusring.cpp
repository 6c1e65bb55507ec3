// SPDX-License-Identifier: GPL-3.0-or-later
#include "focusring.h"

#include "ring.h"
#include "zoom.h"

#include <QApplication>
#include <QRadioButton>

FocusRing::FocusRing(QWidget *window) : Decoration(window)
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
    const qreal factor = zoom::factorOf(window);
    const QPoint origin = zoom::originOf(window);
    const QRect control(focused->mapTo(window, QPoint(0, 0)) - origin, focused->size());
    // The variants lie one under another with no room between them, and the text of each
    // reaches down to its last rows: there the ring's top edge lies on the focused
    // variant's own top rows, which hold only its background, rather than on the text of
    // the one above.
    const int above = qobject_cast<QRadioButton *>(focused) ? 0 : out;
    setGeometry(zoom::toZoomed(zoom::toUnzoomed(control, factor).adjusted(-out, -above, out, out),
                               factor, origin));
    raise();
    show();
    update();
}

void FocusRing::paintEvent(QPaintEvent *)
{
    QPainter target(this);
    zoom::Canvas canvas(target, rect(), zoom::factorOf(this), zoom::subpixelShift(this));
    QPainter &painter = canvas.painter();
    fillRing(painter, zoom::unzoomedRect(this), Width, Qt::black);
}
