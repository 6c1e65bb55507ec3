// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "systemcolours.h"

#include <QColor>
#include <QPalette>

#include <array>
#include <optional>

// The window's own colours, the same under every desktop colour scheme: the light
// palette Qt gives a window when no platform theme supplies one. A dark or high-contrast
// scheme would otherwise set white texts on the window's fixed light backgrounds and
// dark grey cells behind the black dot.
namespace lightscheme {

struct RoleColours
{
    QPalette::ColorRole role;
    QRgb normal; // active and inactive, as 0xAARRGGBB
    // What a disabled control shows: the given cells are disabled. None for Button, which
    // each cell sets for itself in every group.
    std::optional<QRgb> disabled;
};

// A colour of the layout, opaque, as 0xAARRGGBB.
constexpr QRgb opaque(model::ColourValue value)
{
    return qRgb(model::redOf(value), model::greenOf(value), model::blueOf(value));
}

// clang-format off
constexpr std::array<RoleColours, 20> Colours = {{
    {QPalette::WindowText,      0xFF000000, 0xFFBEBEBE},
    {QPalette::Button,          opaque(colours::LightButtonFace), std::nullopt},
    {QPalette::Light,           opaque(colours::LightLight), opaque(colours::LightLight)},
    {QPalette::Midlight,        opaque(colours::LightMidlight), opaque(colours::LightMidlight)},
    {QPalette::Dark,            opaque(colours::LightDark), 0xFFBEBEBE},
    {QPalette::Mid,             0xFFB8B8B8, 0xFFB8B8B8},
    {QPalette::Text,            0xFF000000, 0xFFBEBEBE},
    {QPalette::BrightText,      0xFFFFFFFF, 0xFFFFFFFF},
    {QPalette::ButtonText,      0xFF000000, 0xFFBEBEBE},
    {QPalette::Base,            opaque(colours::LightWindow), 0xFFEFEFEF},
    {QPalette::Window,          opaque(colours::LightWindowFace), opaque(colours::LightWindowFace)},
    {QPalette::Shadow,          opaque(colours::LightShadow), 0xFFB1B1B1},
    {QPalette::Highlight,       0xFF308CC6, 0xFF919191},
    {QPalette::HighlightedText, 0xFFFFFFFF, 0xFFFFFFFF},
    {QPalette::Link,            0xFF0000FF, 0xFF0000FF},
    {QPalette::LinkVisited,     0xFFFF00FF, 0xFFFF00FF},
    {QPalette::AlternateBase,   0xFFF7F7F7, 0xFFF7F7F7},
    {QPalette::ToolTipBase,     0xFFFFFFDC, 0xFFFFFFDC},
    {QPalette::ToolTipText,     0xFF000000, 0xFF000000},
    {QPalette::PlaceholderText, 0x80000000, 0x80000000},
}};
// clang-format on

// Every role set in the active and the inactive group, and the disabled colours, so that
// nothing of the desktop's scheme shows through, whether the window has the focus or not.
inline QPalette palette()
{
    QPalette palette;
    for (const RoleColours &c : Colours) {
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
            palette.setColor(group, c.role, QColor::fromRgba(c.normal));
        }
        if (c.disabled) {
            palette.setColor(QPalette::Disabled, c.role, QColor::fromRgba(*c.disabled));
        }
    }
    return palette;
}

} // namespace lightscheme
