// SPDX-License-Identifier: GPL-3.0-or-later
#include "framebox.h"

#include "zoom.h"

#include <QPaintEvent>
#include <QPainter>
#include <QStyleOptionGroupBox>

FrameBox::FrameBox(const QString &caption, QWidget *parent) : QGroupBox(caption, parent) {}

FrameBox::Drawn FrameBox::drawnNow() const
{
    QList<QRgb> colours;
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
        colours.append(palette().color(QPalette::ColorRole(role)).rgba());
    }
    return {size(), devicePixelRatioF(), zoom::factorOf(this), zoom::subpixelShift(this), colours,
            title()};
}

void FrameBox::paintEvent(QPaintEvent *event)
{
    // At 100 % the frame is a few lines and a caption at the text's own size: cheaper to
    // draw than to keep.
    if (zoom::factorOf(this) == 1.0) {
        m_picture = QImage();
        QGroupBox::paintEvent(event);
        return;
    }
    const Drawn now = drawnNow();
    if (m_picture.isNull() || !(now == m_drawn)) {
        // As QGroupBox paints itself, onto the picture: its painter starts as one on the
        // widget does, with the widget's font at the widget's resolution.
        m_picture = QImage(size() * now.ratio, QImage::Format_ARGB32_Premultiplied);
        m_picture.setDevicePixelRatio(now.ratio);
        m_picture.setDotsPerMeterX(qRound(logicalDpiX() / 0.0254));
        m_picture.setDotsPerMeterY(qRound(logicalDpiY() / 0.0254));
        // On the background the frame is filled with, if any, so that its caption's edges are
        // blended as on the window.
        if (autoFillBackground()) {
            m_picture.fill(palette().color(backgroundRole()));
        } else {
            m_picture.fill(Qt::transparent);
        }
        QPainter painter(&m_picture);
        painter.setLayoutDirection(layoutDirection());
        painter.setPen(QPen(palette().brush(foregroundRole()), 1));
        painter.setBackground(palette().brush(backgroundRole()));
        painter.setFont(font());
        QStyleOptionGroupBox option;
        initStyleOption(&option);
        style()->drawComplexControl(QStyle::CC_GroupBox, &option, &painter, this);
        m_drawn = now;
    }
    QPainter painter(this);
    painter.setClipRegion(event->region());
    painter.drawImage(QPoint(0, 0), m_picture);
}

// A new font, style (each zoom sends one), state or direction draws the picture anew.
void FrameBox::changeEvent(QEvent *event)
{
    QGroupBox::changeEvent(event);
    switch (event->type()) {
    case QEvent::StyleChange:
    case QEvent::FontChange:
    case QEvent::PaletteChange:
    case QEvent::EnabledChange:
    case QEvent::LayoutDirectionChange:
        m_picture = QImage();
        break;
    default:
        break;
    }
}
