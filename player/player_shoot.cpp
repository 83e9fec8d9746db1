// The ship's volley: the normal pair and wing shots while shot is held, or
// the M.Rejector volley while that method runs.
#include "core/game_system.h"
#include "core/math_helpers.h"
#include "player/main_shots.h"
#include "player/player.h"
#include "player/player_sounds.h"
#include "player/wing.h"

namespace {

constexpr float kUpAngle = 4.712389f;
constexpr float kPairOffset = 7.0f;

// Normal volley: on the 2nd, 6th, 10th ... frame of holding shot.
constexpr int kVolleyEvery = 4;
constexpr int kVolleyFrame = 2;
constexpr float kShotSpeed = 25.0f;
constexpr int32_t kPairPower = 4;
constexpr int32_t kWingPower = 1;
constexpr float kShotScore = 1.0f;
constexpr int32_t kShipVariant = 0;
constexpr int32_t kWingVariant = 1;

// The wing shots' directions in degrees. Slow: a fixed narrow fan. Otherwise
// they sway by 10 sin θ (the right wing by 10 sin −θ); the left wing fires
// 271° twice.
constexpr int kSlowLeft[] = {272, 274, 276};
constexpr int kSlowRight[] = {268, 266, 264};
constexpr int kSwayLeft[] = {273, 275, 277, 271};
constexpr int kSwayRight[] = {267, 265, 263};
constexpr int kSwayLeftLast = 271;
constexpr float kSway = 10.0f;

// M.Rejector volley.
constexpr int kRejectorSoundEvery = 20;
constexpr float kHyperSpeed = 16.0f;
constexpr float kHyperWingSpeed = 14.0f;
constexpr int32_t kHyperPower = 3;
constexpr float kHyperScore = 3.0f;
constexpr int kRejectorSpread = 15;
constexpr int kRejectorLeftCentre = 260;
constexpr int kRejectorRightCentre = 280;
constexpr float kRejectorSlowSway = 8.0f;
constexpr int kRejectorSlowLeft[] = {273, 275, 277};

// Degrees to radians in single precision.
float Radians(float degrees) { return degrees * (3.1415927f / 180.0f); }
float SinDegrees(float degrees) { return SinF(Radians(degrees)); }

}  // namespace

void CPlayer::Shoot() {
    CGameSystem& game = *g_pGameSystem;
    const CInput& input = game.input;
    const bool slow = input.Held(BUTTON_SLOW);
    // θ: 25° a frame, wrapped before it becomes radians.
    const int theta = static_cast<int>(25LL * game.fps.frameCount % 360);
    CWing* left = LeftWing();
    CWing* right = RightWing();
    // Each shot leaves from the wing's origin, and a missing wing simply adds no shots. The maker
    // is a generic parameter so the same helper builds both the normal and the hyper wing shots.
    auto fire = [&](CWing* wing, float degrees, auto make) {
        if (wing) make(wing->originX, wing->originY, Radians(degrees));
    };

    // Without M.Rejector running, the normal volley is driven by how long shot has been held. With
    // it running, methodTimer drives the volley and no button is needed.
    if (!(stateFlags & player_flags::kRejector)) {
        // Holding command stops the normal volley completely, including its sound.
        if (input.Held(BUTTON_COMMAND)) return;
        const int shot = input.Hold(BUTTON_SHOT);
        // The gunshot sound is played on every frame that shot is held, not just on volley frames.
        if (shot > 0) game.se.Play(se_ids::kGunShot);
        // A hold count of 1 gives 1 % 4 = 1, so there is no shot yet. The first pair leaves at
        // count 2, the next at 6.
        if (shot % kVolleyEvery != kVolleyFrame) return;
        // 4.712389 is 3π/2, so 270°, the same direction the wing fans centre on.
        new CShot_DP(x + kPairOffset, y, kShotSpeed, kUpAngle, kPairPower, kShotScore, this, kShipVariant);
        new CShot_DP(x - kPairOffset, y, kShotSpeed, kUpAngle, kPairPower, kShotScore, this, kShipVariant);
        auto wingShot = [&](float wx, float wy, float a) {
            new CShot_DP(wx, wy, kShotSpeed, a, kWingPower, kShotScore, this, kWingVariant);
        };
        if (slow) {
            for (int a : kSlowLeft) fire(left, a, wingShot);
            for (int a : kSlowRight) fire(right, a, wingShot);
            return;
        }
        // The two sways are always equal and opposite. For example, θ = 90 gives +10 and −10, so
        // the left wing fires at 283, 285, 287 and 281, and the right at 257, 255 and 253.
        const float sway = kSway * SinDegrees(theta);
        const float swayMirrored = kSway * SinDegrees(-theta);
        for (int a : kSwayLeft) fire(left, sway + a, wingShot);
        for (int a : kSwayRight) fire(right, swayMirrored + a, wingShot);
        fire(left, sway + kSwayLeftLast, wingShot);
        return;
    }

    // This sound follows the global frame count, so it plays every 20 frames whatever the value of
    // methodTimer.
    if (game.fps.frameCount % kRejectorSoundEvery == 0) game.se.Play(se_ids::kHyperShot);
    // The hyper pair fires whenever methodTimer is odd, so every second frame as the timer counts
    // down.
    if (methodTimer % 2 == 1) {
        new CHyperShot(x + kPairOffset, y, kHyperSpeed, kUpAngle, kHyperPower, kHyperScore, this, kShipVariant);
        new CHyperShot(x - kPairOffset, y, kHyperSpeed, kUpAngle, kHyperPower, kHyperScore, this, kShipVariant);
    }
    // The wing shots keep the same four-frame rhythm as the normal volley, but keyed on
    // methodTimer.
    if (methodTimer % kVolleyEvery != kVolleyFrame) return;
    auto hyperShot = [&](float wx, float wy, float a) {
        new CHyperShot(wx, wy, kHyperWingSpeed, a, kWingPower, kHyperScore, this, kWingVariant);
    };
    if (slow) {
        const float sway = kRejectorSlowSway * SinDegrees(theta);
        const float swayMirrored = kRejectorSlowSway * SinDegrees(-theta);
        for (int a : kRejectorSlowLeft) fire(left, sway + a, hyperShot);
        // The right wing reuses the normal sway angles, at the smaller slow sway.
        for (int a : kSwayRight) fire(right, swayMirrored + a, hyperShot);
        return;
    }
    // The four phases lie 90° apart, so the sways are s, c, −s and −c of θ. For example, θ = 0
    // gives 260, 275, 260 and 245.
    for (int k = 0; k < 4; ++k) {
        const float sway = kRejectorSpread * SinDegrees(static_cast<float>(theta + 90 * k));
        fire(left, sway + kRejectorLeftCentre, hyperShot);
    }
    // The phases match the left wing, so for θ = 0 the right fan is 280, 295, 280 and 265, which
    // is the left fan turned 20°.
    for (int k = 0; k < 4; ++k) {
        const float sway = kRejectorSpread * SinDegrees(static_cast<float>(theta + 90 * k));
        fire(right, sway + kRejectorRightCentre, hyperShot);
    }
}
