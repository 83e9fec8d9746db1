#include <gtest/gtest.h>

#include <string>

#include "core/bitmap_font.h"
#include "support/null_video.h"

namespace {

using BitmapFontTest = NullVideo;

std::string Rate(float v) {
    char text[32];
    FormatBitmapRate(text, sizeof text, v);
    return text;
}

}  // namespace

TEST(BitmapRate, KeepsToAboutFiveCharacters) {
    struct Case {
        float value;
        const char* text;
    };
    const Case cases[] = {
        {0.0f, "0.000"},    {1.0f, "1.000"},    {9.9994f, "9.999"},   {10.0f, "10.00"},
        {99.5f, "99.50"},   {100.0f, "100.0"},  {999.25f, "999.2"},   {1000.0f, "1000"},
        {9999.0f, "9999"},  {9999.4f, "9999"},  {12345.0f, "9999"},   {-1.5f, "-1.500"},
    };
    for (const Case& c : cases) EXPECT_EQ(Rate(c.value), c.text) << c.value;
    char tiny[3];
    FormatBitmapRate(tiny, sizeof tiny, 12345.0f);  // a short buffer is cut, never overrun
    EXPECT_STREQ(tiny, "99");
}

TEST_F(BitmapFontTest, StartsAtSizeThreeSheetZeroWithTheStageTint) {
    CBitmapFont font;
    EXPECT_EQ(font.GetBitmapFontSize(), 3);
    EXPECT_EQ(font.GetRememberedSize(), 0);
    EXPECT_EQ(font.GetColorSheet(), 0);
    EXPECT_FALSE(font.IsNarrowMode());
    EXPECT_EQ(font.GlyphHeight(), 20);
}

TEST_F(BitmapFontTest, SizeIsCheckedInNormalModeOnly) {
    CBitmapFont font;
    EXPECT_EQ(font.SetBitmapFontSize(2), 0);
    EXPECT_EQ(font.GetRememberedSize(), 2);
    for (int bad : {5, 50, -1}) {
        EXPECT_EQ(font.SetBitmapFontSize(bad), -1) << bad;
        EXPECT_EQ(font.GetBitmapFontSize(), 2);
        EXPECT_EQ(font.GetRememberedSize(), 2);
    }
    // Narrow mode starts at the height of the remembered size and takes any
    // height; leaving it restores the remembered size.
    font.SetNarrowMode(true);
    EXPECT_EQ(font.GetBitmapFontSize(), 26);
    EXPECT_EQ(font.SetBitmapFontSize(50), 0);
    EXPECT_EQ(font.GlyphHeight(), 50);
    EXPECT_EQ(font.GetRememberedSize(), 2);
    font.SetNarrowMode(false);
    EXPECT_EQ(font.GetBitmapFontSize(), 2);
    EXPECT_EQ(font.GlyphHeight(), 26);
}

TEST_F(BitmapFontTest, TextWidthCountsHalfCellsForBlankColonAndPeriod) {
    CBitmapFont font;
    ASSERT_EQ(font.SetBitmapFontSize(0), 0);
    struct Case {
        const char* text;
        int width;
    };
    const Case cases[] = {
        {"", 0}, {"ab", 100}, {"AB", 100}, {"a b", 125}, {"1.5", 125}, {"12:30", 225}, {"L1", 100},
    };
    for (const Case& c : cases) EXPECT_EQ(font.GetBitmapTextWidth(c.text), c.width) << c.text;
    ASSERT_EQ(font.SetBitmapFontSize(4), 0);
    EXPECT_EQ(font.GetBitmapTextWidth("a.b"), 12 + 6 + 12);
    // Narrow glyphs are half as wide as they are high, whatever the character.
    font.SetNarrowMode(true);
    ASSERT_EQ(font.SetBitmapFontSize(26), 0);
    EXPECT_EQ(font.GetBitmapTextWidth("a .1"), 4 * 13);
}

TEST_F(BitmapFontTest, GlyphLookupsOutsideTheSetsGiveNoImage) {
    CBitmapFont font;
    EXPECT_EQ(font.LargeGlyphImage(0, 0, 60), -1);  // ',' and the signs after it have no large glyph
    EXPECT_EQ(font.LargeGlyphImage(0, 0, -1), -1);
    EXPECT_EQ(font.LargeGlyphImage(0, 5, 0), -1);
    EXPECT_EQ(font.LargeGlyphImage(2, 1, 0), -1);  // past the narrow set
    EXPECT_EQ(font.LargeGlyphImage(3, 0, 0), -1);
    EXPECT_EQ(font.LargeGlyphImage(-1, 0, 0), -1);
    EXPECT_EQ(font.SmallGlyphImage(80), -1);
    EXPECT_EQ(font.TinyGlyphImage(-1), -1);
    EXPECT_EQ(font.DigitGlyphImage(14), -1);
    EXPECT_EQ(font.NarrowGlyphImage(60), -1);
}

TEST_F(BitmapFontTest, SmallTextBoxCountsTheLinesItUses) {
    CBitmapFont font;
    const TextRect log{640, 310, 780, 555};
    struct Case {
        const char* text;
        int startLine;
        int lines;
    };
    const Case cases[] = {
        {"", 0, 0},
        {"Score 120", 0, 1},
        {"a\nb\nc\nd", 0, 4},             // three line feeds, four rows
        {"<Ophrys>\n", 0, 1},             // a feed at the end opens no row
        {"a\n\nb", 0, 2},                 // a feed before a feed does not break
        {"abcdefghijklmnopq", 0, 1},      // 17 glyphs fill the 140-pixel row
        {"abcdefghijklmnopqr", 0, 2},     // the 18th wraps
        {"Score\n12345", 29, 1},          // the second row is below the panel
        {"Score", 30, 0},                 // no room at all
    };
    for (const Case& c : cases)
        EXPECT_EQ(font.DrawSmallTextBox(log, c.startLine, c.text), c.lines) << c.text;
}
