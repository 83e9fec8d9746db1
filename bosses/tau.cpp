/*
 * Drives the stage-3 boss's pilot frame by frame. Update runs, in order, the arrival, the pattern
 * of its kind (0, 1 or 2), the pose timer and the flight home, and only then advances
 * frameCounter. Every timing test therefore reads the frame count from before the increment.
 * Arrive and Leave switch the core flag, which makes Draw show either the core picture or the
 * shielded figure. Damage and the invulnerability test both go through the master boss, and Update
 * ends the pilot once that boss is gone.
 */
#include "bosses/tau.h"

#include <algorithm>
#include <cmath>

#include "bosses/stage3_world.h"
#include "core/game_system.h"
#include "core/math_helpers.h"
#include "effects/effect2_base.h"
#include "platform/platform.h"
#include "player/player.h"
#include "player/shot_base.h"
#include "stage/sp_enemy.h"
#include "stage/standard_bullets.h"
#include "stage/steered_bullets.h"

namespace {

constexpr int kBossShot1 = 38;  // played without the mute switch
constexpr int32_t kDamage = 10;
constexpr float kArrivalX = 400.0f;
constexpr float kArrivalY = 200.0f;
constexpr int32_t kArrivalFrames = 20;
constexpr int32_t kCoreFrames = 40;
constexpr int32_t kAttackPoseFrames = 30;
constexpr int32_t kCastingPoseFrames = 18;

float Rad(float degrees) { return degrees / 180.0f * kPi; }
float R(int n) { return static_cast<float>(GetRandom(n)); }


}  // namespace

CTau::CTau(float x, float y, int32_t kind, CTauElim* master)
    : CBossBase(x, y, kBossId, 1, 1, kRadius), kind(kind), master(master) {}

void CTau::Toward(float tx, float ty, float divisor) {
    x += (tx - x) / divisor;
    y += (ty - y) / divisor;
}

// For its first 20 frames it closes a fifth of the distance to (400, 200) each frame. The flash
// marks frame 20, and at frame 40 the figure replaces the core and the patterns start.
void CTau::Arrive() {
    const int32_t f = frameCounter;
    if (f < kArrivalFrames) Toward(kArrivalX, kArrivalY, 5.0f);
    if (f == kArrivalFrames) new CEffect2Base(CEffect2Base::kArrivalFlash, 0, x, y, 0.0f, 1);
    if (f == kCoreFrames) core = 0;
}

// Aimed fans: five directions 4° apart, six speeds each.
void CTau::Kind0() {
    const int32_t f = frameCounter;
    if (f < kCoreFrames || leave) return;
    // A 60-frame cycle counted from frame 40: a new random target at step 0, the casting pose at
    // 30, and at 40 a fan of 5 directions × 6 speeds, 30 bullets in all.
    const int32_t k = (f - kCoreFrames) % 60;
    if (k == 0) {
        targetX = 100.0f + R(600);
        targetY = 50.0f + R(300);
    }
    Toward(targetX, targetY, 30.0f);
    if (k == 30) SetAnim(kCastingPose);
    if (k == 40) {
        PlaySound(g_pGameSystem->se.Handle(kBossShot1), PLAY_ONCE, 1);
        const float aim = AimFrom(x, y);
        for (float deg : {-8.0f, -4.0f, 0.0f, 4.0f, 8.0f}) {
            for (int speed = 4; speed <= 9; ++speed) {
                new CBulletC(x, y, static_cast<float>(speed), aim + Rad(deg), kDamage, 1, 1);
            }
        }
    }
}

// A rotating flower of slow, speeding bullets while spinning on the right.
void CTau::Kind1() {
    const int32_t f = frameCounter;
    if (f >= kCoreFrames && (f - kCoreFrames) % 200 == 0) {
        targetX = 540.0f + R(120);
        targetY = 160.0f + R(150);
    }
    // Also before the target is picked and while flying home.
    Toward(targetX, targetY, 50.0f);
    if (f < 140 || leave) return;
    if (anim != kSpinning) SetAnim(kSpinning);
    if (f % 8 == 0) {
        for (int k = 0; k < 8; ++k) {
            // Eight spokes 45° apart; because f steps by 8 between volleys, each volley is turned
            // 8° further than the last.
            const float a = Rad(static_cast<float>(f + 45 * k));
            new CCourseBulletC(x + 30.0f * CosF(a), y + 30.0f * SinF(a), 1.0f, 0.03f, a, 0.0f, 0, kDamage, 1, 0);
        }
    }
    if (f % 150 == 0) new CBulletC(x, y, 2.0f, AimFrom(x, y), kDamage, 6, 0);
}

// Pinwheels that turn one way then the other every 80 frames, and a blade
// star summoned in the casting pose.
void CTau::Kind2() {
    const int32_t f = frameCounter;
    if (leave) return;
    // One 80-frame cycle runs: attack pose at step 0, seven volleys of 15 on steps 5 to 35, a new
    // target at 40, the casting pose at 60 and the summon at 65. The pinwheel's turn flips sign
    // each cycle because f % 160 alternates between its halves.
    const int32_t k = f % 80;
    if (k == 40) {
        targetX = 200.0f + R(400);
        targetY = 80.0f + R(150);
    }
    Toward(targetX, targetY, 20.0f);
    if (f < kCoreFrames) return;
    Toward(targetX, targetY, 20.0f);
    if (k == 0) SetAnim(kAttackPose);
    if (k >= 5 && k <= 35 && f % 5 == 0) {
        const float turn = Rad(f % 160 < 80 ? 5.0f : -5.0f);
        for (int i = 0; i < 15; ++i) {
            const float a = Rad(24.0f * static_cast<float>(i));
            new CAccelBulletC(x + 30.0f * CosF(a), y + 30.0f * SinF(a), 5.0f, a, 0.0f, 0.01f, turn, 108, 0, 108, 1,
                              3, 0);
        }
    }
    if (k == 60) SetAnim(kCastingPose);
    if (k == 65) new CSpEnemy(0, 0, x, y, 120, 0, 4.0f, AimFrom(x, y), 0.0f, 0, 0);
}

void CTau::Animate() {
    // Only the attack and casting poses time out, after 30 and 18 frames; spinning holds until
    // another pose is set.
    if (anim == kIdle) return;
    ++animCounter;
    if ((anim == kAttackPose && animCounter >= kAttackPoseFrames) ||
        (anim == kCastingPose && animCounter >= kCastingPoseFrames)) {
        SetAnim(kIdle);
    }
}

void CTau::Leave() {
    if (!leave) return;
    const int32_t c = leaveCounter;
    // While leaving: a flash and the idle pose at step 0, back to the core at 20, and from 40 on
    // it eases a tenth of the way each frame to (100, 200) for kind 1, or to (400, 100) for the
    // others.
    if (c >= 40) Toward(kind == 1 ? 100.0f : 400.0f, kind == 1 ? 200.0f : 100.0f, 10.0f);
    if (c == 0) {
        new CEffect2Base(CEffect2Base::kArrivalFlash, 0, x, y, 0.0f, 1);
        SetAnim(kIdle);
    }
    if (c == 20) core = 1;
    ++leaveCounter;
}

bool CTau::Update() {
    if (!Master()) return false;  // its boss is gone
    Arrive();
    if (kind == 0) Kind0();
    if (kind == 1) Kind1();
    if (kind == 2) Kind2();
    Animate();
    Leave();
    ++frameCounter;
    return true;
}

int32_t CTau::Damage(int32_t delta, float factor) { return CTauElim::DamageThroughPart(Master(), delta, factor); }

void CTau::OnShotHit(CShotBase* shot) {
    float p = static_cast<float>(shot->power);
    if (shot->kind == SHOT_SCISSOR) p /= 3.0f;
    if (shot->kind == SHOT_TURNED_BACK) p *= 0.5f;
    // A counter shot always counts 1; for example, a scissor shot of power 10 counts ceil(3.33) =
    // 4.
    if (shot->kind == SHOT_COUNTER) p = 1.0f;
    Stage3ShotHit(*this, shot, static_cast<int32_t>(std::ceil(p)), CTauElim::PartInvulnerable(Master()));
}

void CTau::Draw(float v) {
    const ImageHandles& img = g_pGameSystem->images;
    const float px = x + v;
    const int32_t f = frameCounter;
    if (core) {
        DrawImageRotatedF(px, y, 1.0, 0.0, img.stage3Core[0], 1);
        SetBlendMode(BLEND_ADD, 255);
        DrawImageRotatedF(px, y, 1.0 + 0.5 * SinF(Rad(3.0f * static_cast<float>(f))), 0.0, img.stage3Core[1], 1);
        SetBlendMode(BLEND_NONE, 255);
        return;
    }
    // The idle figure steps through four pictures, one every 4 frames. The attack pose plays
    // pictures 4 to 7 at one per 3 pose frames and holds 7. The casting pose flips between 8 and 9
    // every 6 frames for 12 frames, then holds 9.
    int image = img.tau[(f / 4) % 4];
    float pivotX = 24.0f;
    switch (anim) {
        case kSpinning:
            image = img.tauKurukuru[(f / 4) % 8];
            pivotX = 36.0f;
            break;
        case kAttackPose: image = img.tau[4 + std::min(animCounter / 3, 3)]; break;
        case kCastingPose: image = img.tau[8 + (animCounter < 12 ? animCounter / 6 % 2 : 1)]; break;
        default: break;
    }
    DrawImageRotatedPivotF(px, y, pivotX, 72.0f, 1.0, 0.0, image, 1);
    // The shield layers step every 6 frames of the global frame count, not the pilot's own.
    const int s = (g_pGameSystem->fps.frameCount / 6) % 4;
    const int sx = TruncToInt32(px), sy = TruncToInt32(y);
    auto shield = [&](int handle) { DrawImageRotatedPivot(sx, sy, 50, 75, 1.0, 0.0, handle, 1); };
    shield(img.rovoriShield[s]);
    shield(img.shieldS[0]);
    shield(img.rovoriShield[4 + s]);
    SetBlendMode(BLEND_ADD, 128);
    SetDrawBrightness(30, 30, 255);
    shield(img.rovoriShield[12 + s]);
    SetBlendMode(BLEND_NONE, 255);
    SetDrawBrightness(255, 255, 255);
    shield(img.shieldS[1]);
    SetBlendMode(BLEND_NONE, 120);
}
