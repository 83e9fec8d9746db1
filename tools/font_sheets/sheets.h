// The pictures the game embeds: the five bitmap-font sheets and the window icon.
#pragma once

#include <string>
#include <vector>

#include "tools/font_sheets/canvas.h"
#include "tools/font_sheets/glyph_painter.h"

namespace font_sheets {

struct Picture {
    int resource;
    const char* type;  // resource type the game looks it up by
    std::string fileName;
    Canvas canvas;
};

// Draws every font sheet by the game's layout tables. False when a glyph could
// not be drawn (a missing font file).
bool DrawFontSheets(GlyphPainter& painter, std::vector<Picture>& out);

// The window icon: a moon-lit orb.
Picture DrawIcon();

}  // namespace font_sheets
