// Small helpers the stage-4 boss's patterns share: degrees as the boss
// converts them, the aim from a firing point, and its firing points.
#pragma once

#include <cstdint>

#include "core/game_system.h"
#include "core/math_helpers.h"
#include "platform/platform.h"
#include "player/player.h"

namespace rovori2_fire {

constexpr int32_t kBulletKind = 10;
constexpr int kShotSound = 38;     // "music/se/bossshot01.wav"
constexpr int kElasticSound = 40;  // "music/se/bossshot03.wav"

// Degrees / 180 × π, in single precision.
inline float Rad(float degrees) { return degrees / 180.0f * kPi; }
inline float RadI(int32_t degrees) { return Rad(static_cast<float>(degrees)); }
inline float Rand(int32_t n) { return static_cast<float>(GetRandom(n)); }


// The side guns (x ± 53, y − 38) and the hips (x ± 26, y − 130); side 1 is
// the right one.
inline CVector2 SideGun(float x, float y, int side) { return {x + (side == 1 ? 53.0f : -53.0f), y - 38.0f}; }
inline CVector2 Hip(float x, float y, int side) { return {x + (side == 1 ? 26.0f : -26.0f), y - 130.0f}; }

}  // namespace rovori2_fire
