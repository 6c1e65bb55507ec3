// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "palette.h"
#include "systemcolours.h"

#include <array>
#include <string>

// The window as laid out: every control, in tab order, with its place in twips relative
// to its container. Building the window walks this table, on the desktop and on the page;
// neither front end holds the window's geometry anywhere else. (The page's columns for a
// narrow screen are its own layout, not this one.)
namespace layout {

// What each control is. The cells, the variants and the palette buttons are numbered from 0
// in their own order; every other role has one control.
enum class Role {
    MessageBox,
    SayingBox,
    Title,
    Cell,
    ClearButton,
    VariantsFrame,
    Variant,
    CheckButton,
    PaletteFrame,
    PaletteButton
};
// The frames hold controls too.
enum class Container { Window, VariantsFrame, PaletteFrame };

constexpr const char *nameOf(Role role)
{
    constexpr const char *names[] = {"messageBox",   "sayingBox",     "title",   "cell",
                                     "clearButton",  "variantsFrame", "variant", "checkButton",
                                     "paletteFrame", "paletteButton"};
    return names[static_cast<int>(role)];
}

constexpr bool isNumbered(Role role)
{
    return role == Role::Cell || role == Role::Variant || role == Role::PaletteButton;
}

struct Control
{
    int tabIndex;
    Role role;
    int index; // among the controls of its role; 0 where it is the only one
    Container in;
    const char *caption; // text boxes: the resource that holds their text
    // Twips from the container's corner, not the window's: the first Command2 has left 240 in
    // Frame2, whose own left is 120, so it lies 360 twips, or 24 pixels, from the window's edge.
    // Not every measure is a whole pixel: a cell's 500 twips are 33 1/3.
    int left, top, width, height;
    // Either 0x00BBGGRR or, with the top bit set, a scheme colour, which has to be looked up
    // before its bytes are read as red, green and blue. 0x0080C0FF is red 255, green 192, blue
    // 128.
    model::ColourValue background;
};

// Twips are 1/1440 inch: 15 to a logical pixel at 100 %.
constexpr int TwipsPerPixel = 15;

// In twips: 6975 / 15 = 465 logical pixels.
constexpr int ClientWidth = 6975;
// In twips: 5640 / 15 = 376 logical pixels.
constexpr int ClientHeight = 5640;
// Red 192, green 192, blue 255. Both frames repeat this value in their own rows, so a change here
// does not reach them.
constexpr model::ColourValue WindowBackground = 0x00FFC0C0;
constexpr const char *FontFamily = "Times New Roman";
constexpr int FontPointSize = 12;
constexpr const char *CaptionTitle = "Рисуване - оцветяване в желан цвят";

// clang-format off
constexpr std::array<Control, 37> Controls = {{
    { 0, Role::MessageBox,    0, Container::Window,        ":/texts/task.txt",                           120, 3240, 6735, 2295, colours::SystemWindow},
    { 1, Role::SayingBox,     0, Container::Window,        ":/texts/saying.txt",                         360, 4320, 6735, 1815, colours::SystemWindow},
    { 2, Role::Title,         0, Container::Window,        "Рисуване - оцветяване на логическа редица",  720,    0, 5415,  375, 0x0080C0FF},
    { 3, Role::Cell,          0, Container::Window,        "",                                           120, 1320,  500,  500, colours::SystemButtonFace},
    { 4, Role::Cell,          1, Container::Window,        "",                                           720, 1320,  500,  500, colours::SystemButtonFace},
    { 5, Role::Cell,          2, Container::Window,        "",                                          1320, 1320,  500,  500, colours::SystemButtonFace},
    { 6, Role::Cell,          3, Container::Window,        "",                                          1920, 1320,  500,  500, colours::SystemButtonFace},
    { 7, Role::Cell,          4, Container::Window,        "",                                          2520, 1320,  500,  500, colours::SystemButtonFace},
    { 8, Role::Cell,          5, Container::Window,        "",                                          3120, 1320,  500,  500, colours::SystemButtonFace},
    { 9, Role::Cell,          6, Container::Window,        "",                                           120, 1920,  500,  500, colours::SystemButtonFace},
    {10, Role::Cell,          7, Container::Window,        "",                                           720, 1920,  500,  500, colours::SystemButtonFace},
    {11, Role::Cell,          8, Container::Window,        "",                                          1320, 1920,  500,  500, colours::SystemButtonFace},
    {12, Role::Cell,          9, Container::Window,        "",                                          1920, 1920,  500,  500, colours::SystemButtonFace},
    {13, Role::Cell,         10, Container::Window,        "",                                          2520, 1920,  500,  500, colours::SystemButtonFace},
    {14, Role::Cell,         11, Container::Window,        "",                                          3120, 1920,  500,  500, colours::SystemButtonFace},
    {15, Role::Cell,         12, Container::Window,        "",                                           120, 2520,  500,  500, colours::SystemButtonFace},
    {16, Role::Cell,         13, Container::Window,        "",                                           720, 2520,  500,  500, colours::SystemButtonFace},
    {17, Role::Cell,         14, Container::Window,        "",                                          1320, 2520,  500,  500, colours::SystemButtonFace},
    {18, Role::Cell,         15, Container::Window,        "",                                          1920, 2520,  500,  500, colours::SystemButtonFace},
    {19, Role::Cell,         16, Container::Window,        "",                                          2520, 2520,  500,  500, colours::SystemButtonFace},
    {20, Role::Cell,         17, Container::Window,        "",                                          3120, 2520,  500,  500, colours::SystemButtonFace},
    {21, Role::ClearButton,   0, Container::Window,        "Чисти",                                     5760, 2640, 1095,  375, 0x000000FF},
    {22, Role::VariantsFrame, 0, Container::Window,        "Варианти",                                  4320,  600, 1815, 1935, 0x00FFC0C0},
    {23, Role::Variant,       0, Container::VariantsFrame, "Вариант I",                                  120,  300, 1575,  300, 0x00FF80FF},
    {24, Role::Variant,       1, Container::VariantsFrame, "Вариант II",                                 120,  600, 1575,  300, 0x00FF80FF},
    {25, Role::Variant,       2, Container::VariantsFrame, "Вариант III",                                120,  900, 1575,  300, 0x00FF80FF},
    {26, Role::Variant,       3, Container::VariantsFrame, "Вариант IV",                                 120, 1200, 1575,  300, 0x00FF80FF},
    {27, Role::Variant,       4, Container::VariantsFrame, "Вариант V",                                  120, 1500, 1575,  300, 0x00FF80FF},
    {28, Role::CheckButton,   0, Container::Window,        "Провери",                                   3840, 2640, 1095,  375, 0x0000FF00},
    {29, Role::PaletteFrame,  0, Container::Window,        "Допустими цветове",                          120,  480, 3495,  735, 0x00FFC0C0},
    {30, Role::PaletteButton, 0, Container::PaletteFrame,  "",                                           240,  360,  255,  285, model::PaletteColours[0].value},
    {31, Role::PaletteButton, 1, Container::PaletteFrame,  "",                                           600,  360,  255,  285, model::PaletteColours[1].value},
    {32, Role::PaletteButton, 2, Container::PaletteFrame,  "",                                           960,  360,  255,  285, model::PaletteColours[2].value},
    {33, Role::PaletteButton, 3, Container::PaletteFrame,  "",                                          1320,  360,  255,  285, model::PaletteColours[3].value},
    {34, Role::PaletteButton, 4, Container::PaletteFrame,  "",                                          1680,  360,  255,  285, model::PaletteColours[4].value},
    {35, Role::PaletteButton, 5, Container::PaletteFrame,  "",                                          2040,  360,  255,  285, model::PaletteColours[5].value},
    {36, Role::PaletteButton, 6, Container::PaletteFrame,  "",                                          2400,  360,  255,  285, model::PaletteColours[6].value},
}};
// clang-format on

// A control that lies in a frame comes after that frame, so that building in table order
// always finds its container.
constexpr bool framesComeFirst()
{
    bool variants = false;
    bool palette = false;
    for (const Control &c : Controls) {
        if ((c.in == Container::VariantsFrame && !variants) ||
            (c.in == Container::PaletteFrame && !palette)) {
            return false;
        }
        variants = variants || c.role == Role::VariantsFrame;
        palette = palette || c.role == Role::PaletteFrame;
    }
    return true;
}
static_assert(framesComeFirst(), "a control comes before the frame that holds it");

// Every place in the tab order is taken exactly once.
constexpr bool tabOrderIsComplete()
{
    // One flag for each tab index, all false at first; the braces matter, since the flags are read
    // before they are written.
    std::array<bool, Controls.size()> taken{};
    for (const Control &c : Controls) {
        // The range tests come first so that taken is not indexed outside its bounds. The size is
        // cast to int to keep the comparison signed.
        if (c.tabIndex < 0 || c.tabIndex >= int(Controls.size()) || taken[c.tabIndex]) {
            return false;
        }
        taken[c.tabIndex] = true;
    }
    // No search for gaps is needed: as many rows as places, all in range and none repeated, must
    // fill every place.
    return true;
}
// The 36 in the text is written by hand; adding or removing a row means changing it along with the
// array's size.
static_assert(tabOrderIsComplete(), "the tab indices are not 0 to 36, each once");

// The control's name, which tests, scripts and UI Automation (as its AutomationId) find it
// by: its role's name, with its number in brackets where the role has several, "cell(4)".
inline std::string nameOf(const Control &c)
{
    std::string name = nameOf(c.role);
    if (isNumbered(c.role)) {
        name += '(' + std::to_string(c.index) + ')';
    }
    return name;
}

} // namespace layout
