// The stage-4 boss's method 2, the cannon phase: a cycle of 6,080 frames in
// eight phases, kept in step with the boss music during its first turn by
// skips to fixed phase starts. The rank thins or thickens several patterns.
// Every use of a cannon checks that a full pool did not deny it.
#include <cstdio>

#include "bosses/rovori2.h"
#include "bosses/rovori2_fire.h"
#include "bosses/rovori2_parts.h"
#include "bosses/slave_base.h"
#include "effects/effect3_base.h"
#include "effects/effect_base.h"
#include "effects/laser_preview.h"
#include "stage/elastic_lasers.h"
#include "stage/enemy_lasers.h"
#include "stage/enemy_missiles.h"
#include "stage/standard_bullets.h"
#include "stage/steered_bullets.h"

using namespace rovori2_fire;

namespace {

// The eight phases together cover 0 to 6079. methodFrames keeps counting, and the phase clock
// wraps back to the entry.
constexpr int32_t kCycle = 6080;

// The music skips of the first turn: once the track has passed a position,
// the script jumps to the phase it belongs to.
struct MusicSkip {
    // phaseStart is where the script jumps to. sample is the track position past which that jump
    // is due.
    int32_t phaseStart;
    int32_t sample;
};
constexpr MusicSkip kMusicSkips[] = {{900, 3329600}, {1550, 3801600}, {2200, 4277700}, {2820, 4741120}};

constexpr int kDecoySound = 6;  // "music/se/decoy.wav"

// Both ends of the range are inclusive.
bool In(int32_t c, int32_t first, int32_t last) { return c >= first && c <= last; }

// The angle is given in degrees.
void Round(float x, float y, float speed, float deg, int32_t shape, int32_t colour) {
    new CBulletC(x, y, speed, Rad(deg), kBulletKind, shape, colour);
}

// The 36-bullet ring from both short muzzles: the right cannon's lower
// half-turn, the left's upper one.
void MuzzleRing(CRovori2_Cannon* right, CRovori2_Cannon* left) {
    // Each cannon fires 18 bullets, 10 degrees apart. The right cannon covers 270 to 440 degrees,
    // and the left covers 90 to 260. A missing cannon drops its half.
    for (int i = 0; i < 18; ++i) {
        if (right) Round(right->GetMuzzleX(1), right->GetMuzzleY(1), 8.0f, 270.0f + 10.0f * i, 1, 0);
        if (left) Round(left->GetMuzzleX(1), left->GetMuzzleY(1), 8.0f, 90.0f + 10.0f * i, 1, 0);
    }
}

}  // namespace

void CRovori2::CannonPhase() {
    // The phase clock c6 wraps every 6,080 frames, while methodFrames is never reset here.
    const int32_t c6 = methodFrames % kCycle;
    if (methodFrames / kCycle == 0) {
        const int32_t p = g_pGameSystem->bgm.GetPosition();
        for (const MusicSkip& skip : kMusicSkips) {
            // Later entries override earlier ones, so the furthest skip the music has passed wins.
            // For example, at c6 700 with the track between 3801600 and 4277700, both the first
            // and second skips apply, and methodFrames becomes 1550. c6 was read before the jump,
            // so this frame still runs the old phase. Skips only move forward.
            if (c6 < skip.phaseStart && p >= skip.sample) methodFrames = skip.phaseStart;
        }
    }
    // The values are recomputed every frame from the current rank.
    const RankValues r = CannonPhaseValues(m_rank);
    if (c6 < 250) CannonEntry(c6);
    else if (c6 < 900) ThreePasses(c6, r);
    else if (c6 < 1550) SlavePhase(c6);
    else if (c6 < 2200) FollowPhase(c6, r);
    else if (c6 < 2820) MissilePasses(c6, r);
    else if (c6 < 3500) SweepPhase(c6);
    else if (c6 < 4800) ElasticPhase(c6, r);
    else SpiralPhase(c6);
}

// Phase 0: the cannons come out, a laser, and the boss leaves upward.
void CRovori2::CannonEntry(int32_t c) {
    // f is the uncycled frame. Because of that, the muzzle rings and the rank display happen only
    // in the first turn, and later turns through c 0 to 249 skip them.
    const int32_t f = methodFrames;
    CRovori2_Cannon* right = Cannon(kRight);
    CRovori2_Cannon* left = Cannon(kLeft);
    if (c == 0) {
        angle = kPi / 2.0f;
        vx = vy = 0.0f;
    }
    if (c < 50) {
        for (CRovori2_Cannon* cannon : {left, right}) {
            if (cannon) cannon->MoveTowardOpen(0.0f, 100.0f, 20.0f);
        }
    }
    if (c == 50) new CEffectBase(41, x, y, 0.0f);
    if (c == 60) new CBossLaser2(this, 100.0f, 0.0f, 20.0f, 1000, 120, 1012, 50, 0.0f, 0);
    // Over c 70 to 100, 31 frames at 20 pixels, the boss climbs 620 pixels.
    if (In(c, 70, 100)) y -= 20.0f;
    // This gives 21 muzzle rings, at frames 0 to 100 every 5.
    if (f <= 100 && f % 5 == 0) MuzzleRing(right, left);
    if (f == 220) {
        new CEffect3Base(CEffect3Base::kRankDisplay, 0.0f, 0.0f, 0.0f, 100, m_rank);
        char line[32];
        // The rank is also written as a message to the log.
        std::snprintf(line, sizeof line, "Rank\n[%d]", m_rank);
        g_pGameSystem->log.AddMessage(line);
    }
}

// Phase 1: three passes across the screen, right, left, right.
void CRovori2::ThreePasses(int32_t c, const RankValues& r) {
    const int32_t f = methodFrames;
    // Each pass starts off screen, at x −600 heading right or x 1400 heading left, at speed 6. It
    // starts at a random height of 20 + Rand(100), with the cannons reset to ±200.
    if (c == 250 || c == 450 || c == 650) {
        const bool toRight = c != 450;
        x = toRight ? -600.0f : 1400.0f;
        y = 20.0f + Rand(100);
        vx = toRight ? 6.0f : -6.0f;
        vy = Rand(20) / 10.0f - 0.1f;
        if (CRovori2_Cannon* right = Cannon(kRight)) right->SetPosition(200.0f, 0.0f);
        if (CRovori2_Cannon* left = Cannon(kLeft)) left->SetPosition(-200.0f, 0.0f);
        SetArms(70.0f, 110.0f);
    }
    const bool passRight = In(c, 251, 449) || In(c, 651, 849);
    const bool passLeft = In(c, 450, 649);
    if (passRight || passLeft) {
        // Over a pass of 199 frames, vx grows by 0.1 a frame, from 6 to about 25.9. The arms lean
        // by vx − 5 degrees, so the lean starts at 1 degree and grows with speed.
        vx += passRight ? 0.1f : -0.1f;
        const float lean = passRight ? vx - 5.0f : vx + 5.0f;
        SetArms(lean + 70.0f, lean + 110.0f);
        if (f % 6 == 0) {
            const float rx = GetArmTipX(kRight), ry = GetArmTipY(kRight);
            const float lx = GetArmTipX(kLeft), ly = GetArmTipY(kLeft);
            // On every sixth frame each arm fires r.armBullets needles forward and backward, with
            // each needle accelerating more than the last. A rightward pass adds a needle from the
            // left arm 60 degrees back.
            for (int i = 0; i < r.armBullets; ++i) {
                const float accel = 0.05f + 0.02f * i;
                auto needle = [accel](float px, float py, float a) {
                    new CCourseBulletR(px, py, 0.0f, accel, a, 0.0f, 0, kBulletKind, 1001, 0);
                };
                needle(rx, ry, m_rightArmAngle);
                needle(lx, ly, m_leftArmAngle);
                needle(rx, ry, m_rightArmAngle + kPi);
                needle(lx, ly, m_leftArmAngle + kPi);
                if (passRight) needle(lx, ly, m_leftArmAngle - Rad(60.0f));
            }
        }
    }
    // The long-muzzle fans: the right cannon above rank 25, the left above 50.
    for (int side : {kRight, kLeft}) {
        CRovori2_Cannon* cannon = Cannon(side);
        // After c 300, the right cannon fires at c % 120 == 0 when the rank is above 25, and the
        // left at 60 when it is above 50. Each fan is three directions times five accelerations,
        // so 15 bullets.
        const bool due = side == kRight ? c % 120 == 0 && m_rank > 25 : c % 120 == 60 && m_rank > 50;
        if (!cannon || c <= 300 || !due) continue;
        for (int d : {60, 90, 120}) {
            for (int k = 0; k < 5; ++k) {
                new CCourseBulletR(cannon->GetMuzzleX(0), cannon->GetMuzzleY(0), 0.0f, 0.1f + 0.02f * k, RadI(d), 0.0f,
                                   0, kBulletKind, 1006, 0);
            }
        }
        g_pGameSystem->se.Play(kShotSound);
    }
}

// Phase 2: the boss settles and sends out eight crossing slaves.
void CRovori2::SlavePhase(int32_t c) {
    const int32_t f = methodFrames;
    // Until c 950 the boss closes a tenth of its gap to (400, 150) each frame. After that it only
    // bobs, with a period of 360 frames.
    if (c < 950) {
        vx = (400.0f - x) / 10.0f;
        vy = (150.0f - y) / 10.0f;
        SetArms(70.0f, 110.0f);
    } else {
        vx = 0.0f;
        vy = 0.1f * SinF(RadI(f));
    }
    if (c == 950) {
        for (int i = 0; i < 8; ++i) new CSlaveBase(1007, this, methodsLeft, x, y, 999, i, CSlaveBase::ROUTE_SELF);
        g_pGameSystem->se.Play(kDecoySound);
    }
}

// Phase 3: the boss hangs over the ship; the cannons charge and fire by turns.
void CRovori2::FollowPhase(int32_t c, const RankValues& r) {
    const int32_t f = methodFrames;
    CRovori2_Cannon* right = Cannon(kRight);
    CRovori2_Cannon* left = Cannon(kLeft);
    if (c <= 1600) {
        const float u = static_cast<float>(c - 1550);
        // Over c 1550 to 1600, u runs from 0 to 50, so the cannons slide from (±200, 0) to (±130,
        // −40).
        if (right) right->SetPosition(200.0f - 1.4f * u, -0.8f * u);
        if (left) left->SetPosition(-(200.0f - 1.4f * u), -0.8f * u);
    }
    if (const CPlayer* p = g_pGameSystem->player) {
        // The target swings up to 250 pixels either side of the ship, with a period of 360 frames,
        // and sits 300 pixels above it. The boss closes a hundredth of the gap each frame.
        const float ox = c == 1550 ? 0.0f : 250.0f * SinF(RadI(c - 1550));
        vx = (x - (p->x + ox)) / -100.0f;
        vy = (y - (p->y - 300.0f)) / -100.0f;
    }
    // c % 120 starts at 91 at c 1651. The cycle therefore opens on the left cannon's charge, with
    // the left cannon firing at c 1679.
    if (In(c, 1651, 2160)) ChargeAndFire(c % 120);
    if (c % r.fanPeriod == 0) {
        // The sway's scale grows from 0 at c 1650 to 32 at c 2200, and it is multiplied by a sine
        // that turns 8 degrees a frame. Before c 1650 the scale is negative.
        const float s = static_cast<float>((c - 1650) * 32 / 550.0) * SinF(RadI(8 * f));
        // There are five directions, from −60 to 60 degrees. The right cannon fans around 0
        // degrees and the left mirrors it around 180.
        for (int a = -60; a <= 60; a += 30) {
            if (right) Round(right->GetMuzzleX(1), right->GetMuzzleY(1), 10.0f, a + s, 3, 0);
            if (left) Round(left->GetMuzzleX(1), left->GetMuzzleY(1), 10.0f, a - s + 180.0f, 3, 0);
        }
    }
}

// Phase 4: three passes, left, right, left, with missiles and columns.
void CRovori2::MissilePasses(int32_t c, const RankValues& r) {
    const int32_t f = methodFrames;
    // Through c 2230 the boss heads for (1400, 200), closing a twentieth of the gap each frame.
    // From then until c 2249 it coasts.
    if (c <= 2230) {
        vx = (x - 1400.0f) / -20.0f;
        vy = (y - 200.0f) / -20.0f;
    }
    if (c == 2250 || c == 2450 || c == 2650) {
        // Passes start at 2250 (leftward from 1400), 2450 (rightward from −600) and 2650 (leftward
        // again), each at speed 6.
        const bool toLeft = c != 2450;
        x = toLeft ? 1400.0f : -600.0f;
        y = 70.0f + Rand(20);
        vx = toLeft ? -6.0f : 6.0f;
        vy = Rand(4) / 100.0f - 0.02f;
        if (CRovori2_Cannon* right = Cannon(kRight)) right->SetPosition(200.0f, 0.0f);
        if (CRovori2_Cannon* left = Cannon(kLeft)) left->SetPosition(-200.0f, 0.0f);
        SetArms(70.0f, 110.0f);
    }
    const bool passLeft = In(c, 2251, 2449) || In(c, 2651, 2759);
    const bool passRight = In(c, 2450, 2649);
    // From 2760 to 2819 nothing is set: the boss coasts on, off the screen
    // to the left, until the sweep phase calls it back over the ship.
    if (!passLeft && !passRight) return;
    vx += passRight ? 0.1f : -0.1f;
    const float lean = passRight ? vx - 5.0f : vx + 5.0f;
    SetArms(lean + 70.0f, lean + 110.0f);
    // On leftward passes the hips fire every 4 frames, and drops come every 10 frames before c
    // 2700. The rightward pass takes both periods from the rank.
    const int32_t hipPeriod = passLeft ? 4 : r.hipPeriod;
    const bool drop = passLeft ? c % 10 == 0 && c < 2700 : c % r.dropPeriod == 0;
    if (f % hipPeriod == 0) {
        for (int side : {kRight, kLeft}) {
            const CVector2 hip = Hip(x, y, side);
            new CEnemyMissile(3, hip.x, hip.y, 8.0f, 0.1f, RadI(270), RadI(6), 60, 10, 4, 0);
        }
    }
    if (f % r.columnPeriod == 0) {
        for (int side : {kRight, kLeft}) {
            const CVector2 gun = SideGun(x, y, side);
            // Each side gun drops a column of six bullets straight down, with speeds 4 to 9.
            for (int k = 0; k < 6; ++k) Round(gun.x, gun.y, 4.0f + k, 90.0f, 2, 0);
        }
        g_pGameSystem->se.Play(kShotSound);
    }
    if (drop) new CEnemyMissile(50, x, y + 150.0f, 0.0f, 0.1f, RadI(90), 0.0f, 0, 30, 1, 0);
}

// Phase 5: over the ship, the cannons sweep fans after a burst of all guns.
void CRovori2::SweepPhase(int32_t c) {
    const CPlayer* p = g_pGameSystem->player;
    const float px = p ? p->x : 400.0f;
    const float py = p ? p->y : 500.0f;
    // The sway reaches 150 pixels and repeats every 300 frames, since it advances 1.2 degrees a
    // frame.
    const float ox = 150.0f * SinF(Rad(1.2f * static_cast<float>(c - 2250)));
    // The target is 300 pixels above the ship but never above y 0.
    const float ty = py - 300.0f < 0.0f ? 0.0f : py - 300.0f;
    CRovori2_Cannon* right = Cannon(kRight);
    CRovori2_Cannon* left = Cannon(kLeft);
    // Over c 2820 to 2880 the cannons spread from ±100 to ±400. Meanwhile the boss closes a fifth
    // of its gap each frame toward the point over the ship.
    if (c <= 2880) {
        const float u = static_cast<float>(c - 2820);
        if (right) right->SetPosition(100.0f + 5.0f * u, -40.0f);
        if (left) left->SetPosition(-100.0f - 5.0f * u, -40.0f);
        SetArms(70.0f, 110.0f);
        vx = (x - (px + ox)) / -5.0f;
        vy = (y - ty) / -5.0f;
        return;
    }
    // The phase runs on a 180-frame cycle. At k 0 to 30 the boss follows the ship. Afterwards its
    // velocity is divided by 1.03 each frame, so it glides to a stop.
    const int32_t k = c % 180;
    if (k < 31) {
        vx = (x - (px + ox)) / -20.0f;
        vy = (y - ty) / -20.0f;
        RelaxCannonAngles();
    } else {
        vx /= 1.03f;
        vy /= 1.03f;
    }
    if (k == 30) {
        for (CRovori2_Cannon* cannon : {right, left}) {
            if (cannon) new CLaserPreview2B(cannon, 0.0f, 150.0f, 0.0f, 300.0f, -20.0f, 600, 20, 0.0f, true, 0.0f);
        }
    }
    if (k == 50) {
        // From rank 31 upward, each hip fires ten missiles, 18 degrees apart, starting at 180
        // degrees.
        if (m_rank >= 31) {
            for (int side : {kRight, kLeft}) {
                const CVector2 hip = Hip(x, y, side);
                for (int i = 0; i < 10; ++i) {
                    new CEnemyMissile(1, hip.x, hip.y, 12.0f, 0.01f, RadI(180 + 18 * i), RadI(4), 60, 10, 4, 0);
                }
            }
        }
        MuzzleRing(right, left);
        const float rx = GetArmTipX(kRight), ry = GetArmTipY(kRight);
        const float lx = GetArmTipX(kLeft), ly = GetArmTipY(kLeft);
        // From rank 11 upward, each arm fans eight speeds across four angles 0 to 30 degrees
        // inward.
        if (m_rank >= 11) {
            for (int s = 0; s < 8; ++s) {
                for (int a = 0; a <= 30; a += 10) {
                    new CBulletC(rx, ry, 3.0f + 0.5f * s, m_rightArmAngle - RadI(a), kBulletKind, 3, 0);
                    new CBulletC(lx, ly, 3.0f + 0.5f * s, m_leftArmAngle + RadI(a), kBulletKind, 3, 0);
                }
            }
        }
        // Above rank 49 the two lines have ten bullets each. At lower ranks they have five.
        const int rows = m_rank > 49 ? 10 : 5;
        const float ra = m_rightArmAngle + Rad(14.0f);
        const float la = m_leftArmAngle - Rad(14.0f);
        for (int s = 0; s < rows; ++s) {
            new CBulletR(rx + 190.0f * CosF(ra), ry + 190.0f * SinF(ra), 1.0f + 0.25f * s, m_rightArmAngle, kBulletKind,
                         1006, 0);
            new CBulletR(lx + 190.0f * CosF(la), ly + 190.0f * SinF(la), 1.0f + 0.25f * s, m_leftArmAngle, kBulletKind,
                         1006, 0);
        }
        for (int side : {kRight, kLeft}) {
            const CVector2 gun = SideGun(x, y, side);
            const float aim = AimFrom(gun.x, gun.y);
            // Each side gun fires 24 directions, 15 degrees apart, at five speeds each, so 120
            // bullets per gun.
            for (int j = 0; j < 24; ++j) {
                for (int speed = 4; speed <= 8; ++speed) {
                    new CBulletC(gun.x, gun.y, static_cast<float>(speed), aim + RadI(15 * j), kBulletKind, 2, 1);
                }
            }
        }
        for (CRovori2_Cannon* cannon : {right, left}) {
            if (cannon) new CBossLaser2(cannon, 160.0f, 0.0f, 15.0f, 0, 80, 1009, 1, 0.0f, 0);
        }
    }
    // From k 50 to 130 the cannons turn 0.3 degrees a frame in opposite directions, about 24
    // degrees in all. Every fourth frame each cannon sprays 37 bullets, 5 degrees apart, covering
    // 180 degrees.
    if (k >= 50 && k <= 130) {
        if (right) right->angle += Rad(0.3f);
        if (left) left->angle -= Rad(0.3f);
        if (c % 4 == 0) {
            for (int i = 0; i < 37; ++i) {
                if (right) new CBulletC(right->GetMuzzleX(1), right->GetMuzzleY(1), 14.0f, right->angle - RadI(5 * i),
                                        kBulletKind, 1, 0);
                if (left) new CBulletC(left->GetMuzzleX(1), left->GetMuzzleY(1), 14.0f, left->angle + RadI(5 * i),
                                       kBulletKind, 1, 0);
            }
        }
    }
}

// Phase 6: elastic lasers from the arms, needle streams from the muzzles.
void CRovori2::ElasticPhase(int32_t c, const RankValues& r) {
    const int32_t f = methodFrames;
    CRovori2_Cannon* right = Cannon(kRight);
    CRovori2_Cannon* left = Cannon(kLeft);
    // From c 3500 to 3529 nothing is set, and the boss keeps the velocity it had.
    if (c < 3530) return;
    if (c <= 3560) {
        vx = (400.0f - x) / 10.0f;
        vy = (150.0f - y) / 10.0f;
        // Over c 3530 to 3560 the cannons slide in from ±250 to ±150. At c 3560 the boss stops and
        // both cannons are squared to point straight down.
        const float ox = 250.0f - 100.0f * static_cast<float>(c - 3530) / 30.0f;
        if (right) right->SetPosition(ox, -40.0f);
        if (left) left->SetPosition(-ox, -40.0f);
        RelaxCannonAngles();
        if (c == 3560) {
            vx = vy = 0.0f;
            for (CRovori2_Cannon* cannon : {right, left}) {
                if (cannon) cannon->angle = kPi / 2.0f;
            }
        }
        return;
    }
    vy = 0.1f * SinF(RadI(6 * c));
    auto elastic = [](float px, float py, float a) {
        new CElasticLaser(px, py, 6.0f, a, 100, 1, 0.0f, 0, kBulletKind);
    };
    if (c % 80 == 0) {
        elastic(GetArmTipX(kRight), GetArmTipY(kRight), m_rightArmAngle);
        elastic(GetArmTipX(kLeft), GetArmTipY(kLeft), m_leftArmAngle);
        g_pGameSystem->se.Play(kElasticSound);
    }
    if (c % 240 == 0 || c % 240 == 120) {
        const CVector2 gun = SideGun(x, y, c % 240 == 0 ? kRight : kLeft);
        const float aim = AimFrom(gun.x, gun.y);
        for (int k = 0; k < 6; ++k) new CBulletR(gun.x, gun.y, 5.0f + 0.25f * k, aim, kBulletKind, 1001, 0);
        g_pGameSystem->se.Play(kShotSound);
    }
    if (c % 10 == 0) {
        // The wave's amplitude comes from the rank, and its angle turns 3 degrees a frame. Sixteen
        // bullets, 12 degrees apart, cover −90 to 90 degrees from the right cannon and 90 to 270
        // from the left.
        const float wave = r.amplitude * SinF(RadI(3 * f));
        for (int i = 0; i < 16; ++i) {
            if (right) new CBulletR(right->GetMuzzleX(1), right->GetMuzzleY(1), 10.0f, Rad(wave + 12.0f * i - 90.0f),
                                    kBulletKind, 1002, 0);
            if (left) new CBulletR(left->GetMuzzleX(1), left->GetMuzzleY(1), 10.0f, Rad(wave + 12.0f * i + 90.0f),
                                   kBulletKind, 1002, 0);
        }
    }
    // After c 4160 the muzzles add their own elastic lasers, and the arm tips add 12-bullet rings
    // at the rank's period.
    if (c > 4160 && c % 80 == 0) {
        if (right) elastic(right->GetMuzzleX(1), right->GetMuzzleY(1), m_rightArmAngle);
        if (left) elastic(left->GetMuzzleX(1), left->GetMuzzleY(1), m_leftArmAngle);
        g_pGameSystem->se.Play(kElasticSound);
    }
    if (c > 4160 && c % r.ringPeriod == 0) {
        for (int side : {kRight, kLeft}) {
            for (int k = 0; k < 12; ++k) Round(GetArmTipX(side), GetArmTipY(side), 6.0f, 30.0f * k, 2, 0);
        }
    }
}

// Phase 7: spirals of accelerating bullets and turning rings.
void CRovori2::SpiralPhase(int32_t c) {
    const int32_t f = methodFrames;
    CRovori2_Cannon* right = Cannon(kRight);
    CRovori2_Cannon* left = Cannon(kLeft);
    vy = 0.2f * SinF(RadI(6 * c));
    // Each call fires four bullets, 90 degrees apart. The pattern turns one degree per frame, in
    // the direction given by sign.
    auto spiral = [f](CRovori2_Cannon* cannon, int sign) {
        if (!cannon) return;
        for (int i = 0; i < 4; ++i) {
            new CAccelBulletC(cannon->GetMuzzleX(1), cannon->GetMuzzleY(1), 5.0f, RadI(90 * i + sign * f), 0.1f, -0.1f,
                              0.0f, 0, 60, 0, 1, 3, 0);
        }
    };
    auto rings = [this](CRovori2_Cannon* cannon) {
        if (cannon) {
            for (int j = 0; j < 12; ++j) {
                const float a = RadI(30 * j);
                const float mx = cannon->GetMuzzleX(1), my = cannon->GetMuzzleY(1);
                // The rings appear from rank 10 upward, turning +0.3 degrees. Above rank 49 a
                // mirrored set turning the other way is added.
                if (m_rank > 9) new CAngleVBullet(mx, my, a, Rad(0.3f), 2.0f, 0.05f, kBulletKind, 6);
                if (m_rank > 49) new CAngleVBullet(mx, my, a, -Rad(0.3f), 2.0f, 0.05f, kBulletKind, 6);
            }
        }
        g_pGameSystem->se.Play(kShotSound);
    };
    // From c 4800 to 4880 nothing fires. Then, in each 60 frames, the right cannon spirals on k 0
    // to 14 and the left on 30 to 44, while rings alternate every 100 frames.
    if (In(c, 4881, 5479)) {
        const int32_t k = c % 60;
        if (k < 15) spiral(right, -1);
        if (k >= 30 && k <= 44) spiral(left, 1);
        const int32_t d = c % 200;
        if (d == 0) rings(left);
        if (d == 100) rings(right);
    }
    // From c 5481 the spirals alternate every 15 frames without a pause. The rings come every 140
    // frames, offset 70, below rank 76, and every 100 frames, offset 50, from rank 76.
    if (c >= 5481) {
        if (c % 30 < 15) {
            spiral(right, -1);
        } else {
            spiral(left, 1);
        }
        const int32_t period = m_rank < 76 ? 140 : 100;
        if (c % period == 0) rings(left);
        if (c % period == (m_rank < 76 ? 70 : 50)) rings(right);
    }
}
