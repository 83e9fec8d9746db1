// CSpEnemy::Shoot: the twenty shot patterns of the special enemies. Three
// clocks drive them: frame (every update), shotFrames (updates inside the
// firing zone, the value before this call) and motionCounter (kept by the
// motion).
#include "core/game_system.h"
#include "core/math_helpers.h"
#include "effects/effect2_base.h"
#include "effects/laser_preview.h"
#include "platform/system.h"
#include "stage/elastic_lasers.h"
#include "stage/enemy.h"
#include "stage/enemy_missiles.h"
#include "stage/sp_enemy.h"
#include "stage/standard_bullets.h"
#include "stage/steered_bullets.h"

namespace {

constexpr float kQuarter = kPi / 2.0f;

// Pattern 10 waits for this play position of the music, in samples.
constexpr int kPattern10Cue = 3200000;

// The four muzzles of the stage-3 raising battery.
constexpr float kBatteryMuzzles[4][2] = {{7, 0}, {21, 2}, {-21, 2}, {-7, 0}};

// Pattern 0's four lasers: offset and direction.
constexpr float kStarLasers[4][3] = {{80, 0, 0}, {0, 80, kQuarter}, {-80, 0, kPi}, {0, -80, 3.0f * kQuarter}};

int R(int n) { return GetRandom(n); }
float Deg(float d) { return DegToRad(d); }

// A glow ring round the enemy: offset (0, r(10) − 5), a random turn.
void Glow(CEnemyBase* enemy, int32_t kind, float size) {
    new CEffect_DependEnemy(enemy, kind, 0.0f, static_cast<float>(R(10) - 5), Deg(static_cast<float>(R(360))), size);
}

// A scroll-locked course bullet 10/1/0 with no turn or acceleration.
void CourseBullet(float x, float y, float speed, float angle) {
    new CCourseBulletC(x, y, speed, 0.0f, angle, 0.0f, 1, 10, 1, 0);
}

}  // namespace

void CSpEnemy::Shoot() {
    const float a0 = angle;
    const float aimAngle = Atan2F(EnemyAimY() - y, EnemyAimX() - x);
    switch (shot) {
        case 0:
            angle += paramA;
            if (shotFrames % 150 == 20) {
                for (const auto& l : kStarLasers) {
                    new CCourseEnemyLaser(this, l[0], l[1], l[2], 0.0f, 12.0f, 30.0f, 1, 25, 0);
                }
            }
            break;
        case 1:
        case 2:
            angle += paramA;
            if (shot == 1 && shotFrames % 3 == 0) {
                for (int k = 0; k < 4; ++k) {
                    const float d = angle + Deg(90.0f * k);
                    new CBulletR(x + 80.0f * CosF(d), y + 80.0f * SinF(d), 3.0f, d, 10, 1004, 0);
                }
            }
            if (frame % 5 == 0) Glow(this, 1, static_cast<float>(R(50)) / 100.0f);
            if (frame % 90 == 0) new CEffect_DependEnemy(this, 4, 0.0f, 120.0f, 0.0f, 90.0f);
            if (shot == 2 && shotFrames % 40 == 0) {
                for (int k = 0; k < 4; ++k) {
                    const float d = angle + Deg(90.0f * k);
                    for (float speed : {2.0f, 2.5f, 3.0f, 3.5f}) {
                        new CBulletC(x + 80.0f * CosF(d), y + 80.0f * SinF(d), speed, d, 10, 2, 0);
                    }
                }
            }
            break;
        case 3:
            // Four parallel bullets, each aimed from the centre.
            if (motionCounter >= 35 && shotFrames % 70 == 0) {
                for (const auto& m : kBatteryMuzzles) new CBulletC(x + m[0], y + m[1], 5.0f, aimAngle, 10, 1, 1);
            }
            break;
        case 4:
            if (motionCounter >= 35 && shotFrames % 60 == 0 && x >= 275.0f && x <= 650.0f && y >= 100.0f &&
                y <= 500.0f) {
                for (int i = 0; i < 3; ++i) {
                    const float d = Deg(static_cast<float>(3 * frame + 120 * i));
                    for (const auto& m : kBatteryMuzzles) new CBulletC(x + m[0], y + m[1], 3.0f, d, 10, 1, 0);
                }
            }
            break;
        case 5:
            if (motionCounter >= 30 && motionCounter <= 50 && motionCounter % 2 == 0 && y > -50.0f) {
                new CBulletC(x + 40.0f * CosF(a0), y + 40.0f * SinF(a0), 8.0f, a0, 10, 1, 1);
            }
            break;
        case 6:
            if (motionCounter == 20) {
                new CLaserPreview2E(this, 40.0f * CosF(a0), 40.0f * SinF(a0), a0, 150.0f, 900, 30, 0.0f);
            }
            if (motionCounter == 50) new CCourseEnemyLaser(this, 0.0f, 40.0f, a0, 0.0f, 15.0f, 100.0f, 0, 1, 0);
            break;
        case 7:
            if (motionCounter == 50 && y > 0.0f) {
                auto* missile = new CEnemyMissile(30, x + 15.0f * CosF(a0), y + 15.0f * SinF(a0), 5.0f, 0.0f, a0,
                                                  0.0f, -1, 10, 2, 50);
                if (missile) missile->baseScore = 1;
            }
            break;
        case 8:
            if (motionCounter % 30 <= 15 && motionCounter % 2 == 0) {
                new CBulletC(x, y, 5.0f, kQuarter, 10, 4, 0);
                new CBulletC(x, y, 5.0f, 3.0f * kQuarter, 10, 4, 0);
            }
            break;
        case 10:
            // Keyed to the music: silent until the track reaches its cue.
            if (g_pGameSystem->bgm.GetPosition() >= kPattern10Cue && frame % 3 == 0) {
                new CBulletR(x, y, 20.0f, a0, 5, 1002, 0);
                new CBulletR(x, y, 20.0f, a0 + kPi, 5, 1002, 0);
                motionCounter = 1;
            }
            break;
        case 11:
            if (shotFrames % 50 <= 16 && frame % 2 == 0) {
                for (int k = 0; k < 4; ++k) {
                    const float d = a0 + Deg(90.0f * k);
                    new CBulletR(x + 60.0f * CosF(d), y + 60.0f * SinF(d), 3.0f, d, 10, 1002, 0);
                }
            }
            break;
        case 12:
        case 13: {
            const int32_t t = shotFrames - motionCounter;
            const bool fires = shot == 12 ? t >= 100 && t % 100 <= 20 && t % 3 == 0
                                          : t > 0 && t % 150 <= 25 && t % 4 == 0;
            if (fires) CourseBullet(x + 30.0f * CosF(a0), y + 30.0f * SinF(a0), shot == 12 ? 3.0f : 2.0f, a0);
            break;
        }
        case 15:
            if (frame == 10) {
                for (float d : {-2.0f, 0.0f, 2.0f}) {
                    for (int s = 0; s < 8; ++s) {
                        new CBulletC(x + 15.0f * CosF(a0), y + 15.0f * SinF(a0), 5.0f + 0.5f * s, a0 + Deg(d), 10, 3,
                                     0);
                    }
                }
            }
            break;
        case 16:
        case 17:
            if (frame % 10 == 0) {
                if (shot == 16) {
                    for (float d : {-20.0f, 0.0f, 20.0f}) CourseBullet(x, y, 7.0f, a0 + Deg(d));
                } else {
                    // The two muzzles mix the signs of their offsets (cos of one
                    // side, sin of the other), as the drones always fired.
                    const float l = a0 + Deg(20.0f);
                    const float r = a0 - Deg(20.0f);
                    CourseBullet(x + 10.0f * CosF(l), y + 10.0f * SinF(r), 6.0f, a0);
                    CourseBullet(x + 10.0f * CosF(r), y + 10.0f * SinF(l), 6.0f, a0);
                }
            }
            if (frame % 15 == 0) Glow(this, 1, 0.15f);
            break;
        case 18:
            if (frame % 40 == 0) {
                for (int k = 0; k < 36; ++k) new CBulletC(x, y, 2.0f, a0 + Deg(10.0f * k), 10, 1, 0);
            }
            break;
        case 19:
            // The wall battery only glows; it fires nothing.
            if (frame % 5 == 0) Glow(this, 2, static_cast<float>(R(400)) / 1000.0f);
            break;
        default: break;  // 9 and 14 fire nothing
    }
}
