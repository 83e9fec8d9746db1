// Score items, which raise the score rate when the ship collects them, and
// the pop-ups of kills and of collected items, on the effect pool.
#pragma once

#include <cstdint>

#include "effects/effect_base.h"

// A spinning cube: it rises for 20 frames, then homes on the player at its
// homing speed, loses 0.001 of its value per frame from frame 41, and adds
// its value (a tenth of it while the shield is open) to the score rate when
// it comes strictly within its size plus the player's radius.
class CItem : public CEffectBase {
public:
    static constexpr int32_t kRiseFrames = 20;

    CItem(float x, float y, float angle, float speed, float value);

    bool Update() override;
    void Draw(float viewOffset) override;
    // The pickup test and what a pickup does: the rate, the pop-up, the
    // sound; the item is then not alive.
    void CheckPickup();

    float value;
    int32_t size = 10;
    float speed;
    float homingSpeed;
};

// The points of a kill or a break, counting up from 0 over 40 frames where
// they were earned, centred on their point; 80 frames.
class CScoreDraw : public CEffectBase {
public:
    static constexpr int32_t kLifetime = 80;
    static constexpr int32_t kCountFrames = 40;

    CScoreDraw(float x, float y, int32_t points);

    bool Update() override;
    void Draw(float viewOffset) override;

    int32_t score;  // the points, shown in full once counting is done
    float shown = 0.0f;
    float step;
    int32_t digits = 0;  // working copy of the number while drawing
    float halfWidth;     // half the number of decimal digits of the points
};

// "+0.100": the rate gain of a collected item, rising one pixel a frame for
// 40 frames.
class CRateDraw : public CEffectBase {
public:
    static constexpr int32_t kLifetime = 40;

    CRateDraw(float x, float y, float gain);

    bool Update() override;
    void Draw(float viewOffset) override;

    float gain;
    float vy = -1.0f;
};

// The pop-ups' texts: "+" then the gain as "%.3f"; the digits of a score.
void FormatRateGain(char* out, int size, float gain);
