// CSt3FortCore: the fortress core that holds the top of the stage-3 climb,
// and its four gun batteries (CSt3FortCore_Battery). The core stands in the
// world at (0, 1400) and rides with the camera. It has three gauges; the
// current one takes the damage, and shooting it down pays a bonus, turns the
// field into score items and moves on to the next gauge (0, 1, 2, 0, ...),
// while the others refill. Only all three empty at once beats it. The
// batteries cannot be destroyed: a hit on one hurts the core with a third of
// its power, and each fires the pattern of the core's current gauge.
#pragma once

#include <cstdint>

#include "bosses/boss_base.h"
#include "core/task_pool.h"

class CSt3FortCore_Battery;

class CSt3FortCore : public CBossBase {
public:
    static constexpr int32_t kGauges = 3;
    static constexpr int32_t kGaugeHp = 7777;
    static constexpr int32_t kRefill = 50;
    static constexpr int32_t kBreakScore = 3500;
    static constexpr int32_t kStartInvulnerable = 30;
    static constexpr int32_t kRadius = 150;
    static constexpr int32_t kHudBossId = 5;
    static constexpr int32_t kBatteries = 4;
    static constexpr float kWorldX = 0.0f, kWorldY = 1400.0f;

    // Makes its batteries 0 to 3 after itself; one whose node the pool could
    // not give is simply missing.
    CSt3FortCore();

    bool Update() override;
    void Draw(float viewOffset) override;
    // Refused while invulnerable, once beaten, or on a gauge below 0. A blow
    // that empties the current gauge breaks it (and the next one too when
    // that one is also empty); the overkill is not carried over.
    int32_t Damage(int32_t delta, float factor) override;
    void OnShotHit(CShotBase* shot) override;

    int32_t CurrentGauge() const { return methodsLeft; }
    CSt3FortCore_Battery* Battery(int32_t index) const { return batteries[index].Get(); }

    float worldX = kWorldX;
    float worldY = kWorldY;
    int32_t frame = 0;
    int32_t invulnerable = kStartInvulnerable;
    int32_t maxHp = kGaugeHp;
    int32_t score = kBreakScore;
    int32_t gauges[kGauges] = {kGaugeHp, kGaugeHp, kGaugeHp};
    uint8_t defeated = 0;
    uint8_t clearField = 0;
    CTaskRef<CSt3FortCore_Battery> batteries[kBatteries];

private:
    void PlaceOnScreen();
    void Break(float factor);
    // Every enemy and every enemy bullet becomes a score item.
    void ClearTheField();
    void BlowUp();
};
static_assert(FitsTaskPool<CSt3FortCore>());

class CSt3FortCore_Battery : public CBossBase {
public:
    static constexpr int32_t kHp = 6000;
    static constexpr int32_t kRadius = 60;
    static constexpr int32_t kStartInvulnerable = 30;
    static constexpr float kMuzzle = 60.0f;

    // Battery `index` (0, 1 the outer pair, 2, 3 the inner pair; even ones
    // on the left) of `core`.
    CSt3FortCore_Battery(int32_t index, CSt3FortCore* core);

    bool Update() override;
    void Draw(float viewOffset) override;
    // Passed on to the core; refused (0) when the core is gone.
    int32_t Damage(int32_t delta, float factor) override;
    void OnShotHit(CShotBase* shot) override;
    // This frame's fire, by the core's current gauge; always true.
    bool Attack();

    CSt3FortCore* Core() const { return core.Get(); }
    bool Outer() const { return worldY > 1400; }
    bool Left() const { return worldX < 0; }

    int32_t frame = 0;
    int32_t invulnerable = kStartInvulnerable;
    int32_t worldX;
    int32_t worldY;
    CTaskRef<CSt3FortCore> core;
    float storedAim = 0.0f;

private:
    void PlaceOnScreen();
    void AttackPhase0(float aim);
    void AttackPhase1(float aim);
    void AttackPhase2(float aim);
    // Where the barrel's bullets leave: 60 along the battery's angle.
    float MuzzleX() const;
    float MuzzleY() const;
};
static_assert(FitsTaskPool<CSt3FortCore_Battery>());
