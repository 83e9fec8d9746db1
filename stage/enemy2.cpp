/*
 * Runs the enemies whose motion and fire come from loaded scripts. Each enemy holds indices into
 * the game's moveScripts and shotScripts, with a current step and a clock for each, and a step
 * index of -1 means that script is absent or finished. Update handles entry, firing, the hornet's
 * rings, pushing the ship out (walls push it back the way it came), the bounds check and death.
 * Move takes a move step when moveClock reaches its start frame and then integrates velocity,
 * while Shoot runs each shot step whose frame equals shotClock and sends bullets and lasers
 * through FireStep. OnHit applies damage or the hornet's deflection, and Explode picks the death
 * by kind, thinning explosions under load and turning bullets into score items for kinds 5 and 9.
 */
#include "stage/enemy2.h"

#include <cmath>

#include "core/game_system.h"
#include "core/math_helpers.h"
#include "effects/effect2_base.h"
#include "effects/effect_base.h"
#include "effects/explosions.h"
#include "effects/score_items.h"
#include "effects/scripted_explosions.h"
#include "platform/sound.h"
#include "platform/system.h"
#include "player/player.h"
#include "player/shot_base.h"
#include "stage/elastic_lasers.h"
#include "stage/enemy.h"
#include "stage/enemy_parts.h"
#include "stage/move_scripts.h"
#include "stage/stage_script2.h"
#include "stage/stage_timeline.h"
#include "stage/steered_bullets.h"

namespace {

constexpr float kHalfPi = 1.5707963f;

// Homing: within 10° of the aim the heading snaps onto it, otherwise it turns
// 0.4° a frame the shorter way. Kept in double precision as the game does.
constexpr double kHomingSnap = 0.1745329350233078;
constexpr double kHomingStep = 0.0069813174195587635;
constexpr double kFullTurn = 6.283185005187988;
// Aim mode 2 cuts the aim to a multiple of this.
constexpr double kAimStep = 0.2617993950843811;

// Update drops an enemy that has entered and then leaves past x −100 or 900, or past y −100 or
// this bottom; the big dragonfly uses 900 as its bottom.
constexpr float kBottomLimit = 700.0f;
constexpr float kDragonflyBottomLimit = 900.0f;

constexpr int32_t kCourseDamage = 10;
constexpr int32_t kLaserType = 1009;
constexpr int32_t kLaserDamage = 4;

// The dragonfly's four muzzles in its body's frame, the two right ones first.
struct Muzzle {
    float u, v;
};
constexpr Muzzle kDragonflyMuzzles[4] = {{86.0f, -2.0f}, {-86.0f, -2.0f}, {75.0f, 44.0f}, {-75.0f, 44.0f}};
constexpr int32_t kVolleyType = 1002;
constexpr int32_t kVolleyDamage = 10;

// The hornet turns shots aside unless they are this strong.
constexpr float kDeflectBelow = 2.0f;
constexpr float kDeflectReach = 80.0f;
constexpr int kDeflectSound = 28;
constexpr int kHitSound = 30;
constexpr int kSmallExplosionSound = 31;
constexpr int kMediumExplosionSound = 32;
constexpr int32_t kDeflectPuff = 1000;
constexpr int32_t kShotKindCurved = 2;

// Walls.
constexpr int32_t kWallSize = 30;
constexpr int32_t kWallScore = 100;

// Score items from bullets when the dragonfly or the hawk falls.
constexpr float kItemSpeed = 12.0f;
constexpr float kBulletItemValue = 0.05f;
constexpr int kBulletsPerItemStep = 150;

// The big enemy's two parts: an eighth of its hit points each.
constexpr float kPartOffsets[2][2] = {{-105.0f, -20.0f}, {105.0f, -20.0f}};
constexpr int32_t kPartHpDivisor = 8;

int R(int n) { return GetRandom(n); }
float Deg(int degrees) { return DegToRad(static_cast<float>(degrees)); }

int32_t ScoreOf(int32_t kind) {
    switch (kind) {
        case 1:
        case 2:
        case 3: return 70;
        case 4: return 300;
        case 5:
        case 9: return 700;
        case 6:
        case 7:
        case 8:
        case 10:
        case 11: return 500;
        default: return 0;
    }
}

// Null for a negative or too-large index, which the constructor and the step lookups read as no
// script.
const MoveScript* MoveScriptAt(int32_t index) {
    const auto& list = g_pGameSystem->moveScripts;
    return index >= 0 && static_cast<size_t>(index) < list.size() ? &list[static_cast<size_t>(index)] : nullptr;
}

const ShotScript* ShotScriptAt(int32_t index) {
    const auto& list = g_pGameSystem->shotScripts;
    return index >= 0 && static_cast<size_t>(index) < list.size() ? &list[static_cast<size_t>(index)] : nullptr;
}

// The explosions thin out as the effect and particle pools fill.
int32_t LoadLevel() {
    // With 700 live particles and effects the divisor is 5, turning a small explosion's 10 and 5
    // into 2 and 1; above 1000 the divisor of 200 leaves both at 0.
    CGameSystem& game = *g_pGameSystem;
    const int live = game.Pool(TaskPoolId::Particles).LiveCount() + game.Pool(TaskPoolId::Effects).LiveCount();
    if (live > 1000) return 200;
    if (live > 600) return 5;
    if (live > 300) return 2;
    return 1;
}

}  // namespace

// Only the low byte selects the mode. Mode 2 cuts toward zero to a multiple of 15°: 0.6 rad is
// 2.29 steps, cut to 2, giving 0.5236. Any other mode returns 0, which leaves FireStep's headings
// absolute.
float SnapAimAngle(int32_t mode, float angle) {
    switch (LowByte(mode)) {
        case 1: return angle;
        case 2: return static_cast<float>(std::trunc(angle / kAimStep) * kAimStep);
        default: return 0.0f;
    }
}

// Types up to 1000 become CCourseBulletC and higher ones CCourseBulletR; a null result from new
// gives false, which FireStep takes as a full pool.
bool FireCourseBullet(int32_t type, int32_t color, uint8_t scrollLock, float x, float y, float speed, float accel,
                      float angle, float angularVelocity) {
    if (type <= 1000) {
        return new CCourseBulletC(x, y, speed, accel, angle, angularVelocity, scrollLock, kCourseDamage, type,
                                  color) != nullptr;
    }
    return new CCourseBulletR(x, y, speed, accel, angle, angularVelocity, scrollLock, kCourseDamage, type, color) !=
           nullptr;
}

int32_t CEnemy2::KindSize(int32_t kind) {
    switch (kind) {
        case 1:
        case 2:
        case 3:
        case 10: return 24;
        case 4:
        case 6:
        case 7:
        case 8:
        case 9:
        case 11: return 48;
        case 5: return 100;
        default: return IsWall(kind) ? kWallSize : 1;
    }
}

namespace {
float FirstStepAngle(int32_t moveIndex) {
    const MoveScript* script = MoveScriptAt(moveIndex);
    return script && !script->steps.empty() ? script->steps.front().angle : 0.0f;
}
}  // namespace

CEnemy2::CEnemy2(int32_t moveIndex, int32_t kind, int32_t shotIndex, float x, float y, int32_t hp,
                 int32_t itemCount, int32_t invulFrames)
    : CEnemyBase(kind, hp, x, y, moveIndex, shotIndex, KindSize(kind), FirstStepAngle(moveIndex), itemCount,
                 invulFrames) {
    // An enemy without a motion stands still; one without a pattern holds its
    // fire.
    const MoveScript* moves = MoveScriptAt(moveIndex);
    // Only the first step's speeds, turn rate, acceleration and scroll lock are copied here, and
    // its angle mode is not applied. An absent or empty script sets moveStep to -1.
    if (moves && !moves->steps.empty()) {
        const MoveStep& first = moves->steps.front();
        accelDir = first.accelDir;
        angularVelocity = first.angularVelocity;
        accel = first.accel;
        speed = first.speed;
        scrollLock = first.scrollLock;
    } else {
        moveStep = -1;
    }
    const ShotScript* shots = ShotScriptAt(shotIndex);
    if (!shots || shots->steps.empty()) shotStep = -1;
    accelX = accel * CosF(accelDir);
    accelY = accel * SinF(accelDir);
    vx = speed * CosF(angle);
    vy = speed * SinF(angle);

    baseScore = ScoreOf(kind);
    if (kind == ENEMY2_TANK_SNAIL) angle = kHalfPi;  // the velocity keeps the step's direction
    if (kind == ENEMY2_BIG_HAWK) {
        for (const auto& offset : kPartOffsets) new CEnemyParts(this, offset[0], offset[1], hp / kPartHpDivisor);
    }
    // The ship's offset is recorded so that the first wall push knows which side the ship came
    // from.
    if (IsWall(kind)) {
        if (CPlayer* player = g_pGameSystem->player) {
            playerOffsetX = player->GetX() - x;
            playerOffsetY = player->GetY() - y;
        }
        baseScore = kWallScore;
    }
}

const MoveStep* CEnemy2::CurrentMoveStep() const {
    const MoveScript* script = MoveScriptAt(motion);
    if (!script || moveStep < 0 || static_cast<size_t>(moveStep) >= script->steps.size()) return nullptr;
    return &script->steps[static_cast<size_t>(moveStep)];
}

const ShotStep* CEnemy2::CurrentShotStep() const {
    const ShotScript* script = ShotScriptAt(shot);
    if (!script || shotStep < 0 || static_cast<size_t>(shotStep) >= script->steps.size()) return nullptr;
    return &script->steps[static_cast<size_t>(shotStep)];
}

bool CEnemy2::Update() {
    // An enemy not entered by frame 5000 gets alive set to 0; the entry test in the same update no
    // longer matters, because from here the enemy only lingers.
    if (entered == 0) {
        if (frame >= kGiveUpFrame) alive = 0;
        if (InEntryWindow(x, y)) entered = 1;
    }
    if (alive != 1) return ++lingerFrames <= kLingerUpdates;

    Move();
    // Wall kind 1 fires everywhere. shotClock advances only inside Shoot, so for the other kinds
    // the pattern pauses while they are out of the zone.
    if (InShootingZone() || kind == ENEMY2_WALL_1) Shoot();
    if (kind == ENEMY2_HORNET) {
        if (frame % 5 == 0) {
            const float dy = static_cast<float>(R(10) - 5);
            const float a = Deg(R(360));
            // The ring's scale, 0 to 0.2: read in floating point, as a whole
            // number division would make every ring invisible.
            new CEffect_DependEnemy(this, 2, 0.0f, dy, a, static_cast<float>(R(20)) / 100.0f);
        }
        // deflectFlag is set by OnHit; the glow waits for the next frame that is a multiple of 30,
        // and then the flag clears.
        if (frame % 30 == 0 && deflectFlag) {
            new CEffect_DependEnemy(this, 3, 0.0f, 60.0f, 0.0f, 30.0f);
            deflectFlag = 0;
        }
    }
    if (IsWall(kind)) {
        PushOutPlayerFromWall();
    } else {
        PushOutPlayer(size + 2, size + 2);
    }
    ++frame;
    ++moveClock;
    if (invulFrames > 0 && entered == 1) --invulFrames;

    // A departed enemy counts its first linger frame here; a killed one explodes first.
    if (hp > 0) {
        const float bottom = kind == ENEMY2_BIG_DRAGONFLY ? kDragonflyBottomLimit : kBottomLimit;
        const bool inside = x >= -100.0f && x <= 900.0f && y >= -100.0f && y <= bottom;
        if (inside || entered == 0) return true;
        // Entered and gone again: leaves without a word.
        ++lingerFrames;
        alive = 0;
        return true;
    }
    Explode();
    ++lingerFrames;
    alive = 0;
    return true;
}

// playerOffsetX/Y hold the ship's position relative to the wall from the last frame and tell which
// side the ship came from. Example: with a wall at y 300 and size 30, a ship last 35 above and now
// 25 above and 10 to the side is set to y 268.
void CEnemy2::PushOutPlayerFromWall() {
    CGameSystem& game = *g_pGameSystem;
    CPlayer* player = game.player;
    if (!player) return;
    const float s = static_cast<float>(size);
    // Both overlap tests are taken before either push, so the horizontal push uses the unpushed y.
    const bool insideX = std::fabs(player->x - x) <= s;
    const bool insideY = std::fabs(player->y - y) <= s;
    bool pushed = false;
    if (std::fabs(player->y - y) <= s && std::fabs(playerOffsetY) > s && insideX) {
        // Came from above or below.
        player->y = playerOffsetY > 0.0f ? y + s + 2.0f : y - s - 2.0f;
        pushed = true;
    }
    if (std::fabs(player->x - x) <= s && std::fabs(playerOffsetX) > s && insideY) {
        player->x = playerOffsetX > 0.0f ? x + s + 2.0f : x - s - 2.0f;
        pushed = true;
    }
    // A push that leaves the ship at y 600 or more crushes it.
    if (pushed && player->y >= 600.0f) CrushPlayer();
    playerOffsetX = player->x - x;
    playerOffsetY = player->y - y;
}

// --- motion ------------------------------------------------------------------------------

void CEnemy2::TakeMoveStep(const MoveStep& step) {
    // Aim-once mode starts from the direction to the aim point, and every other mode from 0,
    // before the step's angle is added. Only homing mode sets homing, and any other step clears
    // it. The old velocity is dropped and rebuilt from the new speed.
    const uint8_t mode = LowByte(step.angleMode);
    angle = mode == kMoveAimOnce ? Atan2F(EnemyAimY() - y, EnemyAimX() - x) : 0.0f;
    homing = mode == kMoveHoming ? 1 : 0;
    angle += step.angle;
    accelDir = step.accelDir;
    angularVelocity = step.angularVelocity;
    accel = step.accel;
    speed = step.speed;
    vx = speed * CosF(angle);
    vy = speed * SinF(angle);
    accelX = accel * CosF(accelDir);
    accelY = accel * SinF(accelDir);
    scrollLock = step.scrollLock;
}

void CEnemy2::HomeOnAim() {
    float target = Atan2F(EnemyAimY() - y, EnemyAimX() - x);
    NormalizeAngle(&target);
    NormalizeAngle(&angle);
    const double t = target;
    const double a = angle;
    if (t - kHomingSnap < a && a < t + kHomingSnap) {
        angle = target;
        return;
    }
    bool add;
    // With a = 0.2 and t = 5.9 the turn through zero is 0.58 against 5.7 directly, so add is false
    // and the heading steps down. Exact ties add when a < t and subtract when a > t.
    if (a > t) {
        add = std::fabs(t + kFullTurn - a) < std::fabs(a - t);
    } else {
        add = !(std::fabs(a + kFullTurn - t) < std::fabs(t - a));
    }
    angle = static_cast<float>(add ? a + kHomingStep : a - kHomingStep);
}

bool CEnemy2::Move() {
    if (const MoveStep* step = CurrentMoveStep()) {
        // This reads the step still waiting for its start frame: while that step is a homing step,
        // the heading is set straight onto the aim every frame until the step is taken.
        if (LowByte(step->angleMode) == kMoveHoming) angle = Atan2F(EnemyAimY() - y, EnemyAimX() - x);
        if (moveClock == step->startFrame) {
            // An end step stops the script and returns before moving, so the enemy stands still
            // for that frame.
            if (LowByte(step->control) == kStepEnd) {
                moveStep = -1;  // the last settings stay in force
                return true;
            }
            TakeMoveStep(*step);
            ++moveStep;
            // A script without a final end step keeps its last step's
            // settings once it has run out of steps.
            if (!CurrentMoveStep()) moveStep = -1;
        }
    }
    if (homing) HomeOnAim();
    // Without a turn rate or homing, the velocity just gains the acceleration vector each frame.
    // Otherwise the velocity is rebuilt from heading and speed, speed grows by accel, and the
    // acceleration vector is added once rather than accumulated.
    if (angularVelocity == 0.0f && homing == 0) {
        vx += accelX;
        vy += accelY;
    } else {
        angle += angularVelocity;
        speed += accel;
        vx = CosF(angle) * speed + accelX;
        vy = SinF(angle) * speed + accelY;
    }
    if (kind >= 1 && kind <= 3 && speed > 0.0f) angle = Atan2F(vy, vx);
    x += vx;
    y += vy;
    if (scrollLock == 1) {
        y -= GetScrollDriftY();
        x -= GetScrollDriftX();
    }
    return true;
}

// --- firing ------------------------------------------------------------------------------

void CEnemy2::FireDragonflyVolley() {
    for (const Muzzle& m : kDragonflyMuzzles) {
        // Each muzzle offset is turned by angle − 90° about the body: at angle π/2 the offsets are
        // used as listed, so the first muzzle sits at (x + 86, y − 2).
        const float r = std::sqrt(m.u * m.u + m.v * m.v);
        const float a = Atan2F(m.v, m.u) + angle - kHalfPi;
        const float mx = x + r * CosF(a);
        const float my = y + r * SinF(a);
        // Right muzzles fire R(40) − 110 degrees off the heading and left ones R(40) + 70, at a
        // speed of 4 plus R(30)/10.
        const float heading = angle + (m.u > 0.0f ? Deg(R(40) - 110) : Deg(R(40) + 70));
        const float bulletSpeed = static_cast<float>(R(30)) / 10.0f + 4.0f;
        new CBulletR(mx, my, bulletSpeed, heading, kVolleyDamage, kVolleyType, 0);
    }
}

void CEnemy2::FireStep(const ShotStep& step, float a) {
    // The muzzle turns with the small enemies, the snail and the beetle.
    const float turn = kind >= 1 && kind <= 6 ? angle - kHalfPi : 0.0f;
    const float dx = step.muzzleDist * CosF(step.muzzleDir + turn);
    const float dy = step.muzzleDist * SinF(step.muzzleDir + turn);
    // Laser steps reuse the step fields: speed serves as growth and count as duration, and a
    // facing-fan direction makes the laser follow the enemy's facing.
    if (step.bulletType == kLaserType) {
        new CCourseEnemyLaser(this, dx, dy, step.angle, step.angularVelocity, step.speed,
                              static_cast<float>(step.count), step.direction == kShotFacingFan ? 1 : 0, kLaserDamage,
                              0);
        return;
    }
    if (step.speed == 0.0f && step.accel == 0.0f) return;
    const float mx = x + dx;
    const float my = y + dy;
    // The aim is measured from the muzzle rather than the center and then snapped by the aim mode;
    // any nonzero mode also selects color 1.
    const float aim = SnapAimAngle(step.aimMode, Atan2F(EnemyAimY() - my, EnemyAimX() - mx));
    const int32_t color = LowByte(step.aimMode) != 0 ? 1 : 0;
    const uint8_t lock = IsWall(kind) ? 1 : 0;
    // half centers the fan: a count of 3 gives offsets of −1, 0 and 1 times the spread, while a
    // count of 4 gives −2 to 1.
    const int32_t half = step.count / 2;
    for (int32_t i = 0; i < step.count; ++i) {
        float heading;
        switch (step.direction) {
            case kShotFan: heading = static_cast<float>(i - half) * step.spread + a + aim; break;
            // Ring headings are whole degrees of i·360/count: a count of 7 gives 0, 51, 102 and so
            // on.
            case kShotRing: heading = Deg(i * 360 / step.count) + a + aim; break;
            case kShotFacingFan:
                heading = static_cast<float>(i - half) * step.spread + angle + a - kHalfPi + aim;
                break;
            default: return;  // no such direction: nothing is fired
        }
        // A full bullet pool takes no more this frame, however many the
        // step asks for.
        if (!FireCourseBullet(step.bulletType, color, lock, mx, my, step.speed, step.accel, heading,
                              step.angularVelocity)) {
            return;
        }
    }
}

void CEnemy2::Shoot() {
    // The volley fires on every even frame that Shoot is called, apart from the script.
    if (kind == ENEMY2_BIG_DRAGONFLY && frame % 2 == 0) FireDragonflyVolley();
    // Steps must be in frame order. Only steps whose frame equals the clock run, so all steps
    // sharing a frame fire in one call, and a step whose frame the clock has already passed stops
    // the pattern.
    while (const ShotStep* step = CurrentShotStep()) {
        if (step->frame != shotClock) break;
        float a = step->angle;
        // An angle that cuts to −1 means a fresh random direction for this step.
        if (TruncToInt32(a) == -1) a = Deg(R(360));
        // A restart returns to step 0 with the clock at 0 and runs the clock-0 steps in this same
        // call.
        if (step->control == kStepRestart) {
            shotStep = 0;
            if (shotClock == 0) {
                // Every step up to the restart stands at clock 0: the
                // pattern starts again in the next call, not again and again
                // within this one.
                shotClock = -1;
                break;
            }
            shotClock = 0;
            continue;
        }
        if (step->control == kStepEnd) {
            shotStep = -1;
            break;
        }
        // Any control other than restart and end fires (0), or is passed over.
        if (step->control == kStepFire) FireStep(*step, a);
        ++shotStep;
        if (!CurrentShotStep()) shotStep = -1;
    }
    ++shotClock;
}

// --- hits and death -------------------------------------------------------------------------

void CEnemy2::OnHit(CShotBase* shot) {
    CGameSystem& game = *g_pGameSystem;
    // While the enemy is invulnerable a hit does no damage, but it may still spark below.
    if (invulFrames == 0) {
        // The hornet turns away shots with a scoreFactor below 2: it makes a puff 80 pixels out on
        // the side the shot came from, sets the flag for Update's glow, and takes no damage.
        if (kind == ENEMY2_HORNET && shot->scoreFactor < kDeflectBelow) {
            const float back = shot->GetAngle() + kPi;
            new CExplode(kDeflectPuff, x + kDeflectReach * CosF(back), y + kDeflectReach * SinF(back), 0.0f, 0.0f,
                         0.0f);
            deflectFlag = 1;
            game.se.Play(kDeflectSound);
            game.se.Play(kHitSound);
        } else {
            Damage(-shot->power, shot->scoreFactor);
            game.se.Play(kHitSound);
        }
    }
    // Sparks appear only on even frames and not for curved shots, kinds 1 to 3 or walls. They fly
    // off R(60) − 30 degrees from the line between the enemy and the shot.
    if (frame % 2 != 0 || shot->kind == kShotKindCurved || kind <= 3 || IsWall(kind)) return;
    const float a = Atan2F(shot->GetY() - y, shot->GetX() - x) + Deg(R(60) - 30);
    SpawnHitSparks(shot->GetX(), shot->GetY(), a, R(30) + 30);
}

void CEnemy2::Explode() {
    CGameSystem& game = *g_pGameSystem;
    const int32_t n = LoadLevel();
    // Every death stops the boss-hit loop sound and clears its flag.
    StopSound(game.se.Handle(CSeTable::kBossHit));
    game.se.bossHitLoop = 0;
    switch (kind) {
        case 1:
        case 2:
        case 3:
        case 11:
        case 13:
        case 14:
        // n divides the counts: walls start at 15 debris and the rest at 10, so n = 2 gives 7 or
        // 5, with the 5 sparks cut to 2.
        case 15: SpawnSmallExplosion(x, y, (IsWall(kind) ? 15 : 10) / n, 5 / n); break;
        case 4:
        case 6:
        case 7:
        case 8:
        case 10:
            new CEffect(4009, x, y, 0.0f);
            game.se.Play(kMediumExplosionSound);
            break;
        case 5: {
            new CEffect(4010, x, y, 0.0f);
            // The flying bullets become score items, one for every s bullets.
            CIter it(&game.Pool(TaskPoolId::EnemyBullets));
            // 400 live bullets give s = 3, so each third live bullet leaves an item worth three
            // bullets' value.
            const int32_t s = game.Pool(TaskPoolId::EnemyBullets).LiveCount() / kBulletsPerItemStep + 1;
            int32_t c = 0;
            while (CObject* bullet = it.Next()) {
                const bool wasAlive = bullet->alive == 1;
                if (wasAlive) {
                    ++c;
                    if (c % s == 0) new CItem(bullet->GetX(), bullet->GetY(), 0.0f, kItemSpeed, s * kBulletItemValue);
                }
                if (c % s > 0) {
                    new CItem(bullet->GetX(), bullet->GetY(), 0.0f, kItemSpeed, (c % s) * kBulletItemValue);
                }
                // Live bullets are deleted at once through the iterator, unlike CEnemy's kind-9
                // death, which only marks them.
                if (wasAlive) it.DeleteCurrent();
            }
            break;
        }
        case 9: {
            new CEffect(4010, x, y, 0.0f);
            CIter it(&game.Pool(TaskPoolId::EnemyBullets));
            while (CObject* bullet = it.Next()) {
                // Each live bullet becomes an item worth one bullet's value and is deleted.
                if (bullet->alive != 1) continue;
                new CItem(bullet->GetX(), bullet->GetY(), 0.0f, kItemSpeed, kBulletItemValue);
                it.DeleteCurrent();
            }
            break;
        }
        default: break;
    }
}
