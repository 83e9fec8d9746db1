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

// How much the pixel (x, y) changes when the object is drawn: the game's
// frame drawn as it is and with the object moved far below the screen for
// one draw. -1 when the pixel cannot be read.
template <class Game, class Object>
int DrawnContrast(Game& game, Object& object, int x, int y) {
    auto drawAndRead = [&] {
        ClearDrawTarget(0);
        game.DrawFrame(0);
        return PixelAt(x, y);
    };
    const Colour with = drawAndRead();
    const float keptY = object.y;
    object.y = 2000.0f;
    const Colour without = drawAndRead();
    object.y = keptY;
    return with.r < 0 ? -1 : Difference(with, without);
}

}  // namespace testsupport
