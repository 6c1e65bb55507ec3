// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "colours.h"

#include <array>

// The window as laid out: every control, in tab order, with its place in twips relative
// to its container. Building the window walks this table; nothing else holds geometry.
namespace layout {

// Two arrays can share a kind: Command1 and Command2 are both PushButton, yet their clicks go to
// different handlers, so the kind alone does not tell what a control does.
enum class Kind { TextBox, Label, Cell, PushButton, Frame, OptionButton };
// The values also serve as indices: applyZoom keeps an array of three rectangles and looks up each
// control's container by this number. Window must stay 0, whose rectangle stays at the origin, and
// a further container needs a larger array there.
enum class Container { Window, Frame1, Frame2 };

// Rows are filled by position, so the order of the fields is part of the table's format. A frame's
// row must come before the rows it holds: buildControls takes the frame's pointer as their parent,
// and applyZoom takes its rectangle as their offset, both set only once the frame's own row has
// been walked.
struct Control
{
    // Must be unique and run from 0 without gaps: buildControls stores each widget in a slot of
    // this number, then chains neighbouring slots with setTabOrder. A gap would leave a null
    // widget in that chain.
    int tabIndex;
    const char *name; // the control array, or the single control
    // Passed to the click handler as the control's identity. For Command2 it is the palette colour
    // index, so index 0 answers to key 1; for Command1, 0 clears and 1 checks.
    int index;        // within its array; 0 for a single control
    Kind kind;
    Container in;
    // UTF-8. A resource that cannot be opened makes readText throw while the window is being
    // built.
    const char *caption; // text boxes: the resource that holds their text
    // Zooming first adds the container's corner: Option1(0) at 120, 300 in Frame1 at 4320, 600
    // lies at 4440, 900 in the window.
    int left, top, width, height;
    // For a Command2 button this is also the source of the dots' colour, since drawDot takes the
    // button's face.
    model::ColourValue background;
};

// With 1440 twips to the inch, this is 465 pixels at 96 dpi. Text1(0) ends at 120 + 6735 = 6855,
// leaving the same 120 on the right as on the left.
constexpr int ClientWidth = 6975;
// Together with the width this sets the proportions that full screen keeps: the smaller of the two
// screen-to-window ratios becomes the zoom factor.
constexpr int ClientHeight = 5640;
// Both frames repeat this value in their rows; changed here alone, they would stand out as blocks
// of another colour.
constexpr model::ColourValue WindowBackground = 0x00FFC0C0;
constexpr const char *FontFamily = "Times New Roman";
// The size at 100 %; applyZoom multiplies it for the visible text box, so a factor of 1.5 gives 18
// points.
constexpr int FontPointSize = 12;
constexpr const char *CaptionTitle = "Рисуване - оцветяване в желан цвят";

// clang-format off
constexpr std::array<Control, 37> Controls = {{
    { 0, "Text1",    0, Kind::TextBox,      Container::Window, ":/texts/task.txt",   120, 3240, 6735, 2295, colours::SystemWindow},
    { 1, "Text1",    1, Kind::TextBox,      Container::Window, ":/texts/saying.txt", 360, 4320, 6735, 1815, colours::SystemWindow},
    { 2, "Label1",   0, Kind::Label,        Container::Window, "Рисуване - оцветяване на логическа редица", 720, 0, 5415, 375, 0x0080C0FF},
    { 3, "Picture1", 0, Kind::Cell,         Container::Window, "",  120, 1320, 500, 500, colours::SystemButtonFace},
    { 4, "Picture1", 1, Kind::Cell,         Container::Window, "",  720, 1320, 500, 500, colours::SystemButtonFace},
    { 5, "Picture1", 2, Kind::Cell,         Container::Window, "", 1320, 1320, 500, 500, colours::SystemButtonFace},
    { 6, "Picture1", 3, Kind::Cell,         Container::Window, "", 1920, 1320, 500, 500, colours::SystemButtonFace},
    { 7, "Picture1", 4, Kind::Cell,         Container::Window, "", 2520, 1320, 500, 500, colours::SystemButtonFace},
    { 8, "Picture1", 5, Kind::Cell,         Container::Window, "", 3120, 1320, 500, 500, colours::SystemButtonFace},
    { 9, "Picture1", 6, Kind::Cell,         Container::Window, "",  120, 1920, 500, 500, colours::SystemButtonFace},
    {10, "Picture1", 7, Kind::Cell,         Container::Window, "",  720, 1920, 500, 500, colours::SystemButtonFace},
    {11, "Picture1", 8, Kind::Cell,         Container::Window, "", 1320, 1920, 500, 500, colours::SystemButtonFace},
    {12, "Picture1", 9, Kind::Cell,         Container::Window, "", 1920, 1920, 500, 500, colours::SystemButtonFace},
    {13, "Picture1",10, Kind::Cell,         Container::Window, "", 2520, 1920, 500, 500, colours::SystemButtonFace},
    {14, "Picture1",11, Kind::Cell,         Container::Window, "", 3120, 1920, 500, 500, colours::SystemButtonFace},
    {15, "Picture1",12, Kind::Cell,         Container::Window, "",  120, 2520, 500, 500, colours::SystemButtonFace},
    {16, "Picture1",13, Kind::Cell,         Container::Window, "",  720, 2520, 500, 500, colours::SystemButtonFace},
    {17, "Picture1",14, Kind::Cell,         Container::Window, "", 1320, 2520, 500, 500, colours::SystemButtonFace},
    {18, "Picture1",15, Kind::Cell,         Container::Window, "", 1920, 2520, 500, 500, colours::SystemButtonFace},
    {19, "Picture1",16, Kind::Cell,         Container::Window, "", 2520, 2520, 500, 500, colours::SystemButtonFace},
    {20, "Picture1",17, Kind::Cell,         Container::Window, "", 3120, 2520, 500, 500, colours::SystemButtonFace},
    {21, "Command1", 0, Kind::PushButton,   Container::Window, "Чисти",   5760, 2640, 1095, 375, 0x000000FF},
    {22, "Frame1",   0, Kind::Frame,        Container::Window, "Варианти", 4320, 600, 1815, 1935, 0x00FFC0C0},
    {23, "Option1",  0, Kind::OptionButton, Container::Frame1, "Вариант I",   120,  300, 1575, 300, 0x00FF80FF},
    {24, "Option1",  1, Kind::OptionButton, Container::Frame1, "Вариант II",  120,  600, 1575, 300, 0x00FF80FF},
    {25, "Option1",  2, Kind::OptionButton, Container::Frame1, "Вариант III", 120,  900, 1575, 300, 0x00FF80FF},
    {26, "Option1",  3, Kind::OptionButton, Container::Frame1, "Вариант IV",  120, 1200, 1575, 300, 0x00FF80FF},
    {27, "Option1",  4, Kind::OptionButton, Container::Frame1, "Вариант V",   120, 1500, 1575, 300, 0x00FF80FF},
    {28, "Command1", 1, Kind::PushButton,   Container::Window, "Провери", 3840, 2640, 1095, 375, 0x0000FF00},
    {29, "Frame2",   0, Kind::Frame,        Container::Window, "Допустими цветове", 120, 480, 3495, 735, 0x00FFC0C0},
    {30, "Command2", 0, Kind::PushButton,   Container::Frame2, "",  240, 360, 255, 285, 0x000000C0},
    {31, "Command2", 1, Kind::PushButton,   Container::Frame2, "",  600, 360, 255, 285, 0x0000C0C0},
    {32, "Command2", 2, Kind::PushButton,   Container::Frame2, "",  960, 360, 255, 285, 0x0000C000},
    {33, "Command2", 3, Kind::PushButton,   Container::Frame2, "", 1320, 360, 255, 285, 0x00C0C000},
    {34, "Command2", 4, Kind::PushButton,   Container::Frame2, "", 1680, 360, 255, 285, 0x00C00000},
    {35, "Command2", 5, Kind::PushButton,   Container::Frame2, "", 2040, 360, 255, 285, 0x00C000C0},
    {36, "Command2", 6, Kind::PushButton,   Container::Frame2, "", 2400, 360, 255, 285, 0x00000000},
}};
// clang-format on

} // namespace layout
