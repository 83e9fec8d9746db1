// What the stage-2 boss's feet and legs fire, and how the two front feet
// swing their blades, in each of the body's methods. A broken foot or leg
// fires nothing and no longer moves its angle here.
#include "bosses/c2_boss.h"
#include "bosses/c2_boss_foot.h"
#include "core/game_system.h"
#include "core/math_helpers.h"
#include "player/player.h"
#include "stage/edit_bullets.h"
#include "stage/light_wave.h"
#include "stage/standard_bullets.h"
#include "stage/steered_bullets.h"

namespace {

float Rad(float degrees) { return degrees * kPi / 180.0f; }

constexpr int kWarpSound = 8;
constexpr float kFanTurn = 0.0087266f;  // 0.5° a frame

// The front feet's 300-frame cycle in methods 3 and 2: each lifts outward,
// opens its blade, sweeps it across below the body, closes it and returns.
struct SweepCycle {
    int32_t liftFirst, liftLast;  // ease toward `lift` with divisor 10
    float lift;
    int32_t open;                 // the blade opens
    int32_t sweepFirst, sweepLast;
    float sweep;
    int32_t fire;                 // the waves go (method 3), the sound plays
    int32_t close;                // the blade closes
    int32_t backFirst, backLast;  // ease back toward `home` with divisor 30
    float home;
    float waveAngle;
    uint8_t waveMirror;
};
constexpr SweepCycle kSweeps[2] = {
    {0, 30, 5.0f, 30, 60, 100, 150.0f, 70, 120, 130, 230, 60.0f, 130.0f, 0},
    {100, 130, 175.0f, 130, 160, 200, 10.0f, 170, 220, 230, 300, 120.0f, 40.0f, 1},
};


}  // namespace

void C2BossFoot::Ease(float targetDegrees, float divisor) { angle += (Rad(targetDegrees) - angle) / divisor; }

void C2BossFoot::Attack() {
    C2Boss* body = Master();
    if (!body || attackFlag == 0) return;
    const float c = CosF(angle), s = SinF(angle);
    const float clawReach = kind == kFoot ? 95.0f : kind == kOddLeg ? 26.0f : -54.0f;
    clawX = x + clawReach * c;
    clawY = y + clawReach * s;
    switch (body->methodsLeft) {
        case 5:
            if (frame % 15 == 0) {
                const float turn = index % 2 == 1 ? -kFanTurn : kFanTurn;
                for (float d : {-40.0f, -20.0f, 0.0f, 20.0f, 40.0f}) {
                    new CCourseBulletC(clawX, clawY, 3.0f, 0.01f, angle + Rad(d), turn, 0, 10, 3, 0);
                }
            }
            break;
        case 4:
            if (frame % 3 == 0) new CBulletC(clawX, clawY, 8.0f, angle, 10, 2, 0);
            break;
        case 3:
        case 2:
            if (index < 2) FrontFootCycle(*body, body->methodsLeft == 3);
            break;
        case 1: LegAttack(*body); break;
        default: break;
    }
}

void C2BossFoot::FrontFootCycle(const C2Boss& body, bool waves) {
    const SweepCycle& k = kSweeps[index & 1];
    const int32_t M = body.methodFrames;
    const int32_t m = M % 300;
    // Method 2's rotating star, 100 pixels out along the foot as it stands:
    // foot 1's comes first in its frame, before its lift (m up to 80), foot
    // 0's last, after its return (m from 230).
    auto star = [&] {
        if (waves || M % 3 != 0) return;
        const float sx = x + 100.0f * CosF(angle), sy = y + 100.0f * SinF(angle);
        for (int j = 0; j < 5; ++j) new CBulletR(sx, sy, 3.0f, Rad(static_cast<float>(2 * frame + 72 * j)), 5, 1003, 0);
    };
    if (index == 1 && m <= 80) star();
    if (m >= k.liftFirst && m <= k.liftLast) Ease(k.lift, 10.0f);
    if (m == k.open) {
        blade = 1;
        bladeFrame = 0;
    }
    if (m >= k.sweepFirst && m <= k.sweepLast) {
        Ease(k.sweep, waves ? 20.0f : 10.0f);
        if (!waves) {
            for (int d = 100; d <= 220; d += 20) {
                new CBulletR(x + d * CosF(angle), y + d * SinF(angle), 5.0f, angle, 10, 1002, 0);
            }
        }
    }
    // The sound goes with the waves; in method 2 only foot 1 plays it.
    if (m == k.fire && (waves || index == 1)) g_pGameSystem->se.Play(kWarpSound);
    if (m == k.fire && waves) {
        for (float speed : {16.0f, 12.0f, 8.0f}) new CLightWave(x, y, 375.0f, 128.0f, speed, Rad(k.waveAngle), k.waveMirror, 33);
    }
    if (m == k.close) blade = 0;
    if (m >= k.backFirst && m <= k.backLast) Ease(k.home, 30.0f);
    if (index == 0 && m >= 230) star();
}

void C2BossFoot::LegAttack(const C2Boss& body) {
    auto fire = [&](float a, std::initializer_list<float> params) {
        for (float n : params) new CEditBulletR(0, clawX, clawY, 5.0f, 0.0f, a, 0.0f, n, 3, 1004, 1);
    };
    auto aim = [&] { storedAngle = AimFrom(clawX, clawY); };
    const int32_t F = frame;
    if (body.lastMethodPhase == 0) {
        switch (index) {
            case 1:
            case 2:
                if (F % 300 == 0) {
                    aim();
                    fire(storedAngle, {0, 2, 4, 6});
                }
                break;
            case 0:
            case 3:
                if (F % 400 == 100) {
                    aim();
                    fire(storedAngle, {0, 2, 4, 6});
                }
                if (F % 400 == 200) aim();
                if (F % 400 >= 200 && F % 400 <= 300 && F % 3 == 0) {
                    // A spiral sweeping round from the kept aim.
                    fire(storedAngle + Rad(static_cast<float>(F / 3 * 18 % 360)), {0, 3, 6, 9});
                }
                break;
            case 4:
            case 7:
                if (F % 300 == 40) {
                    aim();
                    for (float n : {0.0f, 2.0f, 4.0f, 6.0f}) {
                        fire(storedAngle + Rad(5.0f), {n});
                        fire(storedAngle - Rad(5.0f), {n});
                    }
                }
                break;
            default: break;
        }
    } else if (body.lastMethodPhase == 1 && index != 1 && index != 2 && F % 5 == 0) {
        new CBulletC(x, y, 5.0f, angle, 5, index % 2 == 0 ? 5 : 6, 1);
    }
}
