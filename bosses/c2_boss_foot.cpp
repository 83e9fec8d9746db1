/*
 * The stage-2 boss's feet, and the legs they split into, each tied to its body through Master()
 * and ending itself (Update returns false) once the body is gone or its method rest reaches zero.
 * Each frame the hip is set from the body's centre plus a slot offset, and the part is placed at a
 * fixed reach along its angle from that hip. When the transition into the last method reaches step
 * 1, each foot of index i makes legs 2i and 2i+1 and ends. Hits pass half their damage to the body
 * unless the part is solo, and a break adds to the body's brokenParts.
 */
#include "bosses/c2_boss_foot.h"

#include <cmath>

#include "bosses/c2_boss.h"
#include "core/game_system.h"
#include "core/math_helpers.h"
#include "effects/effect2_base.h"
#include "effects/effect_base.h"
#include "effects/score_items.h"
#include "effects/scripted_explosions.h"
#include "platform/platform.h"
#include "player/player.h"
#include "player/shot_base.h"
#include "stage/enemy_base.h"
#include "stage/standard_bullets.h"

namespace {

float Rad(float degrees) { return degrees * kPi / 180.0f; }

// A slot's home angle in degrees and its hip's offset from the body's centre.
struct HomeSlot {
    float angleDegrees;
    float hipX, hipY;
};
// Front pair (lower right, lower left), then the back pair (upper left, upper right).
constexpr HomeSlot kSlots[4] = {{60.0f, 60.0f, 50.0f}, {120.0f, -60.0f, 50.0f}, {210.0f, -65.0f, 5.0f}, {330.0f, 65.0f, 5.0f}};
// The rest angle in degrees of each leg index 0 to 7; legs unfold from their slot's home angle to
// this.
constexpr float kLegRest[8] = {20.0f, 50.0f, 130.0f, 160.0f, 200.0f, 240.0f, 300.0f, 340.0f};

// The hit points each leg gets as the last method starts, and whether it
// keeps every hit to itself.
struct LegSetup {
    int32_t hp;
    uint8_t solo;
};
// Legs 1 and 2 get 2700 and share hits with the body; legs 0 and 3 get 1400 and the other four
// 700, keeping hits to themselves.
constexpr LegSetup LegSetupFor(int32_t index) {
    if (index == 1 || index == 2) return {2700, 0};
    if (index == 0 || index == 3) return {1400, 1};
    return {700, 1};
}

constexpr int kBreakUpSound = 36;
constexpr int kShotHitSound = 30;
constexpr int32_t kBlastKind = 4010;
constexpr int32_t kBladeFlashKind = 39;
constexpr int32_t kTouchFlashKind = 4;
constexpr int32_t kBladeBulletType = 1000;
constexpr int32_t kWingBladeDamage = 2, kShipBladeDamage = 20;
constexpr float kBladeHalfWidth = 52.0f, kBladeBack = 202.0f, kBladeFore = 226.0f;
constexpr int32_t kUnfoldFirst = 10, kUnfoldLast = 29, kDustFrames = 30;
constexpr int32_t kHopFrames = 25;

}  // namespace

// The masks keep any index inside the tables: slot 5 reads slot 1, leg 9 reads leg 1.
float C2BossFoot::HomeAngle(int32_t slot) { return Rad(kSlots[slot & 3].angleDegrees); }
float C2BossFoot::RestAngle(int32_t legIndex) { return Rad(kLegRest[legIndex & 7]); }

C2BossFoot::C2BossFoot(C2Boss* body, int32_t kind, int32_t index)
    : CBossBase(body->x, body->y, kind, kStartHitPoints, 0, kRadius), kind(kind), index(index), master(body) {
    angle = HomeAngle(Slot());
    SetHipFrom(*body);
    PlaceFromHip();
    clawX = x;
    clawY = y;
}

void C2BossFoot::SetHipFrom(const C2Boss& body) {
    hipX = body.x + kSlots[Slot()].hipX;
    hipY = body.y + kSlots[Slot()].hipY;
}

void C2BossFoot::PlaceFromHip() {
    x = hipX + kReach * CosF(angle);
    y = hipY + kReach * SinF(angle);
}

int32_t C2BossFoot::GetMethodRest() {
    C2Boss* body = Master();
    return body ? body->GetMethodRest() : 0;
}

bool C2BossFoot::Update() {
    C2Boss* body = Master();
    if (!body) return false;
    CGameSystem& game = *g_pGameSystem;
    const bool inTransition = body->methodActive == 0;
    // Five steps before a transition ends, every blade is put away; entering the last method, the
    // legs made at step 1 are mended and given their hit points here.
    if (inTransition && body->transitionStep == body->transitionLength - 5) {
        blade = 0;
        if (body->methodsLeft == 1) {
            const LegSetup setup = LegSetupFor(index);
            broken = 0;
            hp = setup.hp;
            solo = setup.solo;
        }
        // Every foot, broken or not, carries its blade into method 2.
        if (body->methodsLeft == 2) blade = 1;
    }
    // The foot ends here rather than moving, and the check on the sound keeps four feet splitting
    // on one frame from starting it four times.
    if (kind == kFoot && body->methodsLeft == 1 && inTransition && body->transitionStep == 1) {
        // Broken or not, every foot splits into two fresh legs.
        new C2BossFoot(body, kOddLeg, 2 * index + 1);
        new C2BossFoot(body, kEvenLeg, 2 * index);
        if (game.se.mute == 0 && IsSoundPlaying(game.se.Handle(kBreakUpSound)) != 1) game.se.Play(kBreakUpSound);
        return false;
    }
    Move();
    if (body->methodActive == 1) Attack();
    if (body->GetMethodRest() <= 0) {
        new CEffect(kBlastKind, x, y, 0.0f);
        return false;
    }
    if (blade) {
        // The blade is tested and flashed on blade frames 0, 3, 6 and so on.
        if (bladeFrame % 3 == 0) {
            BladeTest();
            new CEffectBase(kBladeFlashKind, x, y, angle);
        }
        ++bladeFrame;
    }
    ++frame;
    return true;
}

// The blade: a box 104 wide along the foot, from 202 behind its tip to 226
// past it. Whatever of the player's side it touches is hit by a bullet made
// for the hit and handed over at once: it never stays in the pool as an
// invisible standing bullet.
void C2BossFoot::BladeTest() {
    // The tip lies kBladeReach along the foot's angle; each target's offset from it is rotated
    // into the blade's frame and tested against the box, so |x| < 52 and -202 < y < 226.
    CGameSystem& game = *g_pGameSystem;
    const float tipX = x + kBladeReach * CosF(angle);
    const float tipY = y + kBladeReach * SinF(angle);
    CIter it(&game.Pool(TaskPoolId::Player));
    while (CObject* object = it.Next()) {
        auto* target = static_cast<CPlayerBase*>(object);
        CVector2 v = {target->GetX() - tipX, target->GetY() - tipY};
        RotateVector(&v, kPi / 2.0f - angle);
        if (!(v.x > -kBladeHalfWidth && v.x < kBladeHalfWidth && v.y > -kBladeBack && v.y < kBladeFore)) continue;
        // A target with a nonzero absorber takes 2 per test, any other 20, and only the latter
        // gets the touch flash.
        const bool wing = target->absorber != 0;
        auto* bullet = new CBulletR(tipX, tipY, 0.0f, angle, wing ? kWingBladeDamage : kShipBladeDamage,
                                    kBladeBulletType, 0);
        // When no bullet can be made, that target takes no hit on this test.
        if (bullet) {
            target->OnBulletHit(bullet);
            delete bullet;
        }
        if (!wing) new CEffectBase(kTouchFlashKind, target->GetX(), target->GetY(), Rad(static_cast<float>(GetRandom(360))));
    }
}

void C2BossFoot::Move() {
    C2Boss* body = Master();
    if (!body) return;
    if (kind == kFoot) {
        MoveFoot(*body);
    } else {
        MoveLeg(*body);
    }
}

void C2BossFoot::MoveLeg(const C2Boss& body) {
    // For the first 30 frames, on even frames, three debris and three explosions are scattered
    // near the leg.
    if (frame < kDustFrames && frame % 2 == 0) {
        auto jitter = [] { return static_cast<float>(GetRandom(80) - 40); };
        for (int i = 0; i < 3; ++i) {
            SpawnExplosionDebris(x + jitter(), y + jitter(), Rad(static_cast<float>(GetRandom(360))), GetRandom(60) + 30);
            new CExplode2(4, x + jitter(), y + jitter(), Rad(static_cast<float>(GetRandom(360))),
                          static_cast<float>(GetRandom(6) + 2), 0.0f);
        }
    }
    const float home = HomeAngle(Slot());
    const float rest = RestAngle(index);
    if (frame >= kUnfoldFirst && frame <= kUnfoldLast) {
        // The unfold runs frames 10 to 29, so u goes from 0 to 0.95: at frame 20 the leg is
        // halfway from home to rest.
        const float u = static_cast<float>(frame - kUnfoldFirst) / 20.0f;
        angle = home + (rest - home) * u;
        if (frame == 20) storedAngle = rest;
    } else if (body.hopCountdown > 0) {
        // The right-hand and left-hand legs step in opposite phase, the
        // leading side chosen at each hop.
        const int32_t q = body.hopCountdown * 360 / kHopFrames;
        const bool outer = index == 0 || index == 1 || index == 6 || index == 7;
        const int32_t shifted = outer == (body.hopSide == 0) ? q : q + 180;
        const float swing = 20.0f * SinF(Rad(static_cast<float>(shifted)));
        // Even legs subtract the swing and odd legs add it, so a pair opens and closes like a step
        // of up to 20° each way.
        angle = index % 2 == 0 ? rest - Rad(swing) : rest + Rad(swing);
    } else if (frame >= 30) {
        angle = rest;
    }
    SetHipFrom(body);
    PlaceFromHip();
}

void C2BossFoot::MoveFoot(const C2Boss& body) {
    SetHipFrom(body);
    const int32_t slot = Slot();
    if (body.methodActive == 0) {
        angle = HomeAngle(slot);
        // Going into method 4, the front pair turns 20° inward across the transition: slot 0 from
        // 60° to 80°, slot 1 from 120° to 100°.
        if (body.methodsLeft == 4 && slot < 2 && body.transitionLength > 0) {
            const float t = 20.0f * static_cast<float>(body.transitionStep) / static_cast<float>(body.transitionLength);
            angle = Rad(slot == 0 ? 60.0f + t : 120.0f - t);
        }
    } else if (body.methodsLeft == 4 && slot < 2) {
        // In method 4 the front pair sweeps back out by up to 40°, slot 0 between 80° and 40°, as
        // |sin| of the method frame.
        const float wave = 40.0f * std::fabs(SinF(Rad(static_cast<float>(body.methodFrames))));
        angle = Rad(slot == 0 ? 80.0f - wave : 100.0f + wave);
    } else if (body.methodsLeft != 2 && body.methodsLeft != 3) {
        // Kept from where it stands: the foot drifts from its home angle as
        // the body moves under it, as it always has.
        angle = Atan2F(y - hipY, x - hipX);
    }
    PlaceFromHip();
}

int32_t C2BossFoot::Damage(int32_t delta, float factor) {
    C2Boss* body = Master();
    // Half the delta passes to the body unless solo; integer division truncates, so -7 passes -3.
    if (solo == 0 && body) body->Damage(delta / 2, factor);
    if (broken == 0) {
        const int64_t changed = static_cast<int64_t>(hp) + delta;
        // The sum is taken in 64 bits and clamped so a large delta cannot wrap the hit points.
        hp = changed < INT32_MIN ? INT32_MIN : changed > INT32_MAX ? INT32_MAX : static_cast<int32_t>(changed);
        if (hp <= 0) {
            new CEffect(kBlastKind, x, y, 0.0f);
            const int32_t points = ScaledPoints(kBreakPoints, factor);
            g_pGameSystem->score.AddPendingPoints(points);
            new CScoreDraw(x, y + 80.0f, points);
            LogPoints("Score\n%d", points);
            if (body) body->brokenParts += BreakWeight();
            // A broken part holds at 1 and takes no more hits itself, though a shared part still
            // passes half of each to the body.
            hp = 1;
            broken = 1;
            attackFlag = 0;
        }
    }
    return delta;
}

void C2BossFoot::OnShotHit(CShotBase* shot) {
    float p = static_cast<float>(shot->power);
    if (shot->kind == SHOT_SCISSOR) p *= 0.5f;
    if (shot->kind == SHOT_MISSILE) p = 2.0f * p / 3.0f;
    if (shot->kind == SHOT_COUNTER) p /= 5.0f;
    if (shot->kind == SHOT_BIT_LASER) p = 1.0f;
    // Power is scaled by shot kind and rounded up: a missile of power 7 gives 4.67, so 5.
    Damage(-static_cast<int32_t>(std::ceil(p)), shot->scoreFactor);
    g_pGameSystem->se.Play(kShotHitSound);
    SparksAtShot(shot, x, y);
}

void C2BossFoot::Draw(float v) {
    const ImageHandles& img = g_pGameSystem->images;
    const float sx = x + v;
    // The images are rotated a quarter turn less than the facing.
    const double a = angle - kPi / 2.0f;
    const float c = CosF(angle), s = SinF(angle);
    if (kind == kFoot) {
        if (blade) {
            SetBlendMode(BLEND_ADD, 255);
            // The blade grows by 0.07 a frame and holds at 0.7 from its tenth frame.
            const double scale = bladeFrame < 10 ? 0.07 * bladeFrame : 0.7;
            DrawImageRotatedPivotF(sx + kBladeReach * c, y + kBladeReach * s, 96.0f, 128.0f, scale, angle,
                                   img.stage2Blade, 1);
            SetBlendMode(BLEND_NONE, 255);
        }
        DrawImageRotatedF(sx, y, 1.0, a, img.stage2Leg[0], 1);
        DrawImageRotatedF(sx, y, 1.0, a, img.stage2Leg[1], 1);
        return;
    }
    const bool even = kind == kEvenLeg;
    DrawImageRotatedF(sx, y, 1.0, a, img.stage2Leg[even ? 0 : 1], 1);
    // A leg's second image stands along its angle, 42 behind for even legs and 16 ahead for odd
    // ones.
    const float knee = even ? -42.0f : 16.0f;
    DrawImageRotatedF(sx + knee * c, y + knee * s, 1.0, a, img.stage2Leg2[even ? 0 : 1], 1);
    const C2Boss* body = Master();
    if (body && body->glow > 0 && broken == 0) {
        // The glow's alpha is the body's glow plus up to 50 either way, cycling every 120 frames;
        // broken legs show none.
        SetBlendMode(BLEND_ADD, static_cast<int>(static_cast<float>(body->glow) +
                                                 50.0f * SinF(Rad(static_cast<float>(3 * frame)))));
        DrawImageRotatedF(sx, y, 1.0, a, img.stage2Leg[even ? 2 : 3], 1);
        SetBlendMode(BLEND_NONE, 255);
    }
}
