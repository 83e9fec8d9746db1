// The particles the player side and the stages make: sparks, debris and
// streaks of hits and explosions, the remains of removed enemy bullets and the
// glints a wing draws in.
#pragma once

#include <cstdint>

#include "effects/particle_base.h"

// Not built yet: each drifts for its lifetime and draws nothing.
class CParticle : public CParticleBase {
public:
    CParticle(int32_t kind, float x, float y, float speed, float angle, int32_t lifetime)
        : CParticleBase(kind, x, y, speed, angle, lifetime) {}
};

class CParticle2 : public CParticleBase {
public:
    CParticle2(int32_t kind, float x, float y, float speed, float angle, int32_t lifetime, uint8_t red, uint8_t green)
        : CParticleBase(kind, x, y, speed, angle, lifetime), red(red), green(green) {}

    uint8_t red;
    uint8_t green;
};

// The fading remains of an enemy bullet: its type picks the kind and its
// colour the image.
class CShotFadeout : public CParticleBase {
public:
    static constexpr int32_t kLifetime = 30;

    CShotFadeout(int32_t kind, int32_t image, float x, float y, float angle, float speed)
        : CParticleBase(kind, x, y, speed, angle, kLifetime), image(image) {}

    int32_t image;
};

// A glint that flies in 15 frames from its point to a random point near the
// wing of that side of the current player.
class CPBulletAbsorb : public CParticleBase {
public:
    static constexpr int32_t kKind = 6000;
    static constexpr int32_t kLifetime = 15;

    CPBulletAbsorb(float x, float y, uint8_t side);

    uint8_t side;
};

// Its speed changes by `change` each frame while above 0.
class CParticleA : public CParticleBase {
public:
    CParticleA(int32_t kind, int32_t lifetime, float x, float y, float speed, float angle, float change)
        : CParticleBase(kind, x, y, speed, angle, lifetime), speed(speed), change(change) {}

    bool Update() override;

    float speed;
    float change;
};

// A 100-frame streak whose direction turns by spin radians per frame
// (backwards when forward is 0).
class CStick : public CParticleBase {
public:
    static constexpr int32_t kKind = 3500;
    static constexpr int32_t kLifetime = 100;

    CStick(float x, float y, float speed, float angle, float spin, uint8_t forward)
        : CParticleBase(kKind, x, y, speed, angle, kLifetime), speed(speed), spin(forward == 1 ? spin : -spin) {}

    bool Update() override;

    float speed;
    float spin;
};

// A CParticle drawn additively.
class CParticleAdd : public CParticle {
public:
    using CParticle::CParticle;
};
