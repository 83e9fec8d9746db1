/*
 * Runs the edit bullets: each frame Update runs the hit test, then one step chosen by mode, then a
 * shared finish. Several modes read the stage music position and compare it against inclusive
 * sample windows to hold, rush, fuse or revive. The round bullet has its own hit test, which can
 * break the decoy and remove its counter shots. Mode 6 is a large figure that damages enemies and
 * bosses in its reach and is drawn from many images. The local movement helpers work on both the
 * round and the needle bullet through templates.
 */
#include "stage/edit_bullets.h"

#include <iterator>

#include "bosses/boss_base.h"
#include "core/game_system.h"
#include "core/math_helpers.h"
#include "effects/effect_base.h"
#include "effects/explosions.h"
#include "platform/graphics.h"
#include "platform/system.h"
#include "player/player.h"
#include "player/shot_base.h"
#include "stage/course_steps.h"
#include "stage/enemy_base.h"

namespace {

// A span of music positions in samples, with both bounds inside the span.
struct Window {
    int32_t from, to;
};

constexpr Window kMode0Hold[] = {
    {2187500, 2208500}, {2274000, 2293000}, {2442000, 2462500}, {2531000, 2547000}, {2616000, 2631600}};
constexpr Window kMode0Rush[] = {{2144512, 2166016}, {2208500, 2254000}, {2293000, 2314000}, {2400000, 2420000},
                                 {2462500, 2483000}, {2547000, 2568000}, {2631600, 2647000}};
constexpr Window kMode5Hold[] = {
    {530300, 538500}, {550000, 557600}, {568500, 576500}, {588000, 590000}, {595000, 600000}};

// Scans each window in turn. Neighbouring windows share a bound: 2208500 ends a mode-0 hold and
// starts a rush, so that sample is in both.
template <size_t N>
bool InAny(const Window (&windows)[N], int32_t p) {
    for (const Window& w : windows) {
        if (p >= w.from && p <= w.to) return true;
    }
    return false;
}

constexpr int32_t kBlastKind = 1000;
constexpr int32_t kShellBlastKind = 1001;
constexpr int32_t kShellLastAge = 500;
constexpr float kShellDrag = 1.05f;
constexpr int32_t kRingAge = 35;
constexpr int32_t kRingShownFrom = 10;
constexpr float kRingRadius = 50.0f;
constexpr int32_t kFigureRadius = 100;
constexpr float kFigureTrailBack = 100.0f;
constexpr int32_t kTrailKind = 40;
constexpr int32_t kSparkKind = 5;
constexpr int32_t kFigureEnemyDamage = -200;
constexpr int32_t kFigureBossDamage = -9999;
constexpr float kFigureMin = -1000.0f;
constexpr float kFigureMax = 1800.0f;
constexpr int32_t kDecoyBlow = 9999999;
constexpr float kUp = 4.712389f;
constexpr double kQuarterTurn = static_cast<double>(kPi / 2.0f);

using course_steps::AimFrom;
using course_steps::CourseMove;
using course_steps::Divisor;
using course_steps::StepBy;

// The course velocity step, not divided by the slowing.
template <class Course>
void VelocityStep(Course& b) {
    course_steps::VelocityStep(b, 1.0f);
}

// Holds in the hold windows, moves twice as far in the rush windows.
template <class Course>
void MusicRush(Course& b, int32_t p) {
    // The hold is tested before the rush, so a sample in both, such as 2208500, holds. A hold also
    // skips the velocity step, so no acceleration builds up while held.
    if (InMode0Hold(p)) return;
    VelocityStep(b);
    // StepBy divides by the slowing after the doubling. With slowDivisor 2 inside a rush, the
    // bullet moves exactly one full velocity.
    StepBy(b, InMode0Rush(p) ? 2.0f : 1.0f);
}

// Two dormant side bullets, at the carrier's position and square to its course.
template <class Course>
void LeaveSideBullets(Course& b) {
    // A pair is left every fifth frame. Ages 0, 10, 20 and so on pass 100 to the new bullets; ages
    // 5, 15 and so on pass 200.
    const int32_t phase = b.age % 10;
    if (phase != 0 && phase != 5) return;
    const int32_t wakeAt = phase == 0 ? 100 : 200;
    for (float side : {kPi / 2.0f, -kPi / 2.0f}) {
        new CAccelBulletC(b.x, b.y, 0.0f, b.angle + side, 0.05f, 0.0f, 0.0f, 0, wakeAt, 0, 1, 1, 0);
    }
}

// Mode 1: the side bullets, then a step that the slowing does not shorten.
template <class Course>
void Carry(Course& b) {
    LeaveSideBullets(b);
    VelocityStep(b);
    b.x += b.vx;
    b.y += b.vy;
}

template <class Course>
void Drift(Course& b, float param) {
    // On the first frame the acceleration gets direction param and magnitude accel. With param 0
    // and accel 0.1, accelX is 0.1 and accelY is 0.
    if (b.age == 0) {
        b.accelX = CosF(param) * b.accel;
        b.accelY = SinF(param) * b.accel;
    }
    const float d = Divisor(b);
    b.vx += b.accelX / d;
    b.vy += b.accelY / d;
    // The angle follows the velocity, so the drawing and the turned hit box face the way the
    // bullet moves.
    b.angle = Atan2F(b.vy, b.vx);
    b.x += b.vx / d;
    b.y += b.vy / d;
}

// Mode 5: false when the fuse has run out and the bullet blew up.
template <class Course>
bool Fuse(Course& b, int32_t p) {
    // Inside a mode-5 hold the bullet does not move, but the fuse check below still runs.
    if (!InMode5Hold(p)) {
        VelocityStep(b);
        StepBy(b, 1.0f);
    }
    // The blast and removal come at kFuseEnd whether or not the position falls in a hold.
    if (p >= CEditBulletC::kFuseEnd) {
        new CExplode(kBlastKind, b.x, b.y, 0.0f, 0.0f, 0.0f);
        return false;
    }
    return true;
}

// Can return null while there is no ship. AimFrom checks for that.
CPlayer* Aimer() { return g_pGameSystem->player; }

}  // namespace

// The angle from (x, y) to the player's aim point. Without a player it returns the fallback
// unchanged.
float course_steps::AimFrom(float x, float y, float fallback) {
    CPlayer* player = Aimer();
    if (!player) return fallback;
    return Atan2F(player->GetAimY() - y, player->GetAimX() - x);
}

int32_t EditMusicPosition() { return g_pGameSystem->bgm.GetPosition(); }
bool InMode0Hold(int32_t p) { return InAny(kMode0Hold, p); }
bool InMode0Rush(int32_t p) { return InAny(kMode0Rush, p); }
bool InMode5Hold(int32_t p) { return InAny(kMode5Hold, p); }

// --- the round edit bullet ------------------------------------------------------------------

CEditBulletC::CEditBulletC(int32_t mode, float x, float y, float speed, float accel, float angle,
                           float angularVelocity, float param, int32_t damage, int32_t type, int32_t color)
    : CCourseBulletC(x, y, speed, accel, angle, angularVelocity, 0, damage, type, color), mode(mode), param(param) {}

// Mode 8 always breaks the decoy. Mode 9 breaks it only while the music is strictly before
// kDecoyWindowEnd, so at kDecoyWindowEnd itself a decoy touch counts as an ordinary hit.
bool CEditBulletC::BreaksDecoy() const {
    return mode == edit_modes::kUnbreakable ||
           (mode == edit_modes::kUnbreakableForAWhile && EditMusicPosition() < kDecoyWindowEnd);
}

bool CEditBulletC::HitCheck() {
    // Tests every object in the player pool during one call. A hit that uses the bullet up does
    // not stop the loop, so several objects can be hit in the same frame.
    CIter it(&g_pGameSystem->Pool(TaskPoolId::Player));
    while (CObject* object = it.Next()) {
        auto& target = *static_cast<CPlayerBase*>(object);
        const double dx = static_cast<double>(x) - target.GetX();
        const double dy = static_cast<double>(y) - target.GetY();
        const double r = static_cast<double>(radius) + target.hitRadius;
        // The distance is computed in double precision. Touching exactly at r is a miss.
        if (dx * dx + dy * dy >= r * r) continue;
        if (target.objectKind == PLAYER_KIND_WING) {
            // kAbsorbed lets only the first wing take this bullet. The bullet flies on and stays
            // alive.
            if (hitFlags & bullet_hit_flags::kAbsorbed) continue;
            target.OnBulletHit(this);
            hitFlags |= bullet_hit_flags::kAbsorbed;
            continue;
        }
        if (target.objectKind == PLAYER_KIND_DECOY && BreaksDecoy()) {
            // The decoy takes an overwhelming blow from above.
            const int32_t keptDamage = damage;
            const float keptAngle = angle;
            damage = kDecoyBlow;
            angle = kUp;
            target.OnBulletHit(this);
            damage = keptDamage;
            angle = keptAngle;
            // Removes every counter shot from the player-shot pool, not only the shots near this
            // bullet.
            CIter shots(&g_pGameSystem->Pool(TaskPoolId::PlayerShots));
            while (CObject* shot = shots.Next()) {
                if (static_cast<CShotBase*>(shot)->kind == SHOT_COUNTER) shots.DeleteCurrent();
            }
            // Any other kind of object, and a decoy when BreaksDecoy is false, takes the bullet
            // and uses it up.
            alive = 0;
            continue;
        }
        target.OnBulletHit(this);
        alive = 0;
    }
    return true;
}

void CEditBulletC::SweepFigure() {
    // The hit radius is widened once, on the first frame. It stays widened for the player-side
    // test and for the reach below.
    if (age == 0) radius = kFigureRadius;
    // Every fifth frame a trail effect is left kFigureTrailBack units behind the centre, in the
    // direction opposite to travel.
    if (age % 5 == 0) {
        new CEffectBase(kTrailKind, x + kFigureTrailBack * CosF(angle + kPi), y + kFigureTrailBack * SinF(angle + kPi),
                        angle);
    }
    // The figure is revived every frame. A hit from HitCheck earlier in the frame therefore never
    // removes it.
    Revive();
    auto spark = [this] {
        new CEffectBase(kSparkKind, x, y, DegToRad(static_cast<float>(GetRandom(360))));
    };
    auto within = [this](float ox, float oy, int32_t reach) {
        const double dx = static_cast<double>(ox) - x;
        const double dy = static_cast<double>(oy) - y;
        const double r = static_cast<double>(radius) + reach;
        return dx * dx + dy * dy < r * r;
    };
    CIter enemies(&g_pGameSystem->Pool(TaskPoolId::Enemies));
    while (CObject* object = enemies.Next()) {
        auto* enemy = static_cast<CEnemyBase*>(object);
        // Enemies and bosses are damaged on every frame they stay within reach and still have hp
        // above zero. Each damage call also throws a spark in a random direction.
        if (enemy->hp > 0 && within(enemy->GetX(), enemy->GetY(), enemy->size)) {
            enemy->Damage(kFigureEnemyDamage, 0.0f);
            spark();
        }
    }
    CIter bosses(&g_pGameSystem->Pool(TaskPoolId::Bosses));
    while (CObject* object = bosses.Next()) {
        auto* boss = static_cast<CBossBase*>(object);
        if (boss->hp > 0 && within(boss->GetX(), boss->GetY(), boss->radius)) {
            boss->Damage(kFigureBossDamage, 0.0f);
            spark();
        }
    }
}

void CEditBulletC::BurstShell() {
    // Fires 6 rings of 5 beams each, 30 in all, at offsets of -30 to 30 degrees around the aim and
    // at speeds from 6 to 11. With no ship, the fan is centred on the shell's own angle.
    const float aim = AimFrom(x, y, angle);
    for (int ring = 0; ring < 6; ++ring) {
        for (int offset = -30; offset <= 30; offset += 15) {
            new CBulletR(x, y, 6.0f + static_cast<float>(ring), aim + DegToRad(static_cast<float>(offset)), 10, 1005,
                         1);
        }
    }
    new CExplode(kShellBlastKind, x, y, 0.0f, 0.0f, 0.0f);
}

bool CEditBulletC::Update() {
    GrowOrb();
    // Modes 6, 8 and 9 run the hit test even when the bullet is not alive. They can revive later
    // in the same frame.
    if (alive == 1 || mode == edit_modes::kSweepingFigure || mode == edit_modes::kUnbreakable ||
        mode == edit_modes::kUnbreakableForAWhile) {
        HitCheck();
    }
    const int32_t p = EditMusicPosition();
    switch (mode) {
        case edit_modes::kMusicRush: MusicRush(*this, p); break;
        case edit_modes::kCarrier:
            Carry(*this);
            break;
        case edit_modes::kRingBurst:
            // The ten new bullets start on a circle, 36 degrees apart, but they all take this
            // bullet's own speed and angle. They therefore fly in parallel and do not spread out.
            if (age == kRingAge) {
                for (int k = 0; k < 10; ++k) {
                    const float a = angle + DegToRad(36.0f * static_cast<float>(k));
                    new CBulletC(x + kRingRadius * CosF(a), y + kRingRadius * SinF(a), speed, angle, 10, 1, color);
                }
            }
            CourseMove(*this);
            break;
        case edit_modes::kStill: break;
        case edit_modes::kDrift: Drift(*this, param); break;
        case edit_modes::kFuse:
            if (!Fuse(*this, p)) return false;
            break;
        // The figure uses its own finish: it ages itself, clears the slowing, and applies wider
        // bounds of -1000 to 1800 on both axes.
        case edit_modes::kSweepingFigure:
            SweepFigure();
            CourseMove(*this);
            ++age;
            slowDivisor = 1;
            return x >= kFigureMin && x <= kFigureMax && y >= kFigureMin && y <= kFigureMax && alive == 1;
        case edit_modes::kNoSlowing:
            // A slowed bullet of this kind blows up rather than crawl.
            if (slowDivisor != 1) {
                new CExplode(kBlastKind, x, y, 0.0f, 0.0f, 0.0f);
                return false;
            }
            CourseMove(*this);
            break;
        case edit_modes::kUnbreakable:
            CourseMove(*this);
            Revive();
            break;
        case edit_modes::kUnbreakableForAWhile:
            // Within the window (bounds included) the bullet stops and stays alive. Before the
            // window it moves and is revived. After the window it moves and a hit uses it up.
            if (p >= kDecoyWindowStart && p <= kDecoyWindowEnd) {
                Revive();
            } else {
                VelocityStep(*this);
                StepBy(*this, 1.0f);
                if (p < kDecoyWindowStart) Revive();
            }
            break;
        case edit_modes::kShell: {
            // The velocity shrinks by a factor of 1.05 each frame. The step itself is also divided
            // by the slowing.
            vx /= kShellDrag;
            vy /= kShellDrag;
            StepBy(*this, 1.0f);
            // With param 30.7 the shell bursts at age 30. The age limit bursts a shell whose
            // truncated param the age never meets, for example -5.
            if (age == TruncToInt32(param) || age > kShellLastAge) {
                BurstShell();
                return false;
            }
            break;
        }
        default: break;
    }
    // Every mode except the figure, and except the cases that removed the bullet above, ends with
    // this shared finish.
    return FinishSteeredStep(*this);
}

void CEditBulletC::DrawWarningRing(float viewOffset) {
    // Only colours 0 and 1 have warning cells.
    if (color < 0 || color > 1) return;
    // The radius grows by 2 each frame. It is 0 at age 10, where Draw starts the ring, and 50 at
    // kRingAge, which matches kRingRadius, where the real bullets appear.
    const float r = static_cast<float>(2 * age - 20);
    // The image cycles through 4 cells, changing every 3 frames. For colour 1 at age 12 the cell
    // is 28 + 24 + 0 = 52.
    const int cell = color * 28 + 24 + age / 3 % 4;
    for (int k = 0; k < 10; ++k) {
        const float a = angle + DegToRad(36.0f * static_cast<float>(k));
        DrawImageRotatedF(x + r * CosF(a) + viewOffset, y + r * SinF(a), 1.0, angle - kQuarterTurn,
                          g_pGameSystem->images.bullet[cell], 1);
    }
}

void CEditBulletC::DrawFigure(float viewOffset) {
    CImageTable& im = g_pGameSystem->images;
    const float c = CosF(angle);
    const float s = SinF(angle);
    // The images are drawn upright, so each rotation is the angle minus a quarter turn. The core
    // uses the plain angle.
    const double turned = angle - kQuarterTurn;
    auto at = [&](float d, float phi, float fromX, float fromY) {
        return MakeVector2(fromX + d * CosF(phi), fromY + d * SinF(phi));
    };
    auto centred = [&](CVector2 p, double a, int image) {
        DrawImageRotated(static_cast<int>(p.x + viewOffset), static_cast<int>(p.y), 1.0, a, image, 1);
    };
    auto pivoted = [&](CVector2 p, int image, int mirror) {
        DrawImageRotatedPivot(static_cast<int>(p.x + viewOffset), static_cast<int>(p.y), 128, 234, 1.0, turned,
                              image, 1, mirror);
    };
    auto tailPivoted = [&](CVector2 p, int image, int mirror) {
        DrawImageRotatedPivot(static_cast<int>(p.x + viewOffset), static_cast<int>(p.y), 64, 220, 1.0, turned,
                              image, 1, mirror);
    };
    const CVector2 centre = MakeVector2(x, y);
    auto along = [&](float d) { return MakeVector2(x + d * c, y + d * s); };
    const float deg = kPi / 180.0f;
    // The draw order is the stacking order: bottom, core and blades first, then the body, head and
    // cover on top of them.
    centred(centre, turned, im.stage3Bottom[0]);
    centred(along(-20.0f), angle, im.stage3Core[0]);
    pivoted(at(80.0f, angle + 90.0f * deg, x, y), im.stage3Blade[0], 0);
    pivoted(at(80.0f, angle - 90.0f * deg, x, y), im.stage3Blade[0], 1);
    centred(centre, turned, im.stage3Body[0]);
    centred(along(30.0f), turned, im.stage3Head[0]);
    centred(along(50.0f), turned, im.stage3Cover[0]);
    // The glow is drawn additively, then the mode is reset before the body segments are drawn.
    SetBlendMode(BLEND_ADD, 224);
    centred(along(-100.0f), turned, im.boss3Blade01);
    SetBlendMode(BLEND_NONE, 224);
    // Four body segments are drawn every 120 units behind the centre, followed by the tail at 648.
    for (float back : {168.0f, 288.0f, 408.0f, 528.0f}) centred(along(-back), turned, im.stage3BodyParts[0]);
    const CVector2 tail = along(-648.0f);
    centred(tail, turned, im.stage3Tail[0]);
    tailPivoted(at(70.0f, angle + 115.0f * deg, tail.x, tail.y), im.stage3TailBlade[0], 0);
    tailPivoted(at(70.0f, angle - 115.0f * deg, tail.x, tail.y), im.stage3TailBlade[0], 1);
    tailPivoted(at(74.0f, angle + 154.0f * deg, tail.x, tail.y), im.stage3TailCannon[0], 0);
    tailPivoted(at(74.0f, angle - 154.0f * deg, tail.x, tail.y), im.stage3TailCannon[0], 1);
    SetBlendMode(BLEND_ADD, 224);
    tailPivoted(at(180.0f, angle + 210.0f * deg, tail.x, tail.y), im.boss3Blade02, 1);
    tailPivoted(at(180.0f, angle + 150.0f * deg, tail.x, tail.y), im.boss3Blade02, 0);
    SetBlendMode(BLEND_NONE, 128);
}

void CEditBulletC::Draw(float viewOffset) {
    // The warning ring is shown only from age 10 through kRingAge. The base bullet is drawn last,
    // on top of the ring and the figure.
    if (mode == edit_modes::kRingBurst && age >= kRingShownFrom && age <= kRingAge) DrawWarningRing(viewOffset);
    if (mode == edit_modes::kSweepingFigure) DrawFigure(viewOffset);
    CBulletC::Draw(viewOffset);
}

// --- the needle edit bullet -----------------------------------------------------------------

CEditBulletR::CEditBulletR(int32_t mode, float x, float y, float speed, float accel, float angle,
                           float angularVelocity, float param, int32_t damage, int32_t type, int32_t color)
    : CCourseBulletR(x, y, speed, accel, angle, angularVelocity, 0, damage, type, color), mode(mode), param(param) {}

bool CEditBulletR::Update() {
    // The needle bullet tests for hits only while it is alive.
    if (alive == 1) HitCheck();
    const int32_t p = EditMusicPosition();
    switch (mode) {
        case edit_modes::kMusicRush:
            // Waits its given frames (outside the holds) before it first moves.
            if (!InMode0Hold(p) && TruncToInt32(counter) < TruncToInt32(param)) {
                counter += 1.0f;
                break;
            }
            MusicRush(*this, p);
            break;
        case edit_modes::kCarrier:
            Carry(*this);
            break;
        // For the needle bullet, mode 2 does nothing beyond the shared finish.
        case 2: break;  // stands still
        case 3: {
            // The aimed restart: stop, turn onto the aim point, rush off.
            if (age == 50) vx = vy = 0.0f;
            if (age == 80) {
                param = AimFrom(x, y, angle);
                // The target angle is kept in param and the turn span in counter for the next 20
                // frames.
                counter = AngleDistance(param, angle);
            }
            // The angle moves linearly from param − counter at age 80 to exactly param at age 100.
            if (age >= 80 && age <= 100) angle = param - (static_cast<float>(100 - age) / 20.0f) * counter;
            // At age 100 the needle sets off at speed 6 along the angle it has just reached.
            if (age == 100) {
                vx = 6.0f * CosF(angle);
                vy = 6.0f * SinF(angle);
            }
            CourseMove(*this);
            break;
        }
        case edit_modes::kDrift: Drift(*this, param); break;
        case edit_modes::kFuse:
            if (!Fuse(*this, p)) return false;
            break;
        default: break;
    }
    return FinishSteeredStep(*this);
}
