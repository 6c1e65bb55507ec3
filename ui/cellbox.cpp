// SPDX-License-Identifier: GPL-3.0-or-later
#include "cellbox.h"

#include "twips.h"

#include <QPainter>
#include <qdrawutil.h>

// Paints a sunken button that holds at most one coloured dot, and that optional colour is all the
// state kept here. Setting or clearing it asks for a repaint only when it really changes, and each
// paint redraws background, dot and border from it.
CellBox::CellBox(QWidget *parent) : QAbstractButton(parent)
{
    // Keyboard users are shown which cell they are on; a click needs no focus.
    setFocusPolicy(Qt::TabFocus);
}

QPointF CellBox::dotCentre()
{
    // Twips count from inside the border, so its width is added. One value serves both axes.
    const qreal centre = BorderWidth + twips::toPixelsF(DotCentreTwips);
    return {centre, centre};
}

void CellBox::setDot(const QColor &colour)
{
    if (m_dot != colour) {
        m_dot = colour;
        update();
    }
}

void CellBox::clear()
{
    if (m_dot) {
        m_dot.reset();
        update();
    }
}

void CellBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect().adjusted(BorderWidth, BorderWidth, -BorderWidth, -BorderWidth),
                     palette().color(QPalette::Button));
    if (m_dot) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(*m_dot);
        painter.drawEllipse(dotCentre(), DotDiameter / 2.0, DotDiameter / 2.0);
        // Smoothing is for the dot alone.
        painter.setRenderHint(QPainter::Antialiasing, false);
    }
    qDrawWinPanel(&painter, rect(), palette(), true);
}
