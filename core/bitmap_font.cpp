/*
 * Loads five image sheets from embedded resources and cuts them into glyph images. Large glyphs
 * are stored by sheet and size, narrow glyphs follow them in the same array, and small, tiny and
 * digit glyphs each have their own array. The setters change size, narrow mode and tint, which the
 * large-text draw calls read. The tint is applied as draw brightness only when colorSheet_ is 1 or
 * more, and reset afterwards. Numbers are formatted into a stack buffer and drawn as large text,
 * and both text boxes wrap through BreaksAfter.
 */
#include "core/bitmap_font.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>

#include "core/embedded_resources.h"
#include "platform/graphics.h"

namespace bf = bitmap_font;

namespace {

constexpr int kSmallAdvance = 8;    // small and tiny text, and the small text box's line height
constexpr int kDigitAdvance = 5;    // digits of the digit strip
constexpr int kSignAdvance = 8;     // everything else in digit text
constexpr uint8_t kTinyTint[3] = {140, 220, 220};
constexpr uint8_t kSmallBoxTint[3] = {20, 140, 120};
// The x used by the DrawBitmapInt64 overload that takes no x.
constexpr int kInt64TextX = 210;

// Formats into a buffer big enough for any value these forms produce.
struct NumberText {
    char text[64];
};

void ResetBrightness() { SetDrawBrightness(255, 255, 255); }

// After a glyph of the given advance: a new line starts when the next glyph of
// that width would pass the right edge, or the glyph was a line feed, unless
// the text ends or a line feed comes next.
bool BreaksAfter(int left, int right, int pen, int advance, char drawn, char next) {
    // With left 0, right 100, pen 96 and advance 8: 104 > 100 breaks. It does not break if the
    // next character is a line feed (which breaks itself) or the end of the text.
    return (left + pen + advance > right || drawn == '\n') && next != '\n' && next != '\0';
}

bool IsEmpty(const char* text) { return text == nullptr || text[0] == '\0'; }

// out must have room for grid.count images.
void CutGrid(int* out, int sheet, const bf::GlyphGrid& grid) {
    for (int g = 0; g < grid.count; ++g) {
        const bf::CutRect c = bf::CellOf(grid, g);
        out[g] = CreateSubImage(c.x, c.y, c.w, c.h, sheet);
    }
}

template <size_t N>
void DeleteAll(const std::array<int, N>& handles) {
    for (int h : handles)
        if (h != -1) DeleteImage(h);
}

}  // namespace

void FormatBitmapRate(char* out, size_t size, float value) {
    // Keeps about four significant digits: 3.14159 gives "3.142", 123.45 gives "123.5", and
    // anything above 9999 gives "9999".
    if (value < 10.0f)
        std::snprintf(out, size, "%.3f", value);
    else if (value < 100.0f)
        std::snprintf(out, size, "%02.2f", value);
    else if (value < 1000.0f)
        std::snprintf(out, size, "%03.1f", value);
    else if (value <= 9999.0f)
        std::snprintf(out, size, "%04.0f", value);
    else
        std::snprintf(out, size, "9999");
}

CBitmapFont::CBitmapFont() { LoadSheets(); }

CBitmapFont::~CBitmapFont() {
    DeleteAll(glyphs_);
    DeleteAll(small_);
    DeleteAll(tiny_);
    DeleteAll(digits_);
    DeleteAll(sheets_);
}

void CBitmapFont::LoadSheets() {
    RegisterEmbeddedResources();
    // sheets_ follows kSheetSizes: large A, large B, narrow, small and tiny, digits.
    for (size_t i = 0; i < bf::kSheetSizes.size(); ++i)
        sheets_[i] = LoadImageFromResource(bf::kSheetSizes[i].resource, bf::kSheetType);
    const int largeSheets[bf::kLargeSheets] = {sheets_[0], sheets_[1]};
    for (int s = 0; s < bf::kLargeSheets; ++s)
        for (int z = 0; z < bf::kLargeSizes; ++z)
            for (int g = 0; g < bf::kLargeGlyphs; ++g) {
                const bf::CutRect c = bf::LargeGlyphCut(z, g);
                // Flat index (sheet × sizes + size) × glyphs + glyph, the same formula
                // LargeGlyphImage reads back.
                glyphs_[(s * bf::kLargeSizes + z) * bf::kLargeGlyphs + g] =
                    CreateSubImage(c.x, c.y, c.w, c.h, largeSheets[s]);
            }
    // The narrow glyphs begin right after every large glyph. This is where NarrowGlyphImage looks,
    // as sheet kLargeSheets at size 0.
    CutGrid(&glyphs_[bf::kLargeSheets * bf::kLargeSizes * bf::kLargeGlyphs], sheets_[2], bf::kNarrowGrid);
    CutGrid(small_.data(), sheets_[3], bf::kSmallGrid);
    // Small and tiny glyphs are cut from the same sheet.
    CutGrid(tiny_.data(), sheets_[3], bf::kTinyGrid);
    CutGrid(digits_.data(), sheets_[4], bf::kDigitGrid);
}

// --- state ----------------------------------------------------------------------

int CBitmapFont::SetBitmapFontSize(int value) {
    // In narrow mode the value is a pixel height, stored without a range check and not remembered.
    // Otherwise it is a size index from 0 to kLargeSizes − 1 and is remembered.
    if (narrow_) {
        size_ = value;
        return 0;
    }
    if (value < 0 || value >= bf::kLargeSizes) return -1;
    size_ = value;
    rememberedSize_ = value;
    return 0;
}

void CBitmapFont::SetNarrowMode(bool on) {
    narrow_ = on;
    // Turning narrow mode on converts the remembered index to its glyph height; turning it off
    // restores the index. A height set while narrow is dropped.
    size_ = on ? bf::kGlyphHeights[rememberedSize_] : rememberedSize_;
}

void CBitmapFont::SetTint(int r, int g, int b) {
    tint_[0] = uint8_t(std::clamp(r, 0, 255));
    tint_[1] = uint8_t(std::clamp(g, 0, 255));
    tint_[2] = uint8_t(std::clamp(b, 0, 255));
}

int CBitmapFont::GlyphHeight() const {
    if (narrow_) return size_;
    // An out-of-range size gives height 0.
    return size_ >= 0 && size_ < bf::kLargeSizes ? bf::kGlyphHeights[size_] : 0;
}

void CBitmapFont::ApplyTint() const { SetDrawBrightness(tint_[0], tint_[1], tint_[2]); }

// --- glyph images ------------------------------------------------------------------

template <size_t N>
int CBitmapFont::Lookup(const std::array<int, N>& set, int glyph) {
    // -1 out of range. Every caller treats that as nothing to draw.
    return glyph >= 0 && size_t(glyph) < N ? set[size_t(glyph)] : -1;
}

int CBitmapFont::LargeGlyphImage(int sheet, int size, int glyph) const {
    if (sheet < 0 || size < 0 || size >= bf::kLargeSizes || glyph < 0 || glyph >= bf::kLargeGlyphs) return -1;
    // Lookup returns -1 for any flat index past the array.
    return Lookup(glyphs_, (sheet * bf::kLargeSizes + size) * bf::kLargeGlyphs + glyph);
}

int CBitmapFont::NarrowGlyphImage(int glyph) const {
    return LargeGlyphImage(bf::kLargeSheets, 0, glyph);
}
int CBitmapFont::SmallGlyphImage(int glyph) const { return Lookup(small_, glyph); }
int CBitmapFont::TinyGlyphImage(int glyph) const { return Lookup(tiny_, glyph); }
int CBitmapFont::DigitGlyphImage(int glyph) const { return Lookup(digits_, glyph); }

// --- large and narrow text ------------------------------------------------------------

int CBitmapFont::PutLargeChar(int x, int y, char c) const {
    const int glyph = bf::GlyphOfChar(c);
    if (narrow_) {
        // Narrow glyphs are stretched to half the height wide. A space is drawn as a glyph too.
        const int w = size_ / 2;
        const int image = NarrowGlyphImage(glyph);
        if (image != -1) DrawImageStretched(x, y, x + w, y + size_, image, 1);
        return w;
    }
    const int h = GlyphHeight();
    if (c == ' ') return h / 2;
    const int image = LargeGlyphImage(colorSheet_, size_, glyph);
    if (image != -1) DrawImage(x, y, image, 1);
    // Colons and full stops advance half the height; other glyphs advance the full height.
    return (c == ':' || c == '.') ? h / 2 : h;
}

void CBitmapFont::DrawBitmapText(int x, int y, const char* text) {
    if (text == nullptr) return;
    if (colorSheet_ >= 1) ApplyTint();
    int pen = 0;
    for (const char* p = text; *p != '\0'; ++p) pen += PutLargeChar(x + pen, y, *p);
    if (colorSheet_ >= 1) ResetBrightness();
}

int CBitmapFont::GetBitmapTextWidth(const char* text) const {
    if (text == nullptr) return 0;
    int width = 0;
    const int h = GlyphHeight();
    for (const char* p = text; *p != '\0'; ++p)
        width += (narrow_ || *p == ' ' || *p == ':' || *p == '.') ? h / 2 : h;
    return width;
}

void CBitmapFont::DrawBitmapTextBox(const TextRect& rect, const char* text) {
    if (IsEmpty(text)) return;
    const int h = GlyphHeight();
    if (colorSheet_ >= 1) ApplyTint();
    int line = 1, pen = 0;
    for (const char* p = text; *p != '\0'; ++p) {
        if (!narrow_ && *p == ' ') {  // only moves the pen; never breaks the line
            pen += h / 2;
            continue;
        }
        // Stops once the next line would pass the bottom. With h 16, top 0 and bottom 40, lines
        // end at 16 and 32, and the third line (48) is not drawn.
        if (rect.top + h * line > rect.bottom) break;
        const int advance = PutLargeChar(rect.left + pen, rect.top + h * (line - 1), *p);
        pen += advance;
        if (BreaksAfter(rect.left, rect.right, pen, advance, *p, p[1])) {
            pen = 0;
            ++line;
        }
    }
    if (colorSheet_ >= 1) ResetBrightness();
}

void CBitmapFont::DrawBitmapGlyph(int x, int y, int glyph) {
    const int image = LargeGlyphImage(colorSheet_, size_, glyph);
    // Without an image neither the tint nor the drawing happens.
    if (image == -1) return;
    if (colorSheet_ >= 1) ApplyTint();
    DrawImage(x, y, image, 1);
    if (colorSheet_ >= 1) ResetBrightness();
}

void CBitmapFont::DrawBitmapInt(int x, int y, int value) {
    NumberText n;
    std::snprintf(n.text, sizeof n.text, "%d", value);
    DrawBitmapText(x, y, n.text);
}

void CBitmapFont::DrawBitmapInt64(int y, int64_t value) { DrawBitmapInt64(kInt64TextX, y, value); }

void CBitmapFont::DrawBitmapInt64(int x, int y, int64_t value) {
    NumberText n;
    std::snprintf(n.text, sizeof n.text, "%" PRId64, value);
    DrawBitmapText(x, y, n.text);
}

void CBitmapFont::DrawBitmapFloat(int x, int y, float value) {
    NumberText n;
    std::snprintf(n.text, sizeof n.text, "%.3f", value);
    DrawBitmapText(x, y, n.text);
}

void CBitmapFont::DrawBitmapPercent(int x, int y, int value) {
    NumberText n;
    // Pads the number to three places: 5 gives "  5%".
    std::snprintf(n.text, sizeof n.text, "% 3d%%", value);
    DrawBitmapText(x, y, n.text);
}

void CBitmapFont::DrawBitmapRate(int x, int y, float value) {
    NumberText n;
    FormatBitmapRate(n.text, sizeof n.text, value);
    DrawBitmapText(x, y, n.text);
}

// --- small, tiny and digit text -----------------------------------------------------------

int CBitmapFont::PutSmallChar(const std::array<int, 80>& set, int x, int y, const char* text) const {
    int glyph = bf::GlyphOfChar(text[0]);
    int used = 1;
    // A backslash before a digit 1 to 9 draws that arrow and consumes both characters.
    if (text[0] == '\\' && text[1] >= '1' && text[1] <= '9') {
        glyph = bf::GlyphOfChar(bf::ArrowCode(text[1] - '0'));
        used = 2;
    }
    const int image = Lookup(set, glyph);
    if (image != -1) DrawImage(x, y, image, 1);
    return used;
}

void CBitmapFont::DrawSmallLine(const std::array<int, 80>& set, int x, int y, const char* text, int r, int g,
                                int b) const {
    if (IsEmpty(text)) return;
    SetDrawBrightness(r, g, b);
    // The pen moves 8 per drawn cell, so an escape pair takes one cell.
    for (int i = 0, pen = 0; text[i] != '\0'; pen += kSmallAdvance) i += PutSmallChar(set, x + pen, y, text + i);
    ResetBrightness();
}

void CBitmapFont::DrawSmallText(int x, int y, const char* text, unsigned int colour) {
    // colour is 0xRRGGBB: 0xFF8000 gives 255, 128, 0.
    DrawSmallLine(small_, x, y, text, int((colour >> 16) & 255), int((colour >> 8) & 255), int(colour & 255));
}

void CBitmapFont::DrawTinyText(int x, int y, const char* text) {
    DrawSmallLine(tiny_, x, y, text, kTinyTint[0], kTinyTint[1], kTinyTint[2]);
}

int CBitmapFont::DrawSmallTextBox(const TextRect& rect, int startLine, const char* text) {
    if (IsEmpty(text)) return 0;
    SetDrawBrightness(kSmallBoxTint[0], kSmallBoxTint[1], kSmallBoxTint[2]);
    // startLine shifts the first line down by whole 8-px lines: 2 gives top + 16.
    const int firstY = rect.top + startLine * kSmallAdvance;
    int line = 1, pen = 0;
    bool full = false;
    for (int i = 0; text[i] != '\0';) {
        if (firstY + kSmallAdvance * line > rect.bottom) {
            full = true;
            break;
        }
        i += PutSmallChar(small_, rect.left + pen, firstY + kSmallAdvance * (line - 1), text + i);
        pen += kSmallAdvance;
        // text[i − 1] is the last character consumed, which is the digit for an escape pair.
        if (BreaksAfter(rect.left, rect.right, pen, kSmallAdvance, text[i - 1], text[i])) {
            pen = 0;
            ++line;
        }
    }
    ResetBrightness();
    // A line the box had no room for was not used.
    return full ? line - 1 : line;
}

void CBitmapFont::DrawDigitText(int x, int y, const char* text) {
    // Brightness is reset first, so digit text is never tinted, even with a null text.
    ResetBrightness();
    if (text == nullptr) return;
    int pen = 0;
    for (const char* p = text; *p != '\0'; ++p) {
        if (*p >= '0' && *p <= '9') {
            const int image = DigitGlyphImage(*p - '0');
            if (image != -1) DrawImage(x + pen, y, image, 1);
            pen += kDigitAdvance;
            continue;
        }
        // Digits advance 5 px and signs 8 px. An unlisted character leaves an 8 px gap, because
        // glyph -1 has no image.
        int glyph = -1;
        switch (*p) {
            case '%': glyph = bf::kDigitPercent; break;
            case '[': glyph = bf::kDigitOpen; break;
            case ']': glyph = bf::kDigitClose; break;
            case '/': glyph = bf::kDigitSlash; break;
            default: break;
        }
        const int image = DigitGlyphImage(glyph);
        if (image != -1) DrawImage(x + pen, y, image, 1);
        pen += kSignAdvance;
    }
}
