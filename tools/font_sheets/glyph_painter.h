// Draws single characters of a TrueType font (through FreeType) into boxes of
// a canvas: fitted, centred, optionally outlined, never outside the box.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <map>
#include <string>
#include <vector>

#include "tools/font_sheets/canvas.h"

namespace font_sheets {

struct GlyphStyle {
    const char* fontFile;     // file name inside the font folder
    double emOfHeight;        // em size as a fraction of the cell height
    double widthRatio;        // horizontal em against vertical (1: undistorted)
    double baselineOfHeight;  // baseline as a fraction of the cell height
    int outline;              // outline radius in pixels, 0 for none
    Rgb fillTop, fillBottom, outlineColour;
    bool mono;                // 1-bit rendering
    bool shrinkToFit;         // shrink a glyph that sticks out; otherwise cut it off
};

class GlyphPainter {
public:
    explicit GlyphPainter(std::string fontDir);
    ~GlyphPainter();
    GlyphPainter(const GlyphPainter&) = delete;
    GlyphPainter& operator=(const GlyphPainter&) = delete;

    // Draws the character into box, sized for a cell cellH pixels high and
    // shrunk until it (with its outline) fits the box. False when the font
    // cannot be loaded or lacks the character.
    bool Paint(Canvas& canvas, const Rect& box, int cellH, char32_t codepoint, const GlyphStyle& style);

private:
    struct Coverage {
        int w = 0, h = 0, left = 0, top = 0;  // top: rows above the baseline
        std::vector<uint8_t> alpha;
    };
    FT_Face Face(const char* file);
    bool Render(FT_Face face, char32_t codepoint, double emW, double emH, bool mono, Coverage& out);

    std::string fontDir_;
    FT_Library library_ = nullptr;
    std::map<std::string, FT_Face> faces_;
};

}  // namespace font_sheets
