/*
 * Shared enemy behaviour: a starting drift by kind, the entry window and firing strip, pushing the
 * ship out, the reaction to shot hits, and the two damage paths that pay the score and drop the
 * items on the killing blow. Free helpers build effects. Hit sparks and explosion debris come from
 * fixed recipe tables, one recipe picked at random per burst. The small explosion and the death
 * blast combine debris with flash and spark effects and a sound. The only state shared across
 * calls is the frame stamp that limits the enemy-shot sound to one start per frame. CrushPlayer
 * resets the ship after a wall shoves it off the bottom.
 */
#include "stage/enemy_base.h"

#include <cmath>
#include <cstdio>

#include "core/game_system.h"
#include "core/math_helpers.h"
#include "effects/effect_base.h"
#include "effects/explosions.h"
#include "effects/particles.h"
#include "effects/scripted_explosions.h"
#include "effects/score_items.h"
#include "platform/system.h"
#include "player/player.h"
#include "player/shot_base.h"

namespace {

constexpr float kEntryMinX = -100.0f;
constexpr float kEntryMaxX = 900.0f;
constexpr float kEntryMinY = -100.0f;
constexpr float kEntryMaxY = 700.0f;

// The speed in pixels per frame along the start heading that StartHeading picks.
constexpr float kStartSpeed = 1.5f;

constexpr int kShotHitSound = 30;
constexpr int kEnemyShotSound = 34;

// Shots of these kinds (curved shots and homing lasers; one bit kind) and
// enemies of these kinds make no sparks.
constexpr int32_t kShotKindCurved = 2;
// Hits by shots of kind 2 or 12 make no sparks.
constexpr int32_t kShotKindNoSparks = 12;

// Score items of a kill sit on a circle around the enemy.
constexpr float kItemCircle = 120.0f;
constexpr float kItemSpeed = 12.0f;
constexpr float kItemValue = 0.1f;
// Kinds 1 to 3 drop at most 5 items and every other kind at most 15. Items above the cap raise the
// value of each remaining item instead.
constexpr int32_t kSmallItemCap = 5;
constexpr int32_t kItemCap = 15;
// Scores of 99999 or more are logged on two lines.
constexpr int32_t kScoreOnTwoLines = 99999;
constexpr int kScoreLineSize = 30;

constexpr int32_t kSparkRecipes = 5;

// The small explosion.
constexpr int kSmallExplosionKinds = 8;
constexpr int32_t kBlastKind = 1004;
constexpr int32_t kSparkKind = 1005;
constexpr int kSmallExplosionSound = 31;

// Crushed against the bottom edge.
constexpr float kCrushX = 400.0f;
constexpr float kCrushY = 300.0f;
constexpr int32_t kCrushFlash = 22;
// What a crush costs the ship, and the safe frames that follow it.
constexpr int32_t kCrushDamage = 70;
constexpr int32_t kCrushSafeFrames = 40;

// The frame counter value at which the enemy-shot sound last started.
int32_t g_lastEnemyShotFrame = 0;

// Shorthand for the game's random source, used by every recipe and spread below.
int R(int n) { return GetRandom(n); }

// Cut toward zero; NaN pays nothing and the ends of int32 hold.
int32_t ClampToInt32(double value) {
    // NaN is tested first because every comparison with NaN is false, so it would otherwise reach
    // the cast.
    if (std::isnan(value)) return 0;
    // Values at or beyond the ends of int32 are pinned to them; for example 3e9 gives INT32_MAX.
    if (value >= 2147483647.0) return INT32_MAX;
    if (value <= -2147483648.0) return INT32_MIN;
    return static_cast<int32_t>(value);
}

// Kind 1 starts at angle 0 (vx = 1.5, vy = 0), kinds 2 and 3 at π/2 (vx ≈ 0, vy = 1.5), and every
// other kind at π (vx = −1.5).
float StartHeading(int32_t kind) {
    if (kind == 1) return 0.0f;
    if (kind == 2 || kind == 3) return kPi / 2.0f;
    return kPi;
}

// The bursts of sparks and debris: five recipes of up to two particles each,
// one picked at random; particles are made in the order listed.
enum class Piece : uint8_t { None, Stick, Spark, Glow };
// A recipe slot left as {} value-initialises to Piece::None, the first enumerator, so that slot
// makes nothing.
struct BurstPiece {
    Piece piece;
    int32_t kind;  // the glow's (CParticleA) kind
    int spread;    // speed = r(spread) + base
    int base;
};
using BurstRecipes = BurstPiece[kSparkRecipes][2];

constexpr BurstRecipes kHitSparks = {
    {{Piece::Stick, 0, 0, 0}, {Piece::Spark, 4, 12, 8}},
    {{Piece::Glow, 3001, 10, 10}, {}},
    {{Piece::Stick, 0, 0, 0}, {Piece::Glow, 3003, 16, 10}},
    {{Piece::Glow, 3002, 12, 10}, {}},
    {{Piece::Stick, 0, 0, 0}, {}},
};
constexpr BurstRecipes kExplosionDebris = {
    {{Piece::Glow, 3001, 10, 7}, {Piece::Glow, 3003, 16, 7}},
    {{Piece::Glow, 3001, 10, 5}, {Piece::Glow, 3002, 12, 5}},
    {{Piece::Stick, 0, 0, 0}, {Piece::Glow, 3003, 16, 10}},
    {{Piece::Glow, 3002, 12, 10}, {Piece::Glow, 3000, 12, 8}},
    {{Piece::Glow, 3000, 12, 10}, {Piece::Stick, 0, 0, 0}},
};

// A Stick ignores the recipe's numbers. It takes speed R(3) + 1, the angle ±30° around a, a spin
// of R(8) degrees and a random direction flag.
void MakePiece(const BurstPiece& p, float x, float y, float a, int32_t lifetime) {
    switch (p.piece) {
        case Piece::Stick: {
            const float speed = static_cast<float>(R(3) + 1);
            const float angle = a + DegToRad(static_cast<float>(R(60) - 30));
            const float spin = DegToRad(static_cast<float>(R(8)));
            const uint8_t forward = CoinFlip() ? 1 : 0;
            new CStick(x, y, speed, angle, spin, forward);
            break;
        }
        case Piece::Spark:
            new CParticle2(p.kind, x, y, static_cast<float>(R(p.spread) + p.base), a, lifetime, 100, 100);
            break;
        case Piece::Glow: {
            const float speed = static_cast<float>(R(p.spread) + p.base);
            // Each glow particle gets a random change between 0 and −0.39 passed to CParticleA.
            const float change = -static_cast<float>(R(40)) / 100.0f;
            new CParticleA(p.kind, lifetime, x, y, speed, a, change);
            break;
        }
        case Piece::None: break;
    }
}

void MakeBurst(const BurstRecipes& recipes, float x, float y, float a, int32_t lifetime) {
    // R(100) % 5 picks one recipe, and both of its slots are made in order.
    for (const BurstPiece& piece : recipes[R(100) % kSparkRecipes]) MakePiece(piece, x, y, a, lifetime);
}

void DropItems(float x, float y, int32_t kind, int32_t itemCount) {
    const int32_t cap = kind >= 1 && kind <= 3 ? kSmallItemCap : kItemCap;
    int32_t count = itemCount;
    float value = kItemValue;
    if (itemCount > cap) {
        count = cap;
        // Example for kind 5 with 20 items: the count is cut to 15, each item is worth 20 × 0.1 /
        // 15 ≈ 0.133, and the total of 2.0 matches 20 items at 0.1.
        value = static_cast<float>(itemCount * 0.1 / cap);
    }
    for (int32_t i = 0; i < count; ++i) {
        // Items start evenly spaced on a 120-pixel circle, each flying off in its own random
        // direction at speed 12. With 4 items they start at 0°, 90°, 180° and 270°.
        const float theta = DegToRad(static_cast<float>(i * 360 / count));
        const float direction = DegToRad(static_cast<float>(R(360)));
        new CItem(x + kItemCircle * CosF(theta), y + kItemCircle * SinF(theta), direction, kItemSpeed, value);
    }
}

}  // namespace

// maxHp keeps the starting hit points for the health bar. An enemy created outside the entry
// window starts with entered = 0 until CheckEntry finds it inside.
CEnemyBase::CEnemyBase(int32_t kind, int32_t hp, float x, float y, int32_t motion, int32_t shot, int32_t size,
                       float angle, int32_t itemCount, int32_t invulFrames)
    : CTaskFamily(x, y, angle),
      vx(CosF(StartHeading(kind)) * kStartSpeed),
      vy(SinF(StartHeading(kind)) * kStartSpeed),
      kind(kind),
      motion(motion),
      shot(shot),
      hp(hp),
      maxHp(hp),
      size(size),
      itemCount(itemCount),
      invulFrames(invulFrames),
      entered(InEntryWindow(x, y) ? 1 : 0) {}

bool CEnemyBase::InEntryWindow(float x, float y) {
    return x >= kEntryMinX && x <= kEntryMaxX && y >= kEntryMinY && y <= kEntryMaxY;
}

bool CEnemyBase::InShootingZone() const {
    const float offset = g_pGameSystem->viewOffset;
    // The strip is tested in drawn coordinates: x + viewOffset must lie between 175 and 750.
    return 175.0f - offset < x && x < 750.0f - offset && 0.0f < y && y < 600.0f;
}

// The squared distance is compared with reach², so reach 50 means 2500. A ship inside that circle
// is moved out to `distance` along the line from the centre toward its aim point.
void CEnemyBase::PushOutPlayer(int32_t reach, int32_t distance) {
    CPlayer* player = g_pGameSystem->player;
    if (!player) return;
    const float dx = player->GetX() - x;
    const float dy = player->GetY() - y;
    if (dx * dx + dy * dy >= static_cast<float>(reach * reach)) return;
    const float a = Atan2F(player->GetAimY() - y, player->GetAimX() - x);
    player->x = x + static_cast<float>(distance) * CosF(a);
    // The aim point is read again: without a decoy it is the ship, just moved.
    const float a2 = Atan2F(player->GetAimY() - y, player->GetAimX() - x);
    player->y = y + static_cast<float>(distance) * SinF(a2);
}

void CEnemyBase::OnHit(CShotBase* shot) {
    CGameSystem& game = *g_pGameSystem;
    // While invulFrames is non-zero there is no damage and no hit sound, but the sparks below
    // still follow.
    if (invulFrames == 0) {
        Damage(-shot->power, shot->scoreFactor);
        game.se.Play(kShotHitSound);
    }
    HitSparks(shot);
}

void CEnemyBase::HitSparks(CShotBase* shot) {
    // Sparks appear only on even frames, never for shot kinds 2 or 12, and never for the wall
    // kinds 13 to 15.
    if (frame % 2 != 0 || shot->kind == kShotKindCurved || shot->kind == kShotKindNoSparks) return;
    if (kind >= 13 && kind <= 15) return;
    const float a = Atan2F(shot->GetY() - y, shot->GetX() - x);
    // Sparks live 30 frames plus R(30), and fly within ±30° of the direction from the enemy's
    // centre to the shot.
    const int32_t lifetime = R(30) + 30;
    SpawnHitSparks(shot->GetX(), shot->GetY(), a + DegToRad(static_cast<float>(R(60) - 30)), lifetime);
}

void CEnemyBase::Damage(int32_t delta, float scoreFactor) {
    // Once hit points are below zero, no further change applies and nothing is paid again.
    if (hp < 0) return;
    // Hit points never wrap: a huge change stops at the ends of the range.
    const int64_t changed = static_cast<int64_t>(hp) + delta;
    hp = changed < INT32_MIN ? INT32_MIN : changed > INT32_MAX ? INT32_MAX : static_cast<int32_t>(changed);
    if (hp > 0) return;

    CGameSystem& game = *g_pGameSystem;
    // The score is baseScore × scoreFactor × rate. Sweeping lasers pass a factor of 0, so their
    // kills pay 0 but still show, log and drop items.
    const double points = static_cast<double>(baseScore) * scoreFactor * game.score.rate;
    const int32_t score = ClampToInt32(points);
    game.score.AddPendingPoints(score);
    new CScoreDraw(x, y, score);
    char line[kScoreLineSize];
    std::snprintf(line, sizeof line, score < kScoreOnTwoLines ? "Score %d" : "Score\n%d", score);
    game.log.AddMessage(line);
    DropItems(x, y, kind, itemCount);
}

void CEnemyBase::DamageQuietly(int32_t delta, float scoreFactor) {
    // A kill at exactly 0 hit points is paid once: a second blow in the same
    // frame (before the enemy's own update ends it) finds nothing to kill.
    if (hp <= 0) return;
    const int64_t changed = static_cast<int64_t>(hp) + delta;
    hp = changed < INT32_MIN ? INT32_MIN : changed > INT32_MAX ? INT32_MAX : static_cast<int32_t>(changed);
    if (hp > 0) return;
    CGameSystem& game = *g_pGameSystem;
    game.score.AddPendingPoints(ClampToInt32(static_cast<double>(baseScore) * scoreFactor * game.score.rate));
    // Unlike Damage, these drops are not capped and every item is worth 0.1. With itemCount 0 the
    // loop never runs, so its division is never reached.
    for (int32_t k = 0; k < itemCount; ++k) {
        const float theta = DegToRad(static_cast<float>(360 * k / itemCount));
        const float direction = DegToRad(static_cast<float>(R(360)));
        new CItem(x + kItemCircle * CosF(theta), y + kItemCircle * SinF(theta), direction, kItemSpeed, kItemValue);
    }
}

void SpawnSmallExplosion(float x, float y, int32_t bursts, int32_t sparks) {
    new CEffect(4000 + R(kSmallExplosionKinds), x, y, 0.0f);
    for (int32_t i = 0; i < bursts; ++i) {
        // bursts must be positive, since it divides 360. Burst i starts at i · 360 / bursts
        // degrees plus a random offset of up to two sectors. For 4 bursts the angles are i · 90 +
        // R(180).
        const float a = DegToRad(static_cast<float>(R(2 * (360 / bursts)) + i * 360 / bursts));
        SpawnExplosionDebris(x, y, a, R(60) + 30);
    }
    new CExplode(kBlastKind, x, y, 0.0f, 0.0f, 0.0f);
    for (int32_t i = 0; i < sparks; ++i) {
        const float a = DegToRad(static_cast<float>(R(360)));
        new CExplode(kSparkKind, x, y, a, static_cast<float>(8 + R(3)), 0.0f);
    }
    g_pGameSystem->se.Play(kSmallExplosionSound);
}

void CrushPlayer() { CrushPlayer(g_pGameSystem->player); }

void CrushPlayer(CPlayer* player) {
    if (!player) return;
    player->x = kCrushX;
    player->y = kCrushY;
    new CEffectBase(kCrushFlash, kCrushX, kCrushY, 0.0f);
    // A ship whose shield is already broken loses its shield energy; otherwise its shield is
    // forced open.
    if (player->GetFlags() & player_flags::kShieldBroken) {
        player->shieldEnergy = 0;
    } else {
        player->shieldOpen = 1;
    }
    player->OnDamage(kCrushDamage);
    // Any invulnerability the ship already has is left as it is; only a ship with none is given 40
    // frames.
    if (player->invulnerableFrames == 0) player->invulnerableFrames = kCrushSafeFrames;
}

void PlayEnemyShotSound() {
    CGameSystem& game = *g_pGameSystem;
    // One start per frame count: later callers in the same frame find the stamp already set and
    // return.
    if (g_lastEnemyShotFrame == game.fps.frameCount) return;
    game.se.Play(kEnemyShotSound);
    g_lastEnemyShotFrame = game.fps.frameCount;
}

void SpawnHitSparks(float x, float y, float a, int32_t lifetime) { MakeBurst(kHitSparks, x, y, a, lifetime); }

void SpawnExplosionDebris(float x, float y, float a, int32_t lifetime) {
    MakeBurst(kExplosionDebris, x, y, a, lifetime);
}

// For example, spread 90, step 90 and 4 bursts throw debris at i · 90 + R(90) degrees, one burst
// in each quarter.
void SpawnDeathBlast(float x, float y, bool withBlast, int bursts, int spread, int step, int sound) {
    if (withBlast) new CEffect(4000 + R(8), x, y, 0.0f);
    for (int i = 0; i < bursts; ++i) {
        const float a = DegToRad(static_cast<float>(R(spread) + step * i));
        SpawnExplosionDebris(x, y, a, R(60) + 30);
    }
    new CExplode(1004, x, y, 0.0f, 0.0f, 0.0f);
    for (int i = 0; i < 5; ++i) {
        const float a = DegToRad(static_cast<float>(R(360)));
        new CExplode(1005, x, y, a, static_cast<float>(8 + R(3)), 0.0f);
    }
    g_pGameSystem->se.Play(sound);
}
