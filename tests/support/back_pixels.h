// Reading single pixels of the drawn back buffer in picture checks.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/platform.h"
#include "platform/video.h"

namespace testsupport {

struct Colour {
    int r, g, b;
};

// The back buffer's pixel; (-1, -1, -1) when it cannot be read.
inline Colour PixelAt(int x, int y) {
    std::vector<uint8_t> rgba;
    if (!platform::ReadDrawTargetPixels(DRAW_TARGET_BACK, x, y, 1, 1, rgba)) return {-1, -1, -1};
    return {rgba[0], rgba[1], rgba[2]};
}

// The sum of the channels' differences.
inline int Difference(Colour a, Colour b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }

}  // namespace testsupport
