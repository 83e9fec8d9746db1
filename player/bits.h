// a.seed's six bits and their lasers. For 200 frames each bit leaves the
// field and dashes back in at the nearest target, again and again; then it
// flies home to its station at the side of the field, turns towards the
// upper middle, charges, fires one long laser at frame 290 and explodes at
// frame 400. While bits are out the ship's 0x400 flag blocks another a.seed;
// the bits clear it when they end.
#pragma once

#include <cstdint>

#include "core/math_helpers.h"
#include "player/shot_base.h"

class CPlayerBit : public CShotBase {
public:
    static constexpr int32_t kLaunchRadius = 10;
    static constexpr int32_t kDashRadius = 25;
    static constexpr int32_t kDashPower = 5;
    static constexpr float kDashSpeed = 25.0f;
    static constexpr float kDashScoreFactor = 2.0f;
    static constexpr int32_t kDashFrames = 200;  // from here an exit sends the bit home
    static constexpr int32_t kHomeFrames = 30;
    static constexpr int32_t kAimFrame = 230;
    static constexpr int32_t kChargeFrame = 280;
    static constexpr int32_t kLaserFrame = 290;
    static constexpr int32_t kEndFrame = 400;
    static constexpr int32_t kSlots = 6;

    CPlayerBit(float x, float y, float speed, float angle, float scoreFactor, int32_t slot);

    bool Update() override;
    void Draw(float viewOffset) override;
    // Only while armed (alive) and with power: entered enemies by circle
    // while over the field, and the boss-pool objects by the base test.
    void HitEnemies() override;

    // Where the bit comes back in on its first exit, and its station.
    static CVector2 EntryPoint(int32_t slot);
    static CVector2 HomeStation(int32_t slot);

    uint8_t done = 0;
    // 0 before the first dash; counts the dashes; 1 on the way home; from
    // frame 230 0, then down to -4 while charging.
    int32_t dashCount = 0;
    int32_t slot;
    // Set once the bit has been sent home, so later exits do not aim again.
    uint8_t homeward = 0;

private:
    void LeaveField();
    void Dash();
    void HeadHome();
};
static_assert(FitsTaskPool<CPlayerBit>());

// A bit's laser: a 70-pixel-wide half-line ahead of it that hits everything
// in it about every fourth frame for 100 frames.
class CPlayerLaser : public CShotBase {
public:
    static constexpr int32_t kPower = 7;
    static constexpr int32_t kHalfWidth = 35;
    static constexpr float kScoreFactor = 2.0f;
    static constexpr int32_t kLifetime = 100;
    static constexpr float kReach = 1000.0f;

    CPlayerLaser(float x, float y, float angle);

    bool Update() override;
    void Draw(float viewOffset) override;
    // Applies the hit itself and always answers false.
    bool HitTest(CBossBase* target) override;
    void HitEnemies() override;

    // Ahead of the laser and strictly within `halfWidth` of its line.
    bool InBeam(float px, float py, float halfWidth) const;

    int32_t lifetime = kLifetime;
};
static_assert(FitsTaskPool<CPlayerLaser>());
