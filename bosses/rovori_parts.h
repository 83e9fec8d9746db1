// The stage-1 boss's parts. The two cannons are drawn, can be shot off for a
// large score and are moved and aimed by the boss's attacks; the five hit
// regions are invisible and give the body its shape for the player's shots:
// two tilted wing boxes, a circle under the body and one on each cannon.
// Every part passes its damage on (the regions to the body or a cannon, each
// cannon half of it to the body) and leaves when the boss has no method left.
#pragma once

#include <cstdint>

#include "bosses/boss_base.h"
#include "core/math_helpers.h"
#include "core/task_pool.h"

class CRovori;

class CRovori_ElimCannon : public CBossBase {
public:
    static constexpr int32_t kHitPoints = 2500;
    static constexpr int32_t kRepairedHitPoints = 99999;
    static constexpr int32_t kKillPoints = 5000000;
    static constexpr int32_t kKillBonus = 1000;  // × score factor × rate, shown
    static constexpr int32_t kEndEffectKind = 4010;

    enum Anchor { kUpperWing, kLowerWing, kCover1, kCover2, kCover3, kShotPoint, kBeamPoint, kAnchorCount };

    CRovori_ElimCannon(CRovori* master, uint8_t side, float offsetX, float offsetY, float angle);

    // Joined, the pivot 44 pixels along the arm; otherwise the cannon.
    float GetX() override;
    float GetY() override;
    bool Update() override;
    void Draw(float viewOffset) override;
    int32_t GetMethodRest() override;
    // Half to the body (also while broken), the rest to the cannon.
    int32_t Damage(int32_t delta, float factor) override;
    void OnShotHit(CShotBase* shot) override;

    // Recomputes the anchor points from the side, joined mode and angle.
    void UpdateGeometry();
    // Where the cannon's hit region sits.
    CVector2 GetHitPoint() const;
    // The shot point in field co-ordinates.
    CVector2 ShotPoint() const { return {x + anchor[kShotPoint].x, y + anchor[kShotPoint].y}; }
    // The beam point, relative to the cannon.
    CVector2 BeamOffset() const { return anchor[kBeamPoint]; }

    CTaskRef<CRovori> master;
    float offsetX;
    float offsetY;
    uint8_t side;
    uint8_t broken = 0;
    CVector2 anchor[kAnchorCount] = {};
    uint8_t joined = 0;
};
static_assert(FitsTaskPool<CRovori_ElimCannon>());

class CRovori_HitRegion : public CBossBase {
public:
    static constexpr int32_t kHitPoints = 9999;  // never lowered: all damage is passed on
    static constexpr int32_t kEndEffectKind = 4009;

    enum Kind : int8_t { kWing = 0, kCannon = 1, kBody = 2 };

    // A target of null passes the damage to the master.
    CRovori_HitRegion(CRovori* master, int8_t kind, uint8_t side, CBossBase* target = nullptr);

    bool Update() override;
    int32_t GetMethodRest() override;
    int32_t Damage(int32_t delta, float factor) override;
    void OnShotHit(CShotBase* shot) override;

    // A wing region's muzzle; the position for the other kinds.
    CVector2 GetMuzzle() const;

    CTaskRef<CRovori> master;
    CTaskRef<CBossBase> target;
    uint8_t side;
    int8_t kind;
};
static_assert(FitsTaskPool<CRovori_HitRegion>());
