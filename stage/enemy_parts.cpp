/*
 * Keeps a part pinned at an offset from its parent enemy, moving with it each frame. On stage 1
 * the part fires rotating rod volleys and it pushes the player out. Shots that hit it also go to
 * the parent. When its hp runs out it sets alive to 0 but still returns true that frame, so it is
 * dropped on the next Update; it also leaves smoke attached to the parent.
 */
#include "stage/enemy_parts.h"

#include "core/game_system.h"
#include "core/math_helpers.h"
#include "effects/effect2_base.h"
#include "player/player.h"
#include "player/shot_base.h"
#include "stage/standard_bullets.h"

namespace {

constexpr int32_t kBrokenPartEffect = 1002;
constexpr int32_t kSmokeEffect = 0;
constexpr float kSmokeUp = 4.712389f;
constexpr float kNoLimit = -1.0f;
// The rods: a triple every fourth frame, turning 12 degrees back each time.
constexpr int32_t kVolleyPeriod = 4;
constexpr int32_t kVolleyPhase = 2;
constexpr int kRodAngles[] = {360, 480, 600};

}  // namespace

CEnemyParts::CEnemyParts(CEnemyBase* parent, float offsetX, float offsetY, int32_t hp)
    : CEnemyBase(0, hp, parent->GetX() + offsetX, parent->GetY() + offsetY, 0, 0, kSize, 0.0f, 0, 0),
      parent(parent),
      offsetX(offsetX),
      offsetY(offsetY) {
    baseScore = kBaseScore;
}

bool CEnemyParts::Update() {
    if (parent->alive == 0 || alive == 0) return false;
    x = parent->GetX() + offsetX;
    y = parent->GetY() + offsetY;
    CGameSystem& game = *g_pGameSystem;
    if (frame % kVolleyPeriod == kVolleyPhase && game.stageNo == 1) {
        const float beta = Atan2F(150.0f, 100.0f);
        for (int k : kRodAngles) {
            // 3*frame%360 binds before the subtraction. Example: at frame 2 the rods fly at beta
            // plus 354, 474 and 594 degrees, which is 120 degrees apart.
            const float a = beta + DegToRad(static_cast<float>(k - 3 * static_cast<int64_t>(frame) % 360));
            new CBulletR(x, y, 3.0f, a, 10, 1003, 0);
        }
    }
    const int32_t playerRadius = game.player ? game.player->hitRadius : 0;
    // The push distance is the part's size plus the player's hitRadius, or just size when there is
    // no player.
    PushOutPlayer(size + playerRadius);
    ++frame;
    if (invulFrames > 0) --invulFrames;
    if (hp <= 0) {
        // broken makes sure the break effect is spawned once.
        if (broken == 0) {
            broken = 1;
            new CEffect2Base(kBrokenPartEffect, 0, x, y, 0.0f, 0);
        }
        alive = 0;
        new CEffect_DependEnemy(parent, kSmokeEffect, offsetX, offsetY, kSmokeUp, kNoLimit);
    }
    return true;
}

void CEnemyParts::OnHit(CShotBase* shot) {
    Damage(-shot->power, shot->scoreFactor);
    // The shot damages the part here and is then handed on to the parent's own OnHit.
    parent->OnHit(shot);
}
