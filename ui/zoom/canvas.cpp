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
    static std::vector<Memory> blocks;
    return blocks;
}
std::size_t openCanvases = 0;

} // namespace

Canvas::~Canvas()
{
    if (m_painter.isActive()) {
        m_painter.end();
        m_image.setDevicePixelRatio(m_target.device()->devicePixelRatio());
        pieces::drawImage(m_target, m_area.topLeft(), m_image);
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
    return {block.bytes.get(), size.width(), size.height(), qsizetype(bytesPerLine),
            QImage::Format_ARGB32_Premultiplied};
}

void Canvas::givePictureBack() { --openCanvases; }

void Canvas::releaseMemory()
{
    if (openCanvases == 0) {
        memory().clear();
    }
}

} // namespace zoom
