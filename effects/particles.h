// Particles: sparks, debris and streaks of hits and explosions.
#pragma once

#include <cstdint>

#include "effects/particle_base.h"

// Not built yet: drifts along its angle for its lifetime.
class CParticle2 : public CParticleBase {
public:
    CParticle2(int32_t kind, float x, float y, float speed, float angle, int32_t lifetime, uint8_t value1,
               uint8_t value2)
        : CParticleBase(kind, x, y, speed, angle, lifetime), value1(value1), value2(value2) {}

    uint8_t value1;
    uint8_t value2;
};

// Not built yet: its speed changes by `change` each frame while above 0.
class CParticleA : public CParticleBase {
public:
    CParticleA(int32_t kind, int32_t lifetime, float x, float y, float speed, float angle, float change)
        : CParticleBase(kind, x, y, speed, angle, lifetime), change(change) {}

    bool Update() override {
        if (speed > 0.0f) speed += change;
        return CParticleBase::Update();
    }

    float change;
};

// Not built yet: a 100-frame streak whose angle turns by spin radians per
// frame (backwards when forward is 0).
class CStick : public CParticleBase {
public:
    static constexpr int32_t kKind = 3500;
    static constexpr int32_t kLifetime = 100;

    CStick(float x, float y, float speed, float angle, float spin, uint8_t forward)
        : CParticleBase(kKind, x, y, speed, angle, kLifetime), spin(forward == 1 ? spin : -spin) {}

    bool Update() override {
        angle += spin;
        return CParticleBase::Update();
    }

    float spin;
};
