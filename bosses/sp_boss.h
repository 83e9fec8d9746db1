// CSpBoss: the large targets of the stage-3 climb, parts of the fortress the
// scenery draws. They stand at world points and ride with the camera; the
// scenery shows each part while its bit of `partsAlive` is set, and the part
// clears the bit when it is shot down (never when it scrolls away).
//
//   1009 the head, with its turning rings       (bit 0, boss display)
//   1010 the head's side turrets, sides 0 and 1 (bits 1 and 2)
//   1011 the core, with its beam                (bit 6, boss display)
//   1012 the core's arms, sides 0 and 1         (bits 4 and 5)
//   1013 the core's cap                         (bit 3)
//
// The core's four parts open together: when the core falls below 40 % it
// starts the scenery's opening counter, and the arms and the cap move by it.
#pragma once

#include <cstdint>

#include "bosses/boss_base.h"

class CSpBoss : public CBossBase {
public:
    enum Kind : int32_t { kHead = 1009, kHeadSide = 1010, kCore = 1011, kCoreArm = 1012, kCoreCap = 1013 };
    static constexpr int32_t kHudBossId = 4;
    static constexpr int32_t kHudTimeLeft = 5999;
    // Past this frame of the game's counter no large target fires.
    static constexpr int32_t kLastFiringFrame = 10260;

    // A part of the given kind and side at its world point, placed on the
    // field by the camera. A kind outside 1009-1013 has no hit points and
    // goes in its first update.
    CSpBoss(int32_t kind, int32_t variant);

    bool Update() override;
    void Draw(float viewOffset) override;
    // Refused while invulnerable and once the part is down (at 0 hit points
    // or below): the blow that brings it down is the only one paid.
    int32_t Damage(int32_t delta, float factor) override;
    void OnShotHit(CShotBase* shot) override;
    // This frame's fire of the kind; always true.
    bool Attack();

    // The bit of `partsAlive` that stands for a part; 0 for no part.
    static uint32_t PartBit(int32_t kind, int32_t side);
    int32_t Kind() const { return bossId; }

    int32_t side;  // kind 1011: 1 once the opening has started; 1009: its muzzle pattern
    float worldX = 0.0f;
    float worldY = 0.0f;
    int32_t frame = 0;
    int32_t invulnerable = 0;
    int32_t maxHp = 0;
    int32_t score = 0;

private:
    // The lower group's motion and rules by the opening counter.
    void FollowOpening(int32_t c);
    void AttackHead();
    void AttackHeadSide();
    void AttackCore(int32_t c);
    void Explode();
};
static_assert(FitsTaskPool<CSpBoss>());
