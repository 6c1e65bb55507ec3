// SPDX-License-Identifier: GPL-3.0-or-later
#include "cellbox.h"

#include "enterkey.h"
#include "twips.h"

#include <QPainter>
#include <qdrawutil.h>

CellBox::CellBox(int widthTwips, int heightTwips, QWidget *parent)
    : QAbstractButton(parent), m_widthTwips(float(widthTwips)), m_heightTwips(float(heightTwips))
{
    // Keyboard users see which cell they are on; a click needs no focus ring.
    setFocusPolicy(Qt::TabFocus);
    resize(sizeHint());
    const qreal ratio = devicePixelRatioF();
    const QSize area = drawingArea().size();
    m_drawing = QImage(area * ratio, QImage::Format_ARGB32_Premultiplied);
    m_drawing.setDevicePixelRatio(ratio);
    m_drawing.fill(Qt::transparent);
}

QSize CellBox::sizeHint() const
{
    return {twips::toPixels(int(m_widthTwips)), twips::toPixels(int(m_heightTwips))};
}

QRect CellBox::drawingArea() const
{
    const QSize outer = sizeHint();
    return {BorderWidth, BorderWidth, outer.width() - 2 * BorderWidth,
            outer.height() - 2 * BorderWidth};
}

void CellBox::setDrawWidth(std::int16_t pixels) { m_drawWidth = pixels; }

void CellBox::PSet(float x, float y, const QColor &colour)
{
    const QPointF centre(twips::toPixelsF(x), twips::toPixelsF(y));
    QPainter painter(&m_drawing);
    if (m_drawWidth > 1) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
        const qreal radius = m_drawWidth / 2.0;
        painter.drawEllipse(centre, radius, radius);
    } else {
        painter.fillRect(QRectF(std::floor(centre.x()), std::floor(centre.y()), 1, 1), colour);
    }
    m_drawnColour = colour;
    update();
}

void CellBox::Cls()
{
    m_drawing.fill(Qt::transparent);
    m_drawnColour.reset();
    update();
}

void CellBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect area = drawingArea();
    painter.fillRect(area, palette().color(QPalette::Button));
    painter.drawImage(area.topLeft(), m_drawing);
    qDrawWinPanel(&painter, rect(), palette(), true);
    if (hasFocus()) {
        // A ring in the highlight colour just inside the border, clear of the dot.
        painter.setPen(palette().color(QPalette::Highlight));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(area.adjusted(0, 0, -1, -1));
    }
}

void CellBox::keyPressEvent(QKeyEvent *event)
{
    if (!clickOnEnter(*this, *event)) {
        QAbstractButton::keyPressEvent(event);
    }
}
