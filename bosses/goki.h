// CGoki, the stage-4 mid-boss of the coded events: a big insect body that
// hops around the upper field with a firing front part and two flapping rear
// parts (CGokiParts). It has no methods and no boss display (it hides it
// while it lives); body and parts are each paid when shot down. Once the
// game's frame counter passes 9200 every body picks one last target and the
// older ones fly off for good.
#pragma once

#include <cstdint>

#include "bosses/boss_base.h"
#include "core/task_pool.h"

class CGokiParts;

class CGoki : public CBossBase {
public:
    static constexpr int32_t kKindId = 19;
    static constexpr int32_t kRadius = 50;
    static constexpr int32_t kScore = 600;
    static constexpr int32_t kItems = 20;
    // The frame of the game's counter at which the bodies turn for the last
    // time; after it a body older than kSettleFrames no longer stops.
    static constexpr int32_t kLastTurnFrame = 9200;
    static constexpr int32_t kSettleFrames = 320;

    // Makes its three parts too, front (0) then rear (1, 2); a part whose
    // node the pool could not give is simply missing.
    CGoki(float x, float y, int32_t hp, float angle);

    bool Update() override;
    void Draw(float viewOffset) override;
    // Applied only while the hit points are above 0: the blow that takes
    // them to 0 or below pays once, later blows nothing.
    int32_t Damage(int32_t delta, float factor) override;
    void OnShotHit(CShotBase* shot) override;

    void Move();
    void Attack();
    void Explode();
    // A part that died while attached lets go of its slot.
    void DropPart(const CGokiParts* part);

    int32_t deathFrames = 0;
    CTaskRef<CGokiParts> rearPart1;
    CTaskRef<CGokiParts> rearPart2;
    CTaskRef<CGokiParts> frontPart;
    float vx;
    float vy;
    int32_t g = 0;  // living updates
    // The last turn is taken on the first update at or after frame 9200, so
    // a frozen frame 9200 cannot skip it; a body made after 9200 never takes it.
    uint8_t lastTurnTaken;
};
static_assert(FitsTaskPool<CGoki>());

class CGokiParts : public CBossBase {
public:
    static constexpr int32_t kScore = 400;
    static constexpr int32_t kItems = 10;
    enum Index : int32_t { kFront = 0, kRearLeft = 1, kRearRight = 2 };

    // Linked at the front of the boss pool: not updated in the pass that
    // made it. Front part: 2/3 of the master's hit points, a circle of 40;
    // rear parts: the master's hit points, a 40 × 150 box.
    CGokiParts(CGoki* master, int32_t index, int32_t masterHp);

    bool Update() override;
    void Draw(float viewOffset) override;
    int32_t Damage(int32_t delta, float factor) override;
    void OnShotHit(CShotBase* shot) override;

    void Attack();
    void Explode();
    // The master is dying: fly off on its own.
    void SetLoose();

    CTaskRef<CGoki> master;  // empty once loose
    float distance;
    float direction;  // radians, from the master's angle
    int32_t index;
    int32_t g = 0;
    float vx = 0.0f;
    float vy = 0.0f;
};
static_assert(FitsTaskPool<CGokiParts>());
