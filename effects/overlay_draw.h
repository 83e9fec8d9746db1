// Small drawing helpers shared by the full-screen overlays (approach warning,
// welcome, boss explosion, transformation, summon, false warning).
#pragma once

#include "platform/graphics.h"

namespace overlay {

// The overlays turn their degree angles into radians with 3.14, not pi: the
// rings and banners were tuned by eye with that factor.
inline double Radians314(double degrees, double perHalfTurn = 180.0) { return degrees * 3.14 / perHalfTurn; }

// Every overlay draw ends on plain alpha blending at full strength.
inline void EndBlend() { SetBlendMode(BLEND_ALPHA, 255); }

// An image centred on (x, y). A handle of -1 (never loaded, failed or already
// deleted) draws nothing rather than reaching the platform with a stale number.
inline void DrawCentred(int x, int y, double scale, double angle, int image, bool mirrored = false) {
    if (image < 0) return;
    DrawImageRotated(x, y, scale, angle, image, 1, mirrored ? 1 : 0);
}

// Deletes a handle the overlay owns and forgets it, so a later draw cannot
// reach a number the platform may already have given to another picture.
inline void Forget(int& image) {
    if (image >= 0) DeleteImage(image);
    image = -1;
}

constexpr int kScreenW = 800;
constexpr int kScreenH = 600;
constexpr int kCentreX = 400;
constexpr int kCentreY = 300;

}  // namespace overlay
