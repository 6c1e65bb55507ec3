// SPDX-License-Identifier: GPL-3.0-or-later
// The page's side of the model: model/ compiled to WebAssembly, with this file as the one
// boundary the page's JavaScript (web/page/) calls across. Every judgement the
// page shows is made here, by the same Puzzle the desktop (ui/) holds. A call outside what
// the page uses returns -1 and leaves the reason in lastError(), which the page turns into a
// RangeError at the boundary; nothing changes and the module goes on working. The ranges are
// checked here, on the int each call receives, before it is narrowed to the model's 16 bits
// and before the model sees it: the module is built without exceptions, and a value the
// model refused would stop it.
//   loadVariant      variant 0 to 4 (Вариант I to V)
//   selectColour     colour index 0 to 6, the palette's order
//   recordEntry      an open cell: 4, 5, 10, 11, 16 or 17 (row * 6 + column 4 or 5)
//   patternAt, entryAt   row 0 to 2, column 0 to 5
#include "geometry.h"
#include "palette.h"
#include "puzzle.h"
#include "variantpatterns.h"

#include <emscripten/emscripten.h>

namespace {

model::Puzzle puzzle;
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

} // namespace

extern "C" {

// Why the last call returned -1; empty after a call that succeeded.
EMSCRIPTEN_KEEPALIVE const char *lastError() { return lastErrorText; }

EMSCRIPTEN_KEEPALIVE int resetEntries()
{
    begin();
    puzzle.ResetEntries();
    return 0;
}

EMSCRIPTEN_KEEPALIVE int loadVariant(int variant)
{
    begin();
    if (!accepted(variant, 0, model::VariantCount - 1, "variant number")) {
        return Refused;
    }
    puzzle.LoadVariant(model::Int16(variant));
    return 0;
}

EMSCRIPTEN_KEEPALIVE int prepareEntries()
{
    begin();
    puzzle.PrepareEntries();
    return 0;
}

EMSCRIPTEN_KEEPALIVE int recordEntry(int cellIndex)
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
    puzzle.RecordEntry(model::Int16(cellIndex));
    return 0;
}

EMSCRIPTEN_KEEPALIVE int selectColour(int colourIndex)
{
    begin();
    if (!accepted(colourIndex, 0, model::PaletteSize - 1, "colour index")) {
        return Refused;
    }
    puzzle.SelectColour(model::Int16(colourIndex));
    return 0;
}

EMSCRIPTEN_KEEPALIVE int selectedColourIndex()
{
    begin();
    return puzzle.SelectedColourIndex();
}

EMSCRIPTEN_KEEPALIVE int clearUserCells()
{
    begin();
    puzzle.ClearUserCells();
    return 0;
}

EMSCRIPTEN_KEEPALIVE int countMismatches()
{
    begin();
    return int(puzzle.CountMismatches());
}

// 0 for right, 1 for wrong: the verdict on the entries as they stand.
EMSCRIPTEN_KEEPALIVE int verdict()
{
    begin();
    return model::verdictOf(puzzle.CountMismatches()) == model::Verdict::Right ? 0 : 1;
}

// The colour index the pattern holds at a cell; the cell's entry.
EMSCRIPTEN_KEEPALIVE int patternAt(int row, int column)
{
    return valueAt(puzzle.PatternGrid(), row, column);
}

EMSCRIPTEN_KEEPALIVE int entryAt(int row, int column)
{
    return valueAt(puzzle.EntryGrid(), row, column);
}

} // extern "C"
