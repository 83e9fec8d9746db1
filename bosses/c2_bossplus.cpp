/*
 * Runs the second form's body: its entry and closing transitions, its scripted path through the
 * cycle, segment bonuses, damage and drawing. Update has two phases. Until a method is active it
 * calls MethodTransition each frame until transitionStep reaches transitionLength, then refills hp
 * and starts the method. While active and not closing, it adds kPointsPerFrame, calls Move, then
 * Attack, then advances methodFrames. Falling to 0 hp or running out of time takes one method off
 * and calls CloseMethod. Once no methods are left, a closing counter runs from StartClosing to the
 * task's end. Move and Attack both read CyclePosition, which is methodFrames modulo kCycle.
 */
#include "bosses/c2_bossplus.h"

#include <algorithm>
#include <cmath>

#include "core/game_system.h"
#include "core/math_helpers.h"
#include "effects/effect3_base.h"
#include "effects/effect_base.h"
#include "effects/score_items.h"
#include "platform/platform.h"
#include "player/player.h"
#include "player/shot_base.h"
#include "stage/boss_shadow.h"

namespace {

// Only the constructor uses this; the end of each transition sets hp to maxHp.
constexpr int32_t kStartHitPoints = 100;
constexpr float kStartX = 400.0f, kStartY = 300.0f;
constexpr int kShotHitSound = 30;
constexpr int32_t kClosingFlashKind = 20;
constexpr float kItemValue = 1.0f, kItemSpeed = 15.0f, kBonusRing = 150.0f;
constexpr int32_t kBonusItems = 20;
// Without armour, a shot only deals damage if its scoreFactor is above this or it is a missile.
constexpr float kArmourPiercingFactor = 3.0f;

void Log(const char* text) { g_pGameSystem->log.AddMessage(text); }
float Rad(float degrees) { return degrees * kPi / 180.0f; }

// The entry's lines, at these parts of its length.
constexpr const char* kIntroLines[] = {"O-4-Ba_DIU", "Bloom Model", "[Orchid]", "- Vavoro -"};

// The fixed approaches of the dash round the field: at cycle position m,
// head for (x, y) over `frames`.
struct Approach {
    int32_t m;
    float x, y, frames;
};
// Each entry only sets a velocity, which lasts until another entry or a stop replaces it. For
// example, at m 1100 from (400, 300), {400, 250, 20} gives vy = -2.5 for 20 frames.
constexpr Approach kDashes[] = {
    {1100, 400, 250, 20}, {1120, 630, 120, 100}, {1200, 400, 520, 40}, {1240, 170, 120, 40},
    {1280, 630, 120, 40}, {1320, 170, 380, 80},  {1400, 400, -20, 40}, {1440, 630, 380, 40},
    {1480, 170, 380, 40}, {1520, 400, 250, 60},  {2800, 400, 100, 60},
};

// The cycle positions where each segment's bonus falls (paid in the first
// cycle only, when the method frame equals them).
constexpr int32_t kBonusFrames[] = {920, 1100, 1671, 2061, 2250, 2590, 2900, 3430, 3700, 4500};

}  // namespace

// The form starts armoured, which OnShotHit and Draw both check, and points the HUD at this boss.
C2Bossplus::C2Bossplus() : CBoss(1, kStartHitPoints, kBossId, kStartX, kStartY) {
    armour = 1;
    radius = kRadius;
    g_pGameSystem->bossHud.bossId = kHudBossId;
}

// Sets a velocity that reaches (tx, ty) in exactly `frames` frames if nothing changes it. Every
// caller passes a non-zero frame count.
void C2Bossplus::ApproachOver(float tx, float ty, float frames) {
    vx = (tx - x) / frames;
    vy = (ty - y) / frames;
}

// The target is the one Move last set: at m 1771, 2100 or 2250, or a random point.
void C2Bossplus::ApproachUnlessOn(float frames) { GlideToward(moveTargetX, moveTargetY, frames); }

// On step 0 this picks entry or closing. Entry, while methods remain, gets 9999 hp, 60 frames and
// 180 frames of invulnerability. Closing gets 1 hp, 120 frames, 420 frames of invulnerability, a
// flash, and drops the armour. It refills and clears on every step and always returns true.
bool C2Bossplus::MethodTransition() {
    CGameSystem& game = *g_pGameSystem;
    const bool entry = methodsLeft >= 1;
    if (transitionStep == 0) {
        if (entry) {
            maxHp = 9999;
            transitionLength = 60;
            invulnerable = 180;
            timeLimit = kTimeLimit;
            Log("<Caladenia>\n");
        } else {
            maxHp = 1;
            transitionLength = 120;
            invulnerable = 420;
            new CEffectBase(kClosingFlashKind, x, y, 0.0f);
            armour = 0;
        }
    }
    if (entry) {
        const int32_t len = transitionLength;
        // With len 60 the lines fall on steps 15, 30, 45 and 59. The last is len - 1 because
        // Update ends the transition as soon as the incremented step reaches len.
        const int32_t steps[] = {len / 4, len / 2, len * 3 / 4, len - 1};
        for (int i = 0; i < 4; ++i) {
            if (transitionStep == steps[i]) Log(kIntroLines[i]);
        }
    }
    // Draw adds the view offset to x, so this target holds the drawn x at 400. Entry glides there
    // with divisor 10, closing with divisor 100.
    GlideToward(400.0f - game.viewOffset, 200.0f, entry ? 10.0f : 100.0f);
    if (transitionStep == 0) {
        methodFrames = 0;
        game.bossHud.methodsLeft = methodsLeft;
        game.bossHud.maxHp = maxHp;
    }
    RefillAndClear();
    return true;
}

void C2Bossplus::Move() {
    const int32_t f = methodFrames;
    const int32_t m = CyclePosition();
    if (f == 0) firstRow = 1;
    if (m < 1100 && f % 15 == 0) {
        // A random drift, biased back toward the centre: the further right,
        // the likelier leftward; the lower, the likelier upward.
        const int32_t r = GetRandom(100);
        // At x = 400, tx is 50, and at x = 800 it is 100, so r <= tx, which picks the leftward
        // base of 180°, becomes likelier further right. ty is 25 at y = 100, 50 at y = 200 and 100
        // at y = 300.
        const int32_t tx = static_cast<int32_t>(50.0f * x / 400.0f);
        const int32_t ty = y > 200.0f ? static_cast<int32_t>(50.0f + (y - 200.0f) * 50.0f / 100.0f)
                                      : static_cast<int32_t>(50.0f * y / 200.0f);
        const float base = r <= tx ? 180.0f : 0.0f;
        float offset = r <= ty ? static_cast<float>(GetRandom(50)) : -static_cast<float>(GetRandom(50));
        // Negating the offset for the rightward base means r <= ty heads upward on both sides.
        // sin(180° + o) and sin(-o) are both negative for a positive o.
        if (base == 0.0f) offset = -offset;
        vx = 15.0f * CosF(Rad(base + offset));
        vy = 15.0f * SinF(Rad(base + offset));
    }
    for (const Approach& a : kDashes) {
        if (m == a.m) ApproachOver(a.x, a.y, a.frames);
    }
    // This shadow is keyed to m, so it comes in both passes.
    if (m == 1120) new CBossShadow(this, 480, 1);
    if (m == 1580 || m == 2860) vx = vy = 0.0f;
    if (m == 1771) moveTargetX = 400.0f, moveTargetY = 50.0f;
    if (m == 2100) moveTargetX = 400.0f, moveTargetY = 100.0f;
    if (m == 2250) moveTargetX = 400.0f, moveTargetY = 200.0f;
    if (m == 2590 || m == 2660 || m == 2730 || (m >= 3800 && m % 50 == 0)) {
        moveTargetX = static_cast<float>(275 + GetRandom(250));
        moveTargetY = static_cast<float>(175 + GetRandom(50));
    }
    if ((m >= 1771 && m <= 1980) || (m >= 2091 && m <= 2190) || (m >= 2250 && m < 2550)) ApproachUnlessOn(15.0f);
    if ((m >= 2590 && m < 2800) || m >= 3800) ApproachUnlessOn(20.0f);
    // Keyed to the method frame, so this shadow only comes in the first pass.
    if (f == 2870) new CBossShadow(this, 500, 2);
    if (m >= 2870 && m <= 3400) {
        // A figure of eight, placed directly; in floating point, or it would stand still.
        const float theta = static_cast<float>(m - 2870) / 530.0f * 2.0f * kPi;
        x = 400.0f + 300.0f * SinF(4.0f * theta);
        y = 100.0f + 100.0f * SinF(2.0f * theta);
        vx = vy = 0.0f;
    }
}

// The bonuses are compared with f, and every bonus frame is below kCycle, so only the first pass
// pays them. firstRow switches Draw to the first row of cells from 2250 to 4500. Always returns
// true.
bool C2Bossplus::Attack() {
    const int32_t f = methodFrames;
    const int32_t m = CyclePosition();
    for (int32_t at : kBonusFrames) {
        if (f == at) PaySegmentBonus();
    }
    if (m == 2250) firstRow = 1;
    Segments(f, m);
    if (m == 4500) firstRow = 0;
    return true;
}

// The segment bonus is ten thousand points scaled with factor 1. The twenty items sit 18° apart on
// a 150-pixel ring, each leaving along its own angle at speed 15. The pop-up appears 100 pixels
// above the ship, if there is one.
void C2Bossplus::PaySegmentBonus() {
    CGameSystem& game = *g_pGameSystem;
    const int32_t points = ScaledPoints(kSegmentBonus, 1.0f);
    game.score.AddPendingPoints(points);
    for (int32_t k = 0; k < kBonusItems; ++k) {
        const float a = Rad(18.0f * k);
        new CItem(x + kBonusRing * CosF(a), y + kBonusRing * SinF(a), a, kItemSpeed, kItemValue);
    }
    const CPlayer* player = game.player;
    if (player) new CScoreDraw(player->x, player->y - 100.0f, points);
    LogPoints("Score %d", points);
}

// Runs once, on the first closing frame. It stops the boss-hit sound loop and empties the enemy
// bullet pool.
void C2Bossplus::StartClosing() {
    CGameSystem& game = *g_pGameSystem;
    StopSound(game.se.Handle(CSeTable::kBossHit));
    game.se.bossHitLoop = 0;
    game.Pool(TaskPoolId::EnemyBullets).DeleteAll();
    new CEffect3Base(CEffect3Base::kGlassShatter, 0.0f, 0.0f, 0.0f, 0, 0);
    invulnerable = 999;
}

bool C2Bossplus::Update() {
    CGameSystem& game = *g_pGameSystem;
    if (methodActive == 0) {
        MethodTransition();
        // The step is counted after MethodTransition runs, so a 60-frame transition runs steps 0
        // to 59.
        if (++transitionStep >= transitionLength) {
            hp = maxHp;
            transitionStep = 0;
            transitionLength = 0;
            methodActive = 1;
            Log("Start Method");
            if (methodsLeft == 0) Log("   Shield\n   Break!!");
            game.playerHitInMethod = 0;
        }
    } else if (defeatCounter == 0) {
        game.score.AddPendingPoints(kPointsPerFrame);
        Move();
        Attack();
        ++methodFrames;
    }
    const CPlayer* player = game.player;
    StepBodyFrame(kRadius + (player ? player->hitRadius : 0));
    // The methodActive guard means this only counts during a running method, never while a
    // transition is under way.
    if ((hp <= 0 || TimeIsUp()) && methodActive == 1 && methodsLeft > 0) {
        --methodsLeft;
        CloseMethod();
    }
    if (methodsLeft <= 0) {
        if (defeatCounter == 0) StartClosing();
        // The boss rises 10 pixels a frame while the counter reads 181 to 249, 69 frames in all.
        // The task ends when the counter reaches 250.
        if (defeatCounter > kClearFrame) y -= 10.0f;
        ++defeatCounter;
        if (defeatCounter == kClearFrame) {
            game.stageCleared = 1;
            game.clearTallyCounter = 0;
        }
        if (defeatCounter == kClosingFrames) return false;
    }
    game.bossHud.hp = hp;
    game.bossHud.timeLeft = timeLimit - methodFrames;
    return true;
}

// The factor is ignored: the break bonus is always scaled with 1. Clamping to maxHp keeps a
// positive delta from lifting hp above the gauge. A break also empties both the enemy and
// enemy-bullet pools.
int32_t C2Bossplus::Damage(int32_t delta, float) {
    bool applied = false;
    const bool broke = ApplyHit(delta, &applied);
    if (!applied) return 0;
    hp = std::min(hp, maxHp);
    // Only the blow that takes the gauge from above 0 pays: a second one in
    // the same frame (a part's or the bomb's) finds it at 0 and pays nothing.
    if (broke) {
        CGameSystem& game = *g_pGameSystem;
        const int32_t points = ScaledPoints(kBreakPoints, 1.0f);
        game.score.AddPendingPoints(points);
        new CScoreDraw(x, y + 80.0f, points);
        LogPoints("Score %d", points);
        game.Pool(TaskPoolId::EnemyBullets).DeleteAll();
        game.Pool(TaskPoolId::Enemies).DeleteAll();
    }
    return delta;
}

void C2Bossplus::OnShotHit(CShotBase* shot) {
    if (invulnerable == 0) {
        // The kind rules run in order, so a turned-back shot always deals 4. For example, a bit
        // laser of power 7 early in the cycle deals 1.4, which ceil makes 2, applied as -2. While
        // armoured-off, the hit sound plays even when the shot deals nothing.
        float d = static_cast<float>(shot->power);
        if (shot->kind == SHOT_DECOY_BOMB) d *= 0.5f;
        if (shot->kind == SHOT_BIT_LASER && CyclePosition() <= 1500) d /= 5.0f;
        if (shot->kind == SHOT_TURNED_BACK) d = 4.0f;
        const bool counts = armour == 1 || (armour == 0 && (shot->scoreFactor > kArmourPiercingFactor ||
                                                            shot->kind == SHOT_MISSILE));
        if (counts) Damage(-static_cast<int32_t>(std::ceil(d)), shot->scoreFactor);
        g_pGameSystem->se.Play(kShotHitSound);
    }
    SparksAtShot(shot, x, y);
}

void C2Bossplus::Draw(float v) {
    CGameSystem& game = *g_pGameSystem;
    const ImageHandles& img = game.images;
    const int cx = TruncToInt32(x + v);
    const int cy = TruncToInt32(y);
    const int row = firstRow ? 0 : 6;
    // A 360-frame sine: the aura's alpha runs 195 to 245 and its scale 1 to 2.
    const float wave = SinF(Rad(static_cast<float>(methodFrames)));
    if (armour == 1) {
        SetBlendMode(BLEND_ADD, static_cast<int>(25.0f * wave + 220.0f));
        DrawImageRotatedPivot(cx, cy, 24, 48, 1.0 + std::fabs(wave), 0.0, img.vavoroAura[row + frameCounter / 4 % 6], 1);
        SetBlendMode(BLEND_NONE, 255);
    }
    DrawImageRotatedPivot(cx, cy, 24, 48, 1.0, 0.0, img.vavoro[row + frameCounter / 5 % 6], 1);
    if (defeatCounter == 0) {
        const int cell = frameCounter / 2 % 4;
        SetBlendMode(BLEND_ADD, 100);
        DrawImageRotated(cx + 125, cy, 2.0, 0.0, img.stage2Doom[cell], 1);
        DrawImageRotated(cx - 125, cy, 2.0, 0.0, img.stage2Doom[cell], 1, 1);
        SetBlendMode(BLEND_ADD, 255);
        DrawImageRotated(cx + 80, cy, 1.0, 0.0, img.stage2Doom[cell], 1);
        DrawImageRotated(cx - 80, cy, 1.0, 0.0, img.stage2Doom[cell], 1, 1);
        SetBlendMode(BLEND_NONE, 255);
    }
    if (invulnerable > 0) {
        const int cell = game.fps.frameCount / 2 % 6;
        // The shield fades out over its last 20 frames; for example, at 10 frames left its alpha
        // is 127.
        if (invulnerable <= 20) SetBlendMode(BLEND_ADD, static_cast<int>(invulnerable / 20.0f * 255.0f));
        DrawImageRotatedPivot(cx, cy, 50, 50, 1.0, 0.0, img.imtShield[cell], 1);
        SetBlendMode(BLEND_NONE, 255);
    }
    CBitmapFont& font = game.font;
    font.SetColorSheet(1);
    font.SetNarrowMode(false);
    font.SetBitmapFontSize(2);
    font.DrawBitmapInt(205, 5, methodsLeft);
}
