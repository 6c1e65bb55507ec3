// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QImage>
#include <QList>
#include <QPalette>
#include <QRect>
#include <QStyle>

#include <functional>

class QPainter;
class QStyleOption;

namespace zoom {

// Pictures of what a style draws for a small part, such as a radio button's indicator, kept
// for the part's state, colours and its place on the device's pixels. At the zoom the style
// strokes the indicator's circles as paths at every paint, which costs far more than the
// copy of a small picture. The picture is drawn as the style would draw on the painter,
// with the same device transform but for a whole-pixel shift, so its pixels are those the
// style would give there; it is copied at that whole-pixel place. The pictures of the last
// few zooms are kept (a zoom step or F11 comes back to a zoom it has drawn at), a few KiB to
// a few tens of KiB each.
class IndicatorPictures
{
public:
    // Draws with `draw` through a picture kept for `option` and the painter's transform, or
    // straight on `painter` where a picture would not give the same pixels (at a transform
    // other than a scale and a shift, at an opacity or composition of its own) or gains
    // nothing (at a scale of 1).
    void draw(const QStyleOption *option, QPainter *painter,
              const std::function<void(QPainter *)> &draw);

private:
    struct Key
    {
        qreal ratio; // of the device
        QStyle::State state;
        QRect rect;
        Qt::LayoutDirection direction;
        qint64 palette;
        QPalette::ColorGroup group;
        qreal m11, m22, dx, dy; // the world transform, shifted to the picture's corner
        bool operator==(const Key &other) const;
    };
    friend size_t qHash(const Key &key, size_t seed);
    struct Picture
    {
        QImage image;
        QPoint corner; // in device pixels
    };

    // How many zooms' pictures are kept: every step and full screen.
    static constexpr int KeptRatios = 8;
    QHash<Key, Picture> m_pictures;
    QList<qreal> m_ratios; // whose pictures are kept, the last used first
};

} // namespace zoom
