// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/framebox.h"

#include "zoom/glyphcache.h"
#include "zoom/pieces.h"
#include "zoom/zoomstyle.h"

#include <QPaintEvent>
#include <QPainter>
#include <QStyleOptionGroupBox>

#include <utility>

FrameBox::FrameBox(const QString &caption, const zoom::Scale &scale, QWidget *parent)
    : QGroupBox(caption, parent), m_scale(scale)
{}

FrameBox::Drawn FrameBox::drawnNow() const
{
    QList<QRgb> colours;
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
        colours.append(palette().color(QPalette::ColorRole(role)).rgba());
    }
    return {size(),           devicePixelRatioF(),
            m_scale.factor(), m_scale.subpixelShift(this),
            colours,          title(),
            style()};
}

void FrameBox::paintEvent(QPaintEvent *event)
{
    // At 100 % the frame is a few lines and a caption at the text's own size: cheaper to
    // draw than to keep.
    if (m_scale.factor() == 1.0) {
        m_picture = m_previous = QImage();
        QGroupBox::paintEvent(event);
        return;
    }
    const Drawn now = drawnNow();
    if (m_picture.isNull() || !(now == m_drawn)) {
        // F11 and back, or a zoom step and back, come back to the picture before.
        std::swap(m_picture, m_previous);
        std::swap(m_drawn, m_drawnPrevious);
        if (m_picture.isNull() || !(now == m_drawn)) {
            drawPicture(now);
        }
    }
    QPainter painter(this);
    painter.setClipRegion(event->region());
    zoom::pieces::drawImage(painter, QPoint(0, 0), m_picture);
}

// As QGroupBox paints itself, onto the picture, in its 100 % pixels at the zoom: the picture
// is what a zoom::Canvas would draw on, kept. Its painter starts as one on the widget does,
// with the widget's font at the widget's resolution.
void FrameBox::drawPicture(const Drawn &now)
{
    m_picture = QImage(size() * now.ratio, QImage::Format_ARGB32_Premultiplied);
    m_picture.setDotsPerMeterX(qRound(logicalDpiX() / 0.0254));
    m_picture.setDotsPerMeterY(qRound(logicalDpiY() / 0.0254));
    // On the background the frame is filled with, if any, so that its caption's edges are
    // blended as on the window.
    if (autoFillBackground()) {
        m_picture.fill(palette().color(backgroundRole()));
    } else {
        m_picture.fill(Qt::transparent);
    }
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    const auto *zoomed = qobject_cast<const ZoomStyle *>(style());
    if (zoomed) {
        m_picture.setDevicePixelRatio(now.ratio * now.zoom);
        option.rect = m_scale.unzoomedRect(this);
    } else {
        m_picture.setDevicePixelRatio(now.ratio);
    }
    {
        QPainter painter(&m_picture);
        painter.setLayoutDirection(layoutDirection());
        painter.setPen(QPen(palette().brush(foregroundRole()), 1));
        painter.setBackground(palette().brush(backgroundRole()));
        painter.setFont(glyphcache::forScale(font(), m_picture.devicePixelRatio()));
        if (zoomed) {
            painter.translate(now.shift / now.zoom);
            zoomed->drawComplexControlUnzoomed(QStyle::CC_GroupBox, &option, &painter, this);
        } else {
            style()->drawComplexControl(QStyle::CC_GroupBox, &option, &painter, this);
        }
    }
    m_picture.setDevicePixelRatio(now.ratio);
    m_drawn = now;
}

// A new font, state or direction draws the pictures anew. A zoom sends a style change too,
// with the same style, for the new measures: the pictures are kept for their zoom, and a
// style of another kind is told by its own address (Drawn::style).
void FrameBox::changeEvent(QEvent *event)
{
    QGroupBox::changeEvent(event);
    switch (event->type()) {
    case QEvent::FontChange:
    case QEvent::PaletteChange:
    case QEvent::EnabledChange:
    case QEvent::LayoutDirectionChange:
        m_picture = m_previous = QImage();
        break;
    default:
        break;
    }
}
