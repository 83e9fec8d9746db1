// Scripted explosion effects: the deaths of enemies and walls and the ship's
// entry flash, each kind a small recipe of blasts, on the effect pool.
#pragma once

#include <cstdint>

#include "effects/effect_base.h"

// Not built yet: lives its kind's lifetime (4000, 4002, 4004, 4011 15 frames;
// 4001 16; 4003 and 4005-4009 25; 4010 100; 4012 10; 4013 60) and shows the
// cells of the small explosion sheet in turn.
class CEffect : public CEffectBase {
public:
    CEffect(int32_t kind, float x, float y, float angle);

    void Draw(float viewOffset) override;

    static int32_t LifetimeOf(int32_t kind);
};
