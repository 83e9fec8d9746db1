/*
 * Checks the font's layout tables without drawing anything. It covers the 256-entry table from
 * byte codes to glyphs, where each large glyph grid sits on its sheet, and how the small, tiny,
 * digit and narrow grids lay out their cells. It also checks that the blank and period are cut at
 * half width from the left of their cell, and the colon from a quarter in.
 */
#include <gtest/gtest.h>

#include "core/bitmap_font_layout.h"

namespace bf = bitmap_font;

TEST(BitmapFontTable, MapsCharactersToTheirGlyphs) {
    struct Case {
        unsigned char c;
        int glyph;
    };
    const Case cases[] = {
        {'0', 0},  {'9', 9},  {'a', 10}, {'z', 35}, {'.', 40}, {'-', 41}, {'+', 42}, {'*', 43},
        {'/', 44}, {'=', 45}, {'!', 46}, {'%', 47}, {'[', 48}, {']', 49}, {'?', 50}, {'<', 51},
        {'>', 52}, {'@', 53}, {'_', 54}, {';', 55}, {':', 56}, {'\'', 57}, {'"', 58}, {'\\', 59},
        {',', 60}, {'~', 61}, {'#', 62}, {'&', 63},
        // the arrows of keypad directions 1..9
        {14, 75},  {15, 74},  {16, 73},  {17, 76},  {18, 78},  {19, 72},  {20, 77},  {21, 70}, {22, 71},
        // everything else is the blank
        {' ', 36}, {'\n', 36}, {0, 36},  {13, 36},  {23, 36},  {'A', 36}, {'$', 36}, {0x7f, 36},
        {0x80, 36}, {0xe9, 36}, {0xff, 36},
    };
    // The index is an unsigned char, so codes 0x80 to 0xff index inside the table.
    for (const Case& c : cases) EXPECT_EQ(bf::kCharTable[c.c], c.glyph) << "code " << int(c.c);
}

// GlyphOfChar takes a plain char, which can be signed; the loop proves that bytes from 0x80 up
// still give the blank and do not index before the table.
TEST(BitmapFontTable, UpperCaseUsesLowerCaseGlyphsAndHighBytesStayBlank) {
    EXPECT_EQ(bf::GlyphOfChar('S'), bf::GlyphOfChar('s'));
    EXPECT_EQ(bf::GlyphOfChar('A'), 10);
    EXPECT_EQ(bf::GlyphOfChar('Z'), 35);
    // Signed chars from 0x80 up must not index before the table.
    for (int c = 0x80; c <= 0xff; ++c) EXPECT_EQ(bf::GlyphOfChar(static_cast<char>(c)), bf::kGlyphBlank) << c;
    // Keypad direction 4 maps to code 17, which the table maps to glyph 76, the left arrow used by
    // the small-text test.
    EXPECT_EQ(bf::ArrowCode(4), 17);
    EXPECT_EQ(bf::GlyphOfChar(bf::ArrowCode(8)), bf::kGlyphArrowFirst);  // up
}

TEST(BitmapFontLayout, LargeGridsSitWhereTheSheetsHaveThem) {
    const bf::CutRect expected[bf::kLargeSizes] = {
        {0, 0, 50, 50}, {0, 324, 36, 36}, {390, 286, 26, 26}, {380, 460, 20, 20}, {588, 456, 12, 12}};
    for (int z = 0; z < bf::kLargeSizes; ++z) {
        const bf::CutRect first = bf::LargeGlyphCut(z, 0);
        EXPECT_EQ(first.x, expected[z].x);
        EXPECT_EQ(first.y, expected[z].y);
        EXPECT_EQ(first.w, expected[z].w);
        EXPECT_EQ(first.h, bf::kGlyphHeights[z]);
        // Large grids are 10 columns by 6 rows, so glyph 59 sits at column 9, row 5; for size 0
        // that is (450, 250).
        const bf::CutRect last = bf::LargeGlyphCut(z, 59);  // bottom right of 10 × 6
        EXPECT_EQ(last.x, expected[z].x + 9 * expected[z].w);
        EXPECT_EQ(last.y, expected[z].y + 5 * expected[z].h);
    }
    // Glyph 79 of the small grid is at column 9, row 7 of 8-pixel cells. Tiny glyph 11 is at
    // column 1, row 1 of 6-pixel cells. Digit glyph 13 is at 13 × 8 in a single row. Narrow glyph
    // 59 is at column 9 × 25, row 5 × 50.
    EXPECT_EQ(bf::CellOf(bf::kSmallGrid, 79).x, 64 + 9 * 8);
    EXPECT_EQ(bf::CellOf(bf::kSmallGrid, 79).y, 7 * 8);
    EXPECT_EQ(bf::CellOf(bf::kTinyGrid, 11).x, 6);
    EXPECT_EQ(bf::CellOf(bf::kTinyGrid, 11).y, 6);
    EXPECT_EQ(bf::CellOf(bf::kDigitGrid, 13).x, 104);
    EXPECT_EQ(bf::CellOf(bf::kNarrowGrid, 59).x, 225);
    EXPECT_EQ(bf::CellOf(bf::kNarrowGrid, 59).y, 250);
}

TEST(BitmapFontLayout, BlankPeriodAndColonAreCutAtHalfWidth) {
    for (int z = 0; z < bf::kLargeSizes; ++z) {
        const int h = bf::kGlyphHeights[z];
        for (int g : {bf::kGlyphBlank, bf::kGlyphPeriod, bf::kGlyphColon}) {
            const bf::CutRect cell = bf::CellOf(bf::kLargeGrids[z], g);
            const bf::CutRect cut = bf::LargeGlyphCut(z, g);
            EXPECT_EQ(cut.w, h / 2);
            EXPECT_EQ(cut.h, h);
            EXPECT_EQ(cut.y, cell.y);
            // The colon is cut from the middle of its cell: at size 0, h is 50, so its 25-wide cut
            // starts 12 pixels in.
            EXPECT_EQ(cut.x, g == bf::kGlyphColon ? cell.x + h / 4 : cell.x) << "size " << z << " glyph " << g;
        }
        // Glyph 41, the '-', is an ordinary glyph and keeps a full-width cut.
        const bf::CutRect other = bf::LargeGlyphCut(z, 41);
        EXPECT_EQ(other.w, h);
    }
}
