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
        EXPECT_EQ(colour >> 24, 0u);
    }
}

// A pupil who cannot tell two colours apart tells them by name or by symbol.
TEST(Palette, EveryColourHasANameAndASymbolOfItsOwn)
{
    std::set<std::string> names;
    std::set<Symbol> symbols;
    for (const PaletteColour &c : PaletteColours) {
        names.insert(c.name);
        symbols.insert(c.symbol);
    }
    EXPECT_EQ(names.size(), std::size_t(PaletteSize));
    EXPECT_EQ(symbols.size(), std::size_t(PaletteSize));
    EXPECT_EQ(names.count(""), 0u);
}

TEST(Palette, ColourIndexOutsideThePaletteThrows)
{
    EXPECT_THROW(paletteEntry(7), std::out_of_range);
    EXPECT_THROW(paletteEntry(-1), std::out_of_range);
    EXPECT_THROW(paletteEntry(15), std::out_of_range); // the no-entry marker
}

class VariantContinuation : public ::testing::TestWithParam<std::tuple<int, std::array<Int16, 6>>>
{
};

// Columns 4 and 5 of rows 0, 1 and 2.
INSTANTIATE_TEST_SUITE_P(
    AllVariants, VariantContinuation,
    ::testing::Values(std::make_tuple(0, std::array<Int16, 6>{1, 0, 4, 3, 5, 2}),
                      std::make_tuple(1, std::array<Int16, 6>{1, 0, 4, 5, 3, 2}),
                      std::make_tuple(2, std::array<Int16, 6>{1, 1, 5, 5, 2, 2}),
                      std::make_tuple(3, std::array<Int16, 6>{0, 0, 4, 4, 3, 3}),
                      std::make_tuple(4, std::array<Int16, 6>{2, 1, 0, 5, 0, 1})));

TEST_P(VariantContinuation, OpenColumnsHoldTheRightContinuation)
{
    const auto [variant, expected] = GetParam();
    const auto v = static_cast<Int16>(variant);
    for (Int16 row = 0; row < RowCount; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(patternCell(v, row, 4), expected[static_cast<std::size_t>(row * 2)]);
        EXPECT_EQ(patternCell(v, row, 5), expected[static_cast<std::size_t>(row * 2 + 1)]);
    }
}

TEST(VariantPatterns, EveryRowRepeatsWithItsVariantsPeriod)
{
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

TEST(VariantPatterns, GivenCellsAsShown)
{
    // Columns 0 to 3, row by row: what the pupil sees once a variant is chosen.
    const Int16 given[VariantCount][RowCount][4] = {{{1, 0, 1, 0}, {4, 3, 4, 3}, {5, 2, 5, 2}},
                                                    {{1, 0, 1, 0}, {4, 5, 4, 5}, {3, 2, 3, 2}},
                                                    {{0, 1, 1, 0}, {4, 5, 5, 4}, {3, 2, 2, 3}},
                                                    {{0, 0, 1, 1}, {4, 4, 5, 5}, {3, 3, 2, 2}},
                                                    {{0, 2, 1, 0}, {4, 0, 5, 4}, {5, 0, 1, 5}}};
    for (Int16 v = 0; v < VariantCount; ++v) {
        for (Int16 row = 0; row < RowCount; ++row) {
            for (Int16 column = 0; column < 4; ++column) {
                EXPECT_EQ(patternCell(v, row, column), given[v][row][column])
                    << v << "," << row << "," << column;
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
        const std::set<Int16> expected =
            v == 4 ? std::set<Int16>{0, 1, 2, 4, 5} : std::set<Int16>{0, 1, 2, 3, 4, 5};
        EXPECT_EQ(used, expected) << "variant " << v; // never 6, black
    }
}

TEST(VariantPatterns, OutOfRangeThrows)
{
    EXPECT_THROW(patternCell(5, 0, 0), std::out_of_range);
    EXPECT_THROW(patternCell(-1, 0, 0), std::out_of_range);
    EXPECT_THROW(patternCell(0, 3, 0), std::out_of_range);
    EXPECT_THROW(patternCell(0, 0, 6), std::out_of_range);
}
