// Where the bitmap-font glyphs sit on their sheets and which character each
// glyph shows. Plain data with no platform calls: the font cuts its glyph
// images by these tables, and the build-time sheet generator draws the sheets
// by the same tables, so the two can never disagree.
#pragma once

#include <array>
#include <cstdint>

namespace bitmap_font {

// Resource numbers of the embedded sheets (type "PNG").
constexpr int kSheetLargeA = 100;   // large glyphs, colour sheet 0
constexpr int kSheetLargeB = 120;   // large glyphs, colour sheet 1 (tinted)
constexpr int kSheetNarrow = 140;   // narrow glyphs
constexpr int kSheetSmall = 160;    // small and tiny glyphs
constexpr int kSheetDigits = 180;   // digit strip
// The window icon shares number 120 with a sheet; it is registered under the
// platform's icon type, not "PNG".
constexpr int kIconResource = 120;
constexpr const char kSheetType[] = "PNG";

struct SheetSize {
    int resource, width, height;
};
constexpr std::array<SheetSize, 5> kSheetSizes{{
    {kSheetLargeA, 800, 600},
    {kSheetLargeB, 800, 600},
    {kSheetNarrow, 250, 320},
    {kSheetSmall, 150, 80},
    {kSheetDigits, 112, 8},
}};

// A grid of equal cells, filled row by row.
struct GlyphGrid {
    int originX, originY;
    int cellW, cellH;
    int columns;
    int count;
};

struct CutRect {
    int x, y, w, h;
};

constexpr int kLargeSizes = 5;
constexpr int kLargeSheets = 2;
constexpr int kLargeGlyphs = 60;
constexpr std::array<int, kLargeSizes> kGlyphHeights{50, 36, 26, 20, 12};
constexpr std::array<GlyphGrid, kLargeSizes> kLargeGrids{{
    {0, 0, 50, 50, 10, kLargeGlyphs},
    {0, 324, 36, 36, 10, kLargeGlyphs},
    {390, 286, 26, 26, 10, kLargeGlyphs},
    {380, 460, 20, 20, 10, kLargeGlyphs},
    {588, 456, 12, 12, 10, kLargeGlyphs},
}};
constexpr GlyphGrid kNarrowGrid{0, 0, 25, 50, 10, 60};
constexpr GlyphGrid kSmallGrid{64, 0, 8, 8, 10, 80};
constexpr GlyphGrid kTinyGrid{0, 0, 6, 6, 10, 80};
constexpr GlyphGrid kDigitGrid{0, 0, 8, 8, 14, 14};

// Glyph numbers with a meaning of their own.
constexpr int kGlyphBlank = 36;
constexpr int kGlyphPeriod = 40;
constexpr int kGlyphColon = 56;
constexpr int kGlyphArrowFirst = 70;  // 70..77 clockwise from up, 78 the centre
constexpr int kGlyphArrowLast = 78;
constexpr int kDigitPercent = 10, kDigitOpen = 11, kDigitClose = 12, kDigitSlash = 13;

constexpr CutRect CellOf(const GlyphGrid& grid, int glyph) {
    return {grid.originX + (glyph % grid.columns) * grid.cellW,
            grid.originY + (glyph / grid.columns) * grid.cellH, grid.cellW, grid.cellH};
}

// Large glyphs: the blank and '.' are the left half of their cell, ':' the
// middle half, so that they advance half a cell.
constexpr CutRect LargeGlyphCut(int size, int glyph) {
    CutRect cell = CellOf(kLargeGrids[size], glyph);
    const int h = cell.h;
    if (glyph == kGlyphBlank || glyph == kGlyphPeriod) return {cell.x, cell.y, h / 2, h};
    if (glyph == kGlyphColon) return {cell.x + h / 4, cell.y, h / 2, h};
    return cell;
}

// Character code to glyph number. Codes not listed show the blank.
constexpr std::array<uint8_t, 256> BuildCharTable() {
    std::array<uint8_t, 256> table{};
    for (auto& entry : table) entry = kGlyphBlank;
    for (int c = '0'; c <= '9'; ++c) table[c] = uint8_t(c - '0');
    for (int c = 'a'; c <= 'z'; ++c) table[c] = uint8_t(10 + c - 'a');
    constexpr char kPunctuation[] = ".-+*/=!%[]?<>@_;:'\"\\,~#&";
    for (int i = 0; kPunctuation[i] != 0; ++i) table[uint8_t(kPunctuation[i])] = uint8_t(40 + i);
    // Control codes 14..22: the arrows of keypad directions 1..9.
    constexpr uint8_t kArrows[9] = {75, 74, 73, 76, 78, 72, 77, 70, 71};
    for (int i = 0; i < 9; ++i) table[14 + i] = kArrows[i];
    return table;
}
inline constexpr std::array<uint8_t, 256> kCharTable = BuildCharTable();

// Upper-case ASCII letters use their lower-case glyph; nothing else changes
// (no locale: bytes from 0x80 up stay as they are).
constexpr unsigned char LowerAscii(unsigned char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c - 'A' + 'a') : c;
}

constexpr int GlyphOfChar(char c) { return kCharTable[LowerAscii(static_cast<unsigned char>(c))]; }

// The control code standing for keypad direction 1..9 ("\4" is code 17).
constexpr char ArrowCode(int keypadDigit) { return static_cast<char>(13 + keypadDigit); }

}  // namespace bitmap_font
