// What the text functions ask the platform to draw, read back from the null
// backend's record: which glyph image lands where, under which tint.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "core/bitmap_font.h"
#include "core/message_log.h"
#include "platform/null/recorder.h"
#include "platform/platform.h"
#include "support/null_video.h"

namespace bf = bitmap_font;
using platform::null::CallKind;
using platform::null::Recorder;

namespace {

// One recorded image draw, cut down to what the tests compare: where it landed, the stretch
// corner, the character read back from the image, and the brightness and blend mode that were in
// force when the call was recorded.
struct Placed {
    int x, y, x2, y2;  // x2, y2 only for stretched glyphs
    char c;            // the character the image shows ('?' when not a glyph of the set)
    int r, g, b;       // draw brightness in force
    int blend;
};

// The printable character of a glyph (its lower-case letter for letters).
char CharOfGlyph(int glyph) {
    // The blank becomes a visible ' ' in Text(), so a test can see where a blank glyph was
    // actually drawn, as opposed to only moving the pen.
    if (glyph == bf::kGlyphBlank) return ' ';
    // Upper-case codes hold the blank in the table, so a letter glyph is found only at its
    // lower-case code; that is why expected strings are lower case even when the drawn text was
    // not.
    for (int c = 0x21; c < 0x7f; ++c)
        if (bf::kCharTable[c] == glyph) return char(c);
    // Glyphs that no printable code maps to, such as the arrows reached through control codes,
    // read back as '?'.
    return '?';
}

// Runs on the null video backend. The font is built before recording starts, so loading its sheets
// never shows up in a test's recorded calls.
class TextDraw : public NullVideo {
protected:
    void SetUp() override {
        NullVideo::SetUp();
        // If the base setup failed, no font is made; TearDown then deletes a null pointer, which
        // is harmless.
        if (HasFatalFailure()) return;
        font = new CBitmapFont;
        // Stops here if the sheets did not load, because every glyph lookup would give -1 and no
        // draw could be matched.
        ASSERT_NE(font->LargeGlyphImage(0, 0, 0), -1) << "the font sheets did not load";
        Recorder::Start();
    }
    void TearDown() override {
        // Recording stops before the font is destroyed, so any calls made while it is torn down
        // are not recorded.
        Recorder::Stop();
        delete font;
        NullVideo::TearDown();
    }

    // Every image draw since the last call, with the set's glyph read back.
    template <typename ImageOf>
    std::vector<Placed> Drawn(ImageOf imageOf, int glyphCount) {
        // Reverse map from image handle to glyph index, built from the same lookup the font draws
        // with.
        std::map<int, int> glyphOf;
        for (int g = 0; g < glyphCount; ++g) glyphOf[imageOf(g)] = g;
        std::vector<Placed> out;
        for (const auto& call : Recorder::Calls()) {
            // Other recorded calls, such as state changes, are skipped; only image draws become
            // Placed entries.
            if (call.kind != CallKind::DrawImage && call.kind != CallKind::DrawImageStretched) continue;
            const auto found = glyphOf.find(call.image);
            const bool stretched = call.kind == CallKind::DrawImageStretched;
            // Arguments 0 and 1 are the position; a stretched draw also carries its far corner in
            // arguments 2 and 3.
            out.push_back({call.IntArg(0), call.IntArg(1), stretched ? call.IntArg(2) : 0,
                           stretched ? call.IntArg(3) : 0,
                           found == glyphOf.end() ? '?' : CharOfGlyph(found->second), call.state.brightR,
                           call.state.brightG, call.state.brightB, call.state.blendMode});
        }
        // Clearing the record lets a test call Large() or Small() again and see only the draws
        // made after this call.
        Recorder::Clear();
        return out;
    }
    std::vector<Placed> Large(int sheet, int size) {
        // The sheet and size must match the font's current ones; otherwise every image reads back
        // as '?'.
        return Drawn([&](int g) { return font->LargeGlyphImage(sheet, size, g); }, bf::kLargeGlyphs);
    }
    std::vector<Placed> Small() { return Drawn([&](int g) { return font->SmallGlyphImage(g); }, 80); }

    static std::string Text(const std::vector<Placed>& placed) {
        std::string s;
        for (const Placed& p : placed) s += p.c;
        return s;
    }
    static std::vector<int> Xs(const std::vector<Placed>& placed) {
        std::vector<int> xs;
        for (const Placed& p : placed) xs.push_back(p.x);
        return xs;
    }

    // Owned by the fixture: created in SetUp and deleted in TearDown.
    CBitmapFont* font = nullptr;
};

}  // namespace

// Size 0 has 50-pixel cells. 'a' is at 100; the blank adds 25, so 'b' is at 175 and '.' at 225;
// '.' adds only 25, so 'C' is at 250, ':' at 300 and 'd' at 325.
TEST_F(TextDraw, LargeTextAdvancesWholeAndHalfCells) {
    font->SetColorSheet(0);
    ASSERT_EQ(font->SetBitmapFontSize(0), 0);
    font->DrawBitmapText(100, 200, "a b.C:d");
    const auto drawn = Large(0, 0);
    EXPECT_EQ(Text(drawn), "ab.c:d");  // the blank only moves the pen
    EXPECT_EQ(Xs(drawn), (std::vector<int>{100, 175, 225, 250, 300, 325}));
    for (const Placed& p : drawn) {
        EXPECT_EQ(p.y, 200);
        EXPECT_EQ(p.r + p.g + p.b, 3 * 255) << "sheet 0 is not tinted";
    }
}

// Size 3 is 20 pixels, so 'k' lands at 20. After drawing, the global brightness must be white
// again, or the tint would leak into later draws.
TEST_F(TextDraw, TintedSheetUsesTheTintThenRestoresWhite) {
    font->SetColorSheet(1);
    ASSERT_EQ(font->SetBitmapFontSize(3), 0);
    font->DrawBitmapText(0, 0, "ok");
    const auto drawn = Large(1, 3);
    ASSERT_EQ(Text(drawn), "ok");
    EXPECT_EQ(Xs(drawn), (std::vector<int>{0, 20}));
    EXPECT_EQ(drawn[0].r, 200);
    EXPECT_EQ(drawn[0].g, 242);
    EXPECT_EQ(drawn[0].b, 226);
    int r, g, b;
    GetDrawBrightness(&r, &g, &b);
    EXPECT_EQ(r + g + b, 3 * 255);
}

// Characters without a large glyph still take a whole cell: 'a' is at 0, ',' takes 50 to 100, and
// 'b' is at 100.
TEST_F(TextDraw, CharactersWithoutALargeGlyphDrawNothingAndHighBytesDrawTheBlank) {
    ASSERT_EQ(font->SetBitmapFontSize(0), 0);
    font->DrawBitmapText(0, 0, "a,b~#&");  // ',' '~' '#' '&' are past the 60 large glyphs
    auto drawn = Large(0, 0);
    EXPECT_EQ(Text(drawn), "ab");
    EXPECT_EQ(Xs(drawn), (std::vector<int>{0, 100}));
    // The literal is split so that 'a' is not read as part of the hex escape. Unlike ' ', which
    // only moves the pen 25, 0xe9 draws the blank image and takes a whole cell, putting 'a' at 50.
    font->DrawBitmapText(0, 0, "\xe9" "a");
    drawn = Large(0, 0);
    EXPECT_EQ(Text(drawn), " a");
    EXPECT_EQ(Xs(drawn), (std::vector<int>{0, 50}));
}

// At height 50 each narrow glyph is stretched to 25 wide, so x2 is x + 25 and y2 is 20 + 50. Here
// the blank is drawn and advances 25 like any other glyph.
TEST_F(TextDraw, NarrowGlyphsAreStretchedToHalfTheirHeight) {
    font->SetColorSheet(2);
    font->SetNarrowMode(true);
    ASSERT_EQ(font->SetBitmapFontSize(50), 0);
    font->DrawBitmapText(10, 20, "Ab 1");
    const auto drawn = Drawn([&](int g) { return font->NarrowGlyphImage(g); }, 60);
    EXPECT_EQ(Text(drawn), "ab 1");
    EXPECT_EQ(Xs(drawn), (std::vector<int>{10, 35, 60, 85}));
    for (const Placed& p : drawn) {
        EXPECT_EQ(p.x2, p.x + 25);
        EXPECT_EQ(p.y2, 70);
        EXPECT_EQ(p.r, 200) << "sheet 2 is tinted";
    }
}

// The box is 60 wide with 20-pixel glyphs, so 'a', 'b' and 'c' fill row 0. 'd' wraps to x 0 at y
// 20, and the feed is drawn as a blank at x 20. The next row would run from 40 to 60, past 45, so
// "ef" is never drawn.
TEST_F(TextDraw, TextBoxWrapsAtTheEdgeAndLineFeedsAndStopsAtTheBottom) {
    ASSERT_EQ(font->SetBitmapFontSize(3), 0);  // 20-pixel glyphs
    font->DrawBitmapTextBox({0, 0, 60, 45}, "abcd\nef");
    const auto drawn = Large(0, 3);
    // Three glyphs fill a row; the feed is drawn blank and breaks; a third row
    // would end below 45.
    EXPECT_EQ(Text(drawn), "abcd ");
    EXPECT_EQ(Xs(drawn), (std::vector<int>{0, 20, 40, 0, 20}));
    EXPECT_EQ(drawn[2].y, 0);
    EXPECT_EQ(drawn[3].y, 20);
    font->DrawBitmapTextBox({0, 0, 60, 45}, "");
    EXPECT_TRUE(Large(0, 3).empty());
}

// In the source, "\\4" is a backslash followed by '4', and the pair draws one arrow. Small glyphs
// advance 8, so the arrows are at 10 and 18. The tint 0xFF8000 splits into 255, 128, 0.
TEST_F(TextDraw, SmallTextDrawsArrowsForKeypadDigits) {
    font->DrawSmallText(10, 10, "\\4\\6", 0xFF8000);
    auto drawn = Small();
    ASSERT_EQ(drawn.size(), 2u);  // left and right arrows, 16 pixels in all
    EXPECT_EQ(Xs(drawn), (std::vector<int>{10, 18}));
    EXPECT_EQ(drawn[0].r, 255);
    EXPECT_EQ(drawn[0].g, 128);
    EXPECT_EQ(drawn[0].b, 0);

    font->DrawSmallText(0, 0, "\\4", 0xFFFFFF);
    font->DrawSmallText(0, 0, "\\6", 0xFFFFFF);
    // The raw record is read here, so each single-arrow call must record exactly one draw.
    const auto& arrows = Recorder::Calls();
    ASSERT_EQ(arrows.size(), 2u);
    EXPECT_EQ(arrows[0].image, font->SmallGlyphImage(76));  // left
    EXPECT_EQ(arrows[1].image, font->SmallGlyphImage(72));  // right
    Recorder::Clear();

    // A backslash before '0' is no arrow: both characters are drawn, each advancing 8.
    font->DrawSmallText(0, 0, "Sx\\0", 0xFFFFFF);  // no arrow for 0: backslash and digit
    drawn = Small();
    EXPECT_EQ(Text(drawn), "sx\\0");
    EXPECT_EQ(Xs(drawn), (std::vector<int>{0, 8, 16, 24}));
}

// Tiny glyph images are 6 pixels wide but still advance 8, so '1' is at 13. Their tint is fixed
// whatever brightness was set.
TEST_F(TextDraw, TinyTextUsesTheTinyGlyphsInItsOwnTint) {
    font->DrawTinyText(5, 6, "a1");
    const auto drawn = Drawn([&](int g) { return font->TinyGlyphImage(g); }, 80);
    EXPECT_EQ(Text(drawn), "a1");
    EXPECT_EQ(Xs(drawn), (std::vector<int>{5, 13}));
    EXPECT_EQ(drawn[0].r, 140);
    EXPECT_EQ(drawn[0].g, 220);
    EXPECT_EQ(drawn[0].b, 220);
}

// The brightness set just before is not used: digits draw white. Pen trace: '[' is at 0, then ' '
// and 'A' each take 8 without drawing, ']' is at 24, '4' at 32, and the digits advance 5, putting
// '2' at 37 and '%' at 42.
TEST_F(TextDraw, DigitTextAdvancesFiveForDigitsAndEightForTheRest) {
    SetDrawBrightness(10, 20, 30);
    font->DrawDigitText(0, 0, "[ A]42%");
    const auto drawn = Drawn([&](int g) { return font->DigitGlyphImage(g); }, 14);
    ASSERT_EQ(drawn.size(), 5u);  // ' ' and 'A' leave gaps
    EXPECT_EQ(Xs(drawn), (std::vector<int>{0, 24, 32, 37, 42}));
    EXPECT_EQ(drawn[0].r + drawn[0].g + drawn[0].b, 3 * 255);
}

// The percent is laid out as "  5%": two half-cell blanks put '5' at 50.
TEST_F(TextDraw, NumberFormsDrawTheirText) {
    ASSERT_EQ(font->SetBitmapFontSize(0), 0);
    font->DrawBitmapPercent(0, 0, 5);
    auto drawn = Large(0, 0);
    EXPECT_EQ(Text(drawn), "5%");
    EXPECT_EQ(Xs(drawn), (std::vector<int>{50, 100}));  // "  5%"
    font->DrawBitmapRate(0, 0, 12.5f);
    EXPECT_EQ(Text(Large(0, 0)), "12.50");
    // The rate is capped at four digits, as in the BitmapRate test.
    font->DrawBitmapRate(0, 0, 12345.0f);
    EXPECT_EQ(Text(Large(0, 0)), "9999");
    font->DrawBitmapFloat(0, 0, -0.25f);
    EXPECT_EQ(Text(Large(0, 0)), "-0.250");
    font->DrawBitmapInt(0, 0, -42);
    EXPECT_EQ(Text(Large(0, 0)), "-42");
    font->DrawBitmapInt64(300, 1234567890123LL);
    drawn = Large(0, 0);
    EXPECT_EQ(Text(drawn), "1234567890123");
    EXPECT_EQ(drawn[0].x, 210);
    EXPECT_EQ(drawn[0].y, 300);
}

// The log ignores the additive blend set just before it and the font's tint. It draws 8-pixel rows
// from y 310, newest first, and the feed inside "second\nrow" is drawn as a blank.
TEST_F(TextDraw, MessageLogDrawsNewestFirstInItsPanel) {
    CMessageLog log(*font);
    log.AddMessage("first");
    log.AddMessage("");
    log.AddMessage("second\nrow");
    log.AddMessage("third");
    SetBlendMode(BLEND_ADD, 255);
    log.Draw();
    const auto drawn = Small();
    std::map<int, std::string> rows;
    for (const Placed& p : drawn) {
        EXPECT_EQ(p.r, 20);
        EXPECT_EQ(p.g, 140);
        EXPECT_EQ(p.b, 120);
        EXPECT_EQ(p.blend, BLEND_NONE);
        rows[p.y] += p.c;
    }
    // The empty line takes no room.
    EXPECT_EQ(rows, (std::map<int, std::string>{{310, "third"}, {318, "second "}, {326, "row"}, {334, "first"}}));
    EXPECT_EQ(drawn.front().x, 640);
    // Draw leaves the font on sheet 1 at size 4; the test pins that state.
    EXPECT_EQ(font->GetColorSheet(), 1);
    EXPECT_EQ(font->GetBitmapFontSize(), 4);
}

// 31 messages are added, and only the newest 30 are kept, so "m1" is dropped.
TEST_F(TextDraw, MessageLogShowsTheLatestThirtyUntilThePanelIsFull) {
    CMessageLog log(*font);
    char text[16];
    for (int i = 1; i <= 31; ++i) {
        std::snprintf(text, sizeof text, "m%d", i);
        log.AddMessage(text);
    }
    log.Draw();
    std::map<int, std::string> rows;
    for (const Placed& p : Small()) rows[p.y] += p.c;
    ASSERT_EQ(rows.size(), 30u);
    EXPECT_EQ(rows.begin()->first, 310);
    EXPECT_EQ(rows.begin()->second, "m31");
    EXPECT_EQ(rows.rbegin()->second, "m2");  // the first is gone

    // Two rows each: only what fits above the bottom edge (555) is drawn.
    for (int i = 0; i < 30; ++i) {
        std::snprintf(text, sizeof text, "n%d\nx", i);
        log.AddMessage(text);
    }
    log.Draw();
    rows.clear();
    for (const Placed& p : Small()) rows[p.y] += p.c;
    EXPECT_EQ(rows.size(), 30u);
    EXPECT_LE(rows.rbegin()->first + 8, 555);
    EXPECT_EQ(rows.begin()->second, "n29 ");
}

// Checks every sheet's decoded size against its layout entry, then the cut size of each glyph
// kind: large glyphs are square, except blank, period and colon, which are half width.
TEST_F(TextDraw, SheetsLoadThroughThePlatformAndGlyphsHaveTheirCutSizes) {
    for (const bf::SheetSize& s : bf::kSheetSizes) {
        const int image = LoadImageFromResource(s.resource, bf::kSheetType);
        int w = 0, h = 0;
        ASSERT_EQ(GetImageSize(image, &w, &h), 0) << s.resource;
        EXPECT_EQ(w, s.width);
        EXPECT_EQ(h, s.height);
        DeleteImage(image);
    }
    auto expectSize = [](int image, int w, int h) {
        int iw = 0, ih = 0;
        ASSERT_EQ(GetImageSize(image, &iw, &ih), 0);
        EXPECT_EQ(iw, w);
        EXPECT_EQ(ih, h);
    };
    for (int sheet = 0; sheet < bf::kLargeSheets; ++sheet)
        for (int z = 0; z < bf::kLargeSizes; ++z) {
            const int h = bf::kGlyphHeights[z];
            expectSize(font->LargeGlyphImage(sheet, z, 10), h, h);
            for (int half : {bf::kGlyphBlank, bf::kGlyphPeriod, bf::kGlyphColon})
                expectSize(font->LargeGlyphImage(sheet, z, half), h / 2, h);
        }
    // Narrow glyph images are cut at 25 by 50, the height of narrow size 50 and half that in
    // width.
    expectSize(font->NarrowGlyphImage(59), 25, 50);
    expectSize(font->SmallGlyphImage(79), 8, 8);
    expectSize(font->TinyGlyphImage(79), 6, 6);
    expectSize(font->DigitGlyphImage(13), 8, 8);
}
