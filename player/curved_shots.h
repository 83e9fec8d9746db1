// The shots that run along a quadratic Bézier curve, in the curved-shot pool
// of their own: the plain curve shot and a.chaser's homing laser, a ribbon
// of up to ten segments whose every trail point hits.
#pragma once

#include <cstdint>

#include "core/math_helpers.h"
#include "player/shot_base.h"

class CBezierShot : public CTaskFamily<TaskPoolId::CurvedShots, CShotBase> {
public:
    CBezierShot(int32_t duration, float scoreFactor, float x0, float y0, float x1, float y1, float x2, float y2,
                int32_t power);

    bool Update() override;
    // A filled green circle of radius 10.
    void Draw(float viewOffset) override;
    // Only the shot's own code ends it: hits from outside leave it flying.
    void SetAlive(uint8_t) override {}

    // The curve point for t (which may run past 1).
    CVector2 CurvePoint(float t) const;

    int32_t duration;
    CVector2 p0;
    CVector2 p1;
    CVector2 p2;
    CVector2 point;
    CVector2 nextPoint;
};
static_assert(FitsTaskPool<CBezierShot>());

class CHomingLaser : public CBezierShot {
public:
    static constexpr int kTrail = 10;
    static constexpr int32_t kDeadFrames = 20;

    CHomingLaser(int32_t duration, int32_t power, float scoreFactor, float x0, float y0, float x1, float y1,
                 float x2, float y2);

    bool Update() override;
    // The ribbon: head quad, then one quad per trail segment.
    void Draw(float viewOffset) override;
    // Applies its hits on the trail points itself and always answers false.
    bool HitTest(CBossBase* target) override;

    int32_t trailCount = 0;
    int32_t deadFrames = 0;
    CVector2 headLeft{};
    CVector2 headRight{};
    CVector2 trailLeft[kTrail] = {};
    CVector2 trailRight[kTrail] = {};
    CVector2 trailCentre[kTrail] = {};

private:
    // v turned to the laser's heading and moved onto it.
    CVector2 Edge(float vx, float vy) const;
    void EnemyPass();
};
static_assert(FitsTaskPool<CHomingLaser>());
