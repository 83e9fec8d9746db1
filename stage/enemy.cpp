/*
 * Runs the script enemy: the constructor takes size and score from the kind and, for the big kind,
 * spawns two parts, and each Update moves it, fires while it is in the shooting zone, pushes the
 * ship out, places the muzzle and counts frames. Move picks one of thirteen motions from three
 * parameters and two work slots. Several motions rewrite those parameters as they go, so the
 * parameters hold changing speeds and angles and not only the values given at creation. Once the
 * enemy is no longer alive, Update only counts linger updates, and Explode picks the death effect
 * by kind.
 */
#include "stage/enemy.h"

#include <cmath>
#include <cstdio>

#include "core/game_system.h"
#include "core/math_helpers.h"
#include "effects/explosions.h"
#include "effects/score_items.h"
#include "effects/scripted_explosions.h"
#include "platform/graphics.h"
#include "platform/system.h"
#include "player/player.h"
#include "stage/bullet_base.h"
#include "stage/enemy_parts.h"

namespace {

constexpr float kHalfPi = 1.5707963f;

struct KindLook {
    int32_t size;
    int32_t baseScore;
};

// Kind 5 and any unlisted kind get size 1 and no score.
KindLook LookOf(int32_t kind) {
    switch (kind) {
        case 1:
        case 2:
        case 3: return {24, 70};
        case 4: return {48, 300};
        case 6:
        case 7:
        case 8: return {48, 500};
        case 9: return {48, 700};
        default: return {1, 0};
    }
}

// The big enemy's two parts: an eighth of its hit points each.
constexpr float kPartOffsets[2][2] = {{-105.0f, -20.0f}, {105.0f, -20.0f}};
constexpr int32_t kPartHpDivisor = 8;

// The fort snail fires from its gun, 30 pixels behind its heading.
constexpr float kGunReach = 30.0f;

// Death: the small explosion's debris and sparks.
constexpr int kSmallExplosionKinds = 8;
constexpr int kDebrisBursts = 15;
constexpr int kSparks = 5;
constexpr int kSmallExplosionSound = 31;
constexpr int kMediumExplosionSound = 32;
constexpr float kBulletItemValue = 0.05f;
constexpr float kItemSpeed = 12.0f;

// The start point of the ship, where enemies aim while there is no ship.
constexpr float kShipStartX = 400.0f;
constexpr float kShipStartY = 500.0f;

// Homing turn constants, as the game keeps them in double precision.
constexpr double kHomingSnap = 0.1745329350233078;
constexpr double kHomingStep = 0.01745329424738884;
constexpr double kFullTurn = 6.283185005187988;

int R(int n) { return GetRandom(n); }

// Direction d degrees measured from straight down (90 to the left).
float Dir(float d) { return DegToRad(d + 90.0f); }

// True on the single frame equal to the parameter cut toward zero, so a parameter of 40.9 triggers
// at frame 40.
bool FrameIs(int32_t t, float param) { return t == TruncToInt32(param); }

// The bend motions: slow down by `rate` to a halt until the turn (phase 0),
// then speed up by it.
void BrakeOrBoost(float& speed, float rate, float phase) {
    // Any phase that cuts to a nonzero whole number boosts; braking stops at zero, while boosting
    // has no cap.
    if (TruncToInt32(phase) != 0) {
        speed += rate;
        return;
    }
    speed -= rate;
    if (speed < 0.0f) speed = 0.0f;
}

}  // namespace

float EnemyAimX() {
    CPlayer* player = g_pGameSystem->player;
    return player ? player->GetAimX() : kShipStartX;
}

float EnemyAimY() {
    CPlayer* player = g_pGameSystem->player;
    return player ? player->GetAimY() : kShipStartY;
}

int32_t CEnemy::KindSize(int32_t kind) { return LookOf(kind).size; }
int32_t CEnemy::KindScore(int32_t kind) { return LookOf(kind).baseScore; }

CEnemy::CEnemy(int32_t kind, float x, float y, int32_t hp, int32_t motion, float m1, float m2, float m3,
               int32_t shot, int32_t s1, int32_t s2, int32_t invulFrames, int32_t itemCount)
    : CEnemyBase(kind, hp, x, y, motion, shot, KindSize(kind), kHalfPi, itemCount, invulFrames),
      motionParam{m1, m2, m3},
      shotParam{s1, s2},
      muzzleX(x),
      muzzleY(y) {
    baseScore = KindScore(kind);
    if (kind != ENEMY_BIG) return;
    // Integer division: hp 800 gives two parts of 100 each, and any hp below 8 gives parts of 0.
    for (const auto& offset : kPartOffsets) new CEnemyParts(this, offset[0], offset[1], hp / kPartHpDivisor);
}

bool CEnemy::Update() {
    CheckEntry(InEntryWindow(x, y), kGiveUpFrame);
    // Each update after death or departure adds a linger frame, and false comes back once
    // lingerFrames passes 5.
    if (alive != 1) return ++lingerFrames <= kLingerUpdates;

    // Move comes first so that Shoot fires from this frame's position; the muzzle is placed only
    // after Shoot.
    Move();
    if (InShootingZone()) Shoot();
    PushOutPlayer(size + 2);
    UpdateMuzzle();
    ++frame;
    if (invulFrames > 0 && entered == 1) --invulFrames;
    // Entered and gone again: leaves without a word.
    return EndUpdate(InEntryWindow(x, y), lingerFrames, [this] { Explode(); });
}

void CEnemy::UpdateMuzzle() {
    if (kind != ENEMY_FORT_SNAIL) {
        muzzleX = x;
        muzzleY = y;
        return;
    }
    // The gun sits 30 pixels back along angle − 90°: facing π/2 gives a = 0 and a muzzle at (x −
    // 30, y).
    const double a = static_cast<double>(angle) - static_cast<double>(kHalfPi);
    muzzleX = static_cast<float>(x - kGunReach * std::cos(a));
    muzzleY = static_cast<float>(y - kGunReach * std::sin(a));
}

void CEnemy::HomingTurn() {
    // motionParam[2] is an offset in degrees, so the enemy heads that far off the line to the aim
    // point.
    float target = Atan2F(EnemyAimY() - y, EnemyAimX() - x) + DegToRad(motionParam[2]);
    NormalizeAngle(&target);
    NormalizeAngle(&angle);
    const double t = target;
    const double a = angle;
    if (t - kHomingSnap < a && a < t + kHomingSnap) {
        angle = target;
        return;
    }
    bool back;
    // Each branch compares the turn through zero with the direct turn and steps 1° the shorter
    // way: for a = 6.0 and t = 0.5 the wrap is 0.78 against 5.5, so the heading steps up. Exact
    // ties step up when a < t and down otherwise.
    if (a < t) {
        back = std::fabs(a + kFullTurn - t) < std::fabs(t - a);
    } else {
        back = !(std::fabs(a - t) > std::fabs(t + kFullTurn - a));
    }
    angle = static_cast<float>(back ? a - kHomingStep : a + kHomingStep);
}

bool CEnemy::Move() {
    const int32_t t = frame;
    float& m1 = motionParam[0];
    float& m2 = motionParam[1];
    float& m3 = motionParam[2];
    float& w0 = motionWork[0];
    float& w1 = motionWork[1];
    auto setVelocity = [this](float speed, float along) {
        vx = CosF(along) * speed;
        vy = SinF(along) * speed;
    };
    // Only the motions that call this update mayFire, setting it while y is 500 or less; the other
    // motions keep its last value.
    auto updateMayFire = [this] { mayFire = y <= 500.0f ? 1 : 0; };

    switch (motion) {
        case MOTION_STRAIGHT:
            if (t == 0) {
                angle = Dir(m1);
                setVelocity(m2, angle);
            }
            updateMayFire();
            break;
        case MOTION_STAY_RETURN: {
            if (t == 0) {
                vx = 0.0f;
                vy = 7.0f;
                w0 = 0.0f;
                angle = kHalfPi;
            }
            // w0 is the phase. In phase 0 the starting vy of 7 drops by 0.1 a frame until it goes
            // below zero after about 70 frames; phase 1 stands still; phase 2 keeps subtracting,
            // so the enemy climbs back up.
            const int32_t k = TruncToInt32(w0);
            if (k == 0 || k == 2) vy -= 0.1f;
            if (k == 0 && vy < 0.0f) {
                vy = 0.0f;
                w0 = 1.0f;
                w1 = static_cast<float>(t);
            }
            if (static_cast<float>(TruncToInt32(m1)) + w1 == static_cast<float>(t)) w0 = 2.0f;
            break;
        }
        case MOTION_STAY:
            if (t == 0) {
                vx = 0.0f;
                vy = m1;
                angle = kHalfPi;
            }
            if (FrameIs(t, m2)) vx = vy = 0.0f;
            break;
        case MOTION_FORT_STRAIGHT:
            if (t == 0) {
                angle = Dir(m1);
                setVelocity(m2, angle);
            }
            break;
        case MOTION_SIN: {
            if (t == 0) {
                angle = Dir(m1);
                setVelocity(m2, angle);
                w0 = x;
                w1 = y;
            }
            updateMayFire();
            // w0 and w1 carry the unswayed point along the straight course. x and y are rebuilt
            // from that point plus a sideways sway of m3·sin(3t°), a 120-frame cycle that reaches
            // the full m3 at t = 30. The early return skips the shared x += vx, which would move
            // the enemy twice.
            w0 += vx;
            w1 += vy;
            const float o = SinF(DegToRad(static_cast<float>(3 * static_cast<int64_t>(t)))) * m3;
            x = w0 + o * CosF(angle - kHalfPi);
            y = w1 + o * SinF(angle - kHalfPi);
            return true;
        }
        case MOTION_PARABOLA:
            if (t == 0) setVelocity(m2, Dir(m1));
            // m3 is a constant pull added to vy each frame; angle keeps its starting value.
            vy += m3;
            break;
        case MOTION_BEND:
            if (t == 0) {
                angle = Dir(m1);
                setVelocity(5.0f, angle);
            }
            if (FrameIs(t, m2)) {
                angle = Dir(m3);
                setVelocity(5.0f, angle);
            }
            break;
        case MOTION_FIXED_BEND:
            if (t == 0) {
                vx = -0.5f;
                vy = 0.0f;
                angle = kPi;
            }
            if (FrameIs(t, m1)) {
                // The new heading has a negative cosine and sine, so vx and vy both become
                // negative at speed 2.
                angle = 3.926991f;
                setVelocity(2.0f, angle);
            }
            break;
        case MOTION_BEND2:
            if (t == 0) {
                setVelocity(3.0f, Dir(m1));
                angle = kHalfPi;
            }
            if (FrameIs(t, m2)) vx = vy = 0.0f;
            // 64-bit arithmetic keeps m2 + 50 from overflowing; 50 frames after the stop the enemy
            // leaves along m3 at speed 3.
            if (static_cast<int64_t>(t) == static_cast<int64_t>(TruncToInt32(m2)) + 50) setVelocity(3.0f, Dir(m3));
            break;
        case MOTION_PLAYER_HOMING:
            if (t >= 1000) return true;  // stands dead, not even drifting
            HomingTurn();
            updateMayFire();
            // m1 is the speed: it grows by m2 every frame with no cap and is written back into
            // motionParam.
            m1 += m2;
            setVelocity(m1, angle);
            break;
        case MOTION_PLAYER_HOMING2:
            if (t == 0) {
                vx = 0.0f;
                vy = 2.0f;
                // w0 keeps the starting m1 as the speed cap. The enemy falls at 2 until frame 100
                // and stands until frame 150. It then homes, speeding up from 0 by m2, until frame
                // 1000, and after that it keeps its last velocity.
                w0 = m1;
            }
            if (t == 100) {
                m1 = 0.0f;
                vx = vy = 0.0f;
            }
            if (t >= 150 && t <= 1000) {
                HomingTurn();
                updateMayFire();
                m1 += m2;
                if (m1 > w0) m1 = w0;
                setVelocity(m1, angle);
            }
            break;
        case MOTION_BEND3:
            if (t == 0) w1 = 0.0f;
            // Velocity is set before braking, so each frame moves at the speed left by the
            // previous one. At frame 80 the course turns by 120°, and w1 = 2 switches the braking
            // by m3 to speeding up.
            setVelocity(m2, Dir(m1));
            BrakeOrBoost(m2, m3, w1);
            if (t == 80) {
                m1 += 120.0f;
                w1 = 2.0f;
            }
            break;
        case MOTION_BEND4:
            if (t == 0) {
                w0 = 10.0f;
                w1 = 0.0f;
            }
            // Here w0 is the speed, starting at 10 and braked or boosted by m2; m3 is the course
            // after frame 80.
            setVelocity(w0, Dir(m1));
            BrakeOrBoost(w0, m2, w1);
            if (t == 80) {
                m1 = m3;
                w1 = 2.0f;
            }
            break;
        default:
            return true;  // an unknown motion stands where it was made
    }
    x += vx;
    y += vy;
    return true;
}

void SmallEnemyExplosion(float x, float y) {
    CGameSystem& game = *g_pGameSystem;
    new CEffect(4000 + R(kSmallExplosionKinds), x, y, 0.0f);
    for (int i = 0; i < kDebrisBursts; ++i) {
        // Base angles are integer steps of 360/27 degrees, 0, 13, 26 and up to 186 for i = 0 to
        // 14, each plus R(26).
        const float a = DegToRad(static_cast<float>(i * 360 / 27 + R(26)));
        SpawnExplosionDebris(x, y, a, R(60) + 30);
    }
    new CExplode(1004, x, y, 0.0f, 0.0f, 0.0f);
    for (int i = 0; i < kSparks; ++i) {
        const float a = DegToRad(static_cast<float>(R(360)));
        const float speed = static_cast<float>(8 + R(3));
        new CExplode(1005, x, y, a, speed, 0.0f);
    }
    game.se.Play(kSmallExplosionSound);
}

// Kind 5 and kinds outside 1 to 9 die here with no effect or sound.
void CEnemy::Explode() {
    CGameSystem& game = *g_pGameSystem;
    switch (kind) {
        case 1:
        case 2:
        case 3: SmallEnemyExplosion(x, y); break;
        case 4:
        case 6:
        case 7:
        case 8:
            new CEffect(4009, x, y, 0.0f);
            game.se.Play(kMediumExplosionSound);
            break;
        case 9: {
            new CEffect(4010, x, y, 0.0f);
            // Every flying bullet becomes a score item. Bullets are only
            // marked here; each is removed by its own next update.
            CIter it(&game.Pool(TaskPoolId::EnemyBullets));
            while (CObject* bullet = it.Next()) {
                if (bullet->alive != 1) continue;
                bullet->SetAlive(0);
                new CItem(bullet->GetX(), bullet->GetY(), 0.0f, kItemSpeed, kBulletItemValue);
            }
            break;
        }
        default: break;
    }
}
