/*
 * Draws the stage-2 boss's cells again as a flickering image that follows its boss and fires
 * patterns timed by the boss's method clock. Each Update first drops out if the boss is gone, then
 * runs one of the two volley routines chosen by mode. It ends once its age reaches the lifetime or
 * the boss's count of methods left differs from the one recorded at construction. In the point
 * mode the position is moved after firing, so each frame's bullets start from the previous frame's
 * mirror point.
 */
#include "stage/boss_shadow.h"

#include <cmath>

#include "bosses/boss_base.h"
#include "core/game_system.h"
#include "core/math_helpers.h"
#include "platform/graphics.h"
#include "platform/system.h"
#include "stage/course_steps.h"
#include "stage/enemy_base.h"
#include "stage/steered_bullets.h"

namespace {

// The boss's method clock repeats its two volleys every 4520 frames.
constexpr int32_t kVolleyCycle = 4520;
constexpr int32_t kSpinFrom = 1200;
constexpr int32_t kSpinTo = 1320;
constexpr int32_t kAimedFrom = 1400;
constexpr int32_t kAimedTo = 1520;
constexpr float kSpinDegreesPerFrame = 6.0f;
// The sleeping round bullets of the volleys wake on their first frame.
constexpr int32_t kWakeFrame = 1;
constexpr float kSpinAccel = 0.015f;
constexpr float kAimedAccel = 0.03f;
constexpr float kStraightAccel = 0.005f;
// Mode 1's growing orbs go out sideways; none while the shadow stands in the
// middle band.
constexpr int32_t kOrbPeriod = 8;
constexpr int32_t kOrbType = 5;
constexpr float kOrbSpeed = 4.0f;
constexpr float kMiddleLeft = 395.0f;
constexpr float kMiddleRight = 405.0f;
constexpr float kMirrorX = 800.0f;  // twice the centre line x = 400
constexpr float kMirrorY = 500.0f;  // twice y = 250
// Mode 2: a falling needle every 5 frames, four fans every 4.
constexpr int32_t kNeedlePeriod = 5;
constexpr float kNeedleSpeed = 7.0f;
constexpr float kNeedleDrift = 0.1f;  // degrees per frame
constexpr int32_t kFanPeriod = 4;
constexpr float kFanSpeeds[] = {6.0f, 8.0f, 10.0f, 12.0f};
constexpr float kFanSway = 30.0f;
constexpr float kFanSide = 20.0f;
constexpr int32_t kDamage = 10;

// The drawing: the boss's cells at the boss's pivot, the wings beside them.
constexpr float kBodyPivotX = 24.0f;
constexpr float kBodyPivotY = 48.0f;
constexpr float kShieldPivot = 50.0f;
constexpr float kOuterWing = 125.0f;
constexpr float kInnerWing = 80.0f;
constexpr int32_t kShieldFadeFrames = 20;

// Bounds are inclusive and taken modulo the cycle; for example c = 5800 gives t = 1280, inside the
// spin window 1200..1320. A negative c gives a negative remainder, so it is never inside any
// window.
bool InWindow(int32_t c, int32_t from, int32_t to) {
    const int32_t t = c % kVolleyCycle;
    return t >= from && t <= to;
}

float Degrees(float d) { return DegToRad(d); }

}  // namespace

// Starts at the boss's position with no speed, damage or type, and records the boss's methods left
// so that Update can tell when the boss moves on.
CBossShadow::CBossShadow(CBoss* owner, int32_t lifetime, int32_t mode)
    : CBulletBase(owner->GetX(), owner->GetY(), 0.0f, 0.0f, 0, 0, 0),
      owner(owner),
      mode(mode),
      lifetime(lifetime),
      ownerMethod(owner->GetMethodRest()) {}

void CBossShadow::FireMirroredThroughPoint(CBoss& boss) {
    const int32_t c = boss.methodFrames;
    const float spin = kSpinDegreesPerFrame * static_cast<float>(c);
    // Only on even ages: the spin angle is 6 degrees times the boss's method frames, so the fan
    // turns with the boss's clock, not the shadow's age.
    if (age % 2 == 0 && InWindow(c, kSpinFrom, kSpinTo)) {
        // The first and the last of the four fly together.
        for (float k : {0.0f, 120.0f, 240.0f, 360.0f}) {
            new CAccelBulletC(x, y, 0.0f, Degrees(spin + k), kSpinAccel, 0.0f, 0.0f, 0, kWakeFrame, 0, 1, 1, 0);
        }
    }
    // The aimed volley puts three bullets around the aim, each offset by the spin. Because it
    // already requires an even age, the extra straight bullet comes every sixth frame.
    if (age % 2 == 0 && InWindow(c, kAimedFrom, kAimedTo)) {
        const float aim = course_steps::AimFrom(x, y, kPi / 2.0f);
        for (float k : {0.0f, 120.0f, 240.0f}) {
            new CAccelBulletC(x, y, 0.0f, aim + Degrees(spin + k), kAimedAccel, 0.0f, 0.0f, 0, kWakeFrame, 0, 1, 1, 1);
        }
        if (age % 6 == 0) new CAccelBulletC(x, y, 0.0f, aim, kStraightAccel, 0.0f, 0.0f, 0, kWakeFrame, 0, 1, 1, 1);
    }
    // Angle 0 sends an orb right and pi sends it left, so each orb leaves on the side the shadow
    // stands.
    if (age % kOrbPeriod == 0) {
        if (x > kMiddleRight) new CBulletC(x, y, kOrbSpeed, 0.0f, kDamage, kOrbType, 0);
        if (x < kMiddleLeft) new CBulletC(x, y, kOrbSpeed, kPi, kDamage, kOrbType, 0);
    }
    // This frame's bullets left from where the shadow stood.
    x = kMirrorX - boss.GetX();
    y = kMirrorY - boss.GetY();
}

void CBossShadow::FireMirroredAcrossLine() {
    if (age % kNeedlePeriod == 0) {
        // The needle's drift is GetRandom(2) minus one, times 0.1 degree, converted to radians.
        const float drift = Degrees(static_cast<float>(GetRandom(2) - 1) * kNeedleDrift);
        new CCourseBulletR(x, y, kNeedleSpeed, 0.0f, kPi / 2.0f, drift, 0, kDamage, 1002, 0);
    }
    if (age % kFanPeriod == 0) {
        // The sway w swings between -30 and 30 degrees and repeats every 120 frames of age. Each
        // of the four speeds fires two bullets from each side, at w and w + 10 on the right and
        // 190 - w and 180 - w on the left.
        const float w = kFanSway * SinF(Degrees(3.0f * static_cast<float>(age)));
        for (float s : kFanSpeeds) {
            new CBulletR(x + kFanSide, y, s, Degrees(w), kDamage, 1004, 1);
            new CBulletR(x + kFanSide, y, s, Degrees(w + 10.0f), kDamage, 1004, 1);
            new CBulletR(x - kFanSide, y, s, Degrees(190.0f - w), kDamage, 1004, 1);
            new CBulletR(x - kFanSide, y, s, Degrees(180.0f - w), kDamage, 1004, 1);
        }
    }
}

bool CBossShadow::Update() {
    // A boss that has gone has moved on as surely as one in its next method.
    CBoss* boss = owner.Get();
    if (!boss) return false;
    if (mode == kPointMirror) {
        FireMirroredThroughPoint(*boss);
    } else if (mode == kLineMirror) {
        x = kMirrorX - boss->GetX();
        y = boss->GetY();
        FireMirroredAcrossLine();
    }
    // The age advances after firing, so the first Update sees age 0 and fires every periodic
    // pattern at once.
    slowDivisor = 1;
    ++age;
    // Clearing the bullets does not take the shadow away.
    Revive();
    return age < lifetime && boss->GetMethodRest() == ownerMethod;
}

void CBossShadow::Draw(float viewOffset) {
    const CBoss* boss = owner.Get();
    if (!boss) return;
    const CImageTable& images = g_pGameSystem->images;
    const float sx = x + viewOffset;
    // The flicker steps through ten values from 0.3 to 0.8 and holds each value for two frames.
    // With it, faint runs from 76 to 204.
    const float flicker = static_cast<float>(age / 2 % 10) * 0.5f / 9.0f + 0.3f;
    const int cell = boss->frameCounter / 2 % 6;
    const int wing = boss->frameCounter / 2 % 4;
    const int faint = static_cast<int>(flicker * 255.0f);
    SetBlendMode(BLEND_ALPHA, static_cast<int>(flicker * 225.0f));
    // With armour 1 an additive aura is drawn under the body. Its scale is 1 + |sin(age°)| and its
    // alpha runs 195..245.
    if (boss->armour == 1) {
        const double s = std::sin(static_cast<double>(Degrees(static_cast<float>(age))));
        SetBlendMode(BLEND_ADD, static_cast<int>(220.0 + 25.0 * s));
        DrawImageRotatedPivotF(sx, y, kBodyPivotX, kBodyPivotY, 1.0 + std::fabs(s), 0.0, images.vavoroAura[cell], 1);
        SetBlendMode(BLEND_ALPHA, faint);
    }
    DrawImageRotatedPivotF(sx, y, kBodyPivotX, kBodyPivotY, 1.0, 0.0, images.vavoro[cell], 1);
    SetBlendMode(BLEND_ADD, static_cast<int>(flicker * 100.0f));
    DrawImageRotatedF(sx + kOuterWing, y, 2.0, 0.0, images.stage2Doom[wing], 1);
    DrawImageRotatedF(sx - kOuterWing, y, 2.0, 0.0, images.stage2Doom[wing], 1, 1);
    SetBlendMode(BLEND_ADD, faint);
    DrawImageRotatedF(sx + kInnerWing, y, 1.0, 0.0, images.stage2Doom[wing], 1);
    DrawImageRotatedF(sx - kInnerWing, y, 1.0, 0.0, images.stage2Doom[wing], 1, 1);
    if (boss->invulnerable > 0) {
        const int i = boss->invulnerable;
        // Above 20 frames the shield is drawn at the faint alpha; below that it fades additively.
        // For example, i = 10 with flicker 0.5 gives alpha 63.
        if (i > kShieldFadeFrames) {
            SetBlendMode(BLEND_ALPHA, faint);
        } else {
            SetBlendMode(BLEND_ADD, static_cast<int>(static_cast<float>(i) / kShieldFadeFrames * 255.0f * flicker));
        }
        const int shield = g_pGameSystem->fps.frameCount / 2 % 6;
        DrawImageRotatedPivotF(sx, y, kShieldPivot, kShieldPivot, 1.0, 0.0, images.imtShield[shield], 1);
    }
    // Resets the blend mode to none before the next object draws.
    SetBlendMode(BLEND_NONE, 120);
}
