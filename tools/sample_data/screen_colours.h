// The HUD's colours. The message log's text is small glyphs tinted
// (20, 140, 120), drawn over the log plate, which is added onto the right side
// panel: plate and panel under it stay dark enough together for a contrast of
// at least 4.5 to that text.
#pragma once

#include "tools/sample_data/canvas.h"

namespace sample_data {

struct PanelArea {
    int x, y, w, h;
    bool Contains(int px, int py) const { return px >= x && py >= y && px < x + w && py < y + h; }
};

// Under the log plate (drawn at scale 1.2 about (705, 420)), in the right
// panel's own coordinates (the panel starts at x 602).
constexpr PanelArea kLogArea{10, 260, 188, 320};

constexpr Rgba kPanelUnderLog{6, 8, 12, 255};
constexpr Rgba kPanelTintShip{26, 34, 58, 255};
constexpr Rgba kPanelTintForm{44, 26, 56, 255};
constexpr Rgba kPanelFrame{70, 96, 140, 255};
constexpr Rgba kPlateFill{14, 18, 30, 255};
constexpr Rgba kPlateFrame{64, 88, 128, 255};
constexpr Rgba kPlateLabel{110, 130, 160, 255};
constexpr Rgba kLogPlateFill{3, 4, 6, 255};
constexpr Rgba kLogPlateFrame{40, 60, 92, 255};

}  // namespace sample_data
