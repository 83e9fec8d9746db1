// Bullets that change their velocity every frame instead of flying straight:
// course bullets accelerate along their direction or turn at a constant rate
// (and may ride the stage's scroll), the accelerating bullet switches its
// acceleration at two chosen ages, the sine bullet weaves across a straight
// centre line and the spiral bullet circles outwards around a fixed centre.
#pragma once

#include <cstdint>

#include "core/math_helpers.h"
#include "stage/standard_bullets.h"

// The shared end of every steered update: the age, and whether the bullet is
// still alive and on the field.
bool FinishSteeredStep(CBulletBase& bullet);

// The fields and construction the round and needle course bullets share.
template <class Base>
class CCourseBullet : public Base {
public:
    CCourseBullet(float x, float y, float speed, float accel, float angle, float angularVelocity, uint8_t scrollLock,
                  int32_t damage, int32_t type, int32_t color)
        : Base(x, y, speed, angle, damage, type, color),
          accel(accel),
          accelX(CosF(angle) * accel),
          accelY(SinF(angle) * accel),
          angularVelocity(angularVelocity),
          scrollLock(scrollLock) {}

    float accel;
    float accelX, accelY;  // the acceleration along the first heading
    float angularVelocity;
    uint8_t scrollLock;    // 1: also moves with the stage's scroll drift
};

class CCourseBulletC : public CCourseBullet<CBulletC> {
public:
    using CCourseBullet::CCourseBullet;
    bool Update() override;
};

class CCourseBulletR : public CCourseBullet<CBulletR> {
public:
    using CCourseBullet::CCourseBullet;
    bool Update() override;
};

class CAccelBulletC : public CCourseBulletC {
public:
    CAccelBulletC(float x, float y, float speed, float angle, float accel1, float accel2, float angularVelocity,
                  int32_t accel2Frame, int32_t accel1Frame, int32_t turnEndFrame, uint8_t stopAtZero,
                  int32_t type, int32_t color);
    bool Update() override;

    float accel2;
    float accel1;
    int32_t accel2Frame;
    int32_t accel1Frame;
    int32_t turnEndFrame;
    uint8_t stopAtZero;
};

class CSinBullet : public CBulletC {
public:
    CSinBullet(float x, float y, float speed, float angle, float amplitude, float phaseStep);
    bool Update() override;

    float baseX, baseY;
    float amplitude;
    float offset = 0.0f;
    float phaseStep;
    float phase = 0.0f;
};

class CAngleVBullet : public CBulletC {
public:
    CAngleVBullet(float x, float y, float angle, float angularVelocity, float radialSpeed, float radialAccel,
                  int32_t damage, int32_t type);
    bool Update() override;
    // The spiral's angle is its place around the centre: nobody turns it.
    void SetAngle(float) override {}

    float centreX, centreY;
    float distance = 0.0f;
    float radialSpeed;
    float radialAccel;
    float angularVelocity;
};

static_assert(FitsTaskPool<CCourseBulletC>() && FitsTaskPool<CCourseBulletR>() && FitsTaskPool<CAccelBulletC>() &&
              FitsTaskPool<CSinBullet>() && FitsTaskPool<CAngleVBullet>());
