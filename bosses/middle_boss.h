// CMiddleBoss, the mid-boss the stage scripts summon by number: one fixed
// attack schedule from its creation (a warned diagonal line, then four
// slaves), shot down for a break or out of time at its leave frame, and in
// both cases a rise off the top of the screen.
#pragma once

#include <cstdint>

#include "bosses/boss_base.h"

class CMiddleBoss : public CBoss {
public:
    static constexpr int32_t kRadius = 30;
    static constexpr int32_t kPushReach = kRadius + 2;
    static constexpr int32_t kBreakBase = 800;
    static constexpr int32_t kHitPoints = 1500;
    static constexpr int32_t kLeaveFrame = 3900;
    static constexpr int32_t kWaitFrames = 100;
    static constexpr int32_t kSlaveFrame = 50;
    static constexpr int32_t kTroopFrame = 850;
    static constexpr float kRiseSpeed = 7.0f;

    // Kind 1 is the only one set up; another kind makes a mid-boss with no
    // hit points that leaves in its first update.
    explicit CMiddleBoss(int32_t kind);

    bool Update() override;
    void Draw(float viewOffset) override;
    // As a main boss's, but the break is worth 800 and shows no flash.
    int32_t Damage(int32_t delta, float factor) override;
    // The shot's full power, no armour rule; the hit sound; sparks.
    void OnShotHit(CShotBase* shot) override;

    void Move();
    void Attack();

    // The leave counter: 0 while it fights, then 1, 2, ... as it rises.
    int32_t& leaving() { return methodNumberCopy; }
    int32_t leaveFrame() const { return frameCounter; }
    int32_t spawnFrame() const { return transitionStep; }
};
static_assert(FitsTaskPool<CMiddleBoss>());

// The mid-boss of that number on a new node of the boss pool, or null when
// the pool is full.
CBossBase* NewMiddleBoss(int32_t number);
