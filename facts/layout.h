// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "palette.h"
#include "systemcolours.h"

#include <array>

// The window as laid out: every control, in tab order, with its place in twips relative
// to its container. Building the window walks this table; nothing else holds geometry.
namespace layout {

// The control arrays; each is of one kind, and frames are containers too.
enum class Array { Text1, Label1, Picture1, Command1, Frame1, Option1, Frame2, Command2 };
// Where a control's left and top are measured from. Container::Frame1 and Array::Frame1 are
// separate types that nothing links but framesComeFirst(), so a further frame that holds controls
// needs an enumerator here and a flag there.
enum class Container { Window, Frame1, Frame2 };

// Looks the name up by the enumerator's number, so names must follow the order of Array: Option1
// is 5 and gives names[5], "Option1". The returned pointer stays valid after the call because it
// points to a string literal, not into the local array.
constexpr const char *nameOf(Array array)
{
    constexpr const char *names[] = {"Text1",  "Label1",  "Picture1", "Command1",
                                     "Frame1", "Option1", "Frame2",   "Command2"};
    // No range check: an enumerator added to Array without a string here would index past the end.
    return names[static_cast<int>(array)];
}

// One row of the Controls table. Together, array and index identify the control; in and the four
// measures place it.
struct Control
{
    // Need not equal the row's place in the table; tabOrderIsComplete() only demands that the
    // values together cover 0 to size - 1.
    int tabIndex;
    Array array;
    int index; // within its array; 0 for a frame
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
    { 0, Array::Text1,     0, Container::Window, ":/texts/task.txt",   120, 3240, 6735, 2295, colours::SystemWindow},
    { 1, Array::Text1,     1, Container::Window, ":/texts/saying.txt", 360, 4320, 6735, 1815, colours::SystemWindow},
    { 2, Array::Label1,    0, Container::Window, "Рисуване - оцветяване на логическа редица", 720, 0, 5415, 375, 0x0080C0FF},
    { 3, Array::Picture1,  0, Container::Window, "",  120, 1320, 500, 500, colours::SystemButtonFace},
    { 4, Array::Picture1,  1, Container::Window, "",  720, 1320, 500, 500, colours::SystemButtonFace},
    { 5, Array::Picture1,  2, Container::Window, "", 1320, 1320, 500, 500, colours::SystemButtonFace},
    { 6, Array::Picture1,  3, Container::Window, "", 1920, 1320, 500, 500, colours::SystemButtonFace},
    { 7, Array::Picture1,  4, Container::Window, "", 2520, 1320, 500, 500, colours::SystemButtonFace},
    { 8, Array::Picture1,  5, Container::Window, "", 3120, 1320, 500, 500, colours::SystemButtonFace},
    { 9, Array::Picture1,  6, Container::Window, "",  120, 1920, 500, 500, colours::SystemButtonFace},
    {10, Array::Picture1,  7, Container::Window, "",  720, 1920, 500, 500, colours::SystemButtonFace},
    {11, Array::Picture1,  8, Container::Window, "", 1320, 1920, 500, 500, colours::SystemButtonFace},
    {12, Array::Picture1,  9, Container::Window, "", 1920, 1920, 500, 500, colours::SystemButtonFace},
    {13, Array::Picture1, 10, Container::Window, "", 2520, 1920, 500, 500, colours::SystemButtonFace},
    {14, Array::Picture1, 11, Container::Window, "", 3120, 1920, 500, 500, colours::SystemButtonFace},
    {15, Array::Picture1, 12, Container::Window, "",  120, 2520, 500, 500, colours::SystemButtonFace},
    {16, Array::Picture1, 13, Container::Window, "",  720, 2520, 500, 500, colours::SystemButtonFace},
    {17, Array::Picture1, 14, Container::Window, "", 1320, 2520, 500, 500, colours::SystemButtonFace},
    {18, Array::Picture1, 15, Container::Window, "", 1920, 2520, 500, 500, colours::SystemButtonFace},
    {19, Array::Picture1, 16, Container::Window, "", 2520, 2520, 500, 500, colours::SystemButtonFace},
    {20, Array::Picture1, 17, Container::Window, "", 3120, 2520, 500, 500, colours::SystemButtonFace},
    {21, Array::Command1,  0, Container::Window, "Чисти",   5760, 2640, 1095, 375, 0x000000FF},
    {22, Array::Frame1,    0, Container::Window, "Варианти", 4320, 600, 1815, 1935, 0x00FFC0C0},
    {23, Array::Option1,   0, Container::Frame1, "Вариант I",   120,  300, 1575, 300, 0x00FF80FF},
    {24, Array::Option1,   1, Container::Frame1, "Вариант II",  120,  600, 1575, 300, 0x00FF80FF},
    {25, Array::Option1,   2, Container::Frame1, "Вариант III", 120,  900, 1575, 300, 0x00FF80FF},
    {26, Array::Option1,   3, Container::Frame1, "Вариант IV",  120, 1200, 1575, 300, 0x00FF80FF},
    {27, Array::Option1,   4, Container::Frame1, "Вариант V",   120, 1500, 1575, 300, 0x00FF80FF},
    {28, Array::Command1,  1, Container::Window, "Провери", 3840, 2640, 1095, 375, 0x0000FF00},
    {29, Array::Frame2,    0, Container::Window, "Допустими цветове", 120, 480, 3495, 735, 0x00FFC0C0},
    {30, Array::Command2,  0, Container::Frame2, "",  240, 360, 255, 285, model::PaletteColours[0].value},
    {31, Array::Command2,  1, Container::Frame2, "",  600, 360, 255, 285, model::PaletteColours[1].value},
    {32, Array::Command2,  2, Container::Frame2, "",  960, 360, 255, 285, model::PaletteColours[2].value},
    {33, Array::Command2,  3, Container::Frame2, "", 1320, 360, 255, 285, model::PaletteColours[3].value},
    {34, Array::Command2,  4, Container::Frame2, "", 1680, 360, 255, 285, model::PaletteColours[4].value},
    {35, Array::Command2,  5, Container::Frame2, "", 2040, 360, 255, 285, model::PaletteColours[5].value},
    {36, Array::Command2,  6, Container::Frame2, "", 2400, 360, 255, 285, model::PaletteColours[6].value},
}};
// clang-format on

// A control that lies in a frame comes after that frame, so that building in table order
// always finds its container.
constexpr bool framesComeFirst()
{
    bool frame1 = false;
    bool frame2 = false;
    for (const Control &c : Controls) {
        // Tested before the flags are updated, so a frame that named itself as its container would
        // fail too. Window needs no flag, as it has no row.
        if ((c.in == Container::Frame1 && !frame1) || (c.in == Container::Frame2 && !frame2)) {
            return false;
        }
        // Once set, a flag stays set for the later rows: Frame1's row precedes the five Option1
        // rows, Frame2's the seven Command2 rows.
        frame1 = frame1 || c.array == Array::Frame1;
        frame2 = frame2 || c.array == Array::Frame2;
    }
    return true;
}
// Checked at compile time, so a misplaced row stops the build.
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

} // namespace layout
