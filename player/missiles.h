// a.stinger's missile: launched along its fan angle, it stops at frame 15,
// spins a full turn while swinging round to its target, then accelerates
// along that heading and bursts on its first hit.
#pragma once

#include <cstdint>

#include "player/shot_base.h"

class CMissile : public CShotBase {
public:
    static constexpr int32_t kPower = 60;
    static constexpr float kLaunchSpeed = 12.0f;
    static constexpr int32_t kAimFrame = 15;
    static constexpr int32_t kFlightFrame = 30;

    CMissile(float x, float y, float angle, float scoreFactor, int32_t boostDelay, float targetX, float targetY);

    bool Update() override;
    void Draw(float viewOffset) override;
    // Hits with a rectangle along the body; applies the hit itself and
    // always answers false.
    bool HitTest(CBossBase* target) override;
    void HitEnemies() override;

    float aimAngle = 0.0f;
    float turnAngle = 0.0f;
    float targetX;
    float targetY;
    int32_t boostDelay;

private:
    void Burst();
};
static_assert(FitsTaskPool<CMissile>());
