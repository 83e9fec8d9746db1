// The enemy bullet family: every enemy bullet and laser rides the enemy-bullet
// pool. A bullet tests itself against the player side in its own update,
// before it moves, and hands each object it touches to that object's
// OnBulletHit. A class whose name ends in C has a circular hit box, one
// ending in R a box turned with the bullet's direction.
#pragma once

#include <cstdint>

#include "core/task_pools.h"

class CPlayerBase;

namespace bullet_hit_flags {
// A wing has taken this bullet: no wing takes it again.
constexpr uint8_t kAbsorbed = 0x1;
// Scratch bit of the box test for the object being tested.
constexpr uint8_t kOverlap = 0x2;
// Cleared into fading remains and not alive since: a later clear of the same
// dead bullet leaves none again.
constexpr uint8_t kRemainsLeft = 0x4;
}  // namespace bullet_hit_flags

class CBulletBase : public CTaskFamily<TaskPoolId::EnemyBullets> {
public:
    // The field a bullet may be in, bounds included; outside it is removed.
    static constexpr float kMinX = -150.0f;
    static constexpr float kMaxX = 950.0f;
    static constexpr float kMinY = -150.0f;
    static constexpr float kMaxY = 750.0f;

    CBulletBase(float x, float y, float speed, float angle, int32_t damage, int32_t type, int32_t color);

    virtual void SetVX(float v) { vx = v; }
    virtual void SetVY(float v) { vy = v; }
    // Tests the bullet against the player side and applies the hits. Always
    // true.
    virtual bool HitCheck() = 0;
    // A bullet that outlives being cleared comes back to life: alive again,
    // and a later clear leaves its remains once more.
    void Revive() {
        alive = 1;
        hitFlags &= static_cast<uint8_t>(~bullet_hit_flags::kRemainsLeft);
    }

    float vx;
    float vy;
    float speed;
    int32_t age = 0;
    int32_t slowDivisor = 1;  // divides the next frame's movement, then back to 1
    int32_t damage;
    uint8_t hitFlags = 0;
    int32_t type;
    int32_t color;

protected:
    // The common update: the hit test where the bullet stands (while it is
    // alive), then one step (divided by slowDivisor), the age, and the field
    // bounds. False when the bullet is to be removed now.
    bool CommonUpdate();
    // What a touch does: a wing takes each bullet once and lets it fly on;
    // any other object takes it and the bullet is used up.
    void Touch(CPlayerBase& target);
};

class CBulletBaseC : public CBulletBase {
public:
    CBulletBaseC(float x, float y, float speed, float angle, int32_t damage, int32_t type, int32_t color);

    bool Update() override { return CommonUpdate(); }
    void Draw(float viewOffset) override;
    // Hit when the squared distance is strictly below (radius + the object's
    // hit radius) squared.
    bool HitCheck() override;

    int32_t radius = 5;
};

class CBulletBaseR : public CBulletBase {
public:
    CBulletBaseR(float x, float y, float speed, float angle, int32_t width, int32_t height, int32_t damage,
                 int32_t type, int32_t color);

    bool Update() override { return CommonUpdate(); }
    void Draw(float viewOffset) override;
    // Hit when the object's centre, seen across (u) and along (v) the
    // direction of travel, lies strictly within its hit radius of the box.
    bool HitCheck() override;

    int32_t width;   // across the direction of travel
    int32_t height;  // along it
};

static_assert(FitsTaskPool<CBulletBaseC>() && FitsTaskPool<CBulletBaseR>());
