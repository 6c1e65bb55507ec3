// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "palette.h"

// Colours are held as 0x00BBGGRR. With the top bit set the value names a colour of the
// desktop's scheme instead; these are the ones the window uses. Each front end says what
// they are: the desktop from its light scheme (ui/widgets/colours.h), the page from its style sheet.
namespace colours {

constexpr model::ColourValue SystemWindow = 0x80000005;     // text box background
constexpr model::ColourValue SystemButtonFace = 0x8000000F; // cell background

} // namespace colours
