// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "palette.h"

#include <cmath>

// The measures of what the controls draw inside their places, in logical pixels at 100 %:
// the desktop's widgets (ui/) and the page's style (web/) both take them from here.
namespace drawing {

// A cell: its sunken border, and the dot's centre in twips from the top-left of the area
// inside the border, and its diameter.
constexpr int CellBorderWidth = 2;
constexpr int DotCentreTwips = 225;
constexpr int DotDiameter = 25;

// A button's raised or sunken border, and the line round the chosen colour's face.
constexpr int ButtonBorderWidth = 2;
constexpr int ChosenMarkWidth = 1;

// Between a text box's edge and its text: Qt's own document margin at 100 %, grown with
// the zoom.
constexpr int TextMargin = 4;

// The focus ring, just outside the focused control.
constexpr int FocusRingGap = 1;
constexpr int FocusRingWidth = 2;

// Relative luminance of a colour, as the web's contrast guidelines define it.
inline double luminance(model::ColourValue colour)
{
    const auto linear = [](int channel) {
        const double c = channel / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(model::redOf(colour)) + 0.7152 * linear(model::greenOf(colour)) +
           0.0722 * linear(model::blueOf(colour));
}

// Whether black contrasts more with `face` than white: the ink of marks and symbols is black
// on such a face, white on any other.
inline bool blackInkOn(model::ColourValue face)
{
    const double l = luminance(face);
    return (l + 0.05) / 0.05 >= 1.05 / (l + 0.05);
}

} // namespace drawing
