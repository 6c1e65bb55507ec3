// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/windowicon.h"

#include "windowicon_pixels.h"

#include <QImage>
#include <QList>
#include <QPixmap>

#include <iterator>

QIcon windowicon::icon()
{
    using namespace pixels;
    static_assert(std::size(Indices) == std::size_t(Width) * Height, "one index a pixel");
    // Indexed8 like the PNG, so the icon has the file's pixels exactly.
    QImage image(Indices, Width, Height, Width, QImage::Format_Indexed8);
    image.setColorTable(QList<QRgb>(std::begin(Colours), std::end(Colours)));
    return QIcon(QPixmap::fromImage(image));
}
