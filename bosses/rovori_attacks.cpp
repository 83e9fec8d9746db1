// The stage-1 boss's two methods, one frame at a time on the attack clock.
// A part that is missing (its pool node was not there) fires nothing of its
// own; the rest of the timeline goes on.
#include <cmath>

#include "bosses/rovori.h"
#include "bosses/rovori_parts.h"
#include "core/game_system.h"
#include "effects/laser_preview.h"
#include "effects/signs_and_fields.h"
#include "platform/platform.h"
#include "player/player.h"
#include "stage/elastic_lasers.h"
#include "stage/enemy_base.h"
#include "stage/enemy_lasers.h"
#include "stage/enemy_missiles.h"
#include "stage/standard_bullets.h"
#include "stage/steered_bullets.h"

namespace {

// Played straight on the table's handles, whatever its mute switch says.
constexpr int kShotSound1 = 38;
constexpr int kShotSound2 = 39;
constexpr int kShotSound3 = 40;
void PlayShotSound(int index) { PlaySound(g_pGameSystem->se.Handle(index), PLAY_ONCE, 1); }

constexpr float kHalfPi = kPi / 2.0f;
constexpr float kMuzzleSpread = 50.0f;
constexpr float kMuzzleDrop = 50.0f;
constexpr float kMissileSpread = 24.0f;
constexpr float kMissileRise = 60.0f;
constexpr float kMissileTurn = 0.0698132f;  // 4° a frame
constexpr int32_t kMissileInvulnerable = 45;
constexpr int32_t kElasticDamage = 25;

float Deg(float degrees) { return DegToRad(degrees); }
float Deg(int32_t degrees) { return DegToRad(static_cast<float>(degrees)); }

// The angle from (px, py) to the player's aim point.
float AimFrom(CVector2 p) { return ::AimFrom(p.x, p.y); }

// The small missiles that rise and curl outward from both shoulders.
void MissileFan(float x, float y, int32_t firstDegrees, int32_t lastDegrees) {
    for (int32_t d = firstDegrees; d <= lastDegrees; d += 10) {
        new CEnemyMissile(3, x - kMissileSpread, y - kMissileRise, 4.0f, 0.0f, Deg(d), -kMissileTurn,
                          kMissileInvulnerable, 10, 0, 0);
        new CEnemyMissile(3, x + kMissileSpread, y - kMissileRise, 4.0f, 0.0f, Deg(d), kMissileTurn,
                          kMissileInvulnerable, 10, 0, 0);
    }
}

// Where the shots come from this frame: the muzzles under the shoulders, the
// cannons and the wing regions (null when missing).
struct Mounts {
    CVector2 left, right;
    CRovori_ElimCannon* leftCannon;
    CRovori_ElimCannon* rightCannon;
    CRovori_HitRegion* leftWing;
    CRovori_HitRegion* rightWing;
};
Mounts MountsOf(const CRovori& boss) {
    return {{boss.x - kMuzzleSpread, boss.y + kMuzzleDrop},
            {boss.x + kMuzzleSpread, boss.y + kMuzzleDrop},
            boss.Cannon(CRovori::kLeft),
            boss.Cannon(CRovori::kRight),
            boss.HitRegion(CRovori::kLeftWing),
            boss.HitRegion(CRovori::kRightWing)};
}

// Moves `value` by (target - value) × t / span.
void Ease(float& value, float target, int32_t t, float span) { value += (target - value) * t / span; }

}  // namespace

// Runs the stage-1 boss's first method as one timeline on attackClock: Scatter Meteors up to frame
// 659, Hate Slide from 660 and Caluculating Moon from 1350. Most events test one exact frame or a
// frame modulo, so each clock value has to be seen once for its event to fire.
void CRovori::FirstMethod() {
    CGameSystem& game = *g_pGameSystem;
    // Two clocks drive this method: c sets the timeline, while m sets the speed ramp of the aimed
    // streams and the cadence of the moon spirals.
    const int32_t c = attackClock;
    const int32_t m = methodFrames;
    // A snapshot of this frame's muzzles and parts; a cannon or wing whose part is missing stays
    // null, and each user checks for that.
    const auto [L, R, lc, rc, lw, rw] = MountsOf(*this);
    CRovori_ElimCannon* cannon[2] = {lc, rc};
    CRovori_HitRegion* wing[2] = {lw, rw};

    // Each name change falls on the first frame of its segment, the same frame that segment's
    // first volley fires.
    if (c == 0) game.bossHud.SetName("Scatter Meteors");
    if (c == 660) game.bossHud.SetName("Hate Slide");
    if (c == 1350) game.bossHud.SetName("Caluculating Moon");

    // Scatter Meteors.
    if (c == 320) {
        PlayShotSound(kShotSound2);
        // At frame 320 the left muzzle fires 12 spokes 30° apart at three speeds, 36 bullets in
        // all.
        for (int32_t d = 0; d < 360; d += 30) {
            for (float speed : {10.0f, 8.0f, 6.0f}) new CBulletC(L.x, L.y, speed, Deg(d), 30, 6, 0);
        }
    }
    if (c == 660) {
        PlayShotSound(kShotSound2);
        // The right muzzle's ring is turned by the aim angle, so at frame 660 one of its 12 spokes
        // points at the player.
        const float aim = AimFrom(R);
        for (int32_t d = 0; d < 360; d += 30) {
            for (float speed : {10.0f, 8.0f, 6.0f}) new CBulletC(R.x, R.y, speed, aim + Deg(d), 30, 5, 0);
        }
    }
    // The stream fires every 7th frame up to 630 and pauses from 300 to 330, around the ring burst
    // at 320.
    if (c % 7 == 0 && c <= 630 && (c < 300 || c > 330)) {
        // k makes the speed climb with m: k = 0 gives 3, k = 165 gives 6 and k = 329 gives about
        // 8.98.
        const float k = static_cast<float>(m % 330);
        const float speed = k * 6.0f / 330.0f + 3.0f;
        for (int32_t j : {0, 90, 180}) {
            // The % binds to 5 * c before the subtraction, so the sine's phase sweeps 5° a frame.
            // The three j values give opposite offsets at 0 and 180 and a quarter-turn one at 90.
            const float s = SinF(Deg(j - 5 * c % 360));
            // The sway narrows as k grows: at k = 0 the offset reaches ±120°, and at k = 150 it
            // reaches ±60°.
            const float offset = Deg((1.0f - k / 300.0f) * 120.0f * s);
            new CBulletC(L.x, L.y, speed, AimFrom(L) + offset, 10, 1, 1);
            new CBulletC(R.x, R.y, speed, AimFrom(R) + offset, 10, 1, 1);
        }
    }

    // Hate Slide: the cannons drift, warn and fire down their length.
    if (c >= 660 && c <= 1350 && cannon[kLeft] && cannon[kRight]) {
        CRovori_ElimCannon& lc = *cannon[kLeft];
        CRovori_ElimCannon& rc = *cannon[kRight];
        // Only the first 21 frames of each 330-frame block count. Those are 660–680, where the
        // cannons sink together, and 990–1010 and 1320–1340, where they spread apart.
        if (c % 330 <= 20) {
            if (c < 990) {
                lc.offsetY += 1.0f;
                rc.offsetY = lc.offsetY;
            } else {
                lc.offsetX += 1.0f;
                rc.offsetX -= 1.0f;
            }
        }
        // The windows are inclusive, so frame 1270 both shifts the cannons and starts the ease
        // home.
        if (c >= 770 && c <= 860) MoveCannonsX(2.0f);
        if (c >= 870 && c <= 990) MoveCannonsX(-1.0f);
        if (c >= 1100 && c <= 1190) MoveCannonsX(-3.0f);
        if (c >= 1200 && c <= 1270) MoveCannonsX(1.0f);
        // The ease fraction t/80 grows each frame. At t = 40 a cannon covers half its remaining
        // gap, and at t = 80 (frame 1350) it lands exactly on its home offset.
        if (c >= 1270) {
            const int32_t t = c - 1270;
            Ease(lc.offsetX, -kCannonHomeX, t, 80.0f);
            Ease(rc.offsetX, kCannonHomeX, t, 80.0f);
            Ease(lc.offsetY, kCannonHomeY, t, 80.0f);
            rc.offsetY = lc.offsetY;
        }
    }
    // Each cannon that exists warns and fires on its own, even when the other is missing.
    for (CRovori_ElimCannon* gun : cannon) {
        if (!gun) continue;
        const CVector2 beam = gun->BeamOffset();
        // The previews at 680 and 1010 come 90 frames before the beams at 770 and 1100. A broken
        // cannon still shows its preview but skips the beam.
        if (c == 680 || c == 1010) {
            new CLaserPreview2B(gun, beam.x, beam.y, gun->angle + kHalfPi, 700.0f, 15.0f, 500, 80, 0.0f, false, 0.0f);
        }
        if ((c == 770 || c == 1100) && gun->broken == 0) {
            new CBossLaser(gun, beam.x, beam.y, gun->angle + kHalfPi, 20.0f, 0, c == 770 ? 220.0f : 170.0f, 5, 0.0f,
                           0, 1);
        }
    }
    // Drops fall every 30 frames from 660 to 989, then every 40 frames from 990 to 1289 with a
    // larger acceleration.
    const bool earlyDrop = c >= 660 && c < 990 && c % 30 == 0;
    const bool lateDrop = c >= 990 && c < 1290 && c % 40 == 0;
    if (earlyDrop || lateDrop) {
        const float accel = earlyDrop ? 0.05f : 0.07f;
        // The array holds five fixed origins plus up to two cannon shot points appended below, so
        // count ends at 5, 6 or 7.
        CVector2 from[7] = {L, L, R, {x - 100.0f, y + 64.0f}, {x + 100.0f, y + 64.0f}, {}, {}};
        int count = 5;
        for (CRovori_ElimCannon* gun : cannon) {
            if (gun) from[count++] = gun->ShotPoint();
        }
        for (int i = 0; i < count; ++i) {
            new CCourseBulletR(from[i].x, from[i].y, 0.0f, accel, kHalfPi, 0.0f, 0, 10, 1002, 0);
        }
    }

    // Caluculating Moon: twin spirals from the cannons, aimed lines from the
    // wings, missiles from the shoulders.
    if (c >= 1350 && c < 1950 && m % 3 == 0 && (c < 1620 || c > 1680) && cannon[kLeft] && cannon[kRight]) {
        const CVector2 lp = cannon[kLeft]->ShotPoint();
        const CVector2 rp = cannon[kRight]->ShotPoint();
        for (float speed : {3.0f, 4.0f, 5.0f, 6.0f}) {
            new CBulletC(lp.x, lp.y, speed, Deg(4 * c % 360), 10, 1, 0);
            new CBulletC(rp.x, rp.y, speed, Deg(-4 * c % 360), 10, 1, 0);
        }
    }
    // Each wing fires 8 bullets on one aimed line at speeds from 4 to 7.5, so they spread into a
    // string. Frame 1980 falls after the spiral window ends.
    if (c == 1630 || c == 1980) {
        PlayShotSound(kShotSound1);
        for (CRovori_HitRegion* region : wing) {
            if (!region) continue;
            const CVector2 muzzle = region->GetMuzzle();
            const float aim = AimFrom(muzzle);
            for (int i = 0; i < 8; ++i) new CBulletC(muzzle.x, muzzle.y, 4.0f + 0.5f * i, aim, 10, 6, 1);
        }
    }
    // The first multiple of 70 in this range is 1680, so four fans fire (1680, 1750, 1820, 1890),
    // each of 18 missiles.
    if (c >= 1670 && c < 1950 && c % 70 == 0) {
        PlayShotSound(kShotSound2);
        MissileFan(x, y, 230, 310);
    }
}

// Sets pattern to 1 so SecondMethod's check never runs again, and restores every cannon that still
// exists to unbroken with repaired hit points. The clock goes back to 0 before the field is
// cleared, so OpenPhase starts its own timeline from frame 0.
void CRovori::SwitchToOpenPhase() {
    pattern = 1;
    for (int side = 0; side < 2; ++side) {
        if (CRovori_ElimCannon* gun = Cannon(side)) {
            gun->broken = 0;
            gun->hp = CRovori_ElimCannon::kRepairedHitPoints;
        }
    }
    attackClock = 0;
    ClearBulletsToItemsKeepingAngles();
}

// Loops CannonPhase every kCycle frames until, past frame 600, each cannon is broken or missing.
// The open phase then runs from that same frame, since the switch comes before the phase call and
// hands OpenPhase a clock of 0. If both cannons are missing from the start, the switch happens on
// the first frame past 600.
void CRovori::SecondMethod() {
    if (pattern == 0 && attackClock > 600) {
        const CRovori_ElimCannon* lc = Cannon(kLeft);
        const CRovori_ElimCannon* rc = Cannon(kRight);
        if ((!lc || lc->broken) && (!rc || rc->broken)) SwitchToOpenPhase();
    }
    if (pattern == 0) {
        CannonPhase(attackClock);
        // The wrap comes after CannonPhase has used the clock, so frame kCycle - 1 is the last one
        // the loop plays.
        if (attackClock > kCycle - 1) attackClock = 0;
    } else {
        OpenPhase(attackClock);
    }
}

// Plays the cannon phase's looping timeline. It brings the cannons home, sets up warnings and
// beams, sways the cannons, runs an arm sweep between 600 and 1400, then fires missiles, fans and
// elastic lasers.
void CRovori::CannonPhase(int32_t c) {
    CGameSystem& game = *g_pGameSystem;
    const auto [L, R, lc, rc, lw, rw] = MountsOf(*this);
    // If any of the four parts is missing, nothing fires for the whole frame, including the muzzle
    // volleys that need no part.
    if (!lc || !rc || !lw || !rw) return;  // the cannon phase needs every part
    CRovori_ElimCannon* guns[2] = {lc, rc};

    // The cannons ease home over 50 frames and arrive exactly at c = 50, when the fraction reaches
    // 1.
    if (c <= 50) {
        Ease(lc->offsetX, -kCannonHomeX, c, 50.0f);
        Ease(rc->offsetX, kCannonHomeX, c, 50.0f);
        Ease(lc->offsetY, kCannonHomeY, c, 50.0f);
        rc->offsetY = lc->offsetY;
    }
    if (c == 70) {
        // The guns alternate by i % 2. The left cannon warns at 90° and 120°, the right at 90° and
        // 60°, matching the beams fired at frame 150.
        const float angles[4] = {kHalfPi, kHalfPi, Deg(120), Deg(60)};
        for (int i = 0; i < 4; ++i) {
            CRovori_ElimCannon* gun = guns[i % 2];
            const CVector2 beam = gun->BeamOffset();
            new CLaserPreview2B(gun, beam.x, beam.y, angles[i], 500.0f, 20.0f, 800, 80, Deg(GetRandom(360)), false,
                                0.0f);
        }
        // The long lines below the wings, then the short ones from their muzzles.
        struct WingLine {
            CRovori_HitRegion* region;
            int32_t count;
            int32_t lifetime;
        };
        const WingLine lines[] = {{rw, 80, 100}, {lw, 500, 80}};
        for (const WingLine& line : lines) {
            const float ra = line.region->angle;
            // This is a point 200 along the region's own downward direction; each wing previews
            // one line along that direction and one straight down.
            const float ox = 200.0f * CosF(ra + kHalfPi);
            const float oy = 200.0f * SinF(ra + kHalfPi);
            for (float a : {ra + kHalfPi, kHalfPi}) {
                new CLaserPreview2B(line.region, ox, oy, a, 700.0f, 15.0f, line.count, line.lifetime, 0.0f, false, 0.0f);
            }
        }
        // The muzzle offset is taken relative to the region's centre, since the preview is
        // attached to the region. The right wing aims 70° past its angle and the left 110°, as the
        // frame-150 beams do.
        for (CRovori_HitRegion* region : {rw, lw}) {
            const CVector2 muzzle = region->GetMuzzle();
            const float a = region->angle + Deg(region == rw ? 70 : 110);
            new CLaserPreview2B(region, muzzle.x - region->x, muzzle.y - region->y, a, 700.0f, 15.0f, 80, 80, 0.0f,
                                false, 0.0f);
        }
    }
    if (c == 150) {
        // A broken cannon fires no beams. Its beam offset is converted to distance and direction,
        // the polar form CBossLaser2 takes.
        auto cannonBeams = [&](CRovori_ElimCannon* gun, float second) {
            if (gun->broken) return;
            const CVector2 b = gun->BeamOffset();
            const float distance = SqrtF(b.x * b.x + b.y * b.y);
            const float direction = Atan2F(b.y, b.x);
            for (float beam : {kHalfPi, second}) {
                new CBossLaser2(gun, distance, direction, 10.0f, 0, 420, laser_types::kSegmented, 7, beam, 0);
            }
        };
        cannonBeams(rc, Deg(60));
        cannonBeams(lc, Deg(120));
        auto wingBeam = [&](CRovori_HitRegion* region, float distance, float direction, float beam, int32_t swing) {
            new CBossLaser2(region, distance, direction, 10.0f, 0, 420, laser_types::kSegmented, 7, beam, swing);
        };
        wingBeam(lw, 200.0f, kHalfPi, kHalfPi, 25);
        wingBeam(rw, 200.0f, kHalfPi, kHalfPi, 25);
        wingBeam(lw, 200.0f, kHalfPi, Deg(70), 25);
        wingBeam(rw, 200.0f, kHalfPi, Deg(110), 25);
        for (CRovori_HitRegion* region : {rw, lw}) {
            const CVector2 muzzle = region->GetMuzzle();
            const float dx = muzzle.x - region->x;
            const float dy = muzzle.y - region->y;
            wingBeam(region, SqrtF(dx * dx + dy * dy), Atan2F(dy, dx), Deg(region == rw ? 70 : 110), 50);
        }
    }
    // During frames 200–559 of each 600-frame cycle, both cannons sway through one full sine of
    // ±15°. For example, c = 290 gives +15° and c = 470 gives −15°. The geometry is then rebuilt
    // so the anchors follow.
    if (c % 600 >= 200 && c % 600 <= 559) {
        for (CRovori_ElimCannon* gun : guns) {
            gun->angle = SinF(Deg(c % 600 - 200)) * Deg(15);
            gun->UpdateGeometry();
        }
    }
    if (c >= 70 && c < 600 && c % 20 == 0) {
        // Rings from one muzzle, an aimed shot from the other, taking turns.
        const bool ringRight = c % 40 == 20;
        const CVector2 ring = ringRight ? R : L;
        const CVector2 aimed = ringRight ? L : R;
        for (int32_t n = 0; n < 15; ++n) new CBulletC(ring.x, ring.y, 3.0f, Deg(c / 20 + 24 * n), 10, 1, 0);
        new CBulletC(aimed.x, aimed.y, 4.0f, AimFrom(aimed), 10, 2, 1);
    }
    if (c >= 600 && c <= 1400) {
        const int32_t k = c - 600;
        // For the first 100 frames, offsetX closes a fifteenth of its gap to ±kArmLength each
        // frame, the shared offsetY shrinks by a fifteenth, and each angle shrinks by a tenth.
        if (k < 100) {
            lc->offsetX += (-kArmLength - lc->offsetX) / 15.0f;
            rc->offsetX += (kArmLength - rc->offsetX) / 15.0f;
            rc->offsetY = lc->offsetY - lc->offsetY / 15.0f;
            lc->offsetY = rc->offsetY;
            for (CRovori_ElimCannon* gun : guns) {
                gun->angle -= gun->angle / 10.0f;
                gun->UpdateGeometry();
            }
        }
        // Frame 700 snaps the cannons to the exact arm length and unjoins them.
        if (c == 700) {
            lc->offsetX = -kArmLength;
            rc->offsetX = kArmLength;
            for (CRovori_ElimCannon* gun : guns) {
                gun->joined = 0;
                gun->UpdateGeometry();
            }
        }
        const CPlayer* player = game.player;
        // From frame 750 to 850, the cannons chase the player's x with a 30-pixel dead band,
        // measured from the left cannon.
        if (k >= 150 && k <= 250 && player) {
            const float px = const_cast<CPlayer*>(player)->GetX();
            if (lc->x < px - 30.0f) MoveCannonsX(6.0f);
            if (lc->x > px + 30.0f) MoveCannonsX(-6.0f);
        }
        if (k >= 150 && c % 15 == 0) {
            // The side is chosen by whether the left cannon is past x = 400. From the right, the
            // 18 bullets cover −90° to 80°; from the left, 90° to 260°. Both sets are turned by
            // the cannon angle.
            const bool fromRight = lc->x >= 400.0f;
            const CVector2 p = fromRight ? rc->ShotPoint() : lc->ShotPoint();
            for (int32_t n = 0; n < 18; ++n) {
                const float a = Deg(fromRight ? 10 * n - 90 : 10 * n + 90) + lc->angle;
                new CBulletC(p.x, p.y, 5.0f, a, 5, 4, 0);
            }
        }
        if (k >= 200 && k <= 250 && c % 5 == 0) {
            // Integer arithmetic places one sign every 5 frames from 800 to 850, stepping 70 lower
            // each time (0, 70, … 700), 11 signs in all.
            new CCaution(lc->x, y + static_cast<float>((c - 800) * 70 / 5), 0.0f, 50, 200, 0);
        }
        if (c == 900) {
            lc->joined = rc->joined = 1;
            new CBossLaser2(lc, 145.0f, kHalfPi, 0.0f, 1000, 400, laser_types::kThick, 20, kHalfPi, 0);
            // A left cannon on the right half gives a positive turn.
            moveTargetY = lc->x >= 400.0f ? 0.4f : -0.4f;  // the arm's turn, degrees a frame
            // armShift holds how far the left cannon sits from its arm position; it is reused for
            // every SetCannonArms call below.
            armShift = lc->offsetX + kArmLength;
        }
        // From frame 1100 to 1300, the arm angle advances moveTargetY degrees each frame: 201
        // frames at 0.4° comes to about 80°.
        if (k >= 500 && k <= 700) SetCannonArms(lc->angle + Deg(moveTargetY), armShift);
        if (c == 1350) lc->joined = rc->joined = 1;
        // From frame 1350 to 1399, the arm angle loses a tenth each frame, heading back toward
        // zero.
        if (k >= 750 && k <= 799) SetCannonArms(lc->angle - lc->angle / 10.0f, armShift);
        if (c == 1400) lc->joined = rc->joined = 0;
    }
    if (c >= 1401 && c <= 1450) {
        lc->offsetX += (-200.0f - lc->offsetX) / 15.0f;
        rc->offsetX += (200.0f - rc->offsetX) / 15.0f;
        for (CRovori_ElimCannon* gun : guns) gun->offsetY += (30.0f - gun->offsetY) / 15.0f;
    }
    // Within 1450–1750, the big missile falls on 1560 and 1680. The muzzle spirals have three arms
    // 120° apart that turn 16° per volley in opposite directions. Five missile fans of 26 fire,
    // from 1470 to 1750.
    if (c >= 1450 && c <= 1750) {
        if (c % 120 == 0) {
            PlayShotSound(kShotSound1);
            new CEnemyMissile(100, x, y + 284.0f, 0.05f, 0.01f, kHalfPi, 0.0f, 0, 40, 1, 0);
        }
        if (c % 8 == 0) {
            for (int32_t n : {0, 60, 120}) {
                new CBulletC(L.x, L.y, 3.0f, Deg((c + n) * 2), 10, 1, 0);
                new CBulletC(R.x, R.y, 3.0f, Deg((n - c) * 2), 10, 1, 0);
            }
        }
        if (c % 70 == 0) {
            PlayShotSound(kShotSound2);
            MissileFan(x, y, 210, 330);
        }
    }
    if (c >= 1850 && c <= 2200) {
        if (c % 30 == 0) {
            // A fan opening from one muzzle, then its mirror from the other.
            PlayShotSound(kShotSound2);
            // Fans fire on multiples of 30, starting at 1860. The left muzzle fires on multiples
            // of 60 and the right one between them.
            const bool left = c % 60 == 0;
            const CVector2 p = left ? L : R;
            const float aim = AimFrom(p);
            for (int32_t n = 0; n < 12; ++n) {
                // Integer division sets the spread. Left fans run from −75° to 62°, right fans
                // mirror that, and speeds climb from 4 to 9.5 across each fan.
                const int32_t spread = left ? 150 * n / 12 - 75 : 75 - 150 * n / 12;
                new CBulletC(p.x, p.y, 4.0f + 0.5f * n, aim + Deg(spread), 10, 2, 1);
            }
        }
        // From frame 2100, on frames where c % 30 is 15, the right muzzle adds 12 bullets. They
        // alternate between spanning 30°–140° and 150°–40°.
        if (c >= 2100 && c % 30 == 15) {
            PlayShotSound(kShotSound2);
            const bool rising = c % 60 == 15;
            for (int32_t n = 0; n < 12; ++n) {
                new CBulletC(R.x, R.y, 3.0f + 0.5f * n, Deg(rising ? 10 * n + 30 : 150 - 10 * n), 10, 2, 0);
            }
        }
    }
    // Frame 2200 is in both windows, so the last fan and the first elastic laser volleys share it.
    if (c >= 2200 && c <= 2500) {
        // Lasers fire at 2240, 2320, 2400 and 2480. Three headings sit 120° apart and turn with c
        // / 2, and the two muzzles get opposite curl values.
        if (c % 80 == 0) {
            PlayShotSound(kShotSound3);
            for (int32_t n = 0; n < 3; ++n) {
                const float a = Deg(120 * n + c / 2);
                new CElasticLaser(L.x, L.y, 6.0f, a, 80, 5, 0.5235988f, 5, kElasticDamage);
                new CElasticLaser(R.x, R.y, 6.0f, a, 80, 5, -0.5235988f, 5, kElasticDamage);
            }
        }
        if (c % 100 == 0) {
            PlayShotSound(kShotSound3);
            for (CRovori_HitRegion* region : {lw, rw}) {
                const CVector2 muzzle = region->GetMuzzle();
                // The heading starts from the wing's own downward direction and sways with c.
                const float a = region->angle + kHalfPi + 50.0f * SinF(Deg(4 * c % 360));
                new CElasticLaser(muzzle.x, muzzle.y, 7.0f, a, 150, 20, -2.0f * region->angle, 4, kElasticDamage);
            }
        }
    }
}

// Plays the open phase. The wings swing, and the boss and cannons move into place over the first
// 100 frames. Elastic lasers fire on 70-, 110- and 80-frame cycles. Volleys that use cannons or
// wings are skipped while those parts are missing; the muzzle volley never is.
void CRovori::OpenPhase(int32_t c) {
    CGameSystem& game = *g_pGameSystem;
    const auto [L, R, lc, rc, lw, rw] = MountsOf(*this);

    // The wings swing between 0° and 60° every 720 frames.
    wingAngle = Deg(SinF(Deg((c / 2) % 360 + 90)) * 30.0f + 30.0f);
    // While both cannons exist, the right one closes a thirtieth of its gap to 300 each frame and
    // the left mirrors it. Both vertical offsets shrink by a fifteenth.
    if (c < 100 && lc && rc) {
        rc->offsetX += (300.0f - rc->offsetX) / 30.0f;
        lc->offsetX = -rc->offsetX;
        for (CRovori_ElimCannon* gun : {lc, rc}) gun->offsetY -= gun->offsetY / 15.0f;
        // The shared angle loses a fifteenth each frame. Geometry is rebuilt after both change.
        rc->angle = lc->angle - lc->angle / 15.0f;
        lc->angle = rc->angle;
        lc->UpdateGeometry();
        rc->UpdateGeometry();
    }
    if (c < 100) {
        // The velocity closes a thirtieth of the remaining gap each frame toward x = 400 (shifted
        // by viewOffset) and y = 100, and is zeroed at frame 100.
        vx = (400.0f - game.viewOffset - x) / 30.0f;
        vy = (100.0f - y) / 30.0f;
    }
    if (c == 100) vx = vy = 0.0f;
    if (c % 70 == 0) {
        PlayShotSound(kShotSound2);
        new CElasticLaser(L.x, L.y, 6.0f, kHalfPi, 80, 1, 0.0f, 0, kElasticDamage);
        new CElasticLaser(R.x, R.y, 6.0f, kHalfPi, 80, 1, 0.0f, 0, kElasticDamage);
    }
    if (c % 110 == 0 && lc && rc) {
        PlayShotSound(kShotSound2);
        const CVector2 lp = lc->ShotPoint();
        const CVector2 rp = rc->ShotPoint();
        // Each cannon fires sideways, the left toward 0 and the right toward π, with one fast
        // laser and one slow, long-lived one.
        new CElasticLaser(lp.x, lp.y, 7.0f, 0.0f, 80, 7, 0.0f, 0, kElasticDamage);
        new CElasticLaser(rp.x, rp.y, 7.0f, kPi, 80, 7, 0.0f, 0, kElasticDamage);
        new CElasticLaser(lp.x, lp.y, 3.0f, 0.0f, 200, 1, 0.0f, 0, kElasticDamage);
        new CElasticLaser(rp.x, rp.y, 3.0f, kPi, 200, 1, 0.0f, 0, kElasticDamage);
    }
    if (c % 80 == 0 && lc && rc && lw && rw) {
        PlayShotSound(kShotSound2);
        const CRovori_HitRegion* regions2[2] = {lw, rw};
        const CRovori_ElimCannon* guns[2] = {lc, rc};
        for (int side = 0; side < 2; ++side) {
            const float ra = regions2[side]->angle;
            // The turn is minus twice the wing's angle, applied to both the wing's laser and its
            // cannon's.
            const float turn = -2.0f * ra;
            const CVector2 muzzle = regions2[side]->GetMuzzle();
            const CVector2 shot = guns[side]->ShotPoint();
            new CElasticLaser(muzzle.x, muzzle.y, 6.0f, ra + kHalfPi, 100, 3, turn, 1, kElasticDamage);
            new CElasticLaser(shot.x, shot.y, 8.0f, ra + kHalfPi, 120, 4, turn, 1, kElasticDamage);
        }
    }
}
