// The stage-5 cannon that follows M.Rejector: a two-winged cannon assembled
// at the ship that, from frame 90 to 30 frames before its end, fires a
// column 500 pixels wide straight up the screen. Every enemy and boss in the
// column is hit each frame and every enemy bullet in it is removed.
#pragma once

#include <cstdint>

#include "player/shot_base.h"

class CHCannon : public CShotBase {
public:
    static constexpr int32_t kPower = 10;
    static constexpr float kScoreFactor = 10.0f;
    static constexpr int32_t kLifetime = 390;
    static constexpr int32_t kFireFrame = 90;
    static constexpr int32_t kFadeFrames = 40;
    static constexpr int32_t kStopBeforeEnd = 30;
    static constexpr float kHalfWidth = 250.0f;
    static constexpr float kAbove = 60.0f;

    CHCannon(float x, float y);

    // The column pass in the firing frames; it pays no pending or gauge
    // points of its own.
    bool Update() override;
    void Draw(float viewOffset) override;

    // Strictly inside the column: within 250 pixels across and more than 60
    // above the cannon.
    bool InColumn(float px, float py) const;
    bool Firing() const { return frame >= kFireFrame && frame <= lifetime - kStopBeforeEnd; }

    int32_t lifetime = kLifetime;

private:
    void FireColumn();
    void DrawHalves(float viewOffset, bool glow) const;
    void DrawBeam(float viewOffset) const;
};
static_assert(FitsTaskPool<CHCannon>());
