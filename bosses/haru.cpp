/*
 * Runs the last boss frame by frame. Update either steps the transition, refilling the hit points
 * and calling StartMethod once transitionStep reaches transitionLength, or plays a method frame
 * that rushes the Diruvirode form or fires the Attack timeline. Each frame it then pushes the ship
 * out, moves, ends the method on zero hit points or time up, and calls Defeat when none remain.
 * Damage ignores the bomb sweep and clears pools when the break pays. Draw layers backdrop, aura,
 * body and shield.
 */
#include "bosses/haru.h"

#include <cmath>

#include "bosses/rovori.h"
#include "core/game_frame.h"
#include "core/game_system.h"
#include "core/math_helpers.h"
#include "effects/effect3_base.h"
#include "effects/effect_base.h"
#include "effects/explosions.h"
#include "effects/particles.h"
#include "effects/score_items.h"
#include "platform/platform.h"
#include "player/player.h"
#include "player/shot_base.h"
#include "stage/enemy_base.h"

namespace {

constexpr int kShieldReleaseSound = 3;
constexpr int kDrainSound = 21;
constexpr int kHitSound = 30;
constexpr int32_t kWipeExplodeKind = 1000;
constexpr int32_t kDrainSlashKinds[] = {10, 11};
constexpr int32_t kEndingLifetime = 9999;

// The screen bomb's sweep over the boss pool hits with exactly these. The
// sweep calls Damage like every other blow, so the values are what tell it.
constexpr int32_t kBombSweepDelta = -10;
constexpr float kBombSweepFactor = 2.0f;

constexpr float kHomeX = CHaru::kHomeX;
constexpr float kHomeY = CHaru::kHomeY;

void Log(const char* text) { g_pGameSystem->log.AddMessage(text); }

float RandomAngle() { return DegToRad(static_cast<float>(GetRandom(360))); }

}  // namespace

CHaru::CHaru() : CBoss(1, kStartHitPoints, kBossId, kHomeX, -100.0f) {
    armour = 0;
    radius = kRadius;
    breakBonus = kBreakBonus;
    CBossHud& hud = g_pGameSystem->bossHud;
    hud.methodsLeft = methodsLeft;
    hud.maxHp = maxHp;
    hud.bossId = kDisplayId;
    hud.SetName("-----");
}

bool CHaru::MethodTransition() {
    CGameSystem& game = *g_pGameSystem;
    const int32_t s = transitionStep;
    if (s == 0) {
        methodFrames = 0;
        JumpStage5BossMusic();
        if (methodsLeft == 1) {
            maxHp = kHitPoints;
            transitionLength = kTransitionFrames;
            invulnerable = kTransitionInvulnerable;
            // The limit is counted from the current frame counter: a counter of 2000 here gives
            // 7860 − 2000 = 5860 method frames.
            timeLimit = kMusicEndFrame - game.fps.frameCount;
            game.bossHud.SetName("----");
        }
    }
    x = kHomeX;
    y = kHomeY;
    // The hit points fill linearly over the transition: step 60 of 120 with maxHp 7000 gives 3500.
    // The product is taken in 64 bits so that it cannot overflow before the division.
    hp = static_cast<int32_t>(static_cast<int64_t>(maxHp) * s / transitionLength);
    if (transitionLength < 5) transitionLength = 5;
    // At this step the bullets on the field turn into items, and the display takes the new method
    // count and maximum.
    if (s == kClearStep) {
        ClearBulletsToItemsKeepingAngles();
        game.bossHud.methodsLeft = methodsLeft;
        game.bossHud.maxHp = maxHp;
    }
    return true;
}

int32_t CHaru::Damage(int32_t delta, float factor) {
    // Returning 0 leaves the boss untouched by the bomb sweep.
    if (delta == kBombSweepDelta && factor == kBombSweepFactor) return 0;
    bool applied = false;
    const bool broke = ApplyHit(delta, &applied);
    if (!applied) return 0;
    // Keeps a positive delta from raising the hit points past the maximum.
    if (hp > maxHp) hp = maxHp;
    if (!broke) return delta;
    PayBreak(breakBonus, factor, "Score\n%d");
    CGameSystem& game = *g_pGameSystem;
    // On the last method a break also clears the enemy bullets; with two or fewer methods left it
    // clears the enemies and the Effects2 pool too.
    if (methodsLeft <= 1) game.Pool(TaskPoolId::EnemyBullets).DeleteAll();
    if (methodsLeft <= 2) {
        game.Pool(TaskPoolId::Enemies).DeleteAll();
        game.Pool(TaskPoolId::Effects2).DeleteAll();
    }
    return delta;
}

void CHaru::OnShotHit(CShotBase* shot) {
    // While invulnerable the shot only sparks. Normal and bomb shots still hit for 0, so they play
    // the sound without harm.
    if (invulnerable == 0) {
        const bool harmless = shot->kind == SHOT_NORMAL || shot->kind == SHOT_BOMB;
        Damage(harmless ? 0 : -shot->power, shot->scoreFactor);
        g_pGameSystem->se.Play(kHitSound);
    }
    SparksAtShot(shot, x, y);
}

void CHaru::ChaseForm() {
    CGameSystem& game = *g_pGameSystem;
    CPlayer* player = game.player;
    // Reset on every frame of the rush, so the boss stays shielded for the whole rush and for 10
    // frames after it.
    invulnerable = kDrainFrames;
    chasing = 1;
    const float a = Atan2F(player->GetY() - y, player->GetX() - x);
    for (int i = 0; i < 4; ++i) {
        const float px = x + static_cast<float>(GetRandom(20) - 10);
        const float py = y + static_cast<float>(GetRandom(20) - 10);
        new CParticle_St4(px, py, 60, 3.0f, RandomAngle(), 0);
    }
    vx = kChaseSpeed * CosF(a);
    vy = kChaseSpeed * SinF(a);
    const float dx = player->GetX() - x;
    const float dy = player->GetY() - y;
    // The reach is measured from the position before this frame's move.
    if (dx * dx + dy * dy >= kDrainReach * kDrainReach) return;
    for (int i = 0; i < 3; ++i) {
        for (int32_t kind : kDrainSlashKinds) {
            const float ex = player->GetX() + static_cast<float>(GetRandom(400) - 200);
            const float ey = player->GetY() + static_cast<float>(GetRandom(400) - 200);
            new CEffectBase(kind, ex, ey, RandomAngle());
        }
    }
    game.se.Play(kDrainSound);
    // Each frame in reach drains 10 from the gauge and stops at 0: a gauge of 7 becomes 0.
    player->gauge = player->gauge > kDrainFrames ? player->gauge - kDrainFrames : 0;
}

void CHaru::WipeNormalShots() {
    CIter it(&g_pGameSystem->Pool(TaskPoolId::PlayerShots));
    // Only normal shots inside 120 pixels are removed; deleting through the iterator keeps the
    // walk valid.
    while (CObject* object = it.Next()) {
        const CShotBase* shot = static_cast<CShotBase*>(object);
        if (shot->kind != SHOT_NORMAL) continue;
        const float dx = object->GetX() - x;
        const float dy = object->GetY() - y;
        if (dx * dx + dy * dy >= kWipeReach * kWipeReach) continue;
        // The shot goes whether or not the puff finds a node.
        new CExplode(kWipeExplodeKind, object->GetX(), object->GetY(), 0.0f, 0.0f, 0.0f);
        it.DeleteCurrent();
    }
}

void CHaru::EndMethod() {
    --methodsLeft;
    // Nothing is paid when the time ran out: a break was paid by Damage.
    if (TimeIsUp()) Log(" \nTime is Up!");
    g_pGameSystem->se.Play(kShieldReleaseSound);
    Log(" \nEnd Method");
    LogPoints("Method Rest %d", methodsLeft);
    // When methodsLeft reaches 0 the method is not reset; Update then calls Defeat in the same
    // frame.
    if (methodsLeft >= 0) {
        methodNumber = methodNumberCopy = methodsLeft;
        methodActive = 0;
    }
}

void CHaru::Defeat() {
    CGameSystem& game = *g_pGameSystem;
    // The ending clears the stage. Should its pool be full, the stage is
    // cleared here instead, so that the run still goes on to name entry.
    if (!new CEffect3Base(CEffect3Base::kEnding, x, y, 0.0f, kEndingLifetime, 0)) SetStageCleared();
    // Stops the music and the looping boss-hit sound so neither plays on into the ending.
    game.bgm.Stop();
    StopSound(game.se.Handle(CSeTable::kBossHit));
    game.se.bossHitLoop = 0;
}

bool CHaru::Update() {
    CGameSystem& game = *g_pGameSystem;
    if (methodActive == 0) {
        MethodTransition();
        ++transitionStep;
        if (transitionStep >= transitionLength) StartMethod();
    } else {
        if (game.player && game.player->objectKind == PLAYER_KIND_FORM) {
            ChaseForm();
        } else {
            // Drops the rush velocity on the first frame after the rush.
            if (chasing) vx = vy = 0.0f;
            chasing = 0;
            Attack();
        }
        ++methodFrames;
    }
    PushOutPlayer(kRadius + (game.player ? game.player->hitRadius : 0));
    // The transition's first step sets methodFrames to 0, so during a transition normal shots are
    // wiped on every frame.
    if (methodFrames % 2 == 0) WipeNormalShots();
    MoveAndCount();
    // Only an active method can end, and only while methods remain, so this runs once per method.
    if ((hp <= 0 || TimeIsUp()) && methodActive == 1 && methodsLeft > 0) EndMethod();
    if (methodsLeft < 1) {
        Defeat();
        return false;
    }
    game.bossHud.hp = hp;
    game.bossHud.timeLeft = timeLimit - methodFrames;
    return true;
}

void CHaru::Draw(float v) {
    const ImageHandles& img = g_pGameSystem->images;
    const int32_t frame = g_pGameSystem->fps.frameCount;
    const float t = static_cast<float>(methodFrames);
    // The backdrop: the gate, and its glow pulsing over 180 frames.
    DrawImageRotatedPivotF(backdropX + v, backdropY, 256.0f, 184.0f, 1.0, 0.0, img.elimBase[0], 1);
    // The glow's alpha is 128 − 127·cos(2t°): 1 at t = 0, 255 at t = 90, and back to 1 at t = 180.
    SetBlendMode(BLEND_ADD, TruncToInt32(128.0f - 127.0f * CosF(DegToRad(2.0f * t))));
    DrawImageRotatedPivotF(backdropX + v, backdropY, 256.0f, 184.0f, 1.0, 0.0, img.elimBase[1], 1);
    SetBlendMode(BLEND_NONE, 255);
    // The aura: one cell turning each way.
    SetBlendMode(BLEND_ALPHA_X4, 64);
    SetDrawBrightness(255, 255, 255);
    const int aura = img.effect[6];
    DrawImageRotatedPivotF(x + v, y, 50.0f, 50.0f, 2.0, DegToRad(static_cast<float>(2 * frame % 360)), aura, 1);
    DrawImageRotatedPivotF(x + v, y, 50.0f, 50.0f, 2.0, -DegToRad(static_cast<float>(3 * frame % 360)), aura, 1);
    SetDrawBrightness(255, 255, 255);
    SetBlendMode(BLEND_NONE, 120);
    // The body cycles through 6 cells, changing every 4 method frames.
    DrawImageRotated(TruncToInt32(x + v), TruncToInt32(y), 1.0, 0.0, img.haru[methodFrames / 4 % 6], 1);
    if (invulnerable <= 0) return;
    const int shield = img.imtShield[frame / 2 % 6];
    if (invulnerable > 20) {
        DrawImageRotatedPivotF(x + v, y, 50.0f, 50.0f, 1.0, 0.0, shield, 1);
        return;
    }
    // The last 20 frames fade the shield out.
    SetBlendMode(BLEND_ADD, TruncToInt32(static_cast<float>(invulnerable) / 20.0f * 255.0f));
    DrawImageRotatedPivotF(x + v, y, 50.0f, 50.0f, 1.0, 0.0, shield, 1);
    SetBlendMode(BLEND_NONE, 120);
}
