// Explosions: the animated blasts that drift with a velocity and an
// acceleration, and the spinning rays of the large blasts, on the effect
// pool.
#pragma once

#include <cstdint>

#include "effects/effect_base.h"

// Kinds 1000 to 1007. Kind 1007 is the blast of a stage-3 wreck: it keeps its
// world position (in vx, vy), follows the stage-3 camera and smokes.
class CExplode : public CEffectBase {
public:
    CExplode(int32_t kind, float x, float y, float angle, float speed, float acceleration);

    bool Update() override;
    void Draw(float viewOffset) override;

    // Frames a blast of this kind lives (12 for numbers no recipe uses).
    static int32_t LifetimeOf(int32_t kind);

    float vx, vy;  // kind 1007: the world position
    float ax, ay;
};

// A thin ray of light, 3 degrees wide and 1000 pixels long, from its point,
// sweeping by spin radians per frame for 60 frames.
class CExplode_Ray : public CEffectBase {
public:
    static constexpr int32_t kKind = 2000;
    static constexpr int32_t kLifetime = 60;

    CExplode_Ray(float x, float y, float angle, float spin);

    bool Update() override;
    void Draw(float viewOffset) override;

    float spin;
};
