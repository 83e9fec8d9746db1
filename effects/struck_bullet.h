// The picture of the enemy bullet that struck the ship, kept where it struck
// for 30 frames while the hit sequence runs.
#pragma once

#include <cstdint>

#include "effects/effect3_base.h"

// The kind is the bullet's type and the image number its colour. It drifts
// along its angle at its speed (the ship's hit makes it with speed 0). It is
// drawn with the bullet's own sprite; a type without one (lasers, beams)
// leaves nothing visible.
class CEffectBullet : public CEffect3Base {
public:
    static constexpr int32_t kLifetime = 30;

    CEffectBullet(int32_t type, int32_t color, float x, float y, float angle, float speed);

    bool Update() override;
    void Draw(float viewOffset) override;

    int32_t image;
    float vx;
    float vy;
};
