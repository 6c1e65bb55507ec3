// SPDX-License-Identifier: GPL-3.0-or-later
// The page's side of the model: model/ compiled to WebAssembly, with this file as the one
// boundary the page's JavaScript (web/page/) calls across. Every judgement the page shows is
// made here, by the same Exercise the desktop (ui/) holds: each of the pupil's actions is
// one call, which leaves what it has to show in shown() (below). A call outside what the
// page uses returns -1 and leaves the reason in lastError(), which the page turns into a
// RangeError at the boundary; nothing changes and the module goes on working. The ranges
// are checked here, on the int each call receives, before it is narrowed to the model's
// 16 bits and before the model sees it: the module is built without exceptions, and a
// value the model refused would stop it.
//   chooseVariant        variant 0 to 4 (Вариант I to V)
//   chooseColour         colour index 0 to 6, the palette's order
//   colourCell           an open cell: 4, 5, 10, 11, 16 or 17 (row * 6 + column 4 or 5)
//   patternAt, entryAt   row 0 to 2, column 0 to 5
#include "exercise.h"
#include "geometry.h"
#include "palette.h"
#include "variantpatterns.h"

#include <emscripten/emscripten.h>

namespace {

model::Exercise exercise;
// What the last action left to be shown, as whole numbers: whether the open cells are
// emptied, whether the palette shows another selected colour, the message box's text (the
// model's Message as a number: facts' messageBoxTexts), then how many cells are drawn and
// each one's cell index and colour index.
int shownNumbers[4 + 2 * model::RowCount * model::GivenColumnCount];
char lastErrorText[model::RangeTextSize] = "";

// Whether `value` is in range; if not, the model's words for it are the last error.
bool accepted(int value, int low, int high, const char *what)
{
    if (model::inRange(value, low, high)) {
        return true;
    }
    model::describeOutOfRange(lastErrorText, value, low, high, what);
    return false;
}

bool acceptedCell(int row, int column)
{
    return accepted(row, 0, model::RowCount - 1, "row") &&
           accepted(column, 0, model::ColumnCount - 1, "column");
}

// Each call starts with no error; -1 says that it refused its arguments.
constexpr int Refused = -1;
void begin() { lastErrorText[0] = '\0'; }

// What a grid holds at a cell, or Refused for a cell outside it.
int valueAt(const model::Grid &grid, int row, int column)
{
    begin();
    if (!acceptedCell(row, column)) {
        return Refused;
    }
    return int(grid.at(model::Int16(row), model::Int16(column)).number());
}

// Writes what an action left to be shown into shownNumbers; 0, for an action done.
int leave(const model::Shown &shown)
{
    begin();
    int *out = shownNumbers;
    *out++ = shown.openCellsEmptied ? 1 : 0;
    *out++ = shown.selectionChanged ? 1 : 0;
    *out++ = static_cast<int>(shown.message);
    *out++ = shown.drawnCount;
    for (int i = 0; i < shown.drawnCount; ++i) {
        *out++ = shown.drawn[std::size_t(i)].cell;
        *out++ = shown.drawn[std::size_t(i)].colourIndex;
    }
    return 0;
}

} // namespace

extern "C" {

// Why the last call returned -1; empty after a call that succeeded.
EMSCRIPTEN_KEEPALIVE const char *lastError() { return lastErrorText; }

// Where shownNumbers lies, for the page to read.
EMSCRIPTEN_KEEPALIVE const int *shown() { return shownNumbers; }

EMSCRIPTEN_KEEPALIVE int start() { return leave(exercise.start()); }

EMSCRIPTEN_KEEPALIVE int chooseVariant(int variant)
{
    begin();
    if (!accepted(variant, 0, model::VariantCount - 1, "variant number")) {
        return Refused;
    }
    return leave(exercise.chooseVariant(model::Int16(variant)));
}

EMSCRIPTEN_KEEPALIVE int chooseColour(int colourIndex)
{
    begin();
    if (!accepted(colourIndex, 0, model::PaletteSize - 1, "colour index")) {
        return Refused;
    }
    return leave(exercise.chooseColour(model::Int16(colourIndex)));
}

EMSCRIPTEN_KEEPALIVE int colourCell(int cellIndex)
{
    begin();
    if (!accepted(cellIndex, 0, model::CellCount - 1, "cell index")) {
        return Refused;
    }
    // A given cell holds the pattern: the pupil never colours it.
    if (!model::isOpenCell(model::Int16(cellIndex))) {
        char *out = model::appendText(lastErrorText, "cell index ");
        out = model::appendNumber(out, cellIndex);
        out = model::appendText(out, " is a given cell, not one of 4, 5, 10, 11, 16, 17");
        *out = '\0';
        return Refused;
    }
    return leave(exercise.colourCell(model::Int16(cellIndex)));
}

EMSCRIPTEN_KEEPALIVE int check() { return leave(exercise.check()); }

EMSCRIPTEN_KEEPALIVE int clear() { return leave(exercise.clear()); }

EMSCRIPTEN_KEEPALIVE int selectedColourIndex()
{
    begin();
    return exercise.puzzle().SelectedColourIndex();
}

// The colour index the pattern holds at a cell; the cell's entry.
EMSCRIPTEN_KEEPALIVE int patternAt(int row, int column)
{
    return valueAt(exercise.puzzle().PatternGrid(), row, column);
}

EMSCRIPTEN_KEEPALIVE int entryAt(int row, int column)
{
    return valueAt(exercise.puzzle().EntryGrid(), row, column);
}

} // extern "C"
