// SPDX-License-Identifier: GPL-3.0-or-later
#include "zoom/pieces.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QRegion>
#include <QWidget>

namespace zoom::pieces {

namespace {

// The painter's clip in device pixels; empty for none.
QRegion clipOnDevice(const QPainter &painter)
{
    const QTransform device = painter.deviceTransform();
    QRegion clip = painter.paintEngine()->systemClip();
    if (painter.hasClipping()) {
        const QRegion own = device.map(painter.clipRegion());
        clip = clip.isEmpty() ? own : clip & own;
    }
    return clip;
}

// Calls `draw` once for each rectangle of the painter's clip within `area` (in the painter's
// coordinates), clipped to that rectangle alone; once, as it is, where the clip is one
// rectangle or none, or where the painter's transform is more than a shift.
template <typename Draw> void inRectangles(QPainter &painter, const QRect &area, Draw draw)
{
    const QTransform device = painter.deviceTransform();
    QPaintEngine *engine = painter.paintEngine();
    if (!engine || device.type() > QTransform::TxTranslate) {
        draw();
        return;
    }
    // The system clip (what is being painted, in device pixels) is the clip itself unless the
    // painter has one of its own, which the engine intersects with it.
    const QRegion clip = clipOnDevice(painter);
    if (clip.rectCount() == 1 || (clip.isEmpty() && !painter.hasClipping())) {
        draw();
        return;
    }
    const QTransform back = device.inverted();
    const QRegion within = clip & device.mapRect(area);
    painter.save();
    for (const QRect &piece : within) {
        painter.setClipRect(back.mapRect(piece)); // with the system clip, the piece itself
        draw();
    }
    painter.restore();
}

} // namespace

void drawImage(QPainter &painter, QPoint at, const QImage &image)
{
    // Copied pixel for pixel, a picture gains nothing from smoothing, which would only keep
    // the painter off its fast path (a style's painter may have it on).
    const QTransform device = painter.deviceTransform();
    const bool unsmoothed = painter.testRenderHint(QPainter::SmoothPixmapTransform) &&
                            device.type() <= QTransform::TxTranslate &&
                            device.dx() == qRound(device.dx()) &&
                            device.dy() == qRound(device.dy()) &&
                            image.devicePixelRatio() == painter.device()->devicePixelRatio();
    if (unsmoothed) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    }
    const QRect area(at, image.deviceIndependentSize().toSize());
    inRectangles(painter, area, [&] { painter.drawImage(at, image); });
    if (unsmoothed) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    }
}

QList<QRect> paintedWithin(const QWidget *widget)
{
    const QRect area = widget->rect();
    QRegion painted(area);
    for (const QObject *child : widget->children()) {
        const auto *inside = qobject_cast<const QWidget *>(child);
        // Opaque as Qt has it: the window paints nothing of its own under such a control.
        if (inside && inside->isVisible() && !inside->isWindow() &&
            (inside->testAttribute(Qt::WA_OpaquePaintEvent) ||
             (inside->autoFillBackground() &&
              inside->palette().brush(inside->backgroundRole()).isOpaque()))) {
            painted -= inside->geometry();
        }
    }
    qint64 covered = 0;
    for (const QRect &piece : painted) {
        covered += qint64(piece.width()) * piece.height();
    }
    if (painted.rectCount() < 2 || painted.rectCount() > MostPieces ||
        2 * covered >= qint64(area.width()) * area.height()) {
        return {area};
    }
    return {painted.begin(), painted.end()};
}

} // namespace zoom::pieces
