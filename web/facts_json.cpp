// SPDX-License-Identifier: GPL-3.0-or-later
// Prints the exercise's facts (facts/ and the palette and sizes of model/) as one JSON
// object, UTF-8, for the page's build (web/build.py) to put in the page: the page
// reads its layout, words, colours, symbols, the ink on each colour and the arrow keys' moves
// from there, and its style sheet the scheme's shades and the text boxes' margin (as custom
// properties the build sets), never from a copy of its own.
// Built and run on the build machine, not shipped.
#include "arrowmoves.h"
#include "drawing.h"
#include "layout.h"
#include "messages.h"
#include "palette.h"
#include "symbolshapes.h"
#include "variantpatterns.h"

#include <cstdio>
#include <string>

namespace {

// Appends text as a JSON string. Only the double quote and the backslash gain a backslash in
// front, so a"b becomes "a\"b"; every other byte is copied as it stands, which keeps multi-byte
// UTF-8 sequences whole. The text must be non-null and end in a zero byte.
void quoted(std::string &out, const char *text)
{
    out += '"';
    for (const char *c = text; *c; ++c) {
        if (*c == '"' || *c == '\\') {
            out += '\\';
        }
        out += *c;
    }
    out += '"';
}

// Leaves a comma behind each member, so callers need not know which one is last; endObject later
// turns the final comma into the closing bracket.
void field(std::string &out, const char *name, const char *text)
{
    quoted(out, name);
    out += ':';
    quoted(out, text);
    out += ',';
}

// Integer arguments arrive here too, converted to double.
void field(std::string &out, const char *name, double number)
{
    quoted(out, name);
    out += ':';
    // std::to_string writes six decimals, so finer fractions are rounded. The point stops the
    // trimming, which protects zeros before it: 7.5 goes from 7.500000 to 7.5, and 100 from
    // 100.000000 to "100." and then, once the bare point is dropped, to 100.
    std::string digits = std::to_string(number);
    digits.erase(digits.find_last_not_of('0') + 1);
    if (digits.back() == '.') {
        digits.pop_back();
    }
    out += digits;
    out += ',';
}

// A number as JSON, read back as the very same double.
std::string exact(double number)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", number);
    return text;
}

// Closes an object or an array, as close says. A trailing comma is overwritten, so {"a":1, becomes
// {"a":1}; with no members the bracket is appended, giving {} or []. The string must not be empty,
// since back() is read first.
void endObject(std::string &out, char close)
{
    if (out.back() == ',') {
        out.back() = close;
    } else {
        out += close;
    }
}

std::string buildFacts()
{
    std::string out = "{";
    field(out, "twipsPerPixel", layout::TwipsPerPixel);
    field(out, "clientWidth", layout::ClientWidth);
    field(out, "clientHeight", layout::ClientHeight);
    field(out, "windowBackground", layout::WindowBackground);
    field(out, "fontFamily", layout::FontFamily);
    field(out, "fontPointSize", layout::FontPointSize);
    field(out, "captionTitle", layout::CaptionTitle);
    field(out, "systemWindow", colours::SystemWindow);
    field(out, "systemButtonFace", colours::SystemButtonFace);
    field(out, "lightWindow", colours::LightWindow);
    field(out, "lightButtonFace", colours::LightButtonFace);
    field(out, "lightLight", colours::LightLight);
    field(out, "lightMidlight", colours::LightMidlight);
    field(out, "lightDark", colours::LightDark);
    field(out, "lightShadow", colours::LightShadow);
    field(out, "rowCount", model::RowCount);
    field(out, "columnCount", model::ColumnCount);
    field(out, "givenColumnCount", model::GivenColumnCount);
    field(out, "variantCount", model::VariantCount);
    field(out, "cellBorderWidth", drawing::CellBorderWidth);
    field(out, "dotCentreTwips", drawing::DotCentreTwips);
    field(out, "dotDiameter", drawing::DotDiameter);
    field(out, "buttonBorderWidth", drawing::ButtonBorderWidth);
    field(out, "chosenMarkWidth", drawing::ChosenMarkWidth);
    field(out, "focusRingGap", drawing::FocusRingGap);
    field(out, "focusRingWidth", drawing::FocusRingWidth);
    field(out, "textMargin", drawing::TextMargin);
    out += "\"controls\":[";
    for (const layout::Control &c : layout::Controls) {
        out += '{';
        field(out, "tabIndex", c.tabIndex);
        field(out, "role", layout::nameOf(c.role));
        field(out, "index", c.index);
        field(out, "name", layout::nameOf(c).c_str());
        field(out, "in",
              c.in == layout::Container::Window          ? "window"
              : c.in == layout::Container::VariantsFrame ? "variantsFrame"
                                                         : "paletteFrame");
        field(out, "caption", c.caption);
        field(out, "left", c.left);
        field(out, "top", c.top);
        field(out, "width", c.width);
        field(out, "height", c.height);
        field(out, "background", c.background);
        endObject(out, '}');
        out += ',';
    }
    endObject(out, ']');
    out += ",\"palette\":[";
    for (const model::PaletteColour &p : model::PaletteColours) {
        out += '{';
        field(out, "index", p.index);
        field(out, "value", p.value);
        field(out, "name", p.name);
        field(out, "symbol", static_cast<int>(p.symbol));
        field(out, "ink", drawing::blackInkOn(p.value) ? "#000" : "#fff");
        endObject(out, '}');
        out += ',';
    }
    endObject(out, ']');
    out += ",\"symbols\":[";
    constexpr const char *parts[] = {"Triangle", "Star", "Rect", "Ring", "Disc"};
    for (const symbolshapes::Symbol &s : symbolshapes::Symbols) {
        out += '[';
        for (int i = 0; i < s.count; ++i) {
            const symbolshapes::Shape &shape = s.parts.at(std::size_t(i));
            out += '{';
            field(out, "part", parts[static_cast<int>(shape.part)]);
            field(out, "a", shape.a);
            field(out, "b", shape.b);
            // Where the rules of symbolshapes.h place them at the page's two sizes: the
            // rectangles' snapped sides and the star's corners, centred on 0, 0.
            out += "\"at\":{";
            for (const int size : {symbolshapes::OnSwatch, symbolshapes::OnDot}) {
                out += '"' + std::to_string(size) + "\":{";
                if (shape.part == symbolshapes::Part::Rect) {
                    field(out, "width", symbolshapes::snapped(size * shape.a, size));
                    field(out, "height", symbolshapes::snapped(size * shape.b, size));
                } else if (shape.part == symbolshapes::Part::Star) {
                    out += "\"points\":[";
                    for (const symbolshapes::Point &p :
                         symbolshapes::starPoints(0, 0, size * shape.a, shape.b)) {
                        out += '[' + exact(p.x) + ',' + exact(p.y) + "],";
                    }
                    endObject(out, ']');
                    out += ',';
                }
                endObject(out, '}');
                out += ',';
            }
            endObject(out, '}');
            out += ',';
            endObject(out, '}');
            out += ',';
        }
        endObject(out, ']');
        out += ',';
    }
    endObject(out, ']');
    out += ",\"symbolOnSwatch\":" + std::to_string(symbolshapes::OnSwatch);
    out += ",\"symbolOnDot\":" + std::to_string(symbolshapes::OnDot);
    // Where each arrow key moves the focus (-1: nowhere), in the order of `keys`, the keys'
    // names in the browser: from each open cell, by its index, and from each palette button,
    // in the palette's order.
    const auto movesFrom = [&](int from, int (*move)(int, arrowmoves::Arrow)) {
        out += '[';
        for (const arrowmoves::Arrow arrow : arrowmoves::Arrows) {
            out += std::to_string(move(from, arrow)) + ',';
        }
        endObject(out, ']');
    };
    out += ",\"arrowMoves\":{\"keys\":[\"ArrowLeft\",\"ArrowRight\",\"ArrowUp\",\"ArrowDown\"],";
    out += "\"cells\":{";
    for (const model::Int16 cell : model::OpenCells) {
        out += '"' + std::to_string(cell) + "\":";
        movesFrom(cell, arrowmoves::fromCell);
        out += ',';
    }
    endObject(out, '}');
    out += ",\"palette\":[";
    for (int colourIndex = 0; colourIndex < model::PaletteSize; ++colourIndex) {
        movesFrom(colourIndex, arrowmoves::fromPaletteButton);
        out += ',';
    }
    endObject(out, ']');
    out += '}';
    out += ",\"messages\":{";
    field(out, "colourAllRest", messages::ColourAllRest);
    field(out, "wrongSequence", messages::WrongSequence);
    field(out, "rightSequence", messages::RightSequence);
    field(out, "chosenColour", messages::ChosenColour);
    field(out, "keyOf", messages::KeyOf);
    field(out, "cellName", messages::CellName);
    field(out, "emptyCell", messages::EmptyCell);
    field(out, "givenCell", messages::GivenCell);
    field(out, "separator", messages::Separator);
    field(out, "messageBoxName", messages::MessageBoxName);
    field(out, "sayingName", messages::SayingName);
    endObject(out, '}');
    // What the message box shows after an action, by the number the model's boundary gives
    // for it; null where it keeps what it showed.
    out += ",\"messageBoxTexts\":[";
    for (int m = 0; m <= static_cast<int>(model::Message::WrongSequence); ++m) {
        const char *text = messages::textOf(static_cast<model::Message>(m));
        if (text) {
            quoted(out, text);
        } else {
            out += "null";
        }
        out += ',';
    }
    endObject(out, ']');
    out += '}';
    return out;
}

} // namespace

int main()
{
    // The whole text is built before anything is written, so an exception while building leaves no
    // partial JSON on stdout.
    const std::string text = buildFacts();
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fputc('\n', stdout);
    return 0;
}
