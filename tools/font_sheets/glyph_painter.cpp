/*
 * Draws single characters with FreeType into boxes of a Canvas. Face opens each font file once and
 * caches it by name, failures included. Render rasterises one glyph into a Coverage of 0..255
 * alpha at a given em size. Paint re-renders smaller until the glyph fits, places it on the
 * baseline, grows a dilated copy for the outline, and blends the outline and then a vertical
 * gradient fill, never outside the box.
 */
#include "tools/font_sheets/glyph_painter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

namespace font_sheets {

GlyphPainter::GlyphPainter(std::string fontDir) : fontDir_(std::move(fontDir)) {
    // A null library makes Face report every font as unopenable.
    if (FT_Init_FreeType(&library_) != 0) library_ = nullptr;
}

GlyphPainter::~GlyphPainter() {
    for (auto& [name, face] : faces_)
        if (face) FT_Done_Face(face);
    // Faces are released before the library that owns them.
    if (library_) FT_Done_FreeType(library_);
}

FT_Face GlyphPainter::Face(const char* file) {
    auto found = faces_.find(file);
    if (found != faces_.end()) return found->second;
    FT_Face face = nullptr;
    const std::string path = fontDir_ + "/" + file;
    if (!library_ || FT_New_Face(library_, path.c_str(), 0, &face) != 0) {
        std::fprintf(stderr, "make_font_sheets: cannot open font %s\n", path.c_str());
        face = nullptr;
    }
    // A failure is cached as null, so a missing font is reported once and not opened again.
    faces_[file] = face;
    return face;
}

bool GlyphPainter::Render(FT_Face face, char32_t codepoint, double emW, double emH, bool mono,
                          Coverage& out) {
    const FT_UInt index = FT_Get_Char_Index(face, codepoint);
    // Index 0 is FreeType's missing glyph, so the character is treated as absent.
    if (index == 0) return false;
    // Sizes are 26.6 fixed point (em 40 becomes 2560), and at 72 dpi one point is one pixel.
    if (FT_Set_Char_Size(face, FT_F26Dot6(std::lround(emW * 64)), FT_F26Dot6(std::lround(emH * 64)), 72,
                         72) != 0)
        return false;
    const FT_Int32 load = FT_LOAD_RENDER | (mono ? FT_LOAD_TARGET_MONO : FT_LOAD_TARGET_LIGHT);
    if (FT_Load_Glyph(face, index, load) != 0) return false;
    const FT_Bitmap& bm = face->glyph->bitmap;
    out.w = int(bm.width);
    out.h = int(bm.rows);
    out.left = face->glyph->bitmap_left;
    out.top = face->glyph->bitmap_top;
    out.alpha.assign(size_t(out.w) * out.h, 0);
    for (int y = 0; y < out.h; ++y) {
        // The stride is pitch, which can exceed the width.
        const unsigned char* row = bm.buffer + y * bm.pitch;
        for (int x = 0; x < out.w; ++x) {
            const bool monoPixel = bm.pixel_mode == FT_PIXEL_MODE_MONO;
            out.alpha[size_t(y) * out.w + x] =
                monoPixel ? ((row[x >> 3] >> (7 - (x & 7))) & 1 ? 255 : 0) : row[x];
        }
    }
    return true;
}

namespace {

// Grows the coverage by radius pixels in every direction (a round max filter).
std::vector<uint8_t> Dilate(const std::vector<uint8_t>& alpha, int w, int h, int radius, int outW,
                            int outH) {
    std::vector<uint8_t> out(size_t(outW) * outH, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint8_t a = alpha[size_t(y) * w + x];
            if (a == 0) continue;
            for (int dy = -radius; dy <= radius; ++dy)
                for (int dx = -radius; dx <= radius; ++dx) {
                    // The +radius loosens the disc so its edge looks round; for radius 2, offset
                    // (1,2) is kept and (2,2) is dropped.
                    if (dx * dx + dy * dy > radius * radius + radius) continue;
                    // Offsetting by radius keeps the grown shape inside outW = w + 2r.
                    uint8_t& o = out[size_t(y + radius + dy) * outW + (x + radius + dx)];
                    o = std::max(o, a);
                }
        }
    return out;
}

Rgb Mix(Rgb a, Rgb b, double t) {
    auto lerp = [t](uint8_t u, uint8_t v) { return uint8_t(u + (v - u) * t + 0.5); };
    return {lerp(a.r, b.r), lerp(a.g, b.g), lerp(a.b, b.b)};
}

}  // namespace

bool GlyphPainter::Paint(Canvas& canvas, const Rect& box, int cellH, char32_t codepoint,
                         const GlyphStyle& style) {
    FT_Face face = Face(style.fontFile);
    if (!face) return false;
    const int r = style.outline;
    double em = style.emOfHeight * cellH;
    Coverage cov;
    // Each try shrinks the em by 6%. Attempt 40 stops regardless, at about 8% of the starting em,
    // even if the glyph still does not fit.
    for (int attempt = 0;; ++attempt) {
        if (!Render(face, codepoint, em * style.widthRatio, em, style.mono, cov)) return false;
        const bool fits = cov.w + 2 * r <= box.w && cov.h + 2 * r <= box.h;
        if (fits || !style.shrinkToFit || attempt == 40) break;
        em *= 0.94;
    }
    // A blank glyph counts as success.
    if (cov.w == 0 || cov.h == 0) return true;  // nothing to draw (a blank)

    // Centred across, on the baseline down; pushed back inside when it sticks out.
    int left = box.x + (box.w - cov.w) / 2;
    // Example: cellH 50 and baseline 0.8 put the baseline 40 rows down; a glyph with top 36 starts
    // 4 rows below box.y.
    int top = box.y + int(std::lround(style.baselineOfHeight * cellH)) - cov.top;
    top = std::min(top, box.y + box.h - r - cov.h);
    // The max comes last, so a glyph taller than the box sits at its top, and the bottom is cut
    // off by Contains.
    top = std::max(top, box.y + r);

    const int outW = cov.w + 2 * r, outH = cov.h + 2 * r;
    const std::vector<uint8_t> ring = r > 0 ? Dilate(cov.alpha, cov.w, cov.h, r, outW, outH)
                                            : std::vector<uint8_t>{};
    for (int y = 0; y < outH; ++y)
        for (int x = 0; x < outW; ++x) {
            const int px = left - r + x, py = top - r + y;
            if (!box.Contains(px, py)) continue;
            // The outline goes first so the fill is blended over it at the same pixel.
            if (r > 0) canvas.Blend(px, py, style.outlineColour, ring[size_t(y) * outW + x]);
            const int cx = x - r, cy = y - r;
            if (cx < 0 || cy < 0 || cx >= cov.w || cy >= cov.h) continue;
            // t runs from 0 on the box's first row to 1 on its last, giving fillTop to fillBottom.
            const double t = box.h > 1 ? double(py - box.y) / (box.h - 1) : 0.0;
            canvas.Blend(px, py, Mix(style.fillTop, style.fillBottom, t), cov.alpha[size_t(cy) * cov.w + cx]);
        }
    return true;
}

}  // namespace font_sheets
