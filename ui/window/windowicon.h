// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>

namespace windowicon {

// The window's 32 x 32 icon, the same pixels as resources/icons/colour-sequence-32.png,
// built from a table made of that file at build time: decoding the PNG at start-up would
// make Qt load the image format plugins and libjpeg only to learn that it is a PNG.
QIcon icon();

} // namespace windowicon
