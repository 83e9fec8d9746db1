// Font handles on FreeType. Each handle owns its FreeType face (sized once)
// and a cache of rasterised glyphs with their edges; the bitmaps go to the
// backend by a key that is never reused, and the gl backend keeps them in its
// glyph atlas.
#include "platform/fonts.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/cp932.h"
#include "platform/draw3d_internal.h"
#include "platform/draw_emit.h"
#include "platform/slot_table.h"
#include "platform/system.h"

namespace platform {
namespace {

using Bytes = std::shared_ptr<const std::vector<uint8_t>>;

FT_Library Library() {
    static FT_Library library = [] {
        FT_Library l = nullptr;
        if (FT_Init_FreeType(&l) != 0) std::fprintf(stderr, "font: FreeType does not start\n");
        return l;
    }();
    return library;
}

// Lower-case ASCII, blanks left out: "IPA PGothic" and "ipapgothic" match.
std::string NameKey(const std::string& name) {
    std::string out;
    // Only ASCII A–Z are folded; the bytes of UTF-8 characters pass unchanged, so full-width names
    // such as those in Aliases must match exactly, apart from blanks.
    for (char c : name)
        if (c != ' ' && c != '\t') out += (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
    return out;
}

// Japanese face names the game and Windows use, as the fonts' own family names.
// The lessons' page numbers ask for "ｻﾒﾄｺﾋﾟｱ", a face the game does not
// carry: they are drawn in the one it does carry ("data/system/ipagp.ttf").
// A face named here that cannot be found falls back without a word; only an
// unknown name gets its line.
const std::map<std::string, std::string>& Aliases() {
    // Keys go through NameKey, as the looked-up names do, so spacing and ASCII case do not matter.
    static const std::map<std::string, std::string> aliases = {
        {NameKey("IPA Pゴシック"), "ipapgothic"}, {NameKey("IPAゴシック"), "ipagothic"},
        {NameKey("IPA P明朝"), "ipapmincho"},     {NameKey("IPA明朝"), "ipamincho"},
        {NameKey("ＭＳ ゴシック"), "ipagothic"},  {NameKey("ＭＳ Ｐゴシック"), "ipapgothic"},
        {NameKey("MS Gothic"), "ipagothic"},      {NameKey("MS PGothic"), "ipapgothic"},
        {NameKey("ｻﾒﾄｺﾋﾟｱ"), "ipapgothic"},
    };
    return aliases;
}

struct SystemFont {
    const char* family;
    const char* path;
};
// Searched in order. Two paths carry the same family, and the first one that can be read wins.
constexpr SystemFont kSystemFonts[] = {
    {"ipagothic", "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf"},
    {"ipapgothic", "/usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf"},
    {"ipagothic", "/usr/share/fonts/truetype/fonts-japanese-gothic.ttf"},
    {"ipamincho", "/usr/share/fonts/opentype/ipafont-mincho/ipam.ttf"},
    {"ipapmincho", "/usr/share/fonts/opentype/ipafont-mincho/ipamp.ttf"},
    {"dejavusans", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"},
};

// Successful reads are cached by path for the life of the program; a missing or empty file returns
// null and is tried again on the next call.
Bytes ReadSystemFile(const char* path) {
    static std::map<std::string, Bytes> cache;
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    std::ifstream in(path, std::ios::binary);
    if (!in) return nullptr;
    auto bytes = std::make_shared<std::vector<uint8_t>>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (bytes->empty()) return nullptr;
    cache[path] = bytes;
    return bytes;
}

// Opens the bytes as a throw-away face only to read its family name, normalised by NameKey; a font
// FreeType cannot open gives an empty string.
std::string FamilyOf(const Bytes& bytes) {
    FT_Face face = nullptr;
    if (!Library() || FT_New_Memory_Face(Library(), bytes->data(), FT_Long(bytes->size()), 0, &face) != 0) return {};
    std::string family = face->family_name ? face->family_name : "";
    FT_Done_Face(face);
    return NameKey(family);
}

// The registered fonts (newest first), then the system's.
Bytes FindFamily(const std::string& family) {
    // Each registered font is copied and parsed once, keyed by its data pointer, so later lookups
    // only compare cached family names. The loop runs from the last registered font down, so a
    // newer font of a family wins over an older one.
    static std::map<const unsigned char*, std::pair<Bytes, std::string>> registered;
    for (size_t i = RegisteredFontCount(); i-- > 0;) {
        const RegisteredFont f = GetRegisteredFont(i);
        auto it = registered.find(f.data);
        if (it == registered.end()) {
            auto bytes = std::make_shared<std::vector<uint8_t>>(f.data, f.data + f.size);
            it = registered.emplace(f.data, std::make_pair(Bytes(bytes), FamilyOf(bytes))).first;
        }
        if (it->second.second == family) return it->second.first;
    }
    for (const SystemFont& s : kSystemFonts)
        if (family == s.family)
            if (Bytes b = ReadSystemFile(s.path)) return b;
    return nullptr;
}

Bytes FindFace(const char* name) {
    // Face names arrive as CP932 and are compared as UTF-8 keys: "MS PGothic" becomes "mspgothic",
    // which the aliases turn into "ipapgothic"; any other name is looked up as its own key.
    const std::string key = NameKey(Cp932ToUtf8(name, std::strlen(name)));
    const auto alias = Aliases().find(key);
    const bool known = alias != Aliases().end();
    if (Bytes b = FindFamily(known ? alias->second : key)) return b;
    // Each unknown key is kept here once, so a name asked for again prints no second line; a known
    // alias whose face is missing falls through silently.
    static std::set<std::string> reported;
    if (!known && reported.insert(key).second)
        std::fprintf(stderr, "font: no face \"%s\"; drawing it in the Gothic face\n", Cp932ToUtf8(name, std::strlen(name)).c_str());
    for (const char* fallback : {"ipagothic", "ipapgothic", "dejavusans"})
        if (Bytes b = FindFamily(fallback)) return b;
    // With none of the fallback families present, the newest registered font is used whatever its
    // family, as a fresh copy outside the FindFamily cache.
    if (RegisteredFontCount() > 0) {
        const RegisteredFont f = GetRegisteredFont(RegisteredFontCount() - 1);
        return std::make_shared<std::vector<uint8_t>>(f.data, f.data + f.size);
    }
    return nullptr;
}

// One rasterised character: coverage holds w*h bytes row by row, each 0..255, and edge holds ew*eh
// bytes with ew = w + 2*edge.
struct Glyph {
    int advance = 0;
    int left = 0, top = 0;  // bitmap corner from the pen on the baseline (top up)
    int w = 0, h = 0;
    std::vector<uint8_t> coverage;
    int ew = 0, eh = 0;  // the edge bitmap: coverage grown by the edge size
    std::vector<uint8_t> edge;
};

// The face reads straight from bytes, and FreeType memory faces do not copy their buffer, so bytes
// must live as long as face.
struct Font {
    uint32_t serial = 0;
    Bytes bytes;
    FT_Face face = nullptr;
    int size = 16, edge = 0;
    bool antialias = true, bold = false;
    int ascent = 0, cellWidth = 0;
    std::unordered_map<char32_t, Glyph> glyphs;
    ~Font() {
        if (face) FT_Done_Face(face);
    }
};

SlotTable<Font>& Fonts() {
    // Allocated once and never freed, so the table still exists while other statics are destroyed
    // at exit.
    static auto* table = new SlotTable<Font>;
    return *table;
}
uint32_t g_nextSerial = 1;

// Coverage grown by `e` pixels in every direction (a round brush).
std::vector<uint8_t> Grow(const std::vector<uint8_t>& src, int w, int h, int e) {
    const int ow = w + 2 * e, oh = h + 2 * e;
    std::vector<uint8_t> out(size_t(ow) * size_t(oh), 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint8_t c = src[size_t(y) * size_t(w) + size_t(x)];
            if (!c) continue;
            for (int dy = -e; dy <= e; ++dy)
                for (int dx = -e; dx <= e; ++dx) {
                    // A pixel is in the brush when dx²+dy² <= e²+e. For e = 1 the limit is 2, so
                    // all nine pixels of the 3x3 square count. For e = 2 the limit is 6, so (2,1)
                    // at 5 is in and the corner (2,2) at 8 is out. Overlaps keep the largest
                    // coverage.
                    if (dx * dx + dy * dy > e * e + e) continue;
                    uint8_t& o = out[size_t(y + e + dy) * size_t(ow) + size_t(x + e + dx)];
                    o = std::max(o, c);
                }
        }
    return out;
}

const Glyph& GlyphOf(Font& f, char32_t c) {
    auto it = f.glyphs.find(c);
    if (it != f.glyphs.end()) return it->second;
    Glyph g;
    const FT_Int32 load = FT_LOAD_DEFAULT | (f.antialias ? 0 : FT_LOAD_TARGET_MONO);
    if (FT_Load_Char(f.face, FT_ULong(c), load) == 0) {
        FT_GlyphSlot slot = f.face->glyph;
        // FT_Outline_Embolden takes 26.6 units, so size*4 thickens by size/16 pixels: a 16-pixel
        // font grows by 64 units, one pixel.
        if (f.bold && slot->format == FT_GLYPH_FORMAT_OUTLINE) FT_Outline_Embolden(&slot->outline, f.size * 4);
        if (FT_Render_Glyph(slot, f.antialias ? FT_RENDER_MODE_NORMAL : FT_RENDER_MODE_MONO) == 0) {
            const FT_Bitmap& b = slot->bitmap;
            g.w = int(b.width);
            g.h = int(b.rows);
            g.left = slot->bitmap_left;
            g.top = slot->bitmap_top;
            g.coverage.assign(size_t(g.w) * size_t(g.h), 0);
            const int pitch = std::abs(b.pitch);
            for (int y = 0; y < g.h; ++y) {
                const uint8_t* row = b.buffer + size_t(y) * size_t(pitch);
                for (int x = 0; x < g.w; ++x)
                    g.coverage[size_t(y) * size_t(g.w) + size_t(x)] =
                        b.pixel_mode == FT_PIXEL_MODE_MONO ? ((row[x >> 3] >> (7 - (x & 7))) & 1 ? 255 : 0) : row[x];
            }
        }
        // advance.x is in 26.6 units; adding 32 before the shift rounds to the nearest pixel, so
        // 1000 (15.625 px) gives 16.
        g.advance = int((slot->advance.x + 32) >> 6);
    }
    // Blank glyphs such as a space get no edge bitmap, and SubmitBitmap then draws nothing for
    // them on the edge pass.
    if (f.edge > 0 && g.w > 0 && g.h > 0) {
        g.edge = Grow(g.coverage, g.w, g.h, f.edge);
        g.ew = g.w + 2 * f.edge;
        g.eh = g.h + 2 * f.edge;
    }
    // A character FreeType cannot load is cached with no bitmap and advance 0, so the load is not
    // tried again; one that loads but does not render keeps its advance.
    return f.glyphs.emplace(c, std::move(g)).first->second;
}

// Gives the widest line as a sum of advances, with lines split at U'\n'; the font's edge is not
// added.
int MeasureWidth(Font& f, const std::vector<char32_t>& text) {
    int width = 0, line = 0;
    for (char32_t c : text) {
        if (c == U'\n') {
            width = std::max(width, line);
            line = 0;
            continue;
        }
        line += GlyphOf(f, c).advance;
    }
    return std::max(width, line);
}

void SubmitBitmap(uint64_t key, int x, int y, int w, int h, const std::vector<uint8_t>& bitmap, unsigned int color) {
    if (w <= 0 || h <= 0) return;
    const GraphicsState& g = Gfx();
    // Each colour channel is scaled by the draw brightness: red 0xFF with brightR 128 gives
    // 255*128/255 = 128, and green 0x80 with 128 gives 64.
    const auto channel = [](unsigned int c, int bright) { return uint8_t((c & 0xFF) * unsigned(bright) / 255u); };
    const uint8_t r = channel(color >> 16, g.brightR), gg = channel(color >> 8, g.brightG), b = channel(color, g.brightB);
    const uint8_t a = BlendAlpha();
    const float x0 = float(x), y0 = float(y), x1 = float(x + w), y1 = float(y + h);
    const GpuVertex corners[4] = {MakeVertex({x0, y0}, 0, 0, r, gg, b, a, 1), MakeVertex({x1, y0}, 1, 0, r, gg, b, a, 1),
                                  MakeVertex({x1, y1}, 1, 1, r, gg, b, a, 1), MakeVertex({x0, y1}, 0, 1, r, gg, b, a, 1)};
    Video()->SubmitGlyph(key, w, h, bitmap.data(), corners);
}

void DrawText(Font& f, int x, int y, const std::vector<char32_t>& text, unsigned int color, unsigned int edgeColor) {
    // Edges first, so no edge covers a neighbouring letter.
    for (int pass = f.edge > 0 ? 0 : 1; pass < 2; ++pass) {
        // The pen starts edge pixels right and down, so the grown edge bitmap, placed edge pixels
        // up and left of its glyph, begins at (x, y). Lines step down by the pixel size, not by
        // the face's line height.
        int penX = x + f.edge, baseline = y + f.edge + f.ascent;
        for (char32_t c : text) {
            if (c == U'\n') {
                penX = x + f.edge;
                baseline += f.size;
                continue;
            }
            const Glyph& g = GlyphOf(f, c);
            // Serial, character and pass sit in separate bits (character in bits 1..32, serial
            // from bit 33): serial 2, U+3042, edge pass gives 2<<33 | 0x6084 | 1 = 0x400006085, so
            // a glyph and its edge never share a key.
            const uint64_t key = uint64_t(f.serial) << 33 | uint64_t(c) << 1 | uint64_t(pass == 0);
            if (pass == 0)
                SubmitBitmap(key, penX + g.left - f.edge, baseline - g.top - f.edge, g.ew, g.eh, g.edge, edgeColor);
            else
                SubmitBitmap(key, penX + g.left, baseline - g.top, g.w, g.h, g.coverage, color);
            penX += g.advance;
        }
    }
}

}  // namespace

int FontHandleCount() { return int(Fonts().Count()); }
void DeleteAllFonts() { Fonts().Clear(); }

}  // namespace platform

using platform::Fonts;

int CreateFontToHandle(const char* face, int size, int thickness, int fontType, int charSet, int edgeSize, int italic,
                       int reuse) {
    // Returns -1 when there is no face name or FreeType did not start.
    if (!face || !platform::Library()) return -1;
    platform::Bytes bytes = platform::FindFace(face);
    if (!bytes) {
        std::fprintf(stderr, "font: no font file at all for \"%s\"\n", face);
        return -1;
    }
    auto font = std::make_unique<platform::Font>();
    font->bytes = bytes;
    // font->bytes is set before the face is made because the face reads it in place; on any
    // failure below, the unique_ptr destroys the half-built font.
    if (FT_New_Memory_Face(platform::Library(), bytes->data(), FT_Long(bytes->size()), 0, &font->face) != 0) return -1;
    // A pixel size of 0 or less becomes 16, and larger sizes are capped at 512.
    font->size = size > 0 ? std::min(size, 512) : 16;
    if (FT_Set_Pixel_Sizes(font->face, 0, FT_UInt(font->size)) != 0) return -1;
    // Only the low four bits choose the type, and a negative type means FONTTYPE_NORMAL. Types 1
    // and 3 draw edges and 2 and 3 antialias; 4..15 do neither.
    const int type = fontType < 0 ? FONTTYPE_NORMAL : fontType & 0x0F;
    font->antialias = type == FONTTYPE_ANTIALIASING || type == FONTTYPE_ANTIALIASING_EDGE;
    const bool edged = type == FONTTYPE_EDGE || type == FONTTYPE_ANTIALIASING_EDGE;
    // Any negative edgeSize gives 1 and larger values are capped at 16; 0 gives no edge even for
    // an edge type.
    font->edge = edged ? (edgeSize < 0 ? 1 : std::min(edgeSize, 16)) : 0;
    font->bold = thickness >= 7;
    if (italic) {
        // FT_Matrix entries are 16.16 fixed point: the diagonal is 1, and the xy term adds
        // 0x5000/0x10000 = 0.3125 of y to x, which slants the glyphs.
        FT_Matrix shear{0x10000, 0x5000, 0, 0x10000};
        FT_Set_Transform(font->face, &shear, nullptr);
    }
    // ascender is in 26.6 units and is rounded up to whole pixels; DrawText puts the first
    // baseline this far below the cell top plus the edge.
    font->ascent = int((font->face->size->metrics.ascender + 63) >> 6);
    // The counter only grows, so a new font never reuses an old font's glyph keys, even when its
    // handle slot is reused.
    font->serial = platform::g_nextSerial++;
    const FT_UInt cell = FT_Get_Char_Index(font->face, 0x3042);  // a full-width kana
    // Cell width is the kana's advance plus the edge on both sides; a face without that kana uses
    // the pixel size instead, so size 24 with edge 2 gives 28.
    font->cellWidth = (cell ? platform::GlyphOf(*font, U'\u3042').advance : font->size) + 2 * font->edge;
    return Fonts().Insert(std::move(font));
}

// Gives 0 when the handle named a font, -1 otherwise.
int DeleteFont(int font) { return Fonts().Take(font) ? 0 : -1; }

int GetFontCellWidth(int font) {
    const platform::Font* f = Fonts().Find(font);
    return f ? f->cellWidth : -1;
}

int GetStringWidthWithFont(const char* text, int length, int font, int vertical) {
    platform::Font* f = Fonts().Find(font);
    // vertical is not read; the width is measured horizontally whatever its value.
    if (!f || !text || length < 0) return -1;
    return platform::MeasureWidth(*f, platform::DecodeCp932(text, size_t(length)));
}

namespace {

int DrawDecoded(platform::null::CallKind kind, int x, int y, const char* text, unsigned int color, int font,
                unsigned int edgeColor, int vertical) {
    // The call is noted before any check, so the recorder also sees draws that then fail. The text
    // is attached to the recorded call separately, since NoteCall takes numbers only.
    platform::NoteCall(kind, {double(x), double(y), double(color), double(font), double(edgeColor), double(vertical)}, -1);
    if (platform::null::RecordedCall* call = platform::LastRecordedCall(kind)) call->text = text ? text : "";
    platform::Font* f = Fonts().Find(font);
    // An unknown handle, null text, vertical text or a missing backend returns -1 without drawing.
    if (!f || !text || vertical || !platform::Video()) return -1;
    platform::DrawText(*f, x, y, platform::DecodeCp932(text, std::strlen(text)), color, edgeColor);
    return 0;
}

}  // namespace

int DrawStringWithFont(int x, int y, const char* text, unsigned int color, int font, unsigned int edgeColor,
                       int vertical) {
    return DrawDecoded(platform::null::CallKind::DrawStringWithFont, x, y, text, color, font, edgeColor, vertical);
}

int DrawFormatStringWithFont(int x, int y, unsigned int color, int font, const char* format, ...) {
    if (!format) return -1;
    char buffer[1024];
    va_list args;
    va_start(args, format);
    // vsnprintf cuts formatted text longer than 1023 bytes and always ends the buffer with a NUL.
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    // Formatted text is always drawn horizontally, with edge colour 0.
    return DrawDecoded(platform::null::CallKind::DrawFormatStringWithFont, x, y, buffer, color, font, 0, 0);
}
