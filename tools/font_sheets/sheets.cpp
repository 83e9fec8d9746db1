#include "tools/font_sheets/sheets.h"

#include <algorithm>

#include "core/bitmap_font_layout.h"

namespace font_sheets {
namespace bf = bitmap_font;

namespace {

// The character a glyph shows. Letters are drawn as capitals: the font has
// one case. Glyphs no character maps to stay blank.
char32_t GlyphCharacter(int glyph) {
    if (glyph >= 10 && glyph <= 35) return U'A' + char32_t(glyph - 10);
    if (glyph >= bf::kGlyphArrowFirst && glyph <= bf::kGlyphArrowLast) {
        // Clockwise from up, then the centre of the keypad.
        constexpr char32_t kArrows[] = {U'\u2191', U'\u2197', U'\u2192', U'\u2198', U'\u2193',
                                        U'\u2199', U'\u2190', U'\u2196', U'\u25CF'};
        return kArrows[glyph - bf::kGlyphArrowFirst];
    }
    if (glyph == bf::kGlyphBlank) return 0;
    for (int c = 0x21; c < 0x7f; ++c)
        if (bf::kCharTable[c] == glyph) return char32_t(c);
    return 0;
}

Rect ToRect(const bf::CutRect& c) { return {c.x, c.y, c.w, c.h}; }

bool Intersects(const Rect& a, const Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// The largest part of box that keeps clear of other: above, below, left of
// or right of it.
Rect AvoidRect(const Rect& box, const Rect& other) {
    const Rect parts[4] = {
        {box.x, box.y, box.w, other.y - box.y},
        {box.x, other.y + other.h, box.w, box.y + box.h - (other.y + other.h)},
        {box.x, box.y, other.x - box.x, box.h},
        {other.x + other.w, box.y, box.x + box.w - (other.x + other.w), box.h},
    };
    Rect best{box.x, box.y, 0, 0};
    for (const Rect& p : parts)
        if (p.w > 0 && p.h > 0 && p.w * p.h > best.w * best.h) best = p;
    return best;
}

// The grids of one large sheet overlap a little (the bottom row of the
// 50-pixel cells runs into the top row of the 26-pixel cells). A pixel there
// belongs to both glyph images, so only the later size may draw into it; an
// earlier size's glyph is fitted into what is left of its cell.
Rect LargeGlyphBox(int size, int glyph) {
    Rect box = ToRect(bf::LargeGlyphCut(size, glyph));
    for (int later = size + 1; later < bf::kLargeSizes; ++later)
        for (int g = 0; g < bf::kLargeGlyphs; ++g) {
            const Rect other = ToRect(bf::CellOf(bf::kLargeGrids[later], g));
            if (Intersects(box, other)) box = AvoidRect(box, other);
        }
    return box;
}

constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kShadow{16, 24, 40};

// Large sheet 0 is drawn untinted: white into ice blue. Sheet 1 and the
// narrow sheet are tinted by the game, so they stay near white.
constexpr GlyphStyle kLargeStyleA{"DejaVuSans-Bold.ttf", 0.8, 1.0, 0.8, 0, kWhite, {150, 215, 255}, {10, 30, 70}, false, true};
constexpr GlyphStyle kLargeStyleB{"DejaVuSans-Bold.ttf", 0.8, 1.0, 0.8, 0, kWhite, {215, 215, 215}, kShadow, false, true};
constexpr GlyphStyle kNarrowStyle{"DejaVuSansCondensed-Bold.ttf", 0.8, 0.55, 0.8, 2, kWhite, {215, 215, 215}, kShadow, false, true};
// The smallest cells take a monospaced face (its capitals fit the width) and
// cut off the odd pixel of a tail rather than shrink the glyph out of shape.
constexpr GlyphStyle kSmallStyle{"DejaVuSansMono-Bold.ttf", 1.15, 1.0, 0.875, 0, kWhite, kWhite, kWhite, false, false};
constexpr GlyphStyle kTinyStyle{"DejaVuSansMono.ttf", 1.2, 1.0, 0.95, 0, kWhite, kWhite, kWhite, false, false};
constexpr GlyphStyle kDigitStyle{"DejaVuSansMono-Bold.ttf", 1.0, 0.75, 0.875, 0, kWhite, {200, 255, 220}, kWhite, true, false};
// The monospaced faces draw their arrows thin: those come from the plain face.
constexpr const char* kArrowFont = "DejaVuSans-Bold.ttf";

int OutlineFor(int cellH) { return cellH >= 36 ? 2 : 1; }

bool PaintGlyph(GlyphPainter& painter, Canvas& canvas, const Rect& box, int cellH, int glyph,
                const GlyphStyle& style) {
    const char32_t c = GlyphCharacter(glyph);
    return c == 0 || painter.Paint(canvas, box, cellH, c, style);
}

bool PaintGrid(GlyphPainter& painter, Canvas& canvas, const bf::GlyphGrid& grid, const GlyphStyle& style) {
    GlyphStyle arrowStyle = style;
    arrowStyle.fontFile = kArrowFont;
    for (int g = 0; g < grid.count; ++g) {
        const bool arrow = g >= bf::kGlyphArrowFirst && g <= bf::kGlyphArrowLast;
        if (!PaintGlyph(painter, canvas, ToRect(bf::CellOf(grid, g)), grid.cellH, g, arrow ? arrowStyle : style))
            return false;
    }
    return true;
}

// Sheet A's 50-pixel size is the game's announcement type: only the score
// pop-ups, the final-burst countdown, the stage-4 boss's rank and the
// ending's "To Be" and "Continued" use it.
//
// The pop-ups add their digits onto the play field a whole cell each, so a
// number of a few digits spans most of the field: the digits are drawn as a
// bright rim round a dark inside, which adds next to nothing, and the bullets
// under a number stay in sight.
constexpr Rgb kPopGold{255, 236, 170}, kPopAmber{255, 190, 90}, kPopInside{8, 10, 16};
constexpr GlyphStyle kAnnouncementDigits{"DejaVuSans-Bold.ttf", 0.8, 0.9, 0.8, 2, kPopInside, kPopInside, kPopGold, false, true};

// The ending writes "Continued" from x 180 in 50-pixel cells, and the side
// panels, drawn over it, cover the screen up to x 197 and from x 602: the
// word's first cell loses its left 18 columns, its last cell its right 28.
// The letters are narrowed, the C keeps to the right of those 18 columns and
// the D to the left of its cell, so that the whole word shows.
constexpr int kEndingLeft = 180, kFieldLeft = 198, kFieldRight = 602;
constexpr int kContinuedCells = 9;
constexpr double kAnnouncementNarrow = 0.7;
struct LetterPlace {
    char letter;
    int left, right;  // columns of its cell the glyph may use
    double widthRatio;
};
constexpr LetterPlace kLetterPlaces[] = {
    {'c', kFieldLeft - kEndingLeft, 50, kAnnouncementNarrow},
    {'d', 0, kFieldRight - (kEndingLeft + (kContinuedCells - 1) * 50), 0.55},
};

bool PaintAnnouncementGlyph(GlyphPainter& painter, Canvas& canvas, Rect box, int glyph, GlyphStyle style) {
    if (glyph < 10) return PaintGlyph(painter, canvas, box, 50, glyph, kAnnouncementDigits);
    if (glyph < 36) {
        style.widthRatio = kAnnouncementNarrow;
        for (const LetterPlace& place : kLetterPlaces)
            if (bf::GlyphOfChar(place.letter) == glyph) {
                box = {box.x + place.left, box.y, place.right - place.left, box.h};
                style.widthRatio = place.widthRatio;
            }
    }
    return PaintGlyph(painter, canvas, box, 50, glyph, style);
}

bool DrawLargeSheet(GlyphPainter& painter, Canvas& canvas, GlyphStyle style, bool announcements) {
    for (int size = 0; size < bf::kLargeSizes; ++size) {
        style.outline = OutlineFor(bf::kGlyphHeights[size]);
        for (int g = 0; g < bf::kLargeGlyphs; ++g) {
            const Rect box = LargeGlyphBox(size, g);
            const bool painted = announcements && size == 0
                                     ? PaintAnnouncementGlyph(painter, canvas, box, g, style)
                                     : PaintGlyph(painter, canvas, box, bf::kGlyphHeights[size], g, style);
            if (!painted) return false;
        }
    }
    return true;
}

// Digits advance five pixels, so they keep to the left of their cell; the
// signs advance a whole cell.
bool DrawDigitStrip(GlyphPainter& painter, Canvas& canvas) {
    constexpr char32_t kSigns[4] = {U'%', U'[', U']', U'/'};
    const bf::GlyphGrid& grid = bf::kDigitGrid;
    for (int g = 0; g < grid.count; ++g) {
        Rect box = ToRect(bf::CellOf(grid, g));
        if (g < 10) box.w = 4;
        const char32_t c = g < 10 ? U'0' + char32_t(g) : kSigns[g - 10];
        if (!painter.Paint(canvas, box, grid.cellH, c, g < 10 ? kDigitStyle : kSmallStyle)) return false;
    }
    return true;
}

Canvas SheetCanvas(int resource) {
    for (const bf::SheetSize& s : bf::kSheetSizes)
        if (s.resource == resource) return Canvas(s.width, s.height);
    return Canvas(0, 0);
}

}  // namespace

bool DrawFontSheets(GlyphPainter& painter, std::vector<Picture>& out) {
    auto add = [&out](int resource) -> Canvas& {
        out.push_back({resource, bf::kSheetType, "bitmap_font_" + std::to_string(resource) + ".png",
                       SheetCanvas(resource)});
        return out.back().canvas;
    };
    if (!DrawLargeSheet(painter, add(bf::kSheetLargeA), kLargeStyleA, true)) return false;
    if (!DrawLargeSheet(painter, add(bf::kSheetLargeB), kLargeStyleB, false)) return false;
    if (!PaintGrid(painter, add(bf::kSheetNarrow), bf::kNarrowGrid, kNarrowStyle)) return false;
    Canvas& small = add(bf::kSheetSmall);
    if (!PaintGrid(painter, small, bf::kSmallGrid, kSmallStyle)) return false;
    if (!PaintGrid(painter, small, bf::kTinyGrid, kTinyStyle)) return false;
    return DrawDigitStrip(painter, add(bf::kSheetDigits));
}

}  // namespace font_sheets
