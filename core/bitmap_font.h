// Text drawn from glyph images: every string of the game except the tutorial
// windows. The glyphs are cut from the embedded font sheets (see
// bitmap_font_layout.h); the renderer keeps a little state (size, colour sheet,
// narrow mode, tint) that callers set before they draw and that later drawing
// inherits.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "core/bitmap_font_layout.h"

// A text box in screen pixels.
struct TextRect {
    int left, top, right, bottom;
};

// "%.3f" below 10, "%02.2f" below 100, "%03.1f" below 1000, "%04.0f" up to
// 9999 and "9999" above: the rate keeps to about five characters. Writes at
// most size bytes (terminator included).
void FormatBitmapRate(char* out, size_t size, float value);

class CBitmapFont {
public:
    // Registers the embedded sheets, loads them and cuts every glyph set.
    CBitmapFont();
    ~CBitmapFont();
    CBitmapFont(const CBitmapFont&) = delete;
    CBitmapFont& operator=(const CBitmapFont&) = delete;

    // --- state -----------------------------------------------------------------
    // Normal mode: a size index 0..4, also remembered; -1 for anything else.
    // Narrow mode: a glyph height in pixels, stored as given.
    int SetBitmapFontSize(int value);
    int GetBitmapFontSize() const { return size_; }
    int GetRememberedSize() const { return rememberedSize_; }
    // 0 and 1 pick the large sheets; from 1 up the tint applies; 2 (with
    // narrow mode) is the sheet of the narrow glyphs.
    void SetColorSheet(int sheet) { colorSheet_ = sheet; }
    int GetColorSheet() const { return colorSheet_; }
    // Switching narrow mode on sets the glyph height of the remembered size
    // (26 pixels after size 2); switching it off restores the remembered size.
    void SetNarrowMode(bool on);
    bool IsNarrowMode() const { return narrow_; }
    void SetTint(int r, int g, int b);  // each clamped to 0..255
    int GlyphHeight() const;            // of the current size, or the narrow height

    // --- large and narrow text --------------------------------------------------
    void DrawBitmapText(int x, int y, const char* text);
    int GetBitmapTextWidth(const char* text) const;
    void DrawBitmapInt(int x, int y, int value);
    void DrawBitmapInt64(int y, int64_t value);  // at x 210, where the tally draws
    void DrawBitmapInt64(int x, int y, int64_t value);
    void DrawBitmapFloat(int x, int y, float value);
    void DrawBitmapPercent(int x, int y, int value);
    void DrawBitmapRate(int x, int y, float value);
    // One large glyph (0..59) of the current sheet and size, tinted like text.
    void DrawBitmapGlyph(int x, int y, int glyph);
    // Wrapped at the right edge and at line feeds; stops at the bottom.
    void DrawBitmapTextBox(const TextRect& rect, const char* text);

    // --- small, tiny and digit text ------------------------------------------------
    // "\1".."\9" draw the arrow of that keypad direction. colour is 0xRRGGBB.
    void DrawSmallText(int x, int y, const char* text, unsigned int colour);
    void DrawTinyText(int x, int y, const char* text);
    // 8-pixel lines from top + startLine × 8; returns the lines used.
    int DrawSmallTextBox(const TextRect& rect, int startLine, const char* text);
    void DrawDigitText(int x, int y, const char* text);

    // --- glyph images (-1 outside the sets) ------------------------------------------
    // Glyph g of large sheet s and size z. The sets are one array, sheet by
    // sheet and size by size, whose sheet-2 part is the narrow set.
    int LargeGlyphImage(int sheet, int size, int glyph) const;
    int NarrowGlyphImage(int glyph) const;
    int SmallGlyphImage(int glyph) const;
    int TinyGlyphImage(int glyph) const;
    int DigitGlyphImage(int glyph) const;

private:
    static constexpr int kLargeSetCount = bitmap_font::kLargeSheets * bitmap_font::kLargeSizes + 1;
    static constexpr int kGlyphArraySize = kLargeSetCount * bitmap_font::kLargeGlyphs;

    template <size_t N>
    static int Lookup(const std::array<int, N>& set, int glyph);
    void LoadSheets();
    void ApplyTint() const;
    // Draws one character of large or narrow text; returns its advance.
    int PutLargeChar(int x, int y, char c) const;
    // Draws the small or tiny glyph at text (two characters for an arrow);
    // returns how many characters it took.
    int PutSmallChar(const std::array<int, 80>& set, int x, int y, const char* text) const;
    void DrawSmallLine(const std::array<int, 80>& set, int x, int y, const char* text, int r, int g, int b) const;

    int size_ = 3;
    int colorSheet_ = 0;
    int rememberedSize_ = 0;
    uint8_t tint_[3] = {200, 242, 226};
    bool narrow_ = false;

    std::array<int, 5> sheets_{};
    std::array<int, kGlyphArraySize> glyphs_{};
    std::array<int, 80> small_{};
    std::array<int, 80> tiny_{};
    std::array<int, 14> digits_{};
};
