// The particles: sparks, debris and glows of hits and explosions, streaks,
// smoke, the fading remains of removed enemy bullets, the glints a wing draws
// in and the green specks of the stage-4 boss. Nothing reads a particle
// back: they only move, fade and end.
#pragma once

#include <cstdint>

#include "effects/particle_base.h"

class CBulletBase;

// A drifting particle. Kinds 3000 to 3003 are animated glows of the particle
// sheet; 3005 to 3007 are stage-3 wreckage pieces.
class CParticle : public CParticleBase {
public:
    CParticle(int32_t kind, float x, float y, float speed, float angle, int32_t lifetime);

    bool Update() override;
    void Draw(float viewOffset) override;

    float vx, vy;
    int32_t phase;
    bool flip;
};

// A CParticle whose speed changes by `change` each frame while above 0, so a
// negative change brings it to a stop.
class CParticleA : public CParticle {
public:
    CParticleA(int32_t kind, int32_t lifetime, float x, float y, float speed, float angle, float change);

    bool Update() override;

    int32_t delay = 0;
    float ax, ay;
    float speed;
    float change;
};

// A CParticle drawn additively with the Diruvirode shot's speck.
class CParticleAdd : public CParticle {
public:
    using CParticle::CParticle;

    void Draw(float viewOffset) override;
};

// A tinted spark: kind 4 the hit spark, kind 33 the wing glint.
class CParticle2 : public CParticleBase {
public:
    CParticle2(int32_t kind, float x, float y, float speed, float angle, int32_t lifetime, uint8_t red,
               uint8_t green);

    bool Update() override;
    void Draw(float viewOffset) override;

    float vx, vy;
    uint8_t red, green, blue = 255;
};

// A 100-frame streak drifting straight on while its picture turns by spin
// radians per frame (backwards when forward is not 1).
class CStick : public CParticleBase {
public:
    static constexpr int32_t kKind = 3500;
    static constexpr int32_t kLifetime = 100;

    CStick(float x, float y, float speed, float angle, float spin, uint8_t forward);

    bool Update() override;
    void Draw(float viewOffset) override;

    float vx, vy;
    float spin;
    uint8_t forward;
};

// Smoke rising from a stage-3 wreck; it keeps a world position and follows
// the stage-3 camera on screen.
class CSmoke : public CParticleBase {
public:
    static constexpr int32_t kLifetime = 100;

    CSmoke(float worldX, float worldY, float speed, float angle);

    bool Update() override;
    void Draw(float viewOffset) override;

    float worldX, worldY;
    float vx, vy;
};

// The fading remains of an enemy bullet: its type picks the kind and its
// colour the image.
class CShotFadeout : public CParticleBase {
public:
    static constexpr int32_t kLifetime = 30;
    static constexpr int32_t kFromBulletLifetime = 50;

    CShotFadeout(int32_t kind, int32_t image, float x, float y, float angle, float speed);
    // The remains of this bullet, living 50 frames; null when the particle
    // pool is full.
    static CShotFadeout* FromBullet(CBulletBase* bullet);

    bool Update() override;
    void Draw(float viewOffset) override;

    float vx, vy;
    int32_t image;
};

// A glint that flies from its point into the wing of that side of the
// current player, covering an eighth of the way each frame.
class CPBulletAbsorb : public CParticleBase {
public:
    static constexpr int32_t kKind = 6000;
    static constexpr int32_t kLifetime = 15;

    CPBulletAbsorb(float x, float y, uint8_t side);

    bool Update() override;
    void Draw(float viewOffset) override;

    uint8_t side;
    float vx = 0.0f, vy = 0.0f;
    float offsetX, offsetY;
};

// A green speck of the stage-4 boss: it falls, and from its homing frame on
// (when above 0) it turns toward the player and ends within 20 pixels.
class CParticle_St4 : public CParticleBase {
public:
    static constexpr int32_t kKind = 3100;

    CParticle_St4(float x, float y, int32_t lifetime, float speed, float angle, int32_t homingFrame);

    bool Update() override;
    void Draw(float viewOffset) override;

    float vx, vy;
    float speed;
    float fall = 0.1f;
    int32_t homingFrame;
};
