// SPDX-License-Identifier: GPL-3.0-or-later
// The page's side of the model: model/ compiled to WebAssembly, with this file as the one
// boundary the page's JavaScript (web/page/) calls across. Every judgement the
// page shows is made here, by the same Puzzle the desktop (ui/) holds. A call outside what
// the page uses returns -1 and leaves the reason in lastError(), which the page turns into a
// RangeError at the boundary; nothing changes and the module goes on working. The ranges are
// checked on the int each call receives, before it is narrowed to the model's 16 bits:
//   loadVariant      variant 0 to 4 (Вариант I to V)
//   selectColour     colour index 0 to 6, the palette's order
//   recordEntry      an open cell: 4, 5, 10, 11, 16 or 17 (row * 6 + column 4 or 5)
//   patternAt, entryAt   row 0 to 2, column 0 to 5
#include "geometry.h"
#include "palette.h"
#include "puzzle.h"
#include "variantpatterns.h"

#include <emscripten/emscripten.h>

#include <exception>
#include <stdexcept>
#include <string>

namespace {

model::Puzzle puzzle;
std::string lastErrorText;

template <typename Call> int guarded(Call call)
{
    try {
        lastErrorText.clear();
        return call();
    } catch (const std::exception &error) {
        lastErrorText = error.what();
        return -1;
    }
}

void requireCell(int row, int column)
{
    model::requireInRange(row, 0, model::RowCount - 1, "row");
    model::requireInRange(column, 0, model::ColumnCount - 1, "column");
}

} // namespace

extern "C" {

// Why the last call returned -1; empty after a call that succeeded.
EMSCRIPTEN_KEEPALIVE const char *lastError() { return lastErrorText.c_str(); }

EMSCRIPTEN_KEEPALIVE int resetEntries()
{
    return guarded([] { return puzzle.ResetEntries(), 0; });
}

EMSCRIPTEN_KEEPALIVE int loadVariant(int variant)
{
    return guarded([=] {
        model::requireInRange(variant, 0, model::VariantCount - 1, "variant number");
        return puzzle.LoadVariant(model::Int16(variant)), 0;
    });
}

EMSCRIPTEN_KEEPALIVE int prepareEntries()
{
    return guarded([] { return puzzle.PrepareEntries(), 0; });
}

EMSCRIPTEN_KEEPALIVE int recordEntry(int cellIndex)
{
    return guarded([=] {
        model::requireInRange(cellIndex, 0, model::CellCount - 1, "cell index");
        // A given cell holds the pattern: the pupil never colours it.
        if (!model::isOpenCell(model::Int16(cellIndex))) {
            throw std::out_of_range("cell index " + std::to_string(cellIndex) +
                                    " is a given cell, not one of 4, 5, 10, 11, 16, 17");
        }
        return puzzle.RecordEntry(model::Int16(cellIndex)), 0;
    });
}

EMSCRIPTEN_KEEPALIVE int selectColour(int colourIndex)
{
    return guarded([=] {
        model::requireInRange(colourIndex, 0, model::PaletteSize - 1, "colour index");
        return puzzle.SelectColour(model::Int16(colourIndex)), 0;
    });
}

EMSCRIPTEN_KEEPALIVE int selectedColourIndex() { return puzzle.SelectedColourIndex(); }

EMSCRIPTEN_KEEPALIVE int clearUserCells()
{
    return guarded([] { return puzzle.ClearUserCells(), 0; });
}

EMSCRIPTEN_KEEPALIVE int countMismatches()
{
    return guarded([] { return int(puzzle.CountMismatches()); });
}

// 0 for right, 1 for wrong: the verdict on the entries as they stand.
EMSCRIPTEN_KEEPALIVE int verdict()
{
    return guarded([] {
        return model::verdictOf(puzzle.CountMismatches()) == model::Verdict::Right ? 0 : 1;
    });
}

// The colour index the pattern holds at a cell; the cell's entry.
EMSCRIPTEN_KEEPALIVE int patternAt(int row, int column)
{
    return guarded([=] {
        requireCell(row, column);
        return int(puzzle.PatternGrid().at(model::Int16(row), model::Int16(column)).number());
    });
}

EMSCRIPTEN_KEEPALIVE int entryAt(int row, int column)
{
    return guarded([=] {
        requireCell(row, column);
        return int(puzzle.EntryGrid().at(model::Int16(row), model::Int16(column)).number());
    });
}

} // extern "C"
