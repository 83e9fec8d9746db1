// Score items, which raise the score rate when the ship collects them, and
// the score pop-ups of kills, on the effect pool.
#pragma once

#include <cstdint>

#include "effects/effect_base.h"

// Not built yet, but for what the rate needs: the item rises for 20 frames,
// then flies to the ship at its homing speed, loses 0.001 of its value per
// frame from frame 41, and adds its value to the rate when it comes within
// 10 pixels plus the ship's radius. No pop-up, no sound.
class CItem : public CEffectBase {
public:
    CItem(float x, float y, float angle, float speed, float value);

    bool Update() override;
    void Draw(float viewOffset) override;

    float value;
    int32_t size = 10;
    float speed;
    float homingSpeed;

private:
    void CheckPickup();
};

// Not built yet: shows the points for 80 frames.
class CScoreDraw : public CEffectBase {
public:
    CScoreDraw(float x, float y, int32_t score);

    void Draw(float viewOffset) override;

    int32_t score;
};
