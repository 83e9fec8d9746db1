// The ship's two wings: they ride beside it, absorb the enemy bullets that
// pass through them into method-gauge points, and give the points from which
// the side shots leave. The ship draws them.
#pragma once

#include <cstdint>

#include "player/player.h"

class CWing : public CPlayerBase {
public:
    static constexpr int32_t kOffsetY = 35;
    static constexpr int32_t kClosedRadius = 60;
    static constexpr int32_t kOpenRadius = 30;
    static constexpr int32_t kGlowFrames = 30;

    // Left wing: (-100, -50, 0); right wing: (100, 50, 1).
    CWing(CPlayer* owner, int32_t closedOffsetX, int32_t openOffsetX, uint8_t side);

    // Follows the owner; ends once the owner is gone.
    bool Update() override;
    void Draw(float viewOffset) override {}
    void OnBulletHit(CBulletBase* bullet) override;

    // The absorb factor for the owner's state, first match of the table.
    static float AbsorbFactor(const CPlayer& owner);
    // Gauge points a bullet of `damage` gives at `factor`.
    static int32_t AbsorbPoints(int32_t damage, float factor);

    CPlayerRef<CPlayer> owner;
    int32_t closedOffsetX;
    int32_t closedOffsetY = kOffsetY;
    int32_t openOffsetX;
    int32_t openOffsetY = kOffsetY;
    float originX;  // where the side shots leave
    float originY;
    int32_t closedRadius = kClosedRadius;
    int32_t openRadius = kOpenRadius;
    uint8_t side;   // 0 left, 1 right
    int32_t glowFrames = 0;
};
static_assert(FitsTaskPool<CWing>());
