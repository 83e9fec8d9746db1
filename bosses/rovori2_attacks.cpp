// The stage-4 boss's entry and its methods 4, 3, 1 and 0, on the method
// frame f. The cannon phase (method 2) is in rovori2_cannon_phase.cpp.
#include <cmath>

#include "bosses/rovori2.h"
#include "bosses/rovori2_fire.h"
#include "bosses/rovori2_parts.h"
#include "bosses/slave_base.h"
#include "effects/effect2_base.h"
#include "effects/effect_base.h"
#include "effects/explosions.h"
#include "effects/final_burst_countdown.h"
#include "effects/particles.h"
#include "effects/signs_and_fields.h"
#include "player/shot_base.h"
#include "stage/edit_bullets.h"
#include "stage/elastic_lasers.h"
#include "stage/enemy_lasers.h"
#include "stage/enemy_missiles.h"
#include "stage/sp_enemy.h"
#include "stage/standard_bullets.h"
#include "stage/steered_bullets.h"

using namespace rovori2_fire;

namespace {

// The entry: two lasers from (400, −200), each warned by a line of signs.
constexpr float kLaserOriginX = 400.0f;
constexpr float kLaserOriginY = -200.0f;
// aimFrame is when the laser's angle is fixed and its warning signs start; fireFrame is when the
// laser itself appears. Both lasers keep a gap of 100 frames between the two.
struct EntryLaser {
    int32_t aimFrame;  // the angle is taken; the signs run 60 frames from here
    int32_t fireFrame;
};
// The first laser is aimed at frame 200 and fires at 300, the second is aimed at 400 and fires at
// 500. The windows do not overlap, so both can keep their angle in the same member.
constexpr EntryLaser kEntryLasers[] = {{200, 300}, {400, 500}};
// Signs appear at since 0, 5, …, 60, which makes 13 signs. Each one is placed 100 pixels further
// along the line, so they run from 0 to 1200 pixels from the origin.
constexpr int32_t kSignSpan = 60;
constexpr int32_t kSignStep = 5;

// Method 3's emitters, from the boss.
constexpr CVector2 kEmitters[] = {{212.0f, -58.0f}, {-212.0f, -58.0f}, {-110.0f, -158.0f}, {110.0f, -158.0f}};
// These index kEmitters in table order. MethodThree loops e from kA to kD, so the two lists must
// stay aligned.
enum Emitter { kA, kB, kC, kD };
struct LevelUp {
    int32_t frame;
    int32_t level;
};
// Each level-up plays five frames after a background mode cue: 55→60, 380→385, 700→705 and
// 1020→1025. The last cue, at 1080, has no level-up.
constexpr LevelUp kLevelUps[] = {{60, 2}, {385, 3}, {705, 4}, {1025, 5}};
struct ModeCue {
    int32_t frame;
    int32_t mode;
};
constexpr ModeCue kModeCues[] = {{55, 1}, {380, 2}, {700, 3}, {1020, 4}, {1080, 5}};
// Each clear comes 25 frames before one of the level-ups at 385, 705 and 1025, and it removes
// whatever the preceding pattern left on screen.
constexpr int32_t kClearFrames[] = {360, 680, 1000};
// Both sounds play, in this order, on each level-up frame.
constexpr int kLevelUpSounds[] = {37, 36};  // "henkei_02.wav", "henkei_01.wav"
constexpr int32_t kFlashKind = 41;
constexpr int32_t kStreamShape = 1005;

// The rolling bits' places, by index.
constexpr CVector2 kBitPlaces[] = {{100.0f, 100.0f}, {700.0f, 100.0f}, {250.0f, 350.0f}, {550.0f, 350.0f}};

constexpr int kSmallExplosionSound = 31;  // "music/se/tekiexplodsml.wav"

// A radius of 0 or less leaves the radius CBulletC gave the bullet. The null check only guards the
// radius write, and the bullet is returned as made.
CBulletC* RoundBullet(float x, float y, float speed, float angle, int32_t shape, int32_t colour, int32_t radius) {
    CBulletC* b = new CBulletC(x, y, speed, angle, kBulletKind, shape, colour);
    if (b && radius > 0) b->radius = radius;
    return b;
}

void Speck(float x, float y, int32_t lifetime, float speed, float angle) {
    new CParticle_St4(x, y, lifetime, speed, angle, -1);
}

// The speed is 2 plus Rand(10), and the heading is a whole number of degrees from GetRandom(360),
// so the speck can fly any way.
void SpeckAnyWay(float x, float y, int32_t lifetime) { Speck(x, y, lifetime, 2.0f + Rand(10), RadI(GetRandom(360))); }

// Every enemy bullet goes at once (locked lasers too) and leaves a falling
// speck where it was.
void BulletsToSpecks() {
    // The loop walks the whole enemy-bullet pool and marks each object dead. Each one leaves a
    // speck lasting 80 frames, headed 180 degrees plus Rand(180).
    CIter it(&g_pGameSystem->Pool(TaskPoolId::EnemyBullets));
    while (CObject* b = it.Next()) {
        b->alive = 0;
        Speck(b->GetX(), b->GetY(), 80, 2.0f, Rad(180.0f + Rand(180)));
    }
}

}  // namespace

// --- method 5: the entry -------------------------------------------------------------

void CRovori2::EntryMove() {
    CGameSystem& game = *g_pGameSystem;
    const int32_t f = methodFrames;
    // Both values are rewritten on every entry frame, so they hold for the whole method.
    game.bossHud.skipOnce = 1;
    invulnerable = 2;
    // Every seventh frame a CSpEnemy starts at y −100. Its x is 200 plus Rand(400), and its
    // heading is 60 degrees plus Rand(60).
    if (f % 7 == 0) {
        const float ex = 200.0f + Rand(400);
        const float heading = Rad(60.0f + Rand(60));
        new CSpEnemy(10, 15, ex, -100.0f, 30, 12, 10.0f, heading, 0.0f, 10, 5);
    }
    CPlayer* p = game.player;
    for (const EntryLaser& laser : kEntryLasers) {
        // The line follows where the ship stood at the aim frame, not later.
        if (f == laser.aimFrame) {
            // moveTargetX is used here as the laser's angle and is held from the aim frame to the
            // fire frame. With no player, the line points straight down (π/2).
            moveTargetX = p ? Atan2F(p->GetY() - kLaserOriginY, p->GetX() - kLaserOriginX) : kPi / 2.0f;
        }
        const int32_t since = f - laser.aimFrame;
        if (since >= 0 && since <= kSignSpan && since % kSignStep == 0) {
            // Worked example: since 0 puts a sign at the origin, since 5 puts one 100 pixels out,
            // and since 60 puts one 1200 pixels out.
            const float d = static_cast<float>(since / kSignStep * 100);
            // The sign's life is aimFrame + 100 − f. The first sign lives 100 frames and the last
            // lives 40, so every sign ends together at the fire frame.
            new CCaution(kLaserOriginX + d * CosF(moveTargetX), kLaserOriginY + d * SinF(moveTargetX), 0.0f,
                         laser.aimFrame + 100 - f, 100, 0);
        }
        if (f == laser.fireFrame) {
            new CEnemyLaser(kLaserOriginX, kLaserOriginY, moveTargetX, 200.0f, 1000, 60.0f, 1, kBulletKind, 1011);
        }
    }
}

// --- method 4 ----------------------------------------------------------------------------

void CRovori2::MethodFour() {
    const int32_t f = methodFrames;
    // The lambda makes count slaves with indices firstIndex, firstIndex + 1, …, all bound to the
    // current method.
    auto slaves = [this](int32_t kind, float sx, float sy, int count, uint8_t route, int32_t firstIndex = 0) {
        for (int i = 0; i < count; ++i) new CSlaveBase(kind, this, methodsLeft, sx, sy, 999, firstIndex + i, route);
    };
    // At frames 0, 200 and 400, four pairs of slaves (kinds 1001 and 1002, indices 0 to 3) appear
    // at one random point. The point has x 250 + Rand(300) and y 300 + Rand(100), and an effect
    // marks it.
    if (f == 0 || f == 200 || f == 400) {
        const float px = 250.0f + Rand(300);
        const float py = 300.0f + Rand(100);
        for (int i = 0; i < 4; ++i) {
            new CSlaveBase(1001, this, methodsLeft, px, py, 999, i, CSlaveBase::ROUTE_MASTER_HALF);
            new CSlaveBase(1002, this, methodsLeft, px, py, 999, i, CSlaveBase::ROUTE_MASTER_HALF);
        }
        new CEffectBase(7, px, py, 0.0f);
    }
    // There are eight volleys, at frames 80 to 640 every 80. Each volley is five rings of 12
    // bullets spaced 30 degrees apart and lined up on the ship's aim, with ring speeds 4 to 6, so
    // 60 bullets a volley.
    if (f >= 80 && f <= 640 && f % 80 == 0) {
        const float aim = AimFrom(x, y);
        for (int k = 0; k < 5; ++k) {
            for (int j = 0; j < 12; ++j) RoundBullet(x, y, 4.0f + 0.5f * k, aim + RadI(30 * j), 2, 1, 10);
        }
        g_pGameSystem->se.Play(kShotSound);
    }
    if (f == 700) slaves(1003, x, y, 6, CSlaveBase::ROUTE_MASTER_HALF);
    // The slave at frame 900 gets index 200, and the one at frame 1000 gets index 100.
    if (f == 900 || f == 1000) slaves(1008, x, y + 60.0f, 1, CSlaveBase::ROUTE_IMMUNE, 1100 - f);
    // From frame 1025 to 1200, every 25 frames, there are eight volleys. Each one is six aimed
    // bullets in a single line, with speeds 5 to 7.5.
    if (f > 1020 && f <= 1200 && f % 25 == 0) {
        const float aim = AimFrom(x, y);
        for (int k = 0; k < 6; ++k) RoundBullet(x, y, 5.0f + 0.5f * k, aim, 5, 0, 5);
        g_pGameSystem->se.Play(kShotSound);
    }
    if (f == 1280) slaves(1000, x, y, 6, CSlaveBase::ROUTE_MASTER_HALF);
}

// --- method 3: four level-ups --------------------------------------------------------

void CRovori2::MethodThree() {
    CGameSystem& game = *g_pGameSystem;
    const int32_t f = methodFrames;
    // Emitter positions are taken from the boss's current position, so they move with it.
    auto at = [this](int e) { return CVector2{x + kEmitters[e].x, y + kEmitters[e].y}; };
    auto needle = [](CVector2 p, float speed, float deg) {
        new CBulletR(p.x, p.y, speed, Rad(deg), kBulletKind, kStreamShape, 0);
    };
    for (const ModeCue& cue : kModeCues) {
        if (f == cue.frame) game.stage4BossBackground.SetMode(cue.mode);
    }
    for (const LevelUp& up : kLevelUps) {
        const int32_t since = f - up.frame;
        // Each level-up frame and the four frames 5 to 20 after it show a flash, five flashes in
        // all. Everything below the continue runs only on the level-up frame itself.
        if (since >= 0 && since <= 20 && since % 5 == 0) new CEffectBase(kFlashKind, x, y, 0.0f);
        if (since != 0) continue;
        for (int sound : kLevelUpSounds) game.se.Play(sound);
        new CEffect2Base(CEffect2Base::kLevelUp, up.level, 0.0f, 0.0f, 0.0f, 0);
        // The specks scale with the level: level 2 makes 100, and level 5 makes 400.
        for (int i = 0; i < 100 * (up.level - 1); ++i) {
            const float px = x - 100.0f + Rand(200);
            const float py = y - 100.0f + Rand(200);
            const float speed = 2.0f + Rand(16);
            Speck(px, py, 160, speed, RadI(GetRandom(360)));
        }
    }
    // From frame 112 to 350, every 14 frames, there are 18 volleys of 24 curving bullets from
    // emitters A and B. The base angle f / 10 * 7 uses integer division, so at f 112 it is 77
    // degrees. The turn rates are ±1.2 degrees, so the two streams curl in opposite directions.
    if (f >= 112 && f <= 350 && f % 14 == 0) {
        for (int i = 0; i < 24; ++i) {
            const float a = RadI(f / 10 * 7 + 15 * i);
            const CVector2 a0 = at(kA), b0 = at(kB);
            new CCourseBulletR(a0.x, a0.y, 12.0f, 0.0f, a, Rad(1.2f), 0, kBulletKind, 1001, 0);
            new CCourseBulletR(b0.x, b0.y, 12.0f, 0.0f, a, -Rad(1.2f), 0, kBulletKind, 1001, 0);
        }
    }
    if (f >= 400 && f <= 548 && f % 2 == 0) {
        // The speed rises from 5 at f 400 to about 8.95 at f 548. The direction 4f turns 8 degrees
        // between shots. A and D turn one way, while B and C turn the mirrored way.
        const float speed = (4.0f * f - 1600.0f) / 150.0f + 5.0f;
        const float d = static_cast<float>(4 * f);
        needle(at(kA), speed, d);
        needle(at(kB), speed, -d);
        needle(at(kC), speed, -d);
        needle(at(kD), speed, d);
    }
    if (f >= 550 && f <= 680 && f % 2 == 0) {
        // The speed climbs from 9 at f 550 to 14.2 at f 680. The direction 6600 − 7f turns back by
        // 14 degrees per shot, against the previous block.
        const float speed = (6.0f * f - 3300.0f) / 150.0f + 9.0f;
        const float d = static_cast<float>(6600 - 7 * f);
        needle(at(kA), speed, d);
        needle(at(kB), speed, -d);
        needle(at(kC), speed, -d);
        needle(at(kD), speed, d);
    }
    if (f >= 720 && f <= 1000) {
        for (float speed : {8.0f, 12.0f}) {
            // Speed-8 rows fire every 40 frames and speed-12 rows every 25. Each row is six
            // needles per emitter, 60 degrees apart, so 24 per row. At f 800 and 1000 both rows
            // fire together.
            if (f % (speed == 8.0f ? 40 : 25) != 0) continue;
            for (int e = kA; e <= kD; ++e) {
                for (int k = 0; k < 6; ++k) needle(at(e), speed, static_cast<float>(60 * k));
            }
        }
        if (f % 8 == 0) {
            // The offset from the aim is 100 degrees plus Rand(160), so these edit bullets start
            // well off the line to the ship.
            const float a = AimFrom(x, y) + Rad(100.0f + Rand(160));
            new CEditBulletC(10, x, y, 10.0f, 0.0f, a, 0.0f, 90.0f, kBulletKind, 7, 0);
        }
    }
    // After the rows of the same frame: what they made turns to specks at once.
    for (int32_t clear : kClearFrames) {
        // At f 1000 the needle rows and the edit bullet made in this same frame are already
        // cleared.
        if (f == clear) BulletsToSpecks();
    }
}

// --- shared by methods 2 and 1 ------------------------------------------------------

void CRovori2::SetArms(float rightDeg, float leftDeg) {
    // Both arm angles are given in degrees and stored in radians.
    m_rightArmAngle = Rad(rightDeg);
    m_leftArmAngle = Rad(leftDeg);
}

void CRovori2::RelaxCannonAngles() {
    for (int side : {kLeft, kRight}) {
        // Each call moves the angle three quarters of the way back to π/2. For example, π/2 + 0.4
        // becomes π/2 + 0.1, so repeated calls settle the cannon pointing straight down.
        if (CRovori2_Cannon* cannon = Cannon(side)) cannon->angle = (cannon->angle - kPi / 2.0f) * 0.25f + kPi / 2.0f;
    }
}

// c is expected in the range 0 to 119, and callers pass a value modulo 120.
void CRovori2::ChargeAndFire(int32_t c) {
    // The right cannon charges over c 0 to 58 and fires at 59; the left one
    // over 60 to 118 and at 119.
    CRovori2_Cannon* cannon = Cannon(c < 60 ? kRight : kLeft);
    // A missing cannon leaves its half of the 120-frame cycle silent.
    if (!cannon) return;
    const int32_t local = c % 60;
    if (local < 59) {
        const float mx = cannon->GetMuzzleX(0);
        const float my = cannon->GetMuzzleY(0);
        for (int i = 0; i < 3; ++i) {
            const float a = Rad(45.0f + Rand(90));
            // Specks start 300 pixels from a point 50 above the muzzle, at 45 degrees plus
            // Rand(90). They fly back toward it at 10 pixels a frame for 30 frames, which is 300
            // pixels, so they close in on it as they die.
            Speck(mx + 300.0f * CosF(a), my - 50.0f + 300.0f * SinF(a), 30, 10.0f, a + kPi);
        }
    } else {
        // The laser is attached to the cannon, so it follows the cannon's position.
        new CBossLaser2(cannon, 100.0f, 0.0f, 20.0f, 1000, 20, 1012, 50, 0.0f, 0);
    }
}

// --- method 1: the rolling bits --------------------------------------------------------

void CRovori2::BitMethod() {
    CGameSystem& game = *g_pGameSystem;
    const int32_t f = methodFrames;
    // The limit is read once per frame. Every threshold below is relative to it.
    const int32_t limit = m_bitTimeLimit;
    if (f == 0) {
        int made = 0;
        for (int i = 0; i < kBitCount; ++i) {
            made += new CRovori2_RollingBit(this, i, kBitPlaces[i].x, kBitPlaces[i].y) != nullptr;
        }
        // Only the bits that found a node stand: with none, the countdown
        // never runs and the method goes on as if they had all fallen.
        m_bitsAlive = made;
        new CRovori2_FinalBurstEffect(this);
    }
    // For the first 50 frames the boss closes a tenth of its gap to (400, 150) each frame. The
    // cannons close to ±(250 − rank): at rank 100 that is ±150, and at rank 0 it is ±250.
    if (f < 50) {
        vx = (x - 400.0f) / -10.0f;
        vy = (y - 150.0f) / -10.0f;
        RelaxCannonAngles();
        SetArms(70.0f, 110.0f);
        const float spread = 250.0f - static_cast<float>(m_rank);
        if (CRovori2_Cannon* right = Cannon(kRight)) right->MoveTowardClosed(spread, 0.0f, 15.0f);
        if (CRovori2_Cannon* left = Cannon(kLeft)) left->MoveTowardClosed(-spread, 0.0f, 15.0f);
    } else {
        // The bob has a period of 120 frames, since the angle advances 3 degrees a frame.
        vy = 0.2f * SinF(RadI(3 * f));
    }
    // The timer runs only after frame 60 while any bit stands. Once it has reached the limit it
    // runs on regardless, which drives the closing sequence. If the bits all fall first, t stays
    // below the limit.
    if (f > 60 && (m_bitsAlive > 0 || m_bitTimer >= limit)) ++m_bitTimer;
    const int32_t t = m_bitTimer;
    if (t < limit) {
        for (int side : {kRight, kLeft}) {
            CRovori2_Cannon* cannon = Cannon(side);
            // The right cannon fires at f % 150 == 0 and the left at 75, each a line of 30 aimed
            // bullets with speeds 6 to 8.9.
            if (!cannon || f % 150 != (side == kRight ? 0 : 75)) continue;
            const float mx = cannon->GetMuzzleX(1);
            const float my = cannon->GetMuzzleY(1);
            const float aim = AimFrom(mx, my);
            for (int k = 0; k < 30; ++k) RoundBullet(mx, my, 6.0f + k / 10.0f, aim, 6, 0, 5);
        }
        for (int side : {kRight, kLeft}) {
            // From rank 20 upward, each side gun fires every 300 frames, staggered by 150. Each
            // volley is eight speeds in three directions, so 24 bullets.
            if (m_rank < 20 || f % 300 != (side == kRight ? 0 : 150)) continue;
            const CVector2 gun = SideGun(x, y, side);
            for (int s = 0; s < 8; ++s) {
                for (int d : {60, 90, 120}) new CBulletR(gun.x, gun.y, 4.0f + 0.5f * s, RadI(d), kBulletKind, 1001, 1);
            }
            game.se.Play(kShotSound);
        }
        // From rank 50 upward, six missiles fire: three accelerations on each hip, aimed at 270
        // degrees. They come every 90 frames up to rank 75 and every 30 frames from rank 76.
        if (m_rank >= 50 && f % (m_rank < 76 ? 90 : 30) == 0) {
            for (float accel : {0.01f, 0.02f, 0.03f}) {
                for (int side : {kRight, kLeft}) {
                    const CVector2 hip = Hip(x, y, side);
                    new CEnemyMissile(1, hip.x, hip.y, 6.0f, accel, RadI(270), RadI(4), 60, 10, 4, 0);
                }
            }
        }
    } else {
        for (int side : {kLeft, kRight}) {
            if (CRovori2_Cannon* cannon = Cannon(side)) cannon->MoveTowardOpen(0.0f, 100.0f, 20.0f);
        }
    }
    // Thirty frames after the countdown ends, the boss fires its own laser straight down and
    // cannot be hurt for 60 frames.
    if (t == limit + 30) {
        angle = kPi / 2.0f;
        new CBossLaser2(this, 100.0f, 0.0f, 0.0f, 1500, 300, 1013, 99999, 0.0f, 0);
        invulnerable = 60;
    }
    // Per frame: the boss climbs 35 pixels a frame until it is out of sight
    // above the field, and holds there, shielded, for the rest of the span.
    if (t > limit + 60 && t < limit + 360) {
        if (y > -400.0f) y -= 35.0f;
        invulnerable = 5;
    }
    // Once every bit has fallen and frame 359 is past, the cannons take turns charging and firing
    // until the countdown ends. From rank 90 upward, each arm also adds an elastic laser every 250
    // frames.
    if (m_bitsAlive == 0 && f > 359 && t < limit) {
        ChargeAndFire(f % 120);
        if (m_rank >= 90 && f % 250 == 0) {
            for (int side : {kRight, kLeft}) {
                const float a = side == kRight ? m_rightArmAngle : m_leftArmAngle;
                new CElasticLaser(GetArmTipX(side), GetArmTipY(side), 6.0f, a, 100, 1, 0.0f, 0, kBulletKind);
            }
            game.se.Play(kElasticSound);
        }
    }
    if (t >= limit + 360) {
        // The cannons close to ±150 while the boss drops back.
        if (CRovori2_Cannon* right = Cannon(kRight)) right->MoveTowardClosed(150.0f, 0.0f, 20.0f);
        if (CRovori2_Cannon* left = Cannon(kLeft)) left->MoveTowardClosed(-150.0f, 0.0f, 20.0f);
        // Per frame again: it drops back 15 pixels a frame, and the frame
        // after it has reached y 150 its gauge is emptied, which ends the
        // method without a bonus.
        if (y < 150.0f) {
            y += 15.0f;
        } else {
            hp = 0;
        }
    }
}

// --- method 0: the last stand -----------------------------------------------------------

void CRovori2::LastStand() {
    CGameSystem& game = *g_pGameSystem;
    const int32_t f = methodFrames;
    // Weaker shots near the boss are flung aside.
    CIter it(&game.Pool(TaskPoolId::PlayerShots));
    while (CObject* object = it.Next()) {
        auto* shot = static_cast<CShotBase*>(object);
        // Dead shots and shots whose scoreFactor is above 3 are not touched.
        if (shot->alive == 0 || shot->scoreFactor > 3.0f) continue;
        const float dx = shot->GetX() - x;
        const float dy = shot->GetY() - y;
        // 40,000 is 200 squared, so only shots within 200 pixels are pushed.
        if (dx * dx + dy * dy >= 40000.0f) continue;
        // A shot right of the boss gets +8 horizontal speed. One left of it, or directly above or
        // below, gets −8. SetAngle then turns the shot to match its new velocity.
        shot->vx += CosF(Atan2F(dy, dx)) <= 0.0f ? -8.0f : 8.0f;
        shot->SetAngle(Atan2F(shot->vy, shot->vx));
    }
    // The first volley comes at frame 200 and then every 50 frames: ten aimed bullets with speeds
    // 4 to 8.5.
    if (f > 179 && f % 50 == 0) {
        const float aim = AimFrom(x, y);
        for (int k = 0; k < 10; ++k) RoundBullet(x, y, 4.0f + 0.5f * k, aim, 2, 1, 0);
    }
    // Up to frame 180, central explosions come on multiples of 10. The side pair at ±200 comes
    // five frames later, so explosions alternate every 5 frames, 19 times each.
    if (f <= 180 && f % 10 == 0) {
        const float ex = x - 150.0f + Rand(300);
        const float ey = y - 100.0f + Rand(400);
        new CExplode(1004, ex, ey, 0.0f, 0.0f, 0.0f);
        game.se.Play(kSmallExplosionSound);
        for (int i = 0; i < 2; ++i) {
            const float px = x - 150.0f + Rand(300);
            const float py = y - 150.0f + Rand(400);
            SpeckAnyWay(px, py, 60);
        }
    }
    if (f <= 180 && f % 10 == 5) {
        for (float side : {200.0f, -200.0f}) {
            const float ex = x - 50.0f + Rand(100) + side;
            const float ey = y - 100.0f + Rand(400);
            new CExplode(1004, ex, ey, 0.0f, 0.0f, 0.0f);
            SpeckAnyWay(ex, ey, 60);
        }
        game.se.Play(kSmallExplosionSound);
    }
    // The finale frame gives four flashes, 300 central specks and 150 specks on each side, all
    // lasting 120 frames.
    if (f == 180) {
        const CVector2 flashes[] = {{200.0f, 0.0f}, {0.0f, -100.0f}, {0.0f, 200.0f}, {-200.0f, 0.0f}};
        for (const CVector2& at : flashes) new CEffectBase(kFlashKind, x + at.x, y + at.y, 0.0f);
        for (int i = 0; i < 300; ++i) {
            const float px = x - 150.0f + Rand(300);
            const float py = y - 150.0f + Rand(400);
            SpeckAnyWay(px, py, 120);
        }
        for (int i = 0; i < 150; ++i) {
            for (float side : {200.0f, -200.0f}) {
                const float px = x - 50.0f + Rand(100) + side;
                const float py = y - 100.0f + Rand(400);
                SpeckAnyWay(px, py, 120);
            }
        }
    }
}
