// CRovori, the stage-1 boss: a body on two legs with two cannons hung at its
// sides. It fights two methods, a timeline of three named attacks and then a
// cannon phase that opens up once both cannons are shot off. The cannons and
// five invisible hit regions are parts of their own in the boss pool
// (bosses/rovori_parts.h); the body only points at them.
#pragma once

#include <cstdint>

#include "bosses/boss_base.h"
#include "core/math_helpers.h"
#include "core/task_pool.h"

class CRovori_ElimCannon;
class CRovori_HitRegion;

class CRovori : public CBoss {
public:
    static constexpr int32_t kBossId = 1;
    static constexpr int32_t kMethods = 2;
    static constexpr int32_t kRadius = 40;
    static constexpr int32_t kBreakBonus = 2000;
    static constexpr int32_t kDefeatDelay = 5;  // frames after the last method before it goes
    static constexpr int kTrack = 6;
    static constexpr float kStartX = 400.0f;
    static constexpr float kStartY = -500.0f;
    static constexpr float kCannonHomeX = 180.0f;
    static constexpr float kCannonHomeY = 60.0f;
    static constexpr float kArmLength = 44.0f;  // from a joined cannon to the pivot
    static constexpr int32_t kCycle = 2600;     // the cannon phase's repeat

    enum Side : uint8_t { kLeft = 0, kRight = 1 };
    // The hit regions in the order the body keeps them.
    enum Region { kLeftWing, kRightWing, kRightCannonRegion, kLeftCannonRegion, kBodyRegion, kRegionCount };

    CRovori();

    bool Update() override;
    void Draw(float viewOffset) override;
    bool MethodTransition() override;

    // The velocity of an active method.
    void Move();
    // The attacks of the current method, on the attack clock.
    void Attack();
    // Both cannons' x offsets move by dx.
    void MoveCannonsX(float dx);
    // Both cannons turn to `angle` as one bar about the pivot (shift, 0)
    // from the body, each 44 pixels out along it.
    void SetCannonArms(float angle, float shift);

    // Null once a part is gone (or could not be made).
    CRovori_ElimCannon* Cannon(int side) const;
    CRovori_HitRegion* HitRegion(int which) const;

    float armShift = 0.0f;     // the pivot's x offset while the joined cannons turn
    uint8_t defeatDelay = 0;
    int32_t attackClock = 0;
    CTaskRef<CRovori_ElimCannon> cannons[2];  // left, right
    CTaskRef<CRovori_HitRegion> regions[kRegionCount];
    float wingAngle = kPi / 9.0f;  // 20°: the left wing tilts by +, the right by -
    // Where each cannon last stood (each cannon writes it in its update): the
    // defeat's blasts go there after the cannons have removed themselves.
    CVector2 cannonLast[2] = {};

private:
    void FirstMethod();
    void SecondMethod();
    void CannonPhase(int32_t c);
    void OpenPhase(int32_t c);
    void SwitchToOpenPhase();
    void Defeat();
};
static_assert(FitsTaskPool<CRovori>());

// Every enemy bullet goes at once (locked lasers too: the flag is cleared
// directly, not through SetAlive) and leaves a score item on its place,
// flying along the bullet's angle.
void ClearBulletsToItemsKeepingAngles();
