// Words in the sample pictures, drawn through FreeType with the faces the
// bitmap-font sheets use, fitted into a box, with an outline.
#pragma once

#include <string>

#include "tools/sample_data/canvas.h"

namespace sample_data {

struct TextStyle {
    const char* fontFile;  // inside the font folder, e.g. "DejaVuSans-Bold.ttf"
    Rgba fillTop, fillBottom;
    Rgba outline;
    int outlineRadius;  // pixels, 0 for none
};

// Draws text centred in the box (x, y, w, h), as large as fits in its height
// and width. False when the font cannot be loaded.
bool DrawText(Canvas& canvas, int x, int y, int w, int h, const std::string& text, const TextStyle& style);

}  // namespace sample_data
