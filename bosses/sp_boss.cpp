/*
 * Runs the stage-3 fortress parts as bosses fixed at world points. Each update follows the
 * scenery's opening counter, maps the world point to the screen, fires until the game's last
 * firing frame and counts down invulnerability. When the core drops below 40 % of its hit points
 * it starts the opening, and the arms and cap then move by that shared counter; the cap shields
 * the core until it is shot down. A part that loses its hit points clears its bit in partsAlive,
 * so the scenery stops drawing it and side turrets fall with the head.
 */
#include "bosses/sp_boss.h"

#include <cmath>

#include "bosses/stage3_world.h"
#include "core/game_system.h"
#include "effects/particles.h"
#include "effects/scripted_explosions.h"
#include "platform/platform.h"
#include "player/shot_base.h"

namespace {

// What each kind is when it is made: its world point (side 1 mirrors x),
// hit points, kill score, hit shape (a circle of `radius`, or a box of
// radius × boxHeight at the offsets) and whether it shows the boss display.
struct KindSpec {
    int32_t kind;
    float worldX, worldY;
    int32_t hp, score;
    uint8_t box;
    int32_t radius, boxHeight, boxOffsetX, boxOffsetY;
    bool hud;
    uint32_t bit[2];  // by side
};
constexpr KindSpec kKinds[] = {
    {CSpBoss::kHead, 0.0f, -920.0f, 2500, 3000, 1, 500, 120, -250, 0, true, {1u << 0, 1u << 0}},
    {CSpBoss::kHeadSide, -330.0f, -975.0f, 700, 1300, 0, 50, 0, 0, 0, false, {1u << 1, 1u << 2}},
    {CSpBoss::kCore, 0.0f, 850.0f, 3000, 2500, 0, 100, 0, 0, 0, true, {1u << 6, 1u << 6}},
    {CSpBoss::kCoreArm, -208.0f, 927.0f, 1500, 1000, 1, 140, 320, -70, -250, false, {1u << 4, 1u << 5}},
    {CSpBoss::kCoreCap, 0.0f, 760.0f, 2000, 800, 1, 200, 400, -100, -100, false, {1u << 3, 1u << 3}},
};
// An unknown kind: nothing to hit, gone in its first update.
constexpr KindSpec kNoKind = {0, 0.0f, 0.0f, 0, 800, 0, 0, 0, 0, 0, false, {0, 0}};

// A linear search of the table. An unknown kind gets kNoKind, whose zero hit points make the first
// Update explode the part, clearing no bit.
const KindSpec& SpecOf(int32_t kind) {
    for (const KindSpec& spec : kKinds) {
        if (spec.kind == kind) return spec;
    }
    return kNoKind;
}

constexpr uint32_t kCoreCapBit = 1u << 3;
constexpr uint32_t kHeadBit = 1u << 0;

// The opening of the lower group, by the opening counter c.
constexpr int32_t kCoreRiseEnd = 20;       // the core rises 2 a frame up to here
constexpr float kCoreOpenY = 810.0f;
constexpr float kCoreClosedY = 850.0f;
constexpr float kOpeningRatio = 0.4f;      // the core opens below 40 % of its hit points
constexpr float kArmTurn = 0.4014257f;     // 23°
constexpr float kArmHomeX = 145.0f, kArmHomeY = 855.0f;
constexpr int32_t kCapSlideStart = 20, kCapSlideEnd = 40;
constexpr float kCapClosedY = 760.0f, kCapSlide = 170.0f;

constexpr int32_t kBlast = 4010, kMediumBlast = 4009, kSmallBlastFirst = 4000, kSmallBlastSpread = 8;
constexpr int32_t kWreckLifetime = 100;
constexpr float kWreckSpeed = 5.0f;

}  // namespace

// Any side other than 1 reads the side-0 bit.
uint32_t CSpBoss::PartBit(int32_t kind, int32_t side) { return SpecOf(kind).bit[side == 1 ? 1 : 0]; }

CSpBoss::CSpBoss(int32_t kind, int32_t variant) : side(variant) {
    const KindSpec& spec = SpecOf(kind);
    bossId = kind;
    hp = maxHp = spec.hp;
    score = spec.score;
    methodsLeft = 1;
    angle = kPi / 2.0f;
    boxFlag = spec.box;
    radius = spec.radius;
    boxHeight = spec.boxHeight;
    boxOffsetX = spec.boxOffsetX;
    boxOffsetY = spec.boxOffsetY;
    // Side 1 mirrors the table's x, e.g. an arm at 208 rather than −208.
    worldX = side == 1 ? -spec.worldX : spec.worldX;
    worldY = spec.worldY;
    const CVector2 at = Stage3ScreenPoint(worldX, worldY);
    x = at.x;
    y = at.y;
    // Only the head and the core set up the boss display.
    if (spec.hud) {
        CBossHud& hud = g_pGameSystem->bossHud;
        hud.bossId = kHudBossId;
        hud.methodsLeft = 1;
        hud.maxHp = maxHp;
    }
}

bool CSpBoss::Update() {
    CGameSystem& game = *g_pGameSystem;
    FollowOpening(game.stage3Scenery.openCounter);
    const CVector2 at = Stage3ScreenPoint(worldX, worldY);
    x = at.x;
    y = at.y;
    // A side turret goes down with the head. Tested apart from the firing,
    // so a head shot down after the firing has stopped still takes its
    // turrets with it.
    if (Kind() == kHeadSide && (game.stage3Scenery.partsAlive & kHeadBit) == 0) hp = 0;
    // Attack runs only through frame 10260 of the game counter; after that the part still moves
    // and can still be hit.
    if (game.fps.frameCount <= kLastFiringFrame) Attack();
    ++frame;
    if (invulnerable > 0) --invulnerable;
    // A living part stays while InStage3Bounds holds. Leaving the bounds removes it without
    // Explode, so its bit stays set.
    if (hp > 0) return InStage3Bounds(x, y);
    Explode();
    return false;
}

void CSpBoss::FollowOpening(int32_t c) {
    CGameSystem& game = *g_pGameSystem;
    CStage3Scenery& scenery = game.stage3Scenery;
    switch (Kind()) {
        case kCore: {
            // Applied only while c is not negative: c = 10 gives 850 − 20 = 830, and from c = 20
            // on the core stays at 810.
            if (c >= 0) worldY = c < kCoreRiseEnd ? kCoreClosedY - 2.0f * static_cast<float>(c) : kCoreOpenY;
            const float r = static_cast<float>(hp) / static_cast<float>(maxHp);
            // side doubles as a once-only latch, so the counter is started a single time.
            if (r < kOpeningRatio && side == 0) {
                scenery.openCounter = 1;
                side = 1;
            }
            // The core is shielded while its cap is in place.
            if (r < kOpeningRatio && (scenery.partsAlive & kCoreCapBit) != 0) invulnerable = 2;
            // The core keeps the boss display's hit points and timer current every frame.
            game.bossHud.hp = hp;
            game.bossHud.timeLeft = kHudTimeLeft;
            break;
        }
        case kCoreArm: {
            const float s = side == 1 ? 1.0f : -1.0f;
            // The arm turns up to 23° over the first 20 counts, e.g. 11.5° at c = 10, mirrored by
            // side.
            const float turn = c < 20 ? kArmTurn * static_cast<float>(c) / 20.0f : kArmTurn;
            angle = kPi / 2.0f + s * turn;
            float lift = 0.0f;
            // Lift falls from 40 by 2 a count over counts 0 to 19, is 0 from 20 to 49, then runs
            // 20 down to 1 from 50 to 69.
            if (c < 20) lift = static_cast<float>(40 - 2 * c);
            if (c >= 50 && c < 70) lift = static_cast<float>(70 - c);
            float dx = 0.0f, dy = 0.0f;
            if (c < 20) {
                dx = 63.0f;
                dy = 75.0f;
            } else if (c < 50) {
                // From 20 to 50 the offsets shrink to 0 and are truncated, e.g. at c = 35, dx = 31
                // and dy = 36.
                const float u = static_cast<float>(c - 20);
                dx = std::trunc(63.0f - 63.0f * u / 30.0f);
                dy = std::trunc(72.0f - 72.0f * u / 30.0f);
            }
            worldX = s * (kArmHomeX + dx);
            worldY = kArmHomeY + lift + dy;
            break;
        }
        case kCoreCap:
            // The cap cannot be hurt before the slide. From 20 to 40 it drops 8.5 a count, e.g.
            // 845 at c = 30, then rests 170 below its closed point.
            if (c < kCapSlideStart) invulnerable = 2;
            if (c >= kCapSlideStart && c < kCapSlideEnd) {
                worldY = kCapClosedY + static_cast<float>(c - kCapSlideStart) * kCapSlide / 20.0f;
            }
            if (c >= kCapSlideEnd) worldY = kCapClosedY + kCapSlide;
            break;
        default: break;
    }
}

int32_t CSpBoss::Damage(int32_t delta, float factor) {
    // Blows that land while the part is down or shielded return 0.
    if (hp <= 0 || invulnerable != 0) return 0;
    hp = AddHitPoints(hp, delta);
    if (hp > 0) return delta;
    // Paid only by the blow that takes hit points from above 0 to 0 or below; hp is then pinned at
    // 0.
    PayBreakAt(x, y, score, factor, "Score\n%d");
    hp = 0;
    return delta;
}

void CSpBoss::OnShotHit(CShotBase* shot) { Stage3ShotHit(*this, shot, shot->power, invulnerable); }

void CSpBoss::Explode() {
    CStage3Scenery& scenery = g_pGameSystem->stage3Scenery;
    // Clearing the bit hides the part in the scenery. For the head, it also brings down the side
    // turrets on their next update.
    scenery.partsAlive &= ~PartBit(Kind(), side);
    switch (Kind()) {
        case kHead:
            for (CVector2 at : {CVector2{x, y - 100.0f}, CVector2{x + 40.0f, y - 50.0f}, CVector2{x - 40.0f, y - 50.0f}}) {
                // Each small blast is made only if the effect pool has room.
                if (HasRoom(TaskPoolId::Effects)) {
                    new CEffect(kSmallBlastFirst + GetRandom(kSmallBlastSpread), at.x, at.y, 0.0f);
                }
            }
            new CEffect(kBlast, x, y - 75.0f, 0.0f);
            EnemyBulletsToStillItems(BulletEnd::ClearFlag);
            break;
        case kHeadSide: new CEffect(kMediumBlast, x, y, 0.0f); break;
        case kCore:
            new CEffect(kMediumBlast, x, y, 0.0f);
            EnemyBulletsToStillItems(BulletEnd::Destroy);
            break;
        case kCoreArm:
            // The arm's wreck tumbles away outward.
            if (side == 1) {
                // Side 1 throws its wreck at 45° and side 0 at 135°.
                new CParticle(3006, x, y, kWreckSpeed, kPi / 4.0f, kWreckLifetime);
            } else {
                new CParticle(3005, x, y, kWreckSpeed, 3.0f * kPi / 4.0f, kWreckLifetime);
            }
            new CEffect(kBlast, x, y, 0.0f);
            break;
        case kCoreCap:
            new CEffect(kBlast, x, y, 0.0f);
            new CParticle(3007, x, y, kWreckSpeed, kPi / 2.0f, kWreckLifetime);
            break;
        default: break;
    }
}
