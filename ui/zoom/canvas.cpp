// SPDX-License-Identifier: GPL-3.0-or-later
#include "zoom/canvas.h"

#include "zoom/pieces.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace zoom {

namespace {

struct Memory
{
    std::unique_ptr<uchar[]> bytes;
    std::size_t size = 0;
};

// One block for each depth of canvases open at once, and how many are open. Painting is
// done on the GUI thread alone.
std::vector<Memory> &memory()
{
    // A nested canvas may grow this vector while an outer one is drawing. That moves the Memory
    // entries but not the bytes they point to, so the outer picture stays valid.
    static std::vector<Memory> blocks;
    return blocks;
}
std::size_t openCanvases = 0;

// The target painter's state that the canvas's painter starts with, and where the picture
// lands on the device.
PictureKey whereOn(const QPainter &target, const QRect &area, qreal factor, QPointF shift)
{
    // The device transform is part of the key because the same area can land elsewhere on the
    // device, or at another scale, when the target is transformed.
    const QTransform device = target.deviceTransform();
    const QPen pen = target.pen();
    PictureKey key;
    key.add(area, factor, shift, target.device()->devicePixelRatio(), device.m11(), device.m12(),
            device.m21(), device.m22(), device.dx(), device.dy(), pen.color().rgba64(),
            pen.widthF(), int(pen.style()), int(pen.capStyle()), int(pen.joinStyle()),
            target.brush().color().rgba64(), int(target.brush().style()),
            target.background().color().rgba64(), int(target.layoutDirection()),
            int(target.renderHints()));
    key << target.font();
    return key;
}

} // namespace

Canvas::Canvas(QPainter &target, const QRect &area, qreal factor, QPointF shift, KeptPictures *kept,
               const PictureKey &what, bool opaque)
    : m_target(target), m_area(area)
{
    // Returning here leaves m_painter inactive, so painter() hands out the target itself and the
    // destructor copies nothing.
    if (area.isEmpty() || (factor == 1.0 && !(kept && opaque && !kept->isEmpty()))) {
        return;
    }
    const qreal targetRatio = target.device()->devicePixelRatio();
    if (kept) {
        m_kept = kept;
        m_where = whereOn(target, area, factor, shift);
        m_what = what;
        if (const QImage *found = kept->find(m_where, m_what)) {
            m_image = *found;
            m_found = true;
            return;
        }
        // A picture of its own, to be kept.
        m_image = QImage(area.size() * targetRatio, QImage::Format_ARGB32_Premultiplied);
    } else {
        m_image = takePicture(area.size() * targetRatio);
        m_tookPicture = true;
    }
    // With a factor of 1.5 and a target ratio of 2, an area 300 wide gets a picture of 600 pixels
    // at ratio 3, which the painter sees as 200 units.
    m_image.setDevicePixelRatio(factor * targetRatio);
    m_image.fill(Qt::transparent);
    m_painter.begin(&m_image);
    m_painter.setFont(glyphcache::forScale(target.font(), factor * targetRatio));
    m_painter.setPen(target.pen());
    m_painter.setBrush(target.brush());
    m_painter.setBackground(target.background());
    m_painter.setLayoutDirection(target.layoutDirection());
    m_painter.setRenderHints(target.renderHints());
    // The painter counts in 100 % pixels, hence the division: at a factor of 1.5 an area starting
    // at x = 30 moves the drawing by −20.
    m_painter.translate((shift - QPointF(area.topLeft())) / factor);
}

Canvas::~Canvas()
{
    if (m_found) {
        pieces::drawImage(m_target, m_area.topLeft(), m_image);
        return;
    }
    if (m_painter.isActive()) {
        m_painter.end();
        // Back at the target's own ratio, the picture covers exactly the area again. It is kept
        // like this, so a found picture needs no change before it is copied.
        m_image.setDevicePixelRatio(m_target.device()->devicePixelRatio());
        pieces::drawImage(m_target, m_area.topLeft(), m_image);
        if (m_kept) {
            m_kept->keep(m_where, m_what, m_image);
        }
    }
    if (m_tookPicture) {
        givePictureBack();
    }
}

QImage Canvas::takePicture(QSize size)
{
    std::vector<Memory> &blocks = memory();
    if (blocks.size() <= openCanvases) {
        blocks.resize(openCanvases + 1);
    }
    Memory &block = blocks[openCanvases];
    const auto bytesPerLine = std::size_t(size.width()) * 4;
    const std::size_t needed = bytesPerLine * std::size_t(size.height());
    if (block.size < needed) {
        block.bytes.reset();                  // before the larger one is taken
        block.bytes.reset(new uchar[needed]); // left as it is: each picture is filled first
        block.size = needed;
    }
    ++openCanvases;
    // The image only borrows the block, and its line length comes from this size, so a small
    // picture fits in a block grown for a larger one.
    return {block.bytes.get(), size.width(), size.height(), qsizetype(bytesPerLine),
            QImage::Format_ARGB32_Premultiplied};
}

void Canvas::givePictureBack() { --openCanvases; }

void Canvas::releaseMemory()
{
    // An open canvas still draws into its block, so nothing is freed until the last has closed.
    if (openCanvases == 0) {
        memory().clear();
    }
}

} // namespace zoom
