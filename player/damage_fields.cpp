/*
 * Runs the area shots. Each Update does a hit pass, moves the frame on and answers false when the
 * shot is over. The warp field and the screen bomb stay where they were made, and the aura is put
 * back over the form every frame. The decoy's blast and the enemy blast share Grow, whose
 * BlastSteps set how fast they swell and fade. Bullets are removed by distance tests over
 * ForEachBullet or, for the screen bomb, by CancelEveryBullet.
 */
#include "player/damage_fields.h"

#include "core/math_helpers.h"
#include "effects/effect_base.h"
#include "player/bullet_sweep.h"
#include "player/player_sounds.h"
#include "player/shot_hits.h"
#include "platform/platform.h"

namespace {

constexpr float kBlastAngle = 4.71238899230957f;  // 3π/2: the bombs of kind 8 face up
constexpr int32_t kBlastStartRadius = 10;
// The radius is scale × 150, truncated. The decoy's scale of about 0.92 after growing gives 137.
constexpr float kBlastRadiusPerScale = 150.0f;
constexpr int32_t kBulletSweepEvery = 10;
// A blast ends once its alpha falls to -50 or below, even before its lifetime is up.
constexpr int32_t kFadedAlpha = -50;

// The field's picture: two turning bursts that widen as it fades.
constexpr float kFieldScale = 0.5f;
// The field grows by 0.08 a frame from 0.5, and its two copies turn 20 degrees a frame in opposite
// directions.
constexpr float kFieldScaleStep = 0.08f;
constexpr int32_t kFieldTurnDegrees = 20;

// The screen bomb.
constexpr int32_t kBombFlashKind = 30;   // its first frame clears the bullets
constexpr int32_t kBombGlowKind = 21;
constexpr int32_t kBombGlowFrame = 20;
constexpr int32_t kBombExplosionKind = 14;
constexpr int32_t kBlowEvery = 10;
constexpr int32_t kExplosionEvery = 8;
constexpr int32_t kBulletRemovalEvery = 3;
constexpr int32_t kExplosionSpread = 300;
// frame / 6 runs through cells 0 to 3 in the first 20 frames, and cell 3 stays after that.
constexpr int32_t kBombCellFrames = 6;
constexpr int32_t kBombSteadyCell = 3;
constexpr int32_t kBombSteadyFrom = 20;

constexpr int32_t kSparkKind = 4;
// A boss hit by the decoy's blast is placed at the boss's y plus 5.
constexpr float kBossHitDrop = 5.0f;

CGameSystem& Game() { return *g_pGameSystem; }

// OverField is wider than this test: it lets enemies count from y = -50.
bool OnScreenField(float x, float y) { return x >= 0.0f && x <= 800.0f && y >= 0.0f && y <= 600.0f; }

// The base pass's over-the-field test for the enemies.
bool OverField(float x, float y) { return x >= 0.0f && x <= 800.0f && y >= -50.0f && y <= 600.0f; }

bool Within(float x1, float y1, float x2, float y2, int32_t reach) {
    return SquaredDistance(x1, y1, x2, y2) < static_cast<float>(reach) * static_cast<float>(reach);
}

double Radians(int32_t degrees) { return static_cast<float>(degrees) / 180.0f * kPi; }

}  // namespace

// --- CDamageField --------------------------------------------------------------------

CDamageField::CDamageField(CPlayer* owner, float scoreFactor)
    : CShotBase(SHOT_DAMAGE_FIELD, owner ? owner->x : 0.0f, owner ? owner->y : 0.0f, 0.0f, 0.0f, kFirstPower,
                kRadius, scoreFactor),
      owner(owner) {}

bool CDamageField::Update() {
    HitEnemies();
    // The hit pass runs before the drop, so frames 0, 1 and 2 all hit with 250.
    if (frame == 2) power = kLaterPower;
    ++frame;
    return OnScreenField(x, y) && frame < lifetime;
}

void CDamageField::Draw(float viewOffset) {
    // Alpha falls about 13 a frame; frame 10 gives 255 - 127 = 128.
    SetBlendMode(BLEND_INVERT_ALPHA, 255 - frame * 255 / lifetime);
    const int X = TruncToInt32(x + viewOffset);
    const int Y = TruncToInt32(y);
    const double scale = kFieldScale + kFieldScaleStep * frame;
    const int image = Game().images.baku06;
    DrawImageRotated(X, Y, scale, Radians(kFieldTurnDegrees * frame), image, 1);
    DrawImageRotated(X, Y, scale, Radians(-kFieldTurnDegrees * frame), image, 1);
    SetBlendMode(BLEND_NONE, 255);
}

// --- CDamageField2 -------------------------------------------------------------------

CDamageField2::CDamageField2(float scoreFactor)
    : CShotBase(SHOT_FORM, Game().player ? Game().player->x : 0.0f, Game().player ? Game().player->y - kAbove : 0.0f,
                0.0f, 0.0f, kPower, kRadius, scoreFactor) {}

bool CDamageField2::Update() {
    HitEnemies();
    CPlayer* player = Game().player;
    // This check comes after the hit pass, so the aura still hits on the frame it ends.
    if (!player || player->objectKind != PLAYER_KIND_FORM) return false;
    // The sweep uses last frame's position, before the aura is moved back over the form.
    if (frame % 2 == 0) {
        ForEachBullet([&](CBulletBase* bullet) {
            if (Within(bullet->x, bullet->y, x, y, radius)) bullet->SetAlive(0);
        });
    }
    x = player->x;
    y = player->y - kAbove;
    ++frame;
    return OnScreenField(x, y) && frame < lifetime;
}

void CDamageField2::HitEnemies() {
    auto hit = [this](float tx, float ty) {
        PayShotHit();
        new CEffectBase(kSparkKind, tx, ty, static_cast<float>(Radians(GetRandom(360))));
        // An aura with pierce at 0 ends on its first hit.
        if (pierce == 0) alive = 0;
    };
    // Only enemies are gated by OverField; boss-pool objects are tested wherever the aura is.
    if (OverField(x, y)) {
        ForEachEnteredEnemy([&](CEnemyBase* enemy) {
            if (enemy->hp > 0 && Within(x, y, enemy->GetX(), enemy->GetY(), radius + enemy->size)) {
                enemy->OnHit(this);
                hit(enemy->GetX(), enemy->GetY());
            }
        });
    }
    ForEachBossObject([&](CBossBase* boss) {
        if (HitTest(boss)) {
            boss->OnShotHit(this);
            hit(boss->GetX(), boss->GetY());
        }
    });
}

// --- CPlayerBomb ---------------------------------------------------------------------

CPlayerBomb::CPlayerBomb(float x, float y) : CShotBase(SHOT_BOMB, x, y, 0.0f, 0.0f, 0, 0, 0.0f) {}

bool CPlayerBomb::Update() {
    if (frame == 0) new CEffectBase(kBombFlashKind, x, y, 0.0f);
    if (frame == kBombGlowFrame) new CEffectBase(kBombGlowKind, x, y, 0.0f);
    // Covers frames 40 to 79. Blows land at 40, 50, 60 and 70, explosion pairs with a sound come
    // at every multiple of 8, and bullets are cleared at every multiple of 3.
    if (frame >= kBlastStart) {
        if (frame % kBlowEvery == 0) {
            ForEachEnteredEnemy([](CEnemyBase* enemy) { enemy->Damage(kEnemyBlow, kBlowScoreFactor); });
            ForEachBossObject([](CBossBase* boss) { boss->Damage(kBossBlow, kBlowScoreFactor); });
        }
        if (frame % kExplosionEvery == 0) {
            for (int i = 0; i < 2; ++i) {
                // Each explosion is offset from the bomb by GetRandom(600) - 300 on both axes.
                new CEffectBase(kBombExplosionKind, x + static_cast<float>(GetRandom(2 * kExplosionSpread) - kExplosionSpread),
                                y + static_cast<float>(GetRandom(2 * kExplosionSpread) - kExplosionSpread), 0.0f);
            }
            Game().se.Play(se_ids::kBomb);
        }
        if (frame % kBulletRemovalEvery == 0) CancelEveryBullet();
    }
    ++frame;
    return frame < lifetime;
}

void CPlayerBomb::Draw(float viewOffset) {
    // The picture is only the flash shown before the blows start.
    if (frame >= kBlastStart) return;
    const int cell = frame < kBombSteadyFrom ? frame / kBombCellFrames : kBombSteadyCell;
    DrawImageRotated(TruncToInt32(x + viewOffset), TruncToInt32(y), 1.0, 0.0, Game().images.bombAndAnnihi[cell], 1);
}

// --- CDecoyBomb and CEnemyBomb ---------------------------------------------------------

CDecoyBomb::CDecoyBomb(float x, float y, int32_t lifetime, int32_t scoreFactor, int32_t power)
    : CShotBase(SHOT_DECOY_BOMB, x, y, 0.0f, kBlastAngle, power, kBlastStartRadius, static_cast<float>(scoreFactor)),
      lifetime(lifetime) {
    pierce = 1;
}

bool CDecoyBomb::Update() {
    HitEnemies();
    return Grow(kSteps);
}

bool CDecoyBomb::Grow(const BlastSteps& steps) {
    // frame moves first, so growth runs on frames 1 to growFrames - 1. The decoy gets nine steps,
    // reaching alpha 90 and scale 0.92.
    ++frame;
    if (frame < steps.growFrames) {
        alpha += steps.growAlpha;
        scale += steps.growScale;
        glowScale += steps.growGlow;
        radius = static_cast<int32_t>(scale * kBlastRadiusPerScale);
    }
    // Fading starts at frame lifetime - fadeFrames + 1 and keeps the scale growing; the glow also
    // grows by fadeScale.
    if (frame > lifetime - steps.fadeFrames) {
        alpha -= steps.fadeAlpha;
        scale += steps.fadeScale;
        glowScale += steps.fadeScale;
        radius = static_cast<int32_t>(scale * kBlastRadiusPerScale);
    }
    if (frame % kBulletSweepEvery == 0) {
        ForEachBullet([&](CBulletBase* bullet) {
            if (Within(bullet->x, bullet->y, x, y, radius)) bullet->SetAlive(0);
        });
    }
    // With a lifetime of 39 or more, the decoy fades from 90 by 10 a frame and ends on its 14th
    // fading frame, when alpha reaches -50.
    return frame < lifetime && alpha > kFadedAlpha;
}

void CDecoyBomb::HitEnemies() {
    // The whole pass, enemies and bosses alike, is skipped while the centre is off the field.
    if (!OnScreenField(x, y)) return;
    ForEachEnteredEnemy([&](CEnemyBase* enemy) {
        if (enemy->hp > 0 && Within(x, y, enemy->GetX(), enemy->GetY(), radius + enemy->size)) {
            HitFrom(*this, enemy->GetX(), enemy->GetY(), [&] { enemy->OnHit(this); });
        }
    });
    ForEachBossObject([&](CBossBase* boss) {
        if (HitTest(boss)) HitFrom(*this, boss->GetX(), boss->GetY() + kBossHitDrop, [&] { boss->OnShotHit(this); });
    });
}

void CDecoyBomb::Draw(float viewOffset) { DrawBlast(BLEND_ADD, viewOffset); }

void CDecoyBomb::DrawBlast(int blendMode, float viewOffset) {
    const CImageTable& images = Game().images;
    const int X = TruncToInt32(x + viewOffset);
    const int Y = TruncToInt32(y);
    SetBlendMode(blendMode, alpha + 20);
    // Two extra layers flash in on every third and every fourth frame. The steady layers turn 16
    // and 1 degrees a frame, and the glow turns 8.
    if (frame % 3 == 0) DrawImageRotated(X, Y, scale, 0.0, images.k1, 1);
    if (frame % 4 == 0) DrawImageRotated(X, Y, 1.5, 0.0, images.k2, 1);
    DrawImageRotated(X, Y, scale, Radians(16 * frame % 360), images.k1, 1);
    DrawImageRotated(X, Y, scale, Radians(frame % 360), images.k2, 1);
    SetBlendMode(blendMode, alpha + 50);
    DrawImageRotated(X, Y, glowScale, Radians(8 * frame % 360), images.k3, 1);
    SetBlendMode(BLEND_NONE, 255);
}

// Traced through Grow: by frame 4 alpha is 80 and scale is 1.0 (radius 150). Fading from frame 56
// at 60 a frame takes alpha to -100 at frame 58, where the blast ends with a radius of about 258,
// well before its 65-frame lifetime.
CEnemyBomb::CEnemyBomb(float x, float y, int32_t scoreFactor) : CDecoyBomb(x, y, kLifetime, scoreFactor, kPower) {}

bool CEnemyBomb::Update() {
    HitEnemies();
    return Grow(kSteps);
}

// This is the same blast as the decoy's, drawn in subtractive mode where the decoy adds.
void CEnemyBomb::Draw(float viewOffset) { DrawBlast(BLEND_SUB, viewOffset); }
