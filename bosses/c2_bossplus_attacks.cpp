// The second form's attack cycle: twelve segments keyed to the cycle
// position m, with their firing frames and turning angles taken from the
// method frame f itself, so that the second pass falls on shifted frames
// wherever a period does not divide the cycle.
#include <algorithm>
#include <cmath>

#include "bosses/c2_bossplus.h"
#include "core/game_system.h"
#include "core/math_helpers.h"
#include "effects/signs_and_fields.h"
#include "platform/platform.h"
#include "player/player.h"
#include "stage/enemy_lasers.h"
#include "stage/enemy_missiles.h"
#include "stage/standard_bullets.h"
#include "stage/steered_bullets.h"

namespace {

float Rad(float degrees) { return degrees * kPi / 180.0f; }
float RadI(int32_t degrees) { return Rad(static_cast<float>(degrees)); }

struct Aims {
    float atAim;     // at the aim point (the decoy while one is out)
    float atPlayer;  // at the ship itself
    float playerX;
};

// With no ship, both aims point straight down (π/2) and playerX is the centre, 400.
Aims AimsFrom(float x, float y) {
    const CPlayer* p = g_pGameSystem->player;
    if (!p) return {kPi / 2.0f, kPi / 2.0f, 400.0f};
    return {Atan2F(p->GetAimY() - y, p->GetAimX() - x), Atan2F(p->y - y, p->x - x), p->x};
}

// Inclusive at both ends.
bool Within(int32_t m, int32_t first, int32_t last) { return m >= first && m <= last; }

// Segment 1's missile fans: each missile turns for 60 frames and so ends
// pointing straight down, accelerating along its way.
void MissileFans(float x, float y) {
    // Each missile starts at 225° + d and turns w degrees a frame for 60 frames. For example, at i
    // 0 it starts at 225° and turns -2.25° a frame, ending at 90°. i 3 (270°) is skipped.
    auto missile = [&](int32_t d, float w, float a) {
        new CEnemyMissile(12, x, y, 3.0f, a, RadI(225 + d), Rad(w), 60, 15, 0, 0);
    };
    for (int32_t i = 0; i < 7; ++i) {
        const int32_t d = 15 * i;
        if (i < 3) missile(d, (-135.0f - d) / 60.0f, 0.04f + 0.02f * i);
        if (i > 3) missile(d, (225.0f - d) / 60.0f, 0.04f + 0.02f * (6 - i));
    }
    for (int32_t n = 0; n < 9; ++n) {
        // Integer division gives d = 0, 11, 22, 33, 45, 56, 67, 78, 90. In both branches the
        // 60-frame turn ends at 90°.
        const int32_t d = 90 * n / 8;
        if (n < 4) {
            missile(d, (-135.0f - d) / 60.0f, 0.08f + 0.02f * n);
        } else {
            missile(d, (225.0f - d) / 60.0f, 0.08f + 0.02f * (8 - n));
        }
    }
}

}  // namespace

void C2Bossplus::Segments(int32_t f, int32_t m) {
    const Aims aims = AimsFrom(x, y);
    if (Within(m, 50, 850)) {
        if (f % 20 == 0) MissileFans(x, y);
        if (f % 50 == 0) {
            // Fifty bullets 15° apart cover 750°, so the ring wraps round twice.
            for (int n = 0; n < 50; ++n) new CCourseBulletC(x, y, 1.5f, 0.002f * n, RadI(15 * n), 0.0f, 0, 10, 1, 0);
        }
        // The aim is read only when t is 0; the eight volleys of t 0 to 7 use that kept aim. Their
        // first speed falls from 6 to 4.6 by 0.2 a volley.
        const int32_t t = f % 80;
        if (t == 0) attackValue = aims.atAim;
        if (t < 8) {
            for (int n = 0; n < 3; ++n) {
                new CAccelBulletC(x, y, 6.0f - t / 5.0f, attackValue + Rad(25.0f * (n - 1)), -(0.2f + 0.003f * t),
                                  0.1f + 0.02f * t, 0.0f, 30, 10, 0, 0, 3, 1);
            }
        }
    }
    if (Within(m, 920, 1100) && f % 8 == 0) {
        const float ox = x + GetRandom(80) - 40, oy = y + GetRandom(80) - 40;
        const int32_t r = GetRandom(360);
        // The origin moves up to 40 pixels from the body. This picks a 36-bullet ring 10° apart or
        // a 24-bullet ring 15° apart, both at a random rotation.
        if (GetRandom(100) < 60) {
            for (int k = 0; k < 36; ++k) new CBulletC(ox, oy, 10.0f, RadI(10 * k + r), 10, 1, 0);
        } else {
            for (int k = 0; k < 24; ++k) new CBulletC(ox, oy, 10.0f, RadI(15 * k + r), 10, 2, 0);
        }
    }
    if (Within(m, 1100, 1580)) {
        if (f % 2 == 0 && Within(m, 1200, 1320)) {
            // Three arms 120° apart turn 6° a frame, starting from rest.
            for (int k = 0; k < 3; ++k) new CAccelBulletC(x, y, 0.0f, RadI(6 * f + 120 * k), 0.0f, 0.015f, 0.0f, 1, 0, 0, 1, 1, 0);
        }
        if (f % 2 == 0 && Within(m, 1400, 1520)) {
            for (int k = 0; k < 3; ++k) {
                new CAccelBulletC(x, y, 0.0f, aims.atAim + RadI(6 * f + 120 * k), 0.0f, 0.03f, 0.0f, 1, 0, 0, 1, 1, 1);
            }
            if (f % 6 == 0) new CAccelBulletC(x, y, 0.0f, aims.atAim, 0.0f, 0.005f, 0.0f, 1, 0, 0, 1, 1, 1);
        }
        if (f % 8 == 0) {
            // Sideways shots come only when the boss is more than 5 pixels off the centre line,
            // toward the side it is on.
            if (x > 405.0f) new CBulletC(x, y, 4.0f, 0.0f, 10, 6, 0);
            if (x < 395.0f) new CBulletC(x, y, 4.0f, kPi, 10, 6, 0);
        }
    }
    if (Within(m, 1671, 1980) && f % 4 == 0) {
        // The wobble swings ±30° with a 45-frame period. The two emitters 50 pixels either side
        // mirror each other about the vertical, because k runs symmetrically about 180.
        const float wobble = 30.0f * SinF(RadI(8 * f));
        for (int k = 100; k <= 260; k += 20) {
            new CCourseBulletR(x + 50.0f, y, 6.0f, 0.02f, Rad(k - 180 + wobble + 7.0f * f), Rad(0.5f), 0, 10, 1001, 0);
            new CCourseBulletR(x - 50.0f, y, 6.0f, 0.02f, Rad(k - wobble - 7.0f * f), -Rad(0.5f), 0, 10, 1001, 0);
        }
    }
    if (Within(m, 2061, 2190) && f % 5 == 0) {
        for (int k = 140; k <= 300; k += 20) {
            // Two fans of nine, 180° apart, turning 7° a frame.
            new CCourseBulletC(x, y, 11.0f, 0.1f, RadI(7 * f + k - 180), 0.0f, 0, 10, 2, 0);
            new CCourseBulletC(x, y, 11.0f, 0.1f, RadI(7 * f + k), 0.0f, 0, 10, 2, 0);
        }
    }
    // `pattern` counts down every frame, including the frame that sets it. The first ring fires at
    // m 2269, the next 19 frames later, then 18, and so on down to every 3 frames.
    if (m >= 2250 && m < 2550) {
        if (m == 2250) {
            pattern = 20;
            attackValue = 20.0f;
        }
        if (--pattern == 0) {
            // The rings come faster and faster, but never closer than 3 frames.
            attackValue = std::max(attackValue - 1.0f, 3.0f);
            pattern = static_cast<int32_t>(attackValue);
            for (int k = 0; k < 8; ++k) new CBulletC(x, y, 9.0f, RadI(45 * k + 4 * f), 10, 5, 0);
        }
    }
    if (m >= 2590 && m < 2870) {
        // For t 0 to 36, two arcs start straight up (270°) and open 5° a frame. At t 36 they meet
        // straight down. Each arc holds 15 speeds from 3 to 8.6.
        const int32_t t = f % 70;
        if (t <= 36) {
            for (int i = 0; i < 15; ++i) {
                const float speed = 3.0f + i / 2.5f;
                new CCourseBulletR(x, y, speed, 0.0f, RadI(270 + 5 * t), 0.0f, 0, 2, 1004, 0);
                new CCourseBulletR(x, y, speed, 0.0f, RadI(270 - 5 * t), 0.0f, 0, 2, 1004, 0);
            }
        }
    }
    if (m >= 2870 && m < 3700 && f % 4 == 0) {
        // w swings ±30° with a 120-frame period. The left pair's angles fall as w rises, so the
        // two sides sweep against each other.
        const float w = 30.0f * SinF(RadI(3 * f));
        for (float s : {6.0f, 8.0f, 10.0f, 12.0f}) {
            new CBulletR(x + 20.0f, y, s, Rad(w), 10, 1004, 0);
            new CBulletR(x + 20.0f, y, s, Rad(w + 10.0f), 10, 1004, 0);
            new CBulletR(x - 20.0f, y, s, Rad(190.0f - w), 10, 1004, 0);
            new CBulletR(x - 20.0f, y, s, Rad(180.0f - w), 10, 1004, 0);
        }
    }
    // This segment uses m rather than f, so it falls on the same frames in both passes. 2900 is a
    // multiple of 100, so the kept x is set on the first frame. Caution signs descend 20 pixels a
    // frame at five offsets 120 apart for c 0 to 30, and five lasers fall at offsets 150 apart
    // when c is 50.
    if (m >= 2900 && m < 3380) {
        if (m % 5 == 0) {
            new CCourseBulletR(x, y, 4.0f, 0.0f, kPi / 2.0f, Rad((GetRandom(6) - 3) / 10.0f), 0, 10, 1002, 0);
        }
        if (m % 100 == 0) attackValue = aims.playerX;
        const int32_t c = m % 100;
        if (f % 2 == 0 && c <= 30) {
            for (int o = -240; o <= 240; o += 120) new CCaution(attackValue + o, 20.0f * c, 0.0f, 50 - c, 60, 0);
        }
        if (c == 50) {
            for (int o = -300; o <= 300; o += 150) new CEnemyLaser(attackValue + o, -10.0f, kPi / 2.0f, 20.0f, 0, 100.0f, 1, 5, 1009);
        }
    }
    if (m >= 3430 && m < 3500 && f % 3 == 0) {
        // A full ring of eighteen turning half a degree a frame. The next window turns it the
        // other way at speed 10 and damage 15.
        for (int k = 0; k < 18; ++k) new CBulletC(x, y, 8.0f, RadI(m / 2 % 360 + 20 * k), 10, 4, 0);
    }
    if (m >= 3500 && m < 3600 && f % 3 == 0) {
        for (int k = 0; k < 18; ++k) new CBulletC(x, y, 10.0f, RadI(310 + 20 * k - (m - 3500) / 2 % 360), 15, 4, 0);
    }
    if (m >= 3700 && m < 4500) LateSegment(f, m, aims.atPlayer);
}

// Segment 12: crossing sine waves, braking rings, two spirals and, at the
// end, fast aimed fans.
void C2Bossplus::LateSegment(int32_t f, int32_t m, float atPlayer) {
    // f is at least 3700 here, and in both passes this equals m - 3700. For example, f = 8220 (m =
    // 3700) gives t = 0.
    const int32_t t = ((f - 3700) % kCycle + kCycle) % kCycle;
    if (t % 70 == 0) attackValue = atPlayer;
    // The aim is kept every 70 frames. For t 0 to 40, every third frame fires eight directions,
    // each with two sine bullets of opposite phase.
    if (t % 70 <= 40 && t % 3 == 0) {
        for (int k = 0; k < 8; ++k) {
            new CSinBullet(x, y, 7.0f, attackValue + RadI(45 * k), 50.0f, Rad(7.0f));
            new CSinBullet(x, y, 7.0f, attackValue + RadI(45 * k), 50.0f, -Rad(7.0f));
        }
    }
    if (m >= 3800) {
        const int32_t u = t % 60;
        // Each 60 frames give eight volleys of six turning one way for u 0 to 14, then eight
        // turning back for u 30 to 44.
        if (u % 2 == 0 && u <= 14) {
            for (int k = 0; k < 6; ++k) new CAccelBulletC(x, y, 8.0f, RadI(60 * k + u), -0.3f, u / 80.0f + 0.05f, 0.0f, 20, 0, 0, 1, 3, 0);
        }
        if (u % 2 == 0 && u >= 30 && u <= 44) {
            for (int k = 0; k < 6; ++k) {
                new CAccelBulletC(x, y, 8.0f, RadI(60 * k - (u - 30)), -0.3f, (u - 30) / 80.0f + 0.05f, 0.0f, 20, 0, 0, 1, 3, 0);
            }
        }
    }
    if (m >= 3900 && m % 80 == 0) {
        for (int k = 0; k < 10; ++k) {
            // Until 4100 only the five even spokes fire; the 3950 set likewise fires four of its
            // eight spokes until 4150, turning the opposite way.
            if (m <= 4100 && k % 2 == 1) continue;
            new CAngleVBullet(x, y, RadI(36 * k), Rad(1.5f), 3.0f, 0.01f, 25, 6);
        }
    }
    if (m >= 3950 && m % 80 == 40) {
        for (int k = 0; k < 8; ++k) {
            if (m <= 4150 && k % 2 == 1) continue;
            new CAngleVBullet(x, y, RadI(45 * k), -Rad(1.5f), 3.0f, 0.01f, 25, 5);
        }
    }
    if (m >= 4050 && f % 6 == 0) {
        for (int k = 0; k < 10; ++k) new CBulletC(x, y, 7.0f, RadI(3 * f % 360 + 36 * k), 0, 1, 0);
    }
    if (m >= 4150 && f % 8 == 0) {
        for (int k = 0; k < 6; ++k) new CBulletR(x, y, 12.0f, atPlayer + RadI(60 * k), 0, 1001, 1);
    }
    if (m >= 4250 && f % 6 == 0) {
        // The fan leaves a 40° gap straight at the ship.
        for (int o : {-80, -60, -40, -20, 20, 40, 60, 80}) new CBulletC(x, y, 18.0f, atPlayer + RadI(o), 0, 2, 1);
    }
}
