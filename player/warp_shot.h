// The lightning strip the J.Driver warp leaves along the ship's jump: from
// the start point along the jump, as wide as 9/40 of its length, hitting
// everything inside it on every frame of its 30.
#pragma once

#include <cstdint>

#include "player/shot_base.h"

class CWarpShot : public CShotBase {
public:
    static constexpr int32_t kLifetime = 30;
    static constexpr int32_t kPower = 5;

    CWarpShot(float x, float y, float length, float angle, float scoreFactor);

    bool Update() override;
    void Draw(float viewOffset) override;
    // Applies the hit itself and always answers false.
    bool HitTest(CBossBase* target) override;
    void HitEnemies() override;

    // Strictly inside the strip: across it within the half width, along it
    // past the start line and short of the end.
    bool InStrip(float px, float py) const;

    int32_t lifetime = kLifetime;
    float length;
    float halfWidth;

private:
    bool StripCrossesBox(CBossBase& target) const;
    void DrawStrip(float halfWidthNow, float viewOffset) const;
};
static_assert(FitsTaskPool<CWarpShot>());
