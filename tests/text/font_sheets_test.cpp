// The embedded sheets as the game receives them: they decode, have the sizes
// the glyph grids need, and every glyph is drawn inside the part of its cell
// that the font cuts out.
#include <gtest/gtest.h>
#include <png.h>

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
