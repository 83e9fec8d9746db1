/*
 * Runs the stage-3 boss body one frame at a time. Update fills in a method's values whenever none
 * is active, runs the current method, and then updates the charge glow, the heading and the
 * chain's follow, the timers, and contact with the player. It ends a method when the gauge empties
 * or time runs out, and tears everything down once no method is left. Movement goes through Bézier
 * curves: StartCurve fixes the control points and StepCurve advances one point per call, leaving
 * the step in ownVx/ownVy for HeadingStep to turn into the angle and the chain's speed. Shot hits
 * are scaled by shot kind and method before they reach Damage.
 */
#include "bosses/tau_elim.h"

#include <algorithm>
#include <cmath>

#include "bosses/tau.h"
#include "bosses/tau_elim_parts.h"
#include "bosses/stage3_world.h"
#include "core/game_system.h"
#include "core/math_helpers.h"
#include "core/quad.h"
#include "effects/boss_defeat.h"
#include "effects/effect_base.h"
#include "platform/platform.h"
#include "player/eliminator.h"
#include "player/player.h"
#include "player/shot_base.h"
#include "stage/edit_bullets.h"
#include "stage/standard_bullets.h"

namespace {

// Points toward negative y, the side the boss enters from, so LayChain(kUp) hangs the chain out
// above the boss.
constexpr float kUp = 3.0f * kPi / 2.0f;
constexpr int kShieldReleaseSound = 3;
constexpr int32_t kBladeFlashKind = 40;
constexpr int32_t kSlashFlashKind = 5;
constexpr float kBladeFlashReach = 100.0f;
constexpr int32_t kGlowStep = 10;

// The charge's contact: one hit of a bullet made for it and handed over.
constexpr int32_t kContactDamage = 50;
constexpr int32_t kContactType = -1;
constexpr int32_t kContactRadius = 5;

// Drawing.
constexpr float kCoreBehind = 20.0f;
constexpr float kBladeSide = 80.0f;
constexpr float kHeadAhead = 30.0f;
constexpr float kCoverAhead = 50.0f;
constexpr int32_t kWingsFrom = 85;  // blade offset from which the wings show
constexpr int kGatePass[2] = {3500, 4000};

// Degrees to radians, e.g. 90 gives π/2.
float Rad(float degrees) { return degrees / 180.0f * kPi; }

}  // namespace

CTauElim::CTauElim() : CBoss(kMethods, kStartHitPoints, kBossId, kStartX, kStartY) {
    armour = 1;
    radius = kRadius;
    // Segment 0 builds the rest of the chain; with no node there is none.
    chainHead = new CTauElimParts(0, nullptr, this);
    // The chain must exist before it can be laid, so this comes after chainHead is built.
    LayChain(kUp);
    // With every curve point at the start position and the quadratic form selected, a StepCurve
    // before any StartCurve moves the boss to where it already is, leaving it still.
    curveStart = curveP1 = curveEnd = curveNext = Point{x, y};
    curveStep = 0;
    curveLength = 60;
    CGameSystem& game = *g_pGameSystem;
    for (const char* line : {"<Pterostylis>\n", "Diruvirode", "[Orchid]"}) game.log.AddMessage(line);
    game.bossHud.bossId = kHudBossId;
}

CTauElimParts* CTauElim::ChainHead() const { return chainHead.Get(); }
CTauElimTail* CTauElim::ChainTail() const { return chainTail.Get(); }

void CTauElim::SendPilot(int32_t kind) { pilot = new CTau(x, y, kind, this); }

// Only flags the pilot to leave; the reference stays until DestroyPilot, which the attacks call
// 110 frames later.
void CTauElim::RecallPilot() {
    if (CTau* p = Pilot()) p->leave = 1;
}

// With no pilot present this only clears the reference, so a second call does nothing.
void CTauElim::DestroyPilot() {
    if (CTau* p = Pilot()) delete p;
    pilot = nullptr;
}

// --- curves and the chain ---------------------------------------------------------

void CTauElim::StartCurve(Point p1, Point p2, Point p3, int32_t length, bool cubicCurve) {
    // The current position becomes the start point; a quadratic curve leaves curveP2 as it was and
    // never reads it.
    curveStart = Point{x, y};
    curveP1 = p1;
    if (cubicCurve) curveP2 = p2;
    curveEnd = p3;
    curveLength = length;
    cubic = cubicCurve ? 1 : 0;
    curveStep = 1;
    // The first point is taken at t = 1/length, so the next StepCurve already moves; step k lands
    // on t = k/length, e.g. length 60 reaches the end point on the 60th step.
    curveNext = CurvePoint(1.0f / static_cast<float>(curveLength));
    curveStep = 2;
}

// Bernstein weights on the stored points: t = 0 gives curveStart and t = 1 gives curveEnd; for a
// quadratic curve t = 0.5 weighs start, control and end by 0.25, 0.5 and 0.25. A t above 1
// continues along the polynomial past the end point.
CTauElim::Point CTauElim::CurvePoint(float t) const {
    const float u = 1.0f - t;
    if (cubic) {
        const float a = u * u * u, b = 3.0f * t * u * u, c = 3.0f * t * t * u, d = t * t * t;
        return {a * curveStart.x + b * curveP1.x + c * curveP2.x + d * curveEnd.x,
                a * curveStart.y + b * curveP1.y + c * curveP2.y + d * curveEnd.y};
    }
    const float a = u * u, b = 2.0f * t * u, d = t * t;
    return {a * curveStart.x + b * curveP1.x + d * curveEnd.x, a * curveStart.y + b * curveP1.y + d * curveEnd.y};
}

// The move made this frame is kept as ownVx/ownVy, which HeadingStep turns into the facing and the
// chain's follow speed; steps taken past curveLength keep going beyond curveEnd.
void CTauElim::StepCurve() {
    ownVx = curveNext.x - x;
    ownVy = curveNext.y - y;
    x = curveNext.x;
    y = curveNext.y;
    curveNext = CurvePoint(static_cast<float>(curveStep) / static_cast<float>(curveLength));
    ++curveStep;
}

// Segment k (counting from 1) goes k spacings out along a and faces back toward the boss; with a =
// kUp, sin is -1, so the segments sit at y - spacing, y - 2·spacing and so on.
void CTauElim::LayChain(float a) {
    float k = 1.0f;
    ForEachSegment([&](CTauElimParts& segment) {
        segment.x = x + CTauElimParts::kSpacing * k * CosF(a);
        segment.y = y + CTauElimParts::kSpacing * k * SinF(a);
        segment.SetAngle(a + kPi);
        k += 1.0f;
    });
}

// --- the frame ----------------------------------------------------------------------

void CTauElim::StartMethodValues() {
    CGameSystem& game = *g_pGameSystem;
    methodFrames = 0;
    // Row 0 is used while two methods are left and row 1 otherwise, so methodsLeft is expected to
    // be 2 or 1 here.
    const MethodRow& row = kMethodRows[methodsLeft == 2 ? 0 : 1];
    hp = maxHp = row.hitPoints;
    invulnerable = row.invulnerable;
    timeLimit = row.timeLimit;
    if (methodsLeft == 2) {
        game.bgm.Play(kTrack, 1);
        game.bossHud.SetName("-----");
    } else {
        // Entry runs while transitionStep is below kEntryFrames, so zeroing it replays the entry.
        // secondPhase is cleared because the first method used it as a laser counter.
        transitionStep = 0;  // the entry's counter
        secondPhase = 0;
    }
    game.bossHud.methodsLeft = methodsLeft;
    game.bossHud.maxHp = maxHp;
    // Keeps Update from calling this again until EndMethod clears the flag.
    methodActive = 1;
}

bool CTauElim::RunMethod() {
    if (methodsLeft == 2) {
        // The frame is taken modulo kCycle, so the first method's schedule repeats once
        // methodFrames passes 7560.
        Attack(methodFrames % kCycle, EditMusicPosition());
    } else if (methodsLeft == 1) {
        if (transitionStep < kEntryFrames) {
            Entry();
        } else {
            AttackSecond();
        }
    }
    return headingFollow != 0;
}

void CTauElim::ChargeStep() {
    if (!charge) {
        // Fades by 10 a frame, so a full glow of 224 reaches 0 in 23 frames (4 is left after 22
        // steps and is clamped at 0).
        chargeGlow = std::max(chargeGlow - kGlowStep, 0);
        return;
    }
    // Rises by 10 a frame up to 224: 220 after 22 frames, and the 23rd step is clamped to 224.
    chargeGlow = std::min(chargeGlow + kGlowStep, kGlowTop);
    if (methodFrames % 5 == 0) {
        // A flash 100 behind the boss (along angle + π) every fifth method frame while charging.
        new CEffectBase(kBladeFlashKind, x + kBladeFlashReach * CosF(angle + kPi),
                        y + kBladeFlashReach * SinF(angle + kPi), angle);
    }
}

void CTauElim::HeadingStep() {
    // While headingFollow is 0 the method turns angle itself, and the chain is not driven either.
    if (!headingFollow) return;
    if (!chainReleased) {
        if (CTauElimParts* head = ChainHead()) {
            if (diveMode > 0) {
                // Dive modes make the head follow vertically from the boss's step and column;
                // otherwise the chain follows at the length of the boss's step.
                head->FollowVertical(diveMode, ownVy, x);
            } else {
                head->FollowChain(SqrtF(ownVx * ownVx + ownVy * ownVy));
            }
        }
    }
    // A still boss faces 0 (toward +x); a step of (0, 20) gives π/2.
    angle = ownVx == 0.0f && ownVy == 0.0f ? 0.0f : Atan2F(ownVy, ownVx);
}

void CTauElim::Contact() {
    CPlayer* player = g_pGameSystem->player;
    if (!player) return;
    const int32_t reach = kRadius + player->hitRadius;
    const float dx = player->GetX() - x;
    const float dy = player->GetY() - y;
    // Squared distances are compared. For example, with a player hit radius of 3 the reach is 83
    // and 83² = 6889, so an offset of (60, 60) gives 7200 and no contact.
    if (dx * dx + dy * dy >= static_cast<float>(reach) * static_cast<float>(reach)) return;
    if (charge) {
        // The bullet exists only for the hand-over: it never stays in the
        // pool as an invisible standing bullet. With the pool full no hit.
        if (auto* bullet = new CBulletC(x, y, 0.0f, 0.0f, kContactDamage, kContactType, 0)) {
            bullet->radius = kContactRadius;
            player->OnBulletHit(bullet);
            delete bullet;
        }
        // The slash effect is drawn at a random whole-degree angle.
        new CEffectBase(kSlashFlashKind, x, y, Rad(static_cast<float>(GetRandom(360))));
    }
    // The player is pushed out to the reach distance on every contact, whether or not the boss is
    // charging.
    PushOutPlayerFrom(x, y, reach);
}

void CTauElim::EndMethod() {
    CGameSystem& game = *g_pGameSystem;
    game.Pool(TaskPoolId::EnemyBullets).DeleteAll();
    // methodsLeft is still 2 here, so enemies are cleared only when the first method ends.
    if (methodsLeft == 2) game.Pool(TaskPoolId::Enemies).DeleteAll();
    game.Pool(TaskPoolId::Effects2).DeleteAll();
    // Decremented before the log so the logged count is the number left; methodActive = 0 below
    // makes the next Update load the next row.
    --methodsLeft;
    if (TimeIsUp()) game.log.AddMessage(" \nTime is Up!");
    game.se.Play(kShieldReleaseSound);
    game.log.AddMessage(" \nEnd Method");
    LogPoints("Method Rest %d", methodsLeft);
    methodActive = 0;
}

void CTauElim::Defeat() {
    CGameSystem& game = *g_pGameSystem;
    // Each segment's next link is read before it is destroyed.
    ForEachSegment([](CTauElimParts& segment) { delete &segment; });
    chainHead = nullptr;
    chainTail = nullptr;
    DestroyPilot();
    StopSound(game.se.Handle(CSeTable::kBossHit));
    game.se.bossHitLoop = 0;
    StartBossDefeat(x, y, kDefeatType);  // clears the stage itself when it cannot be made
    game.Pool(TaskPoolId::EnemyBullets).DeleteAll();
}

bool CTauElim::Update() {
    CGameSystem& game = *g_pGameSystem;
    // StartMethodValues zeroes methodFrames, so the chain is re-laid upward on the first frame of
    // each method.
    if (!methodActive) StartMethodValues();
    if (methodFrames == 0) LayChain(kUp);
    // The result is not used here; HeadingStep reads headingFollow directly.
    RunMethod();
    ChargeStep();
    HeadingStep();
    if (invulnerable > 0) --invulnerable;
    UpdateBossHitSound(flash);
    if (flash > 0) --flash;
    Contact();
    // Requires an active method, so a method ends only once even if hp stays at or below 0.
    if ((hp <= 0 || TimeIsUp()) && methodActive && methodsLeft > 0) EndMethod();
    if (methodsLeft <= 0) {
        // After the last method ends the boss is taken down in the same frame; this is the only
        // path that returns false, and it skips the counter updates.
        Defeat();
        return false;
    }
    ++methodFrames;
    ++frameCounter;
    game.bossHud.hp = hp;
    // Computed after the increment, so it counts down from timeLimit - 1 on a method's first
    // frame.
    game.bossHud.timeLeft = timeLimit - methodFrames;
    return true;
}

// --- hits ---------------------------------------------------------------------------

int32_t CTauElim::DamageThroughPart(CTauElim* body, int32_t delta, float factor) {
    // Returns the caller's delta rather than what Damage applied after scaling it; a missing or
    // invulnerable body takes nothing.
    if (!body || body->invulnerable != 0) return 0;
    body->Damage(delta, factor);
    return delta;
}

int32_t CTauElim::Damage(int32_t delta, float factor) {
    if (hp < 0) return 0;
    if (dynamic_cast<CPEliminator*>(g_pGameSystem->player)) {
        // Halved toward zero; the form's heavier blows are kept small (the
        // first method's clamp is the smaller on purpose).
        delta /= 2;
        // For example, -15 halves to -7 and is clamped to -4 in the first method or -5 in the
        // second; -9 halves to -4 and is kept.
        if (delta < -5) delta = methodsLeft == 2 ? -4 : -5;
    }
    if (invulnerable != 0) return 0;
    const int32_t before = hp;
    // The sum is taken in 64 bits so a large delta cannot overflow; the clamp also stops healing
    // at maxHp.
    const int64_t changed = static_cast<int64_t>(hp) + delta;
    hp = static_cast<int32_t>(std::clamp<int64_t>(changed, INT32_MIN, maxHp));
    flash = kFlashFrames;
    // Only the blow that takes the gauge from above 0 pays: a part's hit or
    // the bomb landing in the same frame pays nothing more.
    if (hp <= 0 && before > 0) PayBreak(breakBonus, factor, "Score\n%d");
    return delta;
}

void CTauElim::OnShotHit(CShotBase* shot) {
    // Powers are scaled per method and shot kind and rounded up: a bit laser of power 10 in the
    // first method gives 3.33, which becomes 4, and a scissor of power 7 in the second gives 3.5,
    // which becomes 4.
    float p = static_cast<float>(shot->power);
    if (methodsLeft == 1) {
        if (shot->kind == SHOT_SCISSOR || shot->kind == SHOT_BIT_LASER) p *= 0.5f;
    } else {
        if (shot->kind == SHOT_SCISSOR) p *= 0.25f;
        if (shot->kind == SHOT_DECOY_BOMB) p *= 0.5f;
        if (shot->kind == SHOT_BIT_LASER) p /= 3.0f;
    }
    Stage3ShotHit(*this, shot, static_cast<int32_t>(std::ceil(p)), invulnerable);
}

// --- drawing ------------------------------------------------------------------------

void DrawGlowSprite(int32_t frame, float x, float y, float scale, float angle, const int (&image)[2]) {
    const int ix = TruncToInt32(x), iy = TruncToInt32(y);
    DrawImageRotated(ix, iy, scale, angle, image[0], 1);
    // The added layer's alpha is 200 + 55·sin(3° × frame), swinging between 145 and 255 every 120
    // frames.
    SetBlendMode(BLEND_ADD, static_cast<int>(SinF(Rad(3.0f * static_cast<float>(frame))) * 55.0f + 200.0f));
    DrawImageRotated(ix, iy, scale, angle, image[1], 1);
    SetBlendMode(BLEND_NONE, 255);
}

void DrawGlowSpritePivot(int32_t frame, float x, float y, float pivotX, float pivotY, float scale, float angle,
                         const int (&image)[2], bool mirrored) {
    const int ix = TruncToInt32(x), iy = TruncToInt32(y);
    const int px = TruncToInt32(pivotX), py = TruncToInt32(pivotY);
    DrawImageRotatedPivot(ix, iy, px, py, scale, angle, image[0], 1, mirrored ? 1 : 0);
    SetBlendMode(BLEND_ADD, static_cast<int>(SinF(Rad(3.0f * static_cast<float>(frame))) * 55.0f + 200.0f));
    DrawImageRotatedPivot(ix, iy, px, py, scale, angle, image[1], 1, mirrored ? 1 : 0);
    SetBlendMode(BLEND_NONE, 255);
}

// v shifts everything horizontally, and the gate is shifted by it too. The body, head and cover
// are pulled back along the heading by bladeOffset through bx and by, while the blades stay at the
// sides and the bottom and core sprites are not offset.
void CTauElim::Draw(float v) {
    const ImageHandles& img = g_pGameSystem->images;
    const int32_t t = methodFrames;
    const float a = angle;
    const float h = a - kPi / 2.0f;
    const float bx = -CosF(a) * static_cast<float>(bladeOffset);
    const float by = -SinF(a) * static_cast<float>(bladeOffset);
    const float px = x + v;
    DrawGlowSprite(t, px, y, 1.0f, h, img.stage3Bottom);
    if (!Pilot()) {
        // The core shows 20 behind the body only while no pilot is out.
        DrawGlowSprite(t, px + kCoreBehind * CosF(a + kPi), y + kCoreBehind * SinF(a + kPi), 1.0f, a, img.stage3Core);
    }
    if (bladeOffset >= kWingsFrom) {
        SetBlendMode(BLEND_ADD, 160);
        // The wing uses its second image on one frame in 50.
        const int wing = t % 50 == 0 ? img.boss3Wing02 : img.boss3Wing01;
        DrawImageRotatedPivot(TruncToInt32(px + 100.0f), TruncToInt32(y - 110.0f), 300, 800, 1.0, h, wing, 1);
        DrawImageRotatedPivot(TruncToInt32(px - 100.0f), TruncToInt32(y - 110.0f), 724, 800, 1.0, h, wing, 1, 1);
        SetBlendMode(BLEND_NONE, 128);
    }
    // Each blade sits 80 to one side of the heading and is turned outward by bladeSpread; the
    // second one is mirrored.
    DrawGlowSpritePivot(t, px + kBladeSide * CosF(a + kPi / 2.0f) + bx, y + kBladeSide * SinF(a + kPi / 2.0f) + by,
                        128.0f, 234.0f, 1.0f, a + bladeSpread - kPi / 2.0f, img.stage3Blade, false);
    DrawGlowSpritePivot(t, px + kBladeSide * CosF(a - kPi / 2.0f) + bx, y + kBladeSide * SinF(a - kPi / 2.0f) + by,
                        128.0f, 234.0f, 1.0f, a - bladeSpread - kPi / 2.0f, img.stage3Blade, true);
    DrawGlowSprite(t, px + bx, y + by, 1.0f, h, img.stage3Body);
    DrawGlowSprite(t, px + kHeadAhead * CosF(a) + bx, y + kHeadAhead * SinF(a) + by, 1.0f, h, img.stage3Head);
    DrawGlowSprite(t, px + kCoverAhead * CosF(a) + bx, y + kCoverAhead * SinF(a) + by, 1.0f, h, img.stage3Cover);
    if (chargeGlow > 0) {
        // The charge flash's brightness is chargeGlow itself, so it fades in and out with
        // ChargeStep.
        SetBlendMode(BLEND_ADD, chargeGlow);
        DrawImageRotated(TruncToInt32(px + kBladeFlashReach * CosF(a + kPi)),
                         TruncToInt32(y + kBladeFlashReach * SinF(a + kPi)), 1.0, h, img.boss3Blade01, 1);
    }
    const int32_t c = t % kCycle;
    // The gate shows only in the first method, for cycle frames 3500 to 4000 inclusive.
    if (methodsLeft == 2 && c >= kGatePass[0] && c <= kGatePass[1]) {
        SetBlendMode(BLEND_ADD, 150);
        // The gate opens over 20 frames and closes over 40 (in floating
        // point: in whole numbers it would snap open).
        float scale = 2.5f;
        // For example, c = 3510 gives 2.5·10/20 = 1.25; from 3960 on the closing formula takes
        // over, 3980 giving 2.5·20/40 = 1.25 and 4000 giving 0.
        if (c < kGatePass[0] + 20) scale = 2.5f * static_cast<float>(c - kGatePass[0]) / 20.0f;
        if (c >= kGatePass[1] - 40) scale = 2.5f * static_cast<float>(kGatePass[1] - c) / 40.0f;
        const float spin = Rad(2.0f * static_cast<float>(t));
        // Two gates, at the top (y 5) and bottom (y 595) of the field, each tilted 85° and
        // spinning 2° a frame.
        DrawImageRotated3D(img.jumpGate, 400.0f + v, 5.0f, scale, spin, Rad(85.0f), 0.0f);
        DrawImageRotated3D(img.jumpGate, 400.0f + v, 595.0f, scale, spin, Rad(85.0f), 0.0f);
    }
    // The chain is drawn next and draws its plain layer with whatever mode
    // is left: it is drawn plain, as the body is, not added over the field.
    SetBlendMode(BLEND_NONE, 255);
}
