// SPDX-License-Identifier: GPL-3.0-or-later
#include "focusring.h"

#include "ring.h"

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
    const int out = Gap + Width;
    setGeometry(QRect(focused->mapTo(window, QPoint(0, 0)), focused->size())
                    .adjusted(-out, -out, out, out));
    raise();
    show();
    update();
}

void FocusRing::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    fillRing(painter, rect(), Width, Qt::black);
}
