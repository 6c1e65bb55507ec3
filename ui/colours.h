// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "palette.h"

#include <QColor>
#include <QPalette>

// Colours are held as 0x00BBGGRR. With the top bit set the value names a colour of the
// desktop's scheme instead; these are the ones the window uses.
namespace colours {

constexpr model::ColourValue SystemWindow = 0x80000005;     // text box background
constexpr model::ColourValue SystemButtonFace = 0x8000000F; // cell background

inline bool isSystemColour(model::ColourValue value) { return (value & 0x80000000u) != 0; }

inline QColor toQColor(model::ColourValue value, const QPalette &scheme)
{
    if (value == SystemWindow) {
        return scheme.color(QPalette::Base);
    }
    if (value == SystemButtonFace) {
        return scheme.color(QPalette::Button);
    }
    return QColor(model::redOf(value), model::greenOf(value), model::blueOf(value));
}

} // namespace colours
