// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/framebox.h"

#include "zoom/glyphcache.h"
#include "zoom/pieces.h"
#include "zoom/zoomstyle.h"

#include <QPaintEvent>
#include <QPainter>
#include <QStyleOptionGroupBox>

FrameBox::FrameBox(const QString &caption, const zoom::Scale &scale, QWidget *parent)
    : QGroupBox(caption, parent), m_scale(scale)
{}

void FrameBox::paintEvent(QPaintEvent *event)
{
    // At 100 % the frame is a few lines and a caption at the text's own size: cheaper to
    // draw than to keep.
    if (m_scale.factor() == 1.0) {
        QGroupBox::paintEvent(event);
        return;
    }
    const qreal ratio = devicePixelRatioF();
    const QPointF shift = m_scale.subpixelShift(this);
    zoom::PictureKey where;
    where << size() << ratio << m_scale.factor() << shift;
    // The palette's current group among the colours: the window's activation changes it.
    zoom::PictureKey what;
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
        what << palette().color(QPalette::ColorRole(role)).rgba();
    }
    what << title() << static_cast<const void *>(style());
    QImage picture;
    if (const QImage *found = m_pictures.find(where, what)) {
        picture = *found;
    } else {
        picture = drawPicture(ratio, m_scale.factor(), shift);
        m_pictures.keep(where, what, picture);
    }
    QPainter painter(this);
    painter.setClipRegion(event->region());
    zoom::pieces::drawImage(painter, QPoint(0, 0), picture);
}

// As QGroupBox paints itself, onto the picture, in its 100 % pixels at the zoom: the picture
// is what a zoom::Canvas would draw on, kept. Its painter starts as one on the widget does,
// with the widget's font at the widget's resolution.
QImage FrameBox::drawPicture(qreal ratio, qreal zoom, QPointF shift) const
{
    QImage picture(size() * ratio, QImage::Format_ARGB32_Premultiplied);
    picture.setDotsPerMeterX(qRound(logicalDpiX() / 0.0254));
    picture.setDotsPerMeterY(qRound(logicalDpiY() / 0.0254));
    // On the background the frame is filled with, if any, so that its caption's edges are
    // blended as on the window.
    if (autoFillBackground()) {
        picture.fill(palette().color(backgroundRole()));
    } else {
        picture.fill(Qt::transparent);
    }
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    const auto *zoomed = qobject_cast<const ZoomStyle *>(style());
    if (zoomed) {
        picture.setDevicePixelRatio(ratio * zoom);
        option.rect = m_scale.unzoomedRect(this);
    } else {
        picture.setDevicePixelRatio(ratio);
    }
    {
        QPainter painter(&picture);
        painter.setLayoutDirection(layoutDirection());
        painter.setPen(QPen(palette().brush(foregroundRole()), 1));
        painter.setBackground(palette().brush(backgroundRole()));
        painter.setFont(glyphcache::forScale(font(), picture.devicePixelRatio()));
        if (zoomed) {
            painter.translate(shift / zoom);
            zoomed->drawComplexControlUnzoomed(QStyle::CC_GroupBox, &option, &painter, this);
        } else {
            style()->drawComplexControl(QStyle::CC_GroupBox, &option, &painter, this);
        }
    }
    picture.setDevicePixelRatio(ratio);
    return picture;
}

// A new font, state or direction draws the pictures anew. A zoom sends a style change too,
// with the same style, for the new measures: the pictures are kept for their zoom, and a
// style of another kind is told by its own address, in the pictures' key.
void FrameBox::changeEvent(QEvent *event)
{
    QGroupBox::changeEvent(event);
    switch (event->type()) {
    case QEvent::FontChange:
    case QEvent::PaletteChange:
    case QEvent::EnabledChange:
    case QEvent::LayoutDirectionChange:
        m_pictures = zoom::KeptPictures();
        break;
    default:
        break;
    }
}
