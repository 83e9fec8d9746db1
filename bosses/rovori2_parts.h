// The stage-4 boss's parts. Two big cannons beside its mechanical body
// (methods 2 and 1), each with an invisible hit region on its barrel; two
// regions on the body that also hold the ship off; and the four rolling bits
// of method 1, which bob, fire wide rings with a gap toward the ship, turn
// weak shots aside and burst into sparks that fly to the boss when its
// countdown runs out. Every hit on a cannon or a region ends in the boss's
// own damage rule.
#pragma once

#include <cstdint>

#include "bosses/boss_base.h"
#include "core/task_pool.h"

class CRovori2;
class CRovori2_Parts;

class CRovori2_Cannon : public CBossBase {
public:
    static constexpr int32_t kKindId = 17;
    static constexpr int32_t kHitPoints = 2000;  // never lowered: every hit goes to the boss
    static constexpr float kSideOffset = 200.0f;

    // Beside the master, 200 pixels out on its side, with its own region.
    CRovori2_Cannon(CRovori2* master, uint8_t side);

    bool Update() override;
    void Draw(float viewOffset) override;
    // Passed on to the boss.
    int32_t Damage(int32_t delta, float factor) override;
    void OnShotHit(CShotBase* shot) override;

    // The offset from the boss.
    void SetPosition(float ox, float oy);
    // One step of the offset toward (tx ± 24, ty) opening the covers, or
    // toward (tx ± 25, ty) closing them.
    void MoveTowardOpen(float tx, float ty, float speed);
    void MoveTowardClosed(float tx, float ty, float speed);
    // The long muzzle (flag 0, 180 px out) or the short one (flag 1, 54 px).
    float GetMuzzleX(int flag) const;
    float GetMuzzleY(int flag) const;

    CRovori2_Parts* Part() const { return m_part.Get(); }

    uint8_t m_coversOpen = 0;
    CTaskRef<CRovori2> m_master;
    uint8_t m_side;
    CTaskRef<CRovori2_Parts> m_part;
    float m_offsetX;
    float m_offsetY = 0.0f;
    int32_t frameCounter = 0;

private:
    void StepToward(float tx, float ty, float speed, int32_t reach, bool opens);
};
static_assert(FitsTaskPool<CRovori2_Cannon>());

class CRovori2_Parts : public CBossBase {
public:
    static constexpr int32_t kKindId = 18;
    static constexpr int32_t kHitPoints = 2000;
    enum Kind : int32_t { kLeftCannon = 0, kRightCannon = 1, kLowerBody = 2, kUpperBody = 3 };

    // Linked at the front of the boss pool: first updated in the next pass.
    // The master is a cannon for kinds 0 and 1, the boss for 2 and 3.
    CRovori2_Parts(CBossBase* master, int32_t kind);

    bool Update() override;
    int32_t Damage(int32_t delta, float factor) override;
    void OnShotHit(CShotBase* shot) override;

    int32_t m_kind;
    int32_t m_offsetX;
    int32_t m_offsetY;
    CTaskRef<CBossBase> m_master;
};
static_assert(FitsTaskPool<CRovori2_Parts>());

class CRovori2_RollingBit : public CBossBase {
public:
    static constexpr int32_t kKindId = 20;
    static constexpr int32_t kHitPoints = 900;
    static constexpr int32_t kRadius = 50;
    static constexpr int32_t kKillBase = 1000;
    static constexpr int32_t kFanBullets = 73;
    static constexpr int32_t kFanPeriod = 200;
    static constexpr int32_t kFirstFanFrame = 60;
    static constexpr float kHurtingFactor = 2.0f;

    CRovori2_RollingBit(CRovori2* master, int32_t index, float x, float y);

    bool Update() override;
    void Draw(float viewOffset) override;
    // Always 0; a kill pays only the blow that took it from above 0.
    int32_t Damage(int32_t delta, float factor) override;
    void OnShotHit(CShotBase* shot) override;

    // Whether the bit fires its fan at frame f.
    bool FiresAt(int32_t f) const { return f >= kFirstFanFrame && f % kFanPeriod == 50 * m_index; }

    CTaskRef<CRovori2> m_master;
    int32_t m_index;
    uint8_t m_deflected = 0;
    int32_t frameCounter = 0;

private:
    void Fan();
    void BurstToMaster(CRovori2* master);
    void End(CRovori2* master);
};
static_assert(FitsTaskPool<CRovori2_RollingBit>());

// The damage a shot does to a cannon or a region: two thirds of its power,
// then by kind (blades a third, bit lasers an eighth, decoy bombs and damage
// fields half, turned-back bullets exactly 5).
float CannonShotDamage(int32_t kind, int32_t power);
