/*
 * Builds, moves, strikes and draws the boss's light wave. Update holds the wave still and harmless
 * for its first kWarningFrames updates; after that, each update runs HitCheck and then steps the
 * wave forward. HitCheck tests every player-pool object against the wave's rotated box and passes
 * the damage through Weakened after each hit on an object that is not an absorber. Draw fades the
 * four corners in one after another during the first kFadeInFrames frames.
 */
#include "stage/light_wave.h"

#include <algorithm>
#include <cmath>

#include "core/game_system.h"
#include "core/math_helpers.h"
#include "core/quad.h"
#include "platform/graphics.h"
#include "player/player.h"
#include "stage/course_steps.h"

CLightWave::CLightWave(float x, float y, float width, float height, float speed, float angle, uint8_t mirrored,
                       int32_t damage)
    : CBulletBaseR(x, y, speed, angle, TruncToInt32(width), TruncToInt32(height), damage, 0, 0), mirrored(mirrored) {}

int32_t CLightWave::Weakened(int32_t damage) {
    // A wave without (or with negative) damage has nothing to lose, and the
    // divisor would be 0.
    if (damage <= 0) return damage;
    // Example: 10 gives halfUp 5 and 10 / 5 = 2. Then 2 gives halfUp 1 and stays 2, so after its
    // first hit a wave of 10 never weakens again. 7 gives 4 and 7 / 4 = 1.
    const int32_t halfUp = damage / 2 + damage % 2;
    return damage / halfUp;
}

bool CLightWave::HitCheck() {
    const int32_t halfWidth = width / 2;
    const int32_t halfHeight = height / 2;
    CIter it(&g_pGameSystem->Pool(TaskPoolId::Player));
    while (CObject* object = it.Next()) {
        auto& target = *static_cast<CPlayerBase*>(object);
        CVector2 o = MakeVector2(target.GetX() - x, target.GetY() - y);
        // This turns the offset into the wave's own frame. x then runs across the wave and is
        // checked against halfWidth; y runs along its heading and is checked against halfHeight.
        // Each bound is widened by the target's hit radius.
        RotateVector(&o, kPi / 2.0f - angle);
        const float reachU = static_cast<float>(target.hitRadius + halfWidth);
        const float reachV = static_cast<float>(target.hitRadius + halfHeight);
        if (!(-reachU < o.x && o.x < reachU && -reachV < o.y && o.y < reachV)) continue;
        // An absorber is struck once per wave and never weakens it. Every other object is struck
        // on each update it overlaps, and it weakens the wave each time.
        if (target.absorber == 1) {
            if (hitFlags & bullet_hit_flags::kAbsorbed) continue;
            target.OnBulletHit(this);
            hitFlags |= bullet_hit_flags::kAbsorbed;
            continue;
        }
        target.OnBulletHit(this);
        damage = Weakened(damage);
    }
    return true;
}

bool CLightWave::Update() {
    if (age >= kWarningFrames) {
        HitCheck();
        course_steps::StepBy(*this, 1.0f);
        slowDivisor = 1;
    }
    ++age;
    return x >= kMinX && x <= kMaxX && y >= kMinY && y <= kMaxY && alive == 1;
}

void CLightWave::Draw(float viewOffset) {
    CColorQuad quad;
    const float along = 1.5f * static_cast<float>(height);
    const float across = static_cast<float>(2 * width / 3);
    InitColorQuad(&quad, -along, -across, along, across);
    for (CVector2& corner : quad.corners) RotateVector(&corner, angle);
    int alphas[4] = {255, 255, 255, 255};
    if (age < kFadeInFrames) {
        for (int k = 0; k < 4; ++k) {
            // Corner k's alpha is 500·sin of a phase that grows 10° per frame and lags 45° per
            // corner; mirrored reverses which corner gets which lag. At age 9 corner k = 0 has
            // phase 90° and alpha 500.
            const int corner = mirrored ? 3 - k : k;
            const double degrees = 10.0 * age - 45.0 * k;
            alphas[corner] = static_cast<int>(500.0 * std::sin(degrees * 3.14159265358979 / 180.0));
        }
    }
    SetColorQuadAlpha(&quad, alphas[0], alphas[1], alphas[2], alphas[3]);
    SetBlendMode(BLEND_ADD, 255);
    DrawColorQuad(&quad, x + viewOffset, y, g_pGameSystem->images.lightwave);
    SetBlendMode(BLEND_NONE, 255);
}
