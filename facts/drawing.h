// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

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

// The focus ring, just outside the focused control.
constexpr int FocusRingGap = 1;
constexpr int FocusRingWidth = 2;

} // namespace drawing
