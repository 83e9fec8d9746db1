// The picture of the enemy bullet that struck the ship, drifting on for a
// moment.
#pragma once

#include <cstdint>

#include "effects/effect3_base.h"

// Not built yet: it drifts along its angle for 30 frames, drawing nothing.
class CEffectBullet : public CEffect3Base {
public:
    static constexpr int32_t kLifetime = 30;

    CEffectBullet(int32_t type, int32_t color, float x, float y, float angle, float speed);

    bool Update() override;

    int32_t type;
    int32_t color;
    float vx;
    float vy;
};
