// The sixteen shot patterns of the stage-script enemies. Every bullet is a
// plain round or needle bullet with damage 10; a pattern fires only while
// the enemy may fire and stands in the shooting zone.
#include "core/game_system.h"
#include "core/math_helpers.h"
#include "platform/system.h"
#include "player/player.h"
#include "stage/enemy.h"
#include "stage/standard_bullets.h"

namespace {

constexpr int32_t kDamage = 10;
constexpr int32_t kBurstCycle = 150;
constexpr int32_t kCircleCycle = 100;
constexpr int32_t kVolleyCycle = 100;

struct Point {
    float x, y;
};

float Aim(Point from) { return Atan2F(EnemyAimY() - from.y, EnemyAimX() - from.x); }

// A round bullet; false when the pool has no node, so loops can stop early
// (every later bullet of the same volley would find the pool full too).
bool Round(Point at, int32_t type, int32_t color, float speed, float angle) {
    return new CBulletC(at.x, at.y, speed, angle, kDamage, type, color) != nullptr;
}

bool Needle(Point at, int32_t type, int32_t color, float speed, float angle) {
    return new CBulletR(at.x, at.y, speed, angle, kDamage, type, color) != nullptr;
}

// t mod period is 0. A period of 0 never comes round: the pattern does not
// fire (the script reader warns about it).
bool Every(int32_t t, int32_t period) { return period != 0 && t % period == 0; }

// Pattern 16: from a ring of 18 points around the enemy, five bullets each,
// at the ship (held at most 200 pixels below the enemy's line) and at four
// points below the enemy.
void BigVolley(float x, float y) {
    CPlayer* player = g_pGameSystem->player;
    const float px = player ? player->GetX() : EnemyAimX();
    const float py = player ? player->GetY() : EnemyAimY();
    const Point targets[5] = {
        {px, y >= py - 200.0f ? py : py - 200.0f},
        {x + 100.0f, y + 120.0f},
        {x - 100.0f, y + 120.0f},
        {x + 200.0f, y + 90.0f},
        {x - 200.0f, y + 90.0f},
    };
    for (int j = 0; j < 18; ++j) {
        const float phi = DegToRad(static_cast<float>(20 * j));
        const Point ring{x + 30.0f * CosF(phi), y + 30.0f * SinF(phi)};
        for (const Point& target : targets) {
            if (!Round({ring.x, ring.y - 20.0f}, 1, 0, 3.0f, Atan2F(target.y - ring.y, target.x - ring.x))) return;
        }
    }
}

}  // namespace

void CEnemy::SnapGunToAim() {
    const int32_t stepDegrees = shotParam[1];
    aimAngle = Aim({x, y});
    NormalizeAngle(&aimAngle);
    // A step of 0 or below would never finish the reduction: the gun then
    // follows the aim unsnapped.
    if (stepDegrees <= 0) {
        angle = aimAngle;
        return;
    }
    const float step = DegToRad(static_cast<float>(stepDegrees));
    int32_t n = 0;
    while (aimAngle - step > 0.0f) {
        aimAngle -= step;
        ++n;
    }
    if (aimAngle >= step / 2.0f) ++n;
    angle = DegToRad(static_cast<float>(static_cast<int64_t>(stepDegrees) * n));
}

void CEnemy::Shoot() {
    if (mayFire != 1) return;
    const int32_t t = frame;
    const int32_t s1 = shotParam[0];
    const int32_t s2 = shotParam[1];
    const Point muzzle{muzzleX, muzzleY};
    const Point self{x, y};
    switch (shot) {
        case SHOT_CIRCLE:
            if (t % kCircleCycle != 0) return;
            for (int32_t i = 0; i < s1; ++i) {
                if (!Round(muzzle, 1, 0, static_cast<float>(s2), DegToRad(static_cast<float>(i * 360 / s1)))) break;
            }
            break;
        case SHOT_AIM_PLAYER:
            if (!Every(t, s1)) return;
            Round(muzzle, 4, 1, static_cast<float>(s2), Aim(muzzle));
            break;
        case SHOT_RANDOM:
            if (!Every(t, s1)) return;
            for (int i = 0; i < 2; ++i) Round(muzzle, 1, 0, 3.0f, DegToRad(static_cast<float>(GetRandom(360))));
            break;
        case SHOT_AIM_PLAYER_MISS: {
            if (!Every(t, s1)) return;
            const float aim = Aim(muzzle);
            Round(muzzle, 4, 1, 4.0f, aim - DegToRad(static_cast<float>(s2)));
            Round(muzzle, 4, 1, 4.0f, aim + DegToRad(static_cast<float>(s2)));
            break;
        }
        case SHOT_ROLL:
            if (t % 2 != 0) return;
            Round(muzzle, 1, 0, 3.0f, DegToRad(static_cast<float>(static_cast<int64_t>(s1) * t % 360)));
            break;
        case SHOT_AIM_PLAYER_N:
            if (t % kBurstCycle == 0) {
                aimAngle = Aim(muzzle);
                PlayEnemyShotSound();
            }
            if (t % kBurstCycle >= 2 * static_cast<int64_t>(s1) || t % 2 != 0) return;
            Round(muzzle, 1, 1, 4.0f, aimAngle);
            break;
        case SHOT_AIM_PLAYER_N2:
            if (t % kBurstCycle >= 2 * static_cast<int64_t>(s1) || t % 2 != 0) return;
            Round(muzzle, 1, 1, 4.0f, Aim(muzzle));
            break;
        case SHOT_3WAY: {
            if (!Every(t, s1)) return;
            const float aim = Aim(self);
            for (int i = 0; i < 3; ++i) Needle(self, 1001, 1, 5.0f + static_cast<float>(i) / 5.0f, aim);
            Round(self, 1, 1, 6.0f, aim + DegToRad(static_cast<float>(s2)));
            Round(self, 1, 1, 6.0f, aim - DegToRad(static_cast<float>(s2)));
            break;
        }
        case SHOT_SHOTGUN: {
            if (!Every(t, s1)) return;
            const float aim = Aim(self);
            for (int32_t i = 0; i < s2; ++i) {
                if (!Round(self, 1, 1, 6.0f + static_cast<float>(i) / 5.0f, aim)) break;
            }
            break;
        }
        case SHOT_FORT_LIMIT:
            SnapGunToAim();
            if (!Every(t, s1)) return;
            Round(self, 1, 1, 6.0f, angle);
            break;
        case SHOT_FORT_LIMIT_SHOTGUN:
            SnapGunToAim();
            if (!Every(t, s1)) return;
            for (int i = 0; i < 5; ++i) Round(self, 1, 1, 6.0f + static_cast<float>(i) / 5.0f, angle);
            break;
        case SHOT_AIM_ANGLE:
            if (!Every(t, s1)) return;
            Round(self, 1, 0, 6.0f, DegToRad(static_cast<float>(static_cast<int64_t>(s2) + 90)));
            break;
        case SHOT_AIM_ANGLE_SHOTGUN:
            if (!Every(t, s1)) return;
            for (int i = 0; i < 5; ++i) {
                Round(self, 1, 0, 6.0f + static_cast<float>(i) / 5.0f,
                      DegToRad(static_cast<float>(static_cast<int64_t>(s2) + 90)));
            }
            break;
        case SHOT_MIDDLE_1_1:
            if (t % 60 == 30) {
                for (int a = 45; a < 360; a += 90) Needle(self, 1002, 0, 2.0f, DegToRad(static_cast<float>(a)));
            }
            if (t % 50 == 0) {
                const int rho = GetRandom(360);
                for (int j = 0; j < 8; ++j) {
                    const float a = DegToRad(static_cast<float>(45 * j + rho));
                    Needle({x - 20.0f, y}, 1001, 0, 3.0f, a);
                    Needle({x + 20.0f, y}, 1001, 0, 3.0f, a);
                }
            }
            return;  // no sound
        case SHOT_BIG_1_1:
            if (t % kVolleyCycle == 0) BigVolley(x, y);
            return;  // no sound
        default: return;  // "no" and unknown patterns fire nothing
    }
    PlayEnemyShotSound();
}
