// Explosions: the animated blasts that drift with a velocity and an
// acceleration, on the effect pool.
#pragma once

#include <cstdint>

#include "effects/effect_base.h"

// Not built yet: lives its kind's lifetime (1000-1002 12 frames, 1003 and
// 1004 24, 1005 30, 1006 60, 1007 9999), drifts, and shows the cells of the
// explosion sheet in turn.
class CExplode : public CEffectBase {
public:
    CExplode(int32_t kind, float x, float y, float angle, float speed, float acceleration);

    bool Update() override;
    void Draw(float viewOffset) override;

    float vx, vy;
    float ax, ay;
};

int32_t ExplodeLifetime(int32_t kind);

// Draws the cell of a timed animation that stands for this frame of its
// lifetime, centred on the point. The stand-in effects share it.
void DrawLifetimeCell(const int* cells, int cellCount, int32_t frame, int32_t lifetime, float x, float y,
                      float angle);
