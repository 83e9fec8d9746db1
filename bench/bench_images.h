// Pictures the drawing benchmarks load through the game's own image
// functions: generated sheets registered as resources, so the benchmarks need
// no data folder.
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/graphics.h"
#include "platform/png_codec.h"

namespace benchimages {

// A sheet of xCount * yCount cells of side `side`, each a soft round bullet
// (opaque centre, alpha falling off to the edge) in a colour of its own.
// Loads it as divided images into `cells`; false when that fails.
inline bool LoadBulletSheet(int resource, int xCount, int yCount, int side, int* cells) {
    const int w = xCount * side, h = yCount * side;
    std::vector<uint8_t> rgba(size_t(w) * size_t(h) * 4);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const int cell = (y / side) * xCount + x / side;
            const double dx = (x % side + 0.5) / side - 0.5, dy = (y % side + 0.5) / side - 0.5;
            const double r = std::sqrt(dx * dx + dy * dy) * 2.0;
            uint8_t* p = &rgba[(size_t(y) * size_t(w) + size_t(x)) * 4];
            p[0] = uint8_t(80 + cell * 37 % 176);
            p[1] = uint8_t(80 + cell * 71 % 176);
            p[2] = uint8_t(255 - r * 100 > 0 ? 255 - r * 100 : 0);
            p[3] = uint8_t(r >= 1.0 ? 0 : r < 0.6 ? 255 : 255 * (1.0 - r) / 0.4);
        }
    }
    std::vector<uint8_t> png;
    if (!platform::EncodePngRgba(w, h, rgba.data(), png)) return false;
    platform::RegisterResource(resource, "PNG", png.data(), png.size());
    return LoadDividedImageFromResource(resource, "PNG", xCount * yCount, xCount, yCount, side, side, cells) == 0;
}

}  // namespace benchimages
