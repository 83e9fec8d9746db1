/*
 * Draws UTF-8 text into a Canvas box through FreeType. DrawText takes a cached face from one
 * process-wide Faces object and decodes the string to code points. It renders a grey coverage map,
 * shrinking the pixel size until the map plus outline fits the box. It then blends an outline,
 * made by spreading the coverage over a disc, and a fill graded from top to bottom over it. The
 * FreeType library is started lazily on the first Get and released, with every face, when the
 * static Faces is destroyed.
 */
#include "tools/sample_data/text_painter.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <vector>

#include "tools/sample_data/shapes.h"

namespace sample_data {
namespace {

// One FreeType library and every face opened, for the generator's lifetime.
class Faces {
public:
    ~Faces() {
        for (auto& [name, face] : faces_)
            if (face) FT_Done_Face(face);
        if (library_) FT_Done_FreeType(library_);
    }
    // Caches the result per file name, nullptr included, so a font that fails to open is reported
    // once and not tried again.
    FT_Face Get(const char* file) {
        if (!library_ && FT_Init_FreeType(&library_) != 0) return nullptr;
        auto found = faces_.find(file);
        if (found != faces_.end()) return found->second;
        FT_Face face = nullptr;
        const std::string path = std::string(SAMPLE_DATA_FONT_DIR) + "/" + file;
        if (FT_New_Face(library_, path.c_str(), 0, &face) != 0) {
            std::fprintf(stderr, "make_sample_data: cannot open font %s\n", path.c_str());
            face = nullptr;
        }
        faces_[file] = face;
        return face;
    }

private:
    FT_Library library_ = nullptr;
    std::map<std::string, FT_Face> faces_;
};

Faces& SharedFaces() {
    static Faces faces;
    return faces;
}

// The text's coverage at one pixel size: a grey map with the baseline at `ascent`.
struct Coverage {
    int w = 0, h = 0;
    std::vector<uint8_t> alpha;
};

// FreeType metrics and advances are 26.6 fixed point, so each ">> 6" turns them into whole pixels.
Coverage Render(FT_Face face, const std::u32string& text, int pixelSize) {
    Coverage out;
    if (FT_Set_Pixel_Sizes(face, 0, FT_UInt(pixelSize)) != 0) return out;
    const int ascent = int(face->size->metrics.ascender >> 6);
    const int descent = int(-face->size->metrics.descender >> 6);
    struct Placed {
        int x, top, w, h;
        std::vector<uint8_t> a;
    };
    std::vector<Placed> glyphs;
    int pen = 0, minX = 0, maxX = 0;
    FT_UInt previous = 0;
    for (char32_t c : text) {
        const FT_UInt index = FT_Get_Char_Index(face, c);
        if (previous && index && FT_HAS_KERNING(face)) {
            FT_Vector kern;
            if (FT_Get_Kerning(face, previous, index, FT_KERNING_DEFAULT, &kern) == 0) pen += int(kern.x >> 6);
        }
        previous = index;
        // A glyph that fails to load is skipped but its index is already kept in previous, so
        // kerning against the next glyph still uses it.
        if (FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) != 0) continue;
        const FT_GlyphSlot g = face->glyph;
        Placed p{pen + g->bitmap_left, ascent - g->bitmap_top, int(g->bitmap.width), int(g->bitmap.rows), {}};
        p.a.resize(size_t(p.w) * p.h);
        for (int y = 0; y < p.h; ++y)
            for (int x = 0; x < p.w; ++x) p.a[size_t(y) * p.w + x] = g->bitmap.buffer[y * g->bitmap.pitch + x];
        // minX starts at 0, so a glyph with negative bitmap_left widens the map to the left.
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x + p.w);
        glyphs.push_back(std::move(p));
        pen += int(g->advance.x >> 6);
    }
    // Width also covers the last advance, so trailing spaces take room.
    maxX = std::max(maxX, pen);
    out.w = maxX - minX;
    // Height is the face's ascent plus descent, not the inked extent; ink outside it is clipped
    // below.
    out.h = ascent + descent;
    out.alpha.assign(size_t(std::max(out.w, 0)) * out.h, 0);
    for (const Placed& p : glyphs)
        for (int y = 0; y < p.h; ++y)
            for (int x = 0; x < p.w; ++x) {
                const int ox = p.x - minX + x, oy = p.top + y;
                if (ox < 0 || oy < 0 || ox >= out.w || oy >= out.h) continue;
                uint8_t& o = out.alpha[size_t(oy) * out.w + ox];
                // Where glyphs overlap, the stronger coverage wins instead of adding up.
                o = std::max(o, p.a[size_t(y) * p.w + x]);
            }
    return out;
}

std::u32string Decode(const std::string& utf8) {
    std::u32string out;
    for (size_t i = 0; i < utf8.size();) {
        const unsigned char c = utf8[i];
        // The lead byte gives the count of continuation bytes, for example 0xC3 0xA9: extra 1, cp
        // = 0xC3 & 0x1F = 3, then 3 << 6 | 0x29 = 0xE9.
        const int extra = c < 0x80 ? 0 : c < 0xE0 ? 1 : c < 0xF0 ? 2 : 3;
        char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        for (int k = 1; k <= extra && i + k < utf8.size(); ++k) cp = cp << 6 | (utf8[i + k] & 0x3F);
        out.push_back(cp);
        i += 1 + extra;
    }
    return out;
}

}  // namespace

bool DrawText(Canvas& canvas, int x, int y, int w, int h, const std::string& text, const TextStyle& style) {
    FT_Face face = SharedFaces().Get(style.fontFile);
    if (!face) return false;
    const std::u32string chars = Decode(text);
    const int r = style.outlineRadius;
    // Starts from the box height less the outline on both sides, for example h 28 and r 1 give 26,
    // then 23, 20 and so on.
    int size = std::max(h - 2 * r, 4);
    Coverage cov = Render(face, chars, size);
    // Stops at size 4 even if the text still does not fit.
    while (size > 4 && (cov.w + 2 * r > w || cov.h + 2 * r > h)) {
        size = std::max(4, size * 9 / 10);
        cov = Render(face, chars, size);
    }
    const int left = x + (w - cov.w) / 2, top = y + (h - cov.h) / 2;
    auto alphaAt = [&](int cx, int cy) -> double {
        if (cx < 0 || cy < 0 || cx >= cov.w || cy >= cov.h) return 0.0;
        return cov.alpha[size_t(cy) * cov.w + cx] / 255.0;
    };
    if (r > 0) {
        for (int cy = -r; cy < cov.h + r; ++cy)
            for (int cx = -r; cx < cov.w + r; ++cx) {
                double a = 0;
                for (int dy = -r; dy <= r; ++dy)
                    for (int dx = -r; dx <= r; ++dx)
                        if (dx * dx + dy * dy <= r * r + r) a = std::max(a, alphaAt(cx + dx, cy + dy));
                canvas.Blend(left + cx, top + cy, style.outline, a);
            }
    }
    // The fill is blended after the outline, so it covers the outline's inner part.
    for (int cy = 0; cy < cov.h; ++cy)
        for (int cx = 0; cx < cov.w; ++cx) {
            // t runs from 0 on the top row to 1 on the bottom row.
            const double t = cov.h > 1 ? double(cy) / (cov.h - 1) : 0.0;
            canvas.Blend(left + cx, top + cy, Mix(style.fillTop, style.fillBottom, t), alphaAt(cx, cy));
        }
    return true;
}

}  // namespace sample_data
