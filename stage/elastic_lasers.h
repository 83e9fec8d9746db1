// Two more beam-like bullets. The elastic laser is a short beam that travels
// while it stretches and shrinks like a worm; each time it has shrunk it
// pauses, may change course (aim, zig-zag, curve) and may scatter a ring of
// slow bullets; mode 6 lunges forward in time with the stage music. The
// course laser is a thin laser mounted on an enemy: its origin turns with the
// enemy and its own direction turns at a constant rate or with the enemy's
// facing.
#pragma once

#include <cstdint>

#include "stage/enemy_lasers.h"
#include "stage/standard_bullets.h"

class CEnemyBase;

class CElasticLaser : public CBulletR {
public:
    static constexpr int32_t kType = 1007;
    static constexpr int32_t kFullWidth = 20;
    static constexpr int32_t kThinnest = 3;
    static constexpr int32_t kPauseFrames = 5;

    CElasticLaser(float x, float y, float speed, float angle, int32_t maxLength, int32_t aimsLeft, float turnStep,
                  int32_t mode, int32_t damage);

    bool Update() override;
    void Draw(float viewOffset) override;
    // Nothing clears it but its own hits and its bounds.
    void SetAlive(uint8_t) override {}

    int32_t Length() const { return height; }
    // Whether the music position lies in one of mode 6's lunge windows.
    static bool InLungeWindow(int32_t position);

    int32_t maxLength;
    uint8_t stretching = 1;
    int32_t pause = 0;
    int32_t aimsLeft;
    int32_t mode;
    float turnStep;

private:
    void ScatterRing();
    void OnShrunk();
};

// A thin (type 1009) laser on an enemy: the plain laser's clock, beam test
// and drawing, with an origin and a direction that follow the enemy.
class CCourseEnemyLaser : public CEnemyLaser {
public:
    CCourseEnemyLaser(CEnemyBase* owner, float dx, float dy, float angle, float angularVelocity, float growth,
                      float duration, uint8_t relative, int32_t damage, uint8_t keepOnClear);

    bool Update() override;

    float distance;
    float offsetAngle;
    uint8_t relative;
    float baseAngle;
    float angularVelocity;
    CTaskRef<CEnemyBase> owner;
    uint8_t keepOnClear;
};

static_assert(FitsTaskPool<CElasticLaser>() && FitsTaskPool<CCourseEnemyLaser>());
