// The window icon: a dark tide-blue orb with a pale crescent and a thin ring.
#include <cmath>

#include "core/bitmap_font_layout.h"
#include "platform/graphics.h"
#include "tools/font_sheets/sheets.h"

namespace font_sheets {

namespace {

constexpr int kIconSize = 64;
constexpr int kSamples = 4;  // per axis, for smooth edges

struct Sample {
    Rgb colour;
    bool inside;
};

// What one point of the icon shows; coordinates run -1..1 from the centre.
Sample IconAt(double x, double y) {
    const double d = std::hypot(x, y);
    if (d > 0.97) return {{0, 0, 0}, false};
    if (d > 0.88) return {{120, 220, 235}, true};  // the ring
    // The crescent: inside a circle, outside one shifted towards the top right.
    const bool lit = std::hypot(x + 0.12, y - 0.05) < 0.62 && std::hypot(x - 0.14, y + 0.16) > 0.52;
    if (lit) return {{225, 250, 255}, true};
    const double shade = 1.0 - d * 0.6;
    return {{uint8_t(20 * shade), uint8_t(60 * shade), uint8_t(120 * shade + 30)}, true};
}

}  // namespace

Picture DrawIcon() {
    Picture icon{bitmap_font::kIconResource, platform::kIconResourceType, "window_icon.png",
                 Canvas(kIconSize, kIconSize)};
    for (int py = 0; py < kIconSize; ++py)
        for (int px = 0; px < kIconSize; ++px) {
            int hits = 0, r = 0, g = 0, b = 0;
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx) {
                    const double x = (px + (sx + 0.5) / kSamples) / kIconSize * 2.0 - 1.0;
                    const double y = (py + (sy + 0.5) / kSamples) / kIconSize * 2.0 - 1.0;
                    const Sample s = IconAt(x, y);
                    if (!s.inside) continue;
                    ++hits;
                    r += s.colour.r, g += s.colour.g, b += s.colour.b;
                }
            if (hits == 0) continue;
            icon.canvas.Blend(px, py, {uint8_t(r / hits), uint8_t(g / hits), uint8_t(b / hits)},
                              hits * 255 / (kSamples * kSamples));
        }
    return icon;
}

}  // namespace font_sheets
