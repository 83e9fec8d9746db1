// The embedded sheets as the game receives them: they decode, have the sizes
// the glyph grids need, and every glyph is drawn inside the part of its cell
// that the font cuts out.
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "core/bitmap_font_layout.h"
#include "core/embedded_resources.h"
#include "platform/graphics.h"

namespace bf = bitmap_font;

namespace {

struct Picture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    int Alpha(int x, int y) const { return rgba[(size_t(y) * width + x) * 4 + 3]; }
    // Pixels with any coverage inside the rectangle.
    int Ink(int x, int y, int w, int h) const {
        int n = 0;
        for (int py = y; py < y + h; ++py)
            for (int px = x; px < x + w; ++px) n += Alpha(px, py) > 0;
        return n;
    }
    int Ink(const bf::CutRect& r) const { return Ink(r.x, r.y, r.w, r.h); }
};

Picture Decode(int number, const char* type) {
    Picture p;
    const embedded::Resource* r = embedded::FindResource(number, type);
    if (!r) return p;
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, r->data, r->size)) return p;
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) return p;
    p.width = int(image.width);
    p.height = int(image.height);
    p.rgba = std::move(pixels);
    return p;
}

// Glyphs that show a character on the large and narrow sheets.
bool ShowsCharacter(int glyph) { return glyph < 36 || (glyph >= 40 && glyph < 60); }

}  // namespace

TEST(FontSheets, DecodeAtTheSizesOfTheirLayouts) {
    for (const bf::SheetSize& s : bf::kSheetSizes) {
        const Picture p = Decode(s.resource, bf::kSheetType);
        EXPECT_EQ(p.width, s.width) << "sheet " << s.resource;
        EXPECT_EQ(p.height, s.height) << "sheet " << s.resource;
    }
    // Every grid lies inside its sheet.
    for (const bf::GlyphGrid& g : bf::kLargeGrids) {
        const bf::CutRect last = bf::CellOf(g, g.count - 1);
        EXPECT_LE(last.x + last.w, 800);
        EXPECT_LE(last.y + last.h, 600);
    }
    const Picture icon = Decode(bf::kIconResource, platform::kIconResourceType);
    EXPECT_GT(icon.width, 0);
    EXPECT_EQ(icon.width, icon.height);
    EXPECT_EQ(embedded::FindResource(bf::kIconResource, "BMP"), nullptr);
}

TEST(FontSheets, LargeGlyphsAreDrawnInsideTheirCuts) {
    for (int sheet : {bf::kSheetLargeA, bf::kSheetLargeB}) {
        const Picture p = Decode(sheet, bf::kSheetType);
        ASSERT_EQ(p.width, 800);
        for (int z = 0; z < bf::kLargeSizes; ++z) {
            for (int g = 0; g < bf::kLargeGlyphs; ++g) {
                const bf::CutRect cut = bf::LargeGlyphCut(z, g);
                if (ShowsCharacter(g))
                    EXPECT_GT(p.Ink(cut), 0) << "sheet " << sheet << " size " << z << " glyph " << g;
                else
                    EXPECT_EQ(p.Ink(bf::CellOf(bf::kLargeGrids[z], g)), 0) << "size " << z << " glyph " << g;
            }
            // '.' keeps to the left half of its cell, ':' to the middle half.
            const bf::CutRect period = bf::CellOf(bf::kLargeGrids[z], bf::kGlyphPeriod);
            const int h = period.h;
            EXPECT_EQ(p.Ink(period.x + h / 2, period.y, h - h / 2, h), 0) << "size " << z;
            const bf::CutRect colon = bf::CellOf(bf::kLargeGrids[z], bf::kGlyphColon);
            EXPECT_EQ(p.Ink(colon.x, colon.y, h / 4, h), 0) << "size " << z;
            EXPECT_EQ(p.Ink(colon.x + h / 4 + h / 2, colon.y, h - h / 4 - h / 2, h), 0) << "size " << z;
        }
    }
}

TEST(FontSheets, NarrowSmallTinyAndDigitGlyphsHaveTheirShapes) {
    const Picture narrow = Decode(bf::kSheetNarrow, bf::kSheetType);
    ASSERT_EQ(narrow.width, 250);
    for (int g = 0; g < bf::kNarrowGrid.count; ++g)
        EXPECT_EQ(narrow.Ink(bf::CellOf(bf::kNarrowGrid, g)) > 0, ShowsCharacter(g)) << "narrow glyph " << g;

    const Picture small = Decode(bf::kSheetSmall, bf::kSheetType);
    ASSERT_EQ(small.width, 150);
    for (const bf::GlyphGrid& grid : {bf::kSmallGrid, bf::kTinyGrid})
        for (int g = 0; g < grid.count; ++g) {
            const bool shown = (g < 64 && g != 36 && !(g >= 37 && g <= 39)) ||
                               (g >= bf::kGlyphArrowFirst && g <= bf::kGlyphArrowLast);
            EXPECT_EQ(small.Ink(bf::CellOf(grid, g)) > 0, shown) << "cell " << grid.cellW << " glyph " << g;
        }

    // Digits advance five pixels, so their ink stays in the first five columns.
    const Picture digits = Decode(bf::kSheetDigits, bf::kSheetType);
    ASSERT_EQ(digits.width, 112);
    for (int g = 0; g < bf::kDigitGrid.count; ++g) {
        const bf::CutRect cell = bf::CellOf(bf::kDigitGrid, g);
        EXPECT_GT(digits.Ink(cell), 0) << "digit glyph " << g;
        if (g < 10) {
            EXPECT_EQ(digits.Ink(cell.x + 5, cell.y, 3, 8), 0) << "digit " << g;
        }
    }
}

namespace {

// The ink columns of a string drawn with the 50-pixel glyphs of sheet A at x,
// advancing a cell per character and half a cell for a blank.
struct InkSpan {
    int left = 1 << 20, right = -1;  // screen columns, right inclusive
    int shortest = 1 << 20;          // fewest inked rows of a letter
};

InkSpan SpanOf(const Picture& sheet, int x, const char* text) {
    InkSpan span;
    int pen = 0;
    for (const char* p = text; *p != '\0'; ++p) {
        if (*p == ' ') {
            pen += 25;
            continue;
        }
        const bf::CutRect cut = bf::LargeGlyphCut(0, bf::GlyphOfChar(*p));
        int top = cut.h, bottom = -1;
        for (int cy = 0; cy < cut.h; ++cy)
            for (int cx = 0; cx < cut.w; ++cx) {
                if (sheet.Alpha(cut.x + cx, cut.y + cy) == 0) continue;
                span.left = std::min(span.left, x + pen + cx);
                span.right = std::max(span.right, x + pen + cx);
                top = std::min(top, cy);
                bottom = std::max(bottom, cy);
            }
        span.shortest = std::min(span.shortest, bottom - top + 1);
        pen += 50;
    }
    return span;
}

}  // namespace

// The ending writes "To Be" at (250, 200) and "Continued" at (180, 300) in
// the 50-pixel glyphs of sheet 0, and the side panels (x 0-197 and 602-799)
// are drawn over it: every letter shows whole between them, at a height that
// reads as the closing words.
TEST(FontSheets, TheEndingsWordsShowWholeBetweenTheSidePanels) {
    const Picture sheet = Decode(bf::kSheetLargeA, bf::kSheetType);
    ASSERT_EQ(sheet.width, 800);
    struct Words {
        int x;
        const char* text;
    };
    for (const Words& w : {Words{250, "To Be"}, Words{180, "Continued"}}) {
        const InkSpan span = SpanOf(sheet, w.x, w.text);
        EXPECT_GE(span.left, 198) << w.text;
        EXPECT_LE(span.right, 601) << w.text;
        EXPECT_GE(span.shortest, 25) << w.text;
    }
}

// A score pop-up adds its number onto the play field, each digit stretched
// over a 50 x 50 cell. The digits there are a thin bright rim round a dark
// inside: no stroke is wide enough to wash out a bullet of the smallest size
// (8 pixels across) under it, and the rim still reads.
TEST(FontSheets, TheScorePopUpDigitsLeaveTheBulletsUnderThemInSight) {
    const Picture sheet = Decode(bf::kSheetLargeA, bf::kSheetType);
    ASSERT_EQ(sheet.width, 800);
    constexpr int kBullet = 5;  // a square inside the smallest bullet's circle
    for (int digit = 0; digit < 10; ++digit) {
        const bf::CutRect cell = bf::LargeGlyphCut(0, digit);
        std::vector<bool> washed(size_t(cell.w) * cell.h);
        int bright = 0;
        for (int y = 0; y < cell.h; ++y)
            for (int x = 0; x < cell.w; ++x) {
                const uint8_t* p = &sheet.rgba[(size_t(cell.y + y) * sheet.width + cell.x + x) * 4];
                const double light = std::max({p[0], p[1], p[2]}) / 255.0 * p[3] / 255.0;
                washed[size_t(y) * cell.w + x] = light > 0.5;
                bright += light > 0.75;
            }
        int hidden = 0;  // bullet-sized squares the digit washes out whole
        for (int y = 0; y + kBullet <= cell.h; ++y)
            for (int x = 0; x + kBullet <= cell.w; ++x) {
                bool all = true;
                for (int dy = 0; dy < kBullet && all; ++dy)
                    for (int dx = 0; dx < kBullet && all; ++dx) all = washed[size_t(y + dy) * cell.w + x + dx];
                hidden += all;
            }
        EXPECT_EQ(hidden, 0) << "digit " << digit;
        EXPECT_GE(bright, 60) << "digit " << digit << " has no rim to read";
    }
}
