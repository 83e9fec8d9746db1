// C2Bossplus, the stage-2 boss's second form "Vavoro": one long scripted
// method of two passes through a 4520-frame cycle, paying 99 points on every
// frame it runs and a bonus at the start of its segments in the first pass.
// Losing it, by hit points or by time, ends stage 2.
#pragma once

#include <cstdint>

#include "bosses/boss_base.h"

class C2Bossplus : public CBoss {
public:
    static constexpr int32_t kBossId = 11;
    static constexpr int32_t kHudBossId = 3;
    static constexpr int32_t kRadius = 40;
    static constexpr int32_t kCycle = 4520;
    static constexpr int32_t kTimeLimit = 2 * kCycle;
    static constexpr int32_t kPointsPerFrame = 99;
    static constexpr int32_t kSegmentBonus = 10000;
    static constexpr int32_t kBreakPoints = 220000;
    static constexpr int32_t kClearFrame = 180;  // closing frames until the stage counts as cleared
    static constexpr int32_t kClosingFrames = 250;

    C2Bossplus();

    bool Update() override;
    void Draw(float viewOffset) override;
    int32_t Damage(int32_t delta, float factor) override;
    void OnShotHit(CShotBase* shot) override;
    bool MethodTransition() override;
    void Move();
    bool Attack();
    void PaySegmentBonus();
    int32_t CyclePosition() const { return methodFrames % kCycle; }

    float attackValue = 0.0f;  // a scratch value of the attacks: a kept aim, an interval, a kept x
    uint8_t firstRow = 0;      // 1: the body and aura show their first row of cells
    int32_t defeatCounter = 0;

private:
    void ApproachOver(float tx, float ty, float frames);
    void ApproachUnlessOn(float frames);
    void StartClosing();
    void Segments(int32_t f, int32_t m);
    void LateSegment(int32_t f, int32_t m, float atPlayer);
};
static_assert(FitsTaskPool<C2Bossplus>());
