// SPDX-License-Identifier: GPL-3.0-or-later
#include "focusring.h"

#include "ring.h"
#include "zoom.h"

#include <QApplication>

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
    setGeometry(zoom::toZoomed(zoom::toUnzoomed(control, factor).adjusted(-out, -out, out, out),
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
