// Straight beams that live on a clock rather than flying: they widen in over
// 10 frames, stay `duration` frames, then fade out over 30. The plain laser
// is placed once (bosses, and through CEnemyLaser_DE the stage-4 wall
// batteries); CBossLaser hangs on a boss at an offset and turns by itself or
// with the boss; CBossLaser2 sits in front of a boss, points where the boss
// points and may swing to and fro once over its life. They ride the
// enemy-bullet pool but neither move by velocity nor leave by the field
// bounds, are not used up by hits, and test the player side with their own
// beam test.
#pragma once

#include <cstdint>

#include "stage/standard_bullets.h"

class CBossBase;
class CEnemyBase;

namespace laser_types {
constexpr int32_t kSegmented = 1009;  // the thin beam with a tip
constexpr int32_t kThick = 1010;      // reaches behind its origin
constexpr int32_t kSweeper = 1011;    // destroys enemies and clears bullets
constexpr int32_t kBurst = 1012;      // full width at once, short at first
constexpr int32_t kScreenWide = 1013;
}  // namespace laser_types

class CEnemyLaser : public CBulletR {
public:
    static constexpr int32_t kWidenFrames = 10;
    static constexpr int32_t kFadeFrames = 30;
    static constexpr int32_t kSoundPeriod = 120;
    static constexpr int kBeamSound = 35;

    CEnemyLaser(float x, float y, float angle, float growth, int32_t length, float duration, uint8_t lock,
                int32_t damage, int32_t type);

    bool Update() override;
    void Draw(float viewOffset) override;
    bool HitCheck() override;
    // Lasers are placed, not steered: turns and redirections do nothing.
    void SetAngle(float) override {}
    void SetVX(float) override {}
    void SetVY(float) override {}
    // A locked laser cannot be cleared by other parts.
    void SetAlive(uint8_t a) override {
        if (lock == 0) alive = a;
    }

    static int32_t MaxWidthOf(int32_t type);
    // The width the clock gives at an age (the widening and the fade).
    static int32_t WidthAt(int32_t age, int32_t duration, int32_t maxWidth, int32_t fadeFrames = kFadeFrames);
    // Whether (px, py) lies in the beam from (x, y) along `direction`: across
    // within 3/4 of the width plus 2, along from 2 behind the origin (type
    // 1010: its full width plus 2 behind) to 2 past the end, all strict.
    bool InBeam(float px, float py, float direction) const;

    float Growth() const { return vx; }
    int32_t Length() const { return height; }

    uint8_t lock;
    int32_t duration;
    int32_t maxWidth;

protected:
    // The beam test along `direction` against every player-side object.
    void BeamTest(float direction);
    void ShortenNearPrognosis(float direction);
    // Grows the length; a boss's beams never stand longer than 1050.
    void Grow(bool capped);
    void PlayBeamSound(int sound);
    void KeepAngleInTurn();
    // Type 1011: destroys the enemies and clears the bullets inside the beam.
    void Sweep();
    void DrawBeam(float viewOffset, float direction);
};

// A stage-4 wall battery's laser: type 1009, damage 5, locked, riding the
// scroll; its clock runs twice as fast.
class CEnemyLaser_DE : public CEnemyLaser {
public:
    CEnemyLaser_DE(CEnemyBase* owner, float angle, float growth, float duration);
    bool Update() override;
};

// A type-1009 laser fixed to a boss at an offset. It breaks up into sparks
// when its boss ends, loses its hit points or moves on to its next method, or
// when it is cleared during its full phase.
class CBossLaser : public CEnemyLaser {
public:
    CBossLaser(CBossBase* owner, float offsetX, float offsetY, float angle, float growth, int32_t length,
               float duration, int32_t damage, float angularVelocity, uint8_t followOwner, uint8_t lock);
    bool Update() override;

    CTaskRef<CBossBase> owner;
    float offsetX, offsetY;
    float angularVelocity;
    uint8_t followOwner;
    int32_t ownerMethod;  // the boss's methods left when the laser appeared
};

// A laser in front of a boss, pointing where the boss points; it fades out
// when its boss ends.
class CBossLaser2 : public CEnemyLaser {
public:
    CBossLaser2(CBossBase* owner, float distance, float angleOffset, float growth, int32_t length, int32_t duration,
                int32_t type, int32_t damage, float swingBase, int32_t swingAmplitude);
    bool Update() override;
    void Draw(float viewOffset) override;
    bool HitCheck() override;

    CTaskRef<CBossBase> owner;
    float distance;
    float angleOffset;
    float swing;
    float swingBase;
    int32_t swingAmplitude;  // degrees, never negative
    uint8_t swingReversed = 0;
    int32_t fullLength;
    uint8_t hitsOff = 0;

private:
    void DrawFlare(float viewOffset);
};

static_assert(FitsTaskPool<CEnemyLaser>() && FitsTaskPool<CEnemyLaser_DE>() && FitsTaskPool<CBossLaser>() &&
              FitsTaskPool<CBossLaser2>());
