// The 3D backgrounds put the platform in anisotropic filtering, a setting
// that stays in force after them. Their own surfaces are sampled bilinear:
// the lattice, glass, plant layers and tubes look the same either way but
// for the faintest, farthest lines, and a software renderer pays several
// times the cost of a bilinear sample for each anisotropic one, on every
// fragment of surfaces that cover the screen several times over.
#pragma once

#include "platform/graphics.h"

namespace backgrounds {

// Bilinear while it lives; anisotropic again when it goes.
class BilinearDraw {
public:
    BilinearDraw() { SetTextureFilter(1); }
    ~BilinearDraw() { SetTextureFilter(2); }
    BilinearDraw(const BilinearDraw&) = delete;
    BilinearDraw& operator=(const BilinearDraw&) = delete;
};

}  // namespace backgrounds
