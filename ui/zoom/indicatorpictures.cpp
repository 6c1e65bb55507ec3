// SPDX-License-Identifier: GPL-3.0-or-later
#include "zoom/indicatorpictures.h"

#include <QPainter>
#include <QStyleOption>
#include <QtMath>

namespace zoom {

// The reals are compared exactly: a part that lies a fraction of a pixel elsewhere has other
// antialiased edges, and needs a picture of its own.
bool IndicatorPictures::Key::operator==(const Key &other) const
{
    return ratio == other.ratio && state == other.state && rect == other.rect &&
           direction == other.direction && palette == other.palette && group == other.group &&
           m11 == other.m11 && m22 == other.m22 && dx == other.dx && dy == other.dy;
}

// Mixes the same fields as operator== compares, so that equal keys hash alike; a field added to
// one belongs in both.
size_t qHash(const IndicatorPictures::Key &key, size_t seed)
{
    return qHashMulti(seed, key.ratio, int(key.state), key.rect.x(), key.rect.y(), key.rect.width(),
                      key.rect.height(), int(key.direction), key.palette, int(key.group), key.m11,
                      key.m22, key.dx, key.dy);
}

void IndicatorPictures::draw(const QStyleOption *option, QPainter *painter,
                             const std::function<void(QPainter *)> &draw)
{
    const QTransform world = painter->worldTransform();
    const QTransform device = painter->deviceTransform();
    if (!option || device.type() > QTransform::TxScale || painter->opacity() != 1.0 ||
        painter->compositionMode() != QPainter::CompositionMode_SourceOver ||
        (device.m11() == 1.0 && device.m22() == 1.0)) {
        draw(painter);
        return;
    }
    const qreal ratio = painter->device()->devicePixelRatio();
    // The ratio in use is kept first. A ninth one pushes out the last in the list, and its
    // pictures with it.
    if (m_ratios.isEmpty() || m_ratios.first() != ratio) {
        m_ratios.removeOne(ratio);
        m_ratios.prepend(ratio);
        if (m_ratios.size() > KeptRatios) {
            const qreal oldest = m_ratios.takeLast();
            m_pictures.removeIf([oldest](const auto &it) { return it.key().ratio == oldest; });
        }
    }
    // The part's pixels, with a 100 % pixel all round for what its antialiased edges touch.
    const QRectF onDevice = device.mapRect(QRectF(option->rect));
    // At a ratio of 1.5 with no other transform, the margin is 2 device pixels; a part whose left
    // edge is at 10 starts at device pixel 15, and its picture at 13.
    const int margin = qCeil(qMax(device.m11(), device.m22()));
    const QPoint corner(qFloor(onDevice.left()) - margin, qFloor(onDevice.top()) - margin);
    // The world transform applies before the device's scaling by the ratio, so the corner is
    // divided by it. In the example, 10 lands on pixel 15 - 13 = 2 of the picture.
    const QTransform shifted =
        world * QTransform::fromTranslate(-corner.x() / ratio, -corner.y() / ratio);
    const Key key{ratio,
                  option->state,
                  option->rect,
                  option->direction,
                  option->palette.cacheKey(),
                  option->palette.currentColorGroup(),
                  shifted.m11(),
                  shifted.m22(),
                  shifted.dx(),
                  shifted.dy()};
    auto found = m_pictures.constFind(key);
    if (found == m_pictures.constEnd()) {
        const QSize size(qCeil(onDevice.right()) + margin - corner.x(),
                         qCeil(onDevice.bottom()) + margin - corner.y());
        Picture picture{QImage(size, QImage::Format_ARGB32_Premultiplied), corner};
        picture.image.fill(Qt::transparent);
        picture.image.setDevicePixelRatio(ratio);
        {
            // This painter has to end before the image goes into the hash: QImage copies all the
            // pixels of an image still being painted on.
            QPainter on(&picture.image);
            on.setRenderHints(painter->renderHints());
            on.setPen(painter->pen());
            on.setBrush(painter->brush());
            on.setFont(painter->font());
            on.setLayoutDirection(painter->layoutDirection());
            on.setWorldTransform(shifted);
            draw(&on);
        }
        found = m_pictures.insert(key, picture);
    }
    painter->save();
    // With the transform reset only the device's ratio is left, which the division undoes: one
    // picture pixel to one device pixel.
    painter->resetTransform();
    painter->drawImage(QPointF(found->corner) / ratio, found->image);
    painter->restore();
}

} // namespace zoom
