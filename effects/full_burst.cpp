/*
 * Follows the player while it is in the form kind and hits everything in a band around it each
 * frame. Enemies in the band take damage unless invulnerable and throw a spark. Bosses in the band
 * take the same damage. Every third frame all enemy bullets are marked dead. Draw stacks the
 * beams, the core, the flashes and the glow, then resets blending.
 */
#include "effects/full_burst.h"

#include <cmath>

#include "core/game_system.h"
#include "bosses/boss_base.h"
#include "core/math_helpers.h"
#include "effects/particles.h"
#include "platform/graphics.h"
#include "platform/system.h"
#include "player/player.h"
#include "stage/enemy_base.h"

namespace {

constexpr float kDegree = 3.1415927f / 180.0f;
constexpr int kSeBeam = 25;  // "music/se/eliminatorbeam.wav"

struct Beam {
    float dx, dy;
    double angle;
};

// The six beams, from the middle pair outward.
constexpr Beam kBeams[] = {
    {80.0f, -20.0f, 0.20943953096866608},  {-80.0f, -20.0f, -0.20943953096866608},
    {150.0f, 70.0f, 0.1745329350233078},   {-150.0f, 70.0f, -0.1745329350233078},
    {200.0f, 70.0f, 0.5235987901687622},   {-200.0f, 70.0f, -0.5235987901687622},
};

CGameSystem& Game() { return *g_pGameSystem; }

bool IsForm(const CPlayer* player) { return player && player->objectKind == PLAYER_KIND_FORM; }

}  // namespace

// Starts at the player's position, or at the origin with no player. The beam sound plays once,
// here, not in Update.
CFullBurst::CFullBurst(int32_t lifetime)
    : CEffect3Base(NoRecipe{}, kKind, Game().player ? Game().player->GetX() : 0.0f, Game().player ? Game().player->GetY() : 0.0f,
                   0.0f, lifetime, 0) {
    Game().se.Play(kSeBeam);
}

bool CFullBurst::InBand(float x, float y, float tx, float ty) {
    // The band is 400 pixels either side of the burst and reaches up without limit, down to 70
    // pixels below it. With the burst at (400, 500), a target at (100, 560) is hit and one at
    // (100, 575) is not.
    return ty < y + kBandBelow && x - kBandHalfWidth <= tx && tx <= x + kBandHalfWidth;
}

bool CFullBurst::Update() {
    CGameSystem& game = Game();
    CPlayer* player = game.player;
    // Without the form, the effect ends before hitting anything that frame.
    if (!IsForm(player)) return false;
    x = player->GetX();
    y = player->GetY();
    CEIter enemies(&game.Pool(TaskPoolId::Enemies));
    while (CEnemyBase* enemy = enemies.Next()) {
        if (!InBand(x, y, enemy->x, enemy->y)) continue;
        // Only the damage waits for invulnerability; the spark below is spawned for every enemy in
        // the band.
        if (enemy->invulFrames == 0) enemy->Damage(kDamage, kScoreFactor);
        new CParticleA(3000, 20, enemy->x, enemy->y, 20.0f, static_cast<float>(GetRandom(360)) * kDegree, -0.1f);
    }
    // The bosses take the same damage, each by its own rules, without sparks.
    CIter bosses(&game.Pool(TaskPoolId::Bosses));
    while (CObject* object = bosses.Next()) {
        CBossBase* boss = static_cast<CBossBase*>(object);
        if (InBand(x, y, boss->GetX(), boss->GetY())) boss->Damage(kDamage, kScoreFactor);
    }
    // frame is still 0 on the first update, so bullets are cleared at once and then on frames 3, 6
    // and so on.
    if (frame % 3 == 0) {
        CIter bullets(&game.Pool(TaskPoolId::EnemyBullets));
        while (CObject* b = bullets.Next()) b->alive = 0;
    }
    ++frame;
    return x >= 0.0f && x <= 800.0f && y >= 0.0f && y <= 600.0f && frame < lifetime;
}

void CFullBurst::Draw(float viewOffset) {
    ImageHandles& images = Game().images;
    const float sx = x + viewOffset;
    SetBlendMode(BLEND_ADD, 224);
    // The beam picture steps through three cells, two frames each: frames 0–1 use cell 0, 2–3 cell
    // 1, 4–5 cell 2, and 6 starts over.
    const int beam = images.elimLaser[frame / 2 % 3];
    for (const Beam& b : kBeams) {
        DrawImageRotatedPivotF(sx + b.dx, y + b.dy, 100.0f, 1000.0f, 1.0, b.angle, beam, 1);
    }
    const int core = frame / 2 % 2 == 0 ? images.fullBurst01 : images.fullBurst02;
    DrawImageRotatedPivotF(sx, y - 100.0f, 256.0f, 1024.0f, 1.0, 0.0, core, 1);
    SetBlendMode(BLEND_ADD, 160);
    // Drawn twice under additive blending, so its light is added twice.
    for (int i = 0; i < 2; ++i) {
        DrawImageRotatedF(sx, y - 70.0f, 1.0, frame * 10.0f * kDegree, images.fullBurstShotFire, 1);
    }
    DrawImageRotatedF(sx + 150.0f, y + 45.0f, 0.8, -frame * 6.0f * kDegree, images.fullBurstShotFireSub, 1);
    DrawImageRotatedF(sx - 150.0f, y + 45.0f, 0.8, frame * 6.0f * kDegree, images.fullBurstShotFireSub, 1);
    DrawImageRotatedF(sx, y, 1.0, 1.0 + 0.4 * std::sin(frame * 5.0f * kDegree), images.fullBurstReaction, 1);
    SetBlendMode(BLEND_NONE, 255);
}
