// SPDX-License-Identifier: GPL-3.0-or-later
#include "palette.h"
#include "variantpatterns.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using namespace model;

TEST(Palette, ChannelsAreRedInTheLowestByte)
{
    struct Rgb
    {
        int r, g, b;
    };
    // red, yellow, green, cyan, blue, magenta, black
    const Rgb expected[PaletteSize] = {{192, 0, 0}, {192, 192, 0}, {0, 192, 0}, {0, 192, 192},
                                       {0, 0, 192}, {192, 0, 192}, {0, 0, 0}};
    for (Int16 i = 0; i < PaletteSize; ++i) {
        SCOPED_TRACE(i);
        const ColourValue colour = paletteEntry(i).value;
        EXPECT_EQ(redOf(colour), expected[i].r);
        EXPECT_EQ(greenOf(colour), expected[i].g);
        EXPECT_EQ(blueOf(colour), expected[i].b);
        // The three channels fill 24 bits; anything left in the top byte would make two equal
        // colours compare as different values.
        EXPECT_EQ(colour >> 24, 0u);
    }
}

// A pupil who cannot tell two colours apart tells them by name or by symbol.
TEST(Palette, EveryColourHasANameAndASymbolOfItsOwn)
{
    // A set drops duplicates, so its size reaches PaletteSize only if no two colours share a name
    // or a symbol.
    std::set<std::string> names;
    std::set<Symbol> symbols;
    for (const PaletteColour &c : PaletteColours) {
        names.insert(c.name);
        symbols.insert(c.symbol);
    }
    EXPECT_EQ(names.size(), std::size_t(PaletteSize));
    EXPECT_EQ(symbols.size(), std::size_t(PaletteSize));
    // One empty name would still count as distinct and pass the size check, so it is ruled out
    // separately.
    EXPECT_EQ(names.count(""), 0u);
}

TEST(Palette, ColourIndexOutsideThePaletteThrows)
{
    EXPECT_THROW(paletteEntry(7), std::out_of_range);
    EXPECT_THROW(paletteEntry(-1), std::out_of_range);
    EXPECT_THROW(paletteEntry(15), std::out_of_range); // the no-entry marker
}

// Every cell of every variant, the given cells and the continuation, against the tests'
// own copy of the table.
TEST(VariantPatterns, EveryCellAsTheTestsExpect)
{
    // The included text becomes the initialiser, so it must hold nothing but values, in the order
    // variant, row, column. A value left out at the end of a row would be filled with 0, which is
    // a real colour.
    constexpr int expected[VariantCount][RowCount][ColumnCount] = {
#include "../oracle/variants.txt"
    };
    for (Int16 v = 0; v < VariantCount; ++v) {
        for (Int16 row = 0; row < RowCount; ++row) {
            for (Int16 column = 0; column < ColumnCount; ++column) {
                EXPECT_EQ(patternCell(v, row, column), expected[v][row][column])
                    << v << "," << row << "," << column;
            }
        }
    }
}

TEST(VariantPatterns, EveryRowRepeatsWithItsVariantsPeriod)
{
    // No period is longer than the four given columns, so the given cells always determine the
    // open ones. With variant 3, period 4, column 4 must equal column 0 and column 5 must equal
    // column 1; columns below the period are compared with themselves.
    const int period[VariantCount] = {2, 2, 3, 4, 3};
    for (Int16 v = 0; v < VariantCount; ++v) {
        for (Int16 row = 0; row < RowCount; ++row) {
            for (Int16 column = 0; column < ColumnCount; ++column) {
                SCOPED_TRACE(testing::Message() << v << "," << row << "," << column);
                EXPECT_EQ(patternCell(v, row, column),
                          patternCell(v, row, static_cast<Int16>(column % period[v])));
            }
        }
    }
}

TEST(VariantPatterns, ColoursUsed)
{
    for (Int16 v = 0; v < VariantCount; ++v) {
        std::set<Int16> used;
        for (Int16 row = 0; row < RowCount; ++row) {
            for (Int16 column = 0; column < ColumnCount; ++column) {
                used.insert(patternCell(v, row, column));
            }
        }
        // Variant 4 is the one that does without colour 3. Comparing whole sets catches a missing
        // colour as well as an extra one.
        const std::set<Int16> expected =
            v == 4 ? std::set<Int16>{0, 1, 2, 4, 5} : std::set<Int16>{0, 1, 2, 3, 4, 5};
        EXPECT_EQ(used, expected) << "variant " << v; // never 6, black
    }
}

TEST(VariantPatterns, OutOfRangeThrows)
{
    // One argument at a time is out of range and the others are valid, so each exception can only
    // come from the check on that argument.
    EXPECT_THROW(patternCell(5, 0, 0), std::out_of_range);
    EXPECT_THROW(patternCell(-1, 0, 0), std::out_of_range);
    EXPECT_THROW(patternCell(0, 3, 0), std::out_of_range);
    EXPECT_THROW(patternCell(0, 0, 6), std::out_of_range);
}
