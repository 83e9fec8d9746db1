// C2BossFoot: a foot of the stage-2 boss (kind 8), or one of the eight legs
// (kinds 9 and 10) each foot breaks into when the last method begins. Feet
// and legs follow the body, take shots and break one by one; most of them
// pass half of every hit on to the body. They hold the body through the
// pool's weak reference.
#pragma once

#include <cstdint>

#include "bosses/boss_base.h"
#include "core/task_pool.h"

class C2Boss;

class C2BossFoot : public CBossBase {
public:
    static constexpr int32_t kFoot = 8;
    static constexpr int32_t kEvenLeg = 9;
    static constexpr int32_t kOddLeg = 10;
    // Kept as the feet have always been: out of reach in methods 5 to 2, so a
    // foot only breaks in a method's last frames when nothing else is hit.
    static constexpr int32_t kStartHitPoints = 32000;
    static constexpr int32_t kRadius = 50;
    static constexpr float kReach = 120.0f;      // hip to foot
    static constexpr float kBladeReach = 140.0f; // foot to blade tip
    static constexpr int32_t kBreakPoints = 1200;

    C2BossFoot(C2Boss* master, int32_t kind, int32_t index);

    bool Update() override;
    void Draw(float viewOffset) override;
    int32_t GetMethodRest() override;
    int32_t Damage(int32_t delta, float factor) override;
    void OnShotHit(CShotBase* shot) override;
    void Move();
    void Attack();

    C2Boss* Master() const { return master.Get(); }
    // The home slot: a foot's index, a leg's index / 2.
    int32_t Slot() const { return kind == kFoot ? index & 3 : (index >> 1) & 3; }
    static float HomeAngle(int32_t slot);
    static float RestAngle(int32_t legIndex);
    // How much breaking this one counts toward the second form.
    int32_t BreakWeight() const { return index == 1 || index == 2 ? 2 : 1; }

    int32_t kind;
    float hipX = 0.0f, hipY = 0.0f;
    int32_t frame = 0;
    int32_t index;
    float storedAngle = 0.0f;
    uint8_t broken = 0;
    uint8_t attackFlag = 1;
    uint8_t solo = 0;  // 0: half of every hit also goes to the body
    CTaskRef<C2Boss> master;
    float clawX = 0.0f, clawY = 0.0f;
    uint8_t blade = 0;
    int32_t bladeFrame = 0;

private:
    void PlaceFromHip();
    void SetHipFrom(const C2Boss& body);
    void BladeTest();
    void MoveLeg(const C2Boss& body);
    void MoveFoot(const C2Boss& body);
    void Ease(float targetDegrees, float divisor);
    void FrontFootCycle(const C2Boss& body, bool waves);
    void LegAttack(const C2Boss& body);
};
static_assert(FitsTaskPool<C2BossFoot>());
