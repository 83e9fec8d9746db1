// The enemy-bullet family, on the enemy-bullet pool.
#pragma once

#include <cstdint>

#include "core/task_pools.h"

// Not built yet: the fields the player side reads and writes, the velocity
// from speed and angle, and a straight flight that ends at the field bounds.
// Bullets do not test the player side yet.
class CBulletBase : public CTaskFamily<TaskPoolId::EnemyBullets> {
public:
    CBulletBase(float x, float y, float speed, float angle, int32_t damage, int32_t type, int32_t color);

    bool Update() override;
    void Draw(float viewOffset) override {}

    virtual void SetVX(float v) { vx = v; }
    virtual void SetVY(float v) { vy = v; }
    // Tests the bullet against the player side; always true.
    virtual bool HitCheck() { return true; }

    float vx;
    float vy;
    float speed;
    int32_t age = 0;
    int32_t slowDivisor = 1;  // divides the next frame's movement, then back to 1
    int32_t damage;
    uint8_t hitFlags = 0;
    int32_t type;
    int32_t color;
};

class CBulletBaseC : public CBulletBase {
public:
    CBulletBaseC(float x, float y, float speed, float angle, int32_t damage, int32_t type, int32_t color)
        : CBulletBase(x, y, speed, angle, damage, type, color) {}

    int32_t radius = 5;
};

class CBulletC : public CBulletBaseC {
public:
    CBulletC(float x, float y, float speed, float angle, int32_t damage, int32_t type, int32_t color)
        : CBulletBaseC(x, y, speed, angle, damage, type, color) {}
};
