// The full burst of the Diruvirode form: six beams, the central burst, the
// muzzle flashes and a glow around the form. Every frame it damages every
// entered enemy in a wide band in front of the form, and every third frame
// it wipes out the enemy bullets.
#pragma once

#include <cstdint>

#include "effects/effect3_base.h"

class CFullBurst : public CEffect3Base {
public:
    static constexpr int32_t kKind = 1002;
    static constexpr int32_t kDamage = -30;
    static constexpr float kScoreFactor = 20.0f;
    static constexpr float kBandHalfWidth = 400.0f;
    static constexpr float kBandBelow = 70.0f;

    // At the current player; sounds the beam.
    explicit CFullBurst(int32_t lifetime);

    // Ends when the player is no longer the Diruvirode form or leaves the
    // screen, or at the lifetime.
    bool Update() override;
    void Draw(float viewOffset) override;

    // Whether a target at (tx, ty) is in the band of a burst at (x, y).
    static bool InBand(float x, float y, float tx, float ty);
};
