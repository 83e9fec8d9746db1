/*
 * Runs the practice boss. Each frame, Update either advances the method transition
 * (MethodTransition sets the gauge, time limit and invulnerability from kTransitions, glides to
 * the top centre and refills the gauge) or, once a method is active, runs Move and Attack for the
 * current methods left. It then moves the body, counts down its timers and ends a method when the
 * gauge is empty or the time is up, paying the survival and no-damage bonuses. After the last
 * method the boss stands still, spawns the end effect and has Update return false kRemoveFrame
 * frames later. DrawRovoriCharacter draws it, and DeflectWeakShots bends weak player shots during
 * the last transition.
 */
#include "bosses/boss_tutorial.h"

#include <cmath>
#include <cstdio>

#include "bosses/slave_base.h"
#include "core/bitmap_font_layout.h"
#include "core/game_system.h"
#include "core/math_helpers.h"
#include "effects/particles.h"
#include "effects/score_items.h"
#include "effects/scripted_explosions.h"
#include "platform/platform.h"
#include "player/player.h"
#include "player/shot_base.h"
#include "stage/edit_bullets.h"
#include "stage/enemy_base.h"
#include "stage/standard_bullets.h"

namespace {

constexpr int kShieldReleaseSound = 3;
constexpr int kShotHitSound = 30;
constexpr float kCentreX = 400.0f;
constexpr float kCentreY = 200.0f;
constexpr int32_t kTimeLimit = 3600;
constexpr int32_t kEndEffectKind = 4010;
constexpr int32_t kSlaveHitPoints = 900;
constexpr float kScoreDrawDrop = 80.0f;

// What each method's transition sets, by methods left (2, 1, 0).
struct TransitionSetup {
    int32_t maxHp;
    int32_t length;
    int32_t invulnerable;
    float glide;
};
// The rows are indexed by methods left, so the row for 0 comes first and the first transition (two
// methods left) reads the last row.
constexpr TransitionSetup kTransitions[] = {
    {3000, 120, 120, 100.0f},  // methods left 0: the last, with the deflection
    {2000, 60, 60, 20.0f},
    {1800, 120, 120, 100.0f},
};

// The drawing.
constexpr int32_t kBodyHalf = 24;
constexpr int kShieldPivotX = 50, kShieldPivotY = 75;
constexpr int kWingPivotX = 75, kWingPivotY = 50;
constexpr int kWingSpread = 100;
constexpr int kGlowCut = 6;  // the 100 × 100 cut at (300, 0) of the effect sheet
constexpr float kShimmerPivot = 50.0f;
constexpr int32_t kShimmerFade = 20;

// The deflection of weak shots.
constexpr float kDeflectRange2 = 22500.0f;
// 22500 is 150 × 150, so the distance test uses squares and needs no root; shots whose score
// factor is above 3.0 are left alone.
constexpr float kDeflectFactor = 3.0f;
constexpr float kDeflectPush = 1.5f;

void Log(const char* text) { g_pGameSystem->log.AddMessage(text); }

}  // namespace

// Two methods, 100 hit points, id 0, starting at (400, 0). Armour 1 makes DrawRovoriCharacter draw
// the shield instead of the full wings.
CBoss_Tutorial::CBoss_Tutorial() : CBoss(2, 100, 0, 400.0f, 0.0f) { armour = 1; }

bool CBoss_Tutorial::MethodTransition() {
    CGameSystem& game = *g_pGameSystem;
    // Clamps methodsLeft to 0..2 so the table index stays inside kTransitions.
    const int32_t which = methodsLeft < 0 ? 0 : methodsLeft > 2 ? 2 : methodsLeft;
    const TransitionSetup& setup = kTransitions[which];
    // The setup runs only on step 0; the later steps only glide and refill.
    if (transitionStep == 0) {
        maxHp = setup.maxHp;
        transitionLength = setup.length;
        invulnerable = setup.invulnerable;
        // Id 0 keeps the HUD from showing the rank line, whatever id was written there before.
        if (methodsLeft == 2) game.bossHud.bossId = 0;
        methodFrames = 0;
        timeLimit = kTimeLimit;
        game.bossHud.methodsLeft = methodsLeft;
        game.bossHud.maxHp = maxHp;
    }
    // The target is screen x 400 expressed in field co-ordinates. With glide 100, a boss 200
    // pixels off moves 2 pixels in the first frame, and less each frame after.
    GlideToward(kCentreX - game.viewOffset, kCentreY, setup.glide);
    // Only the last method's transition pushes weak shots away from the body, on every frame of
    // that transition.
    if (methodsLeft == 0) DeflectWeakShots(x, y);
    RefillAndClear();
    return true;
}

void CBoss_Tutorial::Move() {
    CGameSystem& game = *g_pGameSystem;
    switch (methodsLeft) {
        case 2:
            // GlideToward leaves the velocity unchanged once the whole-pixel target is reached, so
            // the velocity is zeroed here to make the boss stop.
            if (TruncToInt32(x) == TruncToInt32(kCentreX - game.viewOffset) && TruncToInt32(y) == 200) {
                vx = vy = 0.0f;
            } else {
                GlideToward(kCentreX - game.viewOffset, kCentreY, 100.0f);
            }
            break;
        case 1:
            // The velocity left over from the transition's glide is zeroed once, at the method's
            // first frame; after that the boss stands.
            if (methodFrames == 0) vx = vy = 0.0f;
            break;
        case 0: {
            // Every 200 frames a new target: the player's x, held to 100 below 200 and to 700
            // above 600 (150 gives 100, 450 stays 450), or the centre when there is no ship.
            if (methodFrames % 200 == 0) {
                const float px = game.player ? game.player->GetX() : kCentreX;
                moveTargetX = px < 200.0f ? 100.0f : px > 600.0f ? 700.0f : px;
                moveTargetY = static_cast<float>(50 + GetRandom(50));
            }
            if (TruncToInt32(x) == TruncToInt32(moveTargetX - game.viewOffset) &&
                TruncToInt32(y) == TruncToInt32(moveTargetY)) {
                vx = vy = 0.0f;
            } else {
                // Each frame covers 1/30 of the remaining distance: a target 300 pixels away gives
                // 10 pixels in the first frame.
                vx = (moveTargetX - x) / 30.0f;
                vy = (moveTargetY - y) / 30.0f;
            }
            break;
        }
        default: break;
    }
}

void CBoss_Tutorial::Attack() {
    const int32_t t = methodFrames;
    switch (methodsLeft) {
        case 2:
            // On every second frame, two bullets fly in opposite directions at 4t degrees: at t =
            // 100, 40° and 220°.
            if (t % 2 == 0) {
                const float a = DegToRad(static_cast<float>(4 * t % 360));
                new CBulletC(x, y, 3.0f, a, 10, 1, 0);
                new CBulletC(x, y, 3.0f, a + DegToRad(180.0f), 10, 1, 0);
            }
            // Every 20 frames, a ring of 24 bullets spaced 15° apart, turned by t/4 degrees: at t
            // = 40 it starts at 10°.
            if (t % 20 == 0) {
                for (int i = 0; i < 24; ++i) {
                    new CBulletC(x, y, 2.0f, DegToRad(static_cast<float>(t / 4 % 360 + 15 * i)), 10, 1, 0);
                }
            }
            break;
        case 1: {
            if (t % 100 == 0) {
                // 180 slots 2° apart, shifted by t degrees. i % 8 < 5 keeps 5 of each 8, which
                // leaves 114 bullets with 6° gaps.
                for (int i = 0; i < 180; ++i) {
                    if (i % 8 < 5) new CBulletC(x, y, 3.0f, DegToRad(static_cast<float>(2 * i + t)), 10, 3, 0);
                }
                const CPlayer* player = g_pGameSystem->player;
                // With no ship the ring is aimed at π/2, downward on screen. The 36 bullets are
                // spread 10° apart from that aim.
                const float aim = player ? Atan2F(player->GetAimY() - y, player->GetAimX() - x) : kPi / 2.0f;
                for (int i = 0; i < 36; ++i) {
                    new CBulletR(x, y, 5.0f, aim + DegToRad(static_cast<float>(10 * i)), 10, 1001, 1);
                }
            }
            // Half-way between: a ring that stops, turns on the player and rushes.
            if (t % 100 == 50) {
                for (int i = 0; i < 36; ++i) {
                    new CEditBulletR(3, x, y, 5.0f, 0.0f, DegToRad(static_cast<float>(t / 30 + 10 * i)), 0.0f, 0.0f,
                                     10, 1001, 1);
                }
            }
            break;
        }
        case 0:
            // The four slaves are spawned only on the method's first frame and get indexes 0 to 3.
            if (t == 0) {
                for (int i = 0; i < 4; ++i) {
                    new CSlaveBase(4, this, 0, x, y, kSlaveHitPoints, i, CSlaveBase::ROUTE_SELF);
                }
            }
            break;
        default: break;
    }
}

bool CBoss_Tutorial::Update() {
    CGameSystem& game = *g_pGameSystem;
    // Outside a method the transition runs one step per frame, and the method starts when the step
    // reaches the length set at step 0.
    if (methodActive == 0) {
        MethodTransition();
        ++transitionStep;
        if (transitionStep >= transitionLength) {
            // A length of 0 marks that no transition is running.
            transitionLength = 0;
            transitionStep = 0;
            hp = maxHp;
            methodActive = 1;
            if (methodsLeft == 0) Log("   Shield\n   Break!!");
            // Clearing this makes the no-damage check at the method's end cover only this method.
            game.playerHitInMethod = 0;
        }
    } else {
        // After the last method methodsLeft is −1: Move and Attack are skipped, but methodFrames
        // still counts and drives the removal at kRemoveFrame.
        if (methodsLeft >= 0) {
            Move();
            Attack();
        }
        ++methodFrames;
    }
    // The push happens before this frame's motion, with reach 22: the body radius 20 plus 2.
    PushOutPlayer(kPushReach);
    ++frameCounter;
    x += vx;
    y += vy;
    if (invulnerable > 0) --invulnerable;
    if (flash > 0) --flash;

    if (methodActive == 1 && methodsLeft >= 0 && (hp <= 0 || TimeIsUp())) {
        // The clock decides, not the gauge: a method shot down in the frame
        // its time runs out still counts as survived.
        if (TimeIsUp()) {
            Log(" \nTime is Up!");
            if (methodsLeft == 1) {
                // The survival bonus is paid only when the middle method (one left before the
                // decrement) runs out of time.
                const int32_t points = ScaledPoints(kSurvivalBonus, 1.0f);
                game.score.AddPendingPoints(points);
                new CScoreDraw(x, y + kScoreDrawDrop, points);
                LogPoints("Score %d", points);
            }
        }
        // From here on methodsLeft is the number of methods still to come, which the log and the
        // method numbers use.
        --methodsLeft;
        game.se.Play(kShieldReleaseSound);
        Log(" \nEnd Method");
        // The no-damage bonus applies to any method that ends without a player hit, whether it was
        // broken or survived.
        if (game.playerHitInMethod == 0) {
            const int32_t points = ScaledPoints(kNoDamageBonus, 1.0f);
            game.score.AddPendingPoints(points);
            LogPoints("Bonus Score\n%d", points);
            Log(" No Damage!");
        }
        if (methodsLeft >= 0) {
            LogPoints("Method Rest %d", methodsLeft);
            methodNumber = methodNumberCopy = methodsLeft;
            methodActive = 0;
        } else {
            methodFrames = 0;
            alive = 0;
        }
    }
    if (methodsLeft < 0) {
        // methodFrames is 0 only in the frame the last method ended. With kRemoveFrame 80, Update
        // returns false on the 80th frame after that.
        if (methodFrames == 0) {
            new CEffect(kEndEffectKind, x, y, 0.0f);
            vx = vy = 0.0f;
        }
        if (methodFrames >= kRemoveFrame) return false;
    }
    // The HUD gets the hit points and the frames left on every frame the boss stays.
    game.bossHud.hp = hp;
    game.bossHud.timeLeft = timeLimit - methodFrames;
    return true;
}

void CBoss_Tutorial::OnShotHit(CShotBase* shot) {
    CGameSystem& game = *g_pGameSystem;
    // Damage and the hit sound apply only when the boss is not invulnerable. Scissor shots deal
    // half and missiles two thirds, rounded up: a missile of power 4 deals ceil(2.67) = 3.
    if (invulnerable == 0) {
        float d = static_cast<float>(shot->power);
        if (shot->kind == SHOT_SCISSOR) d *= 0.5f;
        if (shot->kind == SHOT_MISSILE) d = (d + d) / 3.0f;
        Damage(-static_cast<int32_t>(std::ceil(d)), shot->scoreFactor);
        game.se.Play(kShotHitSound);
    }
    // Sparks appear even while invulnerable. The streak is made only when the particle pool has a
    // free node.
    SparksAtShot(shot, x, y);
    if (game.Pool(TaskPoolId::Particles).FreeCount() > 0) {
        const uint8_t forward = GetRandom(10) % 2 == 0 ? 1 : 0;
        const float spin = DegToRad(static_cast<float>(GetRandom(8)));
        // The streak leaves along the line from the boss's centre to the shot, turned by
        // GetRandom(60) − 30 degrees.
        const float a = Atan2F(shot->GetY() - y, shot->GetX() - x) + DegToRad(static_cast<float>(GetRandom(60) - 30));
        const float speed = static_cast<float>(GetRandom(3)) + 1.0f;
        new CStick(shot->GetX(), shot->GetY(), speed, a, spin, forward);
    }
}

// The body cell steps 0, 1, 2 every 15 frames: frameCounter 45 gives 45 / 15 = 3, and 3 % 3 = 0.
void CBoss_Tutorial::Draw(float viewOffset) { DrawRovoriCharacter(*this, frameCounter / 15 % 3, viewOffset); }

void DeflectWeakShots(float x, float y) {
    // Only the straight shots: the curved shots and homing lasers keep their
    // own course.
    CIter it(&g_pGameSystem->Pool(TaskPoolId::PlayerShots));
    while (CObject* object = it.Next()) {
        CShotBase* shot = static_cast<CShotBase*>(object);
        const float dx = shot->GetX() - x;
        const float dy = shot->GetY() - y;
        // Shots 150 pixels or more away, or with a score factor above 3.0, are skipped.
        if (dx * dx + dy * dy >= kDeflectRange2 || shot->scoreFactor > kDeflectFactor) continue;
        // The push is 1.5 on vx in the direction of the shot's side of the point: a shot to the
        // right gets +1.5. The angle is then reset to the new velocity so the shot is drawn along
        // its course.
        shot->vx += CosF(Atan2F(dy, dx)) > 0.0f ? kDeflectPush : -kDeflectPush;
        shot->SetAngle(Atan2F(shot->vy, shot->vx));
    }
}

void DrawRovoriCharacter(const CBoss& boss, int32_t bodyCell, float v) {
    CGameSystem& game = *g_pGameSystem;
    const CImageTable& img = game.images;
    // The animation follows the global frame count, not the boss's own frameCounter.
    const int32_t F = game.fps.frameCount;
    const int x = TruncToInt32(boss.x + v);
    const int y = TruncToInt32(boss.y);
    // The body image's top-left corner is placed 24 pixels up and left of the centre.
    DrawImage(TruncToInt32(boss.x + v - kBodyHalf), TruncToInt32(boss.y - kBodyHalf), img.rovori[bodyCell], 1);

    // The text drawn later in the frame inherits this.
    game.font.SetColorSheet(2);
    game.font.SetNarrowMode(true);
    game.font.SetBitmapFontSize(bitmap_font::kGlyphHeights[2]);

    // The shield phase goes 0..3, one step every 6 frames.
    const int phase = F / 6 % 4;
    auto shield = [&](int image) { DrawImageRotatedPivot(x, y, kShieldPivotX, kShieldPivotY, 1.0, 0.0, image, 1); };
    // The shield is drawn in layers: cells phase and 4 + phase, then an additive layer taken from
    // cells 8..11, or from 12..15 while the hit flash runs.
    const bool armoured = boss.armour == 1;
    if (armoured) {
        shield(img.rovoriShield[phase]);
        shield(img.shieldS[0]);
        shield(img.rovoriShield[4 + phase]);
        SetBlendMode(BLEND_ADD, 128);
        shield(img.rovoriShield[(boss.flash == 0 ? 8 : 12) + phase]);
        SetBlendMode(BLEND_NONE, 255);
        shield(img.shieldS[1]);
    }
    auto wings = [&](int cell) {
        DrawImageRotatedPivot(x - kWingSpread, y, kWingPivotX, kWingPivotY, 1.0, 0.0, img.hLeaves[cell], 1, 1);
        DrawImageRotatedPivot(x + kWingSpread, y, kWingPivotX, kWingPivotY, 1.0, 0.0, img.hLeaves[cell], 1);
    };
    // With armour 0 all six wing layers are drawn. With armour 1 only cells 0 and 4 are drawn.
    if (boss.armour == 0) wings(3);
    SetBlendMode(BLEND_ADD, 180);
    if (boss.armour == 0) wings(2);
    SetBlendMode(BLEND_NONE, 120);
    if (boss.armour == 0) wings(1);
    wings(0);
    SetBlendMode(BLEND_ADD, 220);
    wings(4);
    if (boss.armour == 0) wings(5);
    // The red glow is two copies at double size, turning at 2° and −3° a frame in opposite
    // directions.
    if (boss.armour == 0) {
        SetBlendMode(BLEND_ADD, 250);
        SetDrawBrightness(255, 20, 20);
        const float fx = boss.x + v;
        DrawImageRotatedPivotF(fx, boss.y, 50.0f, 50.0f, 2.0, DegToRad(static_cast<float>(2 * F % 360)),
                               img.effect[kGlowCut], 1);
        DrawImageRotatedPivotF(fx, boss.y, 50.0f, 50.0f, 2.0, -DegToRad(static_cast<float>(3 * F % 360)),
                               img.effect[kGlowCut], 1);
        SetDrawBrightness(255, 255, 255);
    }
    SetBlendMode(BLEND_NONE, 120);
    if (boss.invulnerable > 0) {
        // The shimmer cycles through 6 images, one every 2 frames. In the last 20 frames its
        // additive alpha is invulnerable/20 × 255: 10 frames left gives 127.
        const int image = img.imtShield[F / 2 % 6];
        if (boss.invulnerable <= kShimmerFade) {
            SetBlendMode(BLEND_ADD, static_cast<int>(boss.invulnerable / 20.0 * 255));
        }
        DrawImageRotatedPivotF(boss.x + v, boss.y, kShimmerPivot, kShimmerPivot, 1.0, 0.0, image, 1);
        if (boss.invulnerable <= kShimmerFade) SetBlendMode(BLEND_NONE, 120);
    }
}
