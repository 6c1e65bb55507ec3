// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "palette.h"

// Colours are held as 0x00BBGGRR. With the top bit set the value names a colour of the
// desktop's scheme instead; these are the ones the window uses. The window keeps its own light
// scheme whatever the desktop's (ui/window/lightscheme.h), and the page shows the same: the
// colours below.
namespace colours {

constexpr model::ColourValue SystemWindow = 0x80000005;     // text box background
constexpr model::ColourValue SystemButtonFace = 0x8000000F; // cell background

// What they are in the window's light scheme.
constexpr model::ColourValue LightWindow = 0x00FFFFFF;
constexpr model::ColourValue LightButtonFace = 0x00EFEFEF;

// The light scheme's shades of the controls' sunken and raised edges, and the window's own
// face: Qt's Light, Midlight, Dark, Shadow and Window roles.
constexpr model::ColourValue LightLight = 0x00FFFFFF;
constexpr model::ColourValue LightMidlight = 0x00CACACA;
constexpr model::ColourValue LightDark = 0x009F9F9F;
constexpr model::ColourValue LightShadow = 0x00767676;
constexpr model::ColourValue LightWindowFace = 0x00EFEFEF;

} // namespace colours
