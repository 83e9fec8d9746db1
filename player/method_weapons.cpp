/*
 * Works out the methods' weapons as plain order lists, then makes them. The Plan functions read
 * the ship's position, the enemy and boss pools and GetRandom, and each Launch function turns one
 * list into pool objects. For a.stinger, StingerTarget's result is handed to PlanStingerMissiles,
 * so every missile of one volley homes on the same point. Launch counts only the objects whose new
 * gave a non-null pointer.
 */
#include "player/method_weapons.h"

#include <cstdlib>

#include "player/bits.h"
#include "player/cannon.h"
#include "player/curved_shots.h"
#include "player/missiles.h"
#include "player/scissors.h"
#include "player/shot_hits.h"
#include "platform/platform.h"

namespace {

// The lasers leave 84 pixels beside the ship (its 64 and 20 more), 10 above.
constexpr float kLaserSide = 84.0f;
constexpr float kLaserRise = 10.0f;
constexpr float kMeetAbove = 300.0f;
constexpr float kFreeControl = 300.0f;
constexpr float kFreeControlDown = 200.0f;
constexpr int32_t kFreeDuration = 30;
constexpr int32_t kFreePower = 1;
constexpr int32_t kAimedDuration = 10;
constexpr int32_t kAimedPower = 5;
constexpr float kLaserScoreFactor = 2.0f;
constexpr int kLaserBudget = 6;
constexpr int kControlNear = 100;
constexpr int kControlSpread = 300;

constexpr int kMissilePairs = 9;
constexpr float kMissileValue = 3.0f;

constexpr float kBitSpeed = 9.0f;
constexpr float kBitValue = 1.0f;

float Degrees(float degrees) { return degrees / 180.0f * kPi; }

// Even lasers leave on the right, odd ones on the left, each with a random
// control point out on its side.
HomingLaserOrder AimedLaser(int i, float x, float y, CVector2 end) {
    // With i = 0 the laser goes right, with 1 left, with 2 right again, so aimed lasers alternate
    // between the two start points.
    const bool right = i % 2 == 0;
    HomingLaserOrder order;
    order.start = MakeVector2(right ? x + kLaserSide : x - kLaserSide, y - kLaserRise);
    // The control point sits kControlNear plus a random spread out from the ship on the laser's
    // own side. Its height comes from GetRandom(600) and does not depend on the ship's y.
    const float out = static_cast<float>(kControlNear + GetRandom(kControlSpread));
    const float controlX = right ? x + out : x - out;
    order.control = MakeVector2(controlX, static_cast<float>(GetRandom(600)));
    order.end = end;
    order.duration = kAimedDuration;
    order.power = kAimedPower;
    order.scoreFactor = kLaserScoreFactor;
    return order;
}

}  // namespace

std::vector<HomingLaserOrder> PlanChaserLasers(float x, float y) {
    CGameSystem& game = *g_pGameSystem;
    std::vector<HomingLaserOrder> orders;
    const CVector2 right = MakeVector2(x + kLaserSide, y - kLaserRise);
    const CVector2 left = MakeVector2(x - kLaserSide, y - kLaserRise);
    // Empty pools decide the free pattern. When objects are live but the walks below visit none of
    // them, all six lasers go to random points instead.
    if (game.Pool(TaskPoolId::Enemies).LiveCount() == 0 && game.Pool(TaskPoolId::Bosses).LiveCount() == 0) {
        const CVector2 meet = MakeVector2(x, y - kMeetAbove);
        auto free = [&](CVector2 start, float cx, float cy) {
            orders.push_back({start, MakeVector2(cx, cy), meet, kFreeDuration, kFreePower, kLaserScoreFactor});
        };
        // Each start point gets two controls 300 out on its side, one 200 below and one 200 above
        // the ship, so the four curves bow apart before they meet.
        free(right, x + kFreeControl, y + kFreeControlDown);
        free(right, x + kFreeControl, y - kFreeControlDown);
        free(left, x - kFreeControl, y - kFreeControlDown);
        free(left, x - kFreeControl, y + kFreeControlDown);
        return orders;
    }
    int i = 0;
    // Each aimed laser spends one unit of the budget. Four targets give four aimed lasers plus two
    // random ones. Past six targets the budget goes negative and the loop below adds nothing, so
    // eight targets give eight aimed lasers.
    int budget = kLaserBudget;
    auto aim = [&](float tx, float ty) {
        orders.push_back(AimedLaser(i++, x, y, MakeVector2(tx, ty)));
        --budget;
    };
    ForEachEnteredEnemy([&](CEnemyBase* enemy) { aim(enemy->GetX(), enemy->GetY()); });
    ForEachBossObject([&](CBossBase* boss) { aim(boss->GetX(), boss->GetY()); });
    // i restarts at 0 here, so the random lasers alternate sides from the right again, whatever
    // side the last aimed laser used.
    for (i = 0; budget > 0; --budget) {
        const float ex = static_cast<float>(GetRandom(800));
        const float ey = static_cast<float>(GetRandom(600));
        orders.push_back(AimedLaser(i++, x, y, MakeVector2(ex, ey)));
    }
    return orders;
}

CVector2 StingerTarget(float x, float y) {
    CVector2 target = MakeVector2(x, y - kMeetAbove);
    bool found = false;
    int32_t best = 0;
    auto consider = [&](float tx, float ty) {
        // Only the x distance counts, truncated to whole pixels, and the strict less-than keeps
        // the earlier candidate. Enemies 10.7 and 10.2 pixels off both count as 10, and enemies
        // are walked before bosses.
        const int32_t distance = TruncToInt32(std::fabs(tx - x));
        if (!found || distance < best) {
            found = true;
            best = distance;
            target = MakeVector2(tx, ty);
        }
    };
    ForEachEnteredEnemy([&](CEnemyBase* enemy) { consider(enemy->GetX(), enemy->GetY()); });
    ForEachBossObject([&](CBossBase* boss) { consider(boss->GetX(), boss->GetY()); });
    return target;
}

std::vector<MissileOrder> PlanStingerMissiles(float x, float y, CVector2 target) {
    std::vector<MissileOrder> orders;
    const CVector2 right = MakeVector2(x + kLaserSide, y - kLaserRise);
    const CVector2 left = MakeVector2(x - kLaserSide, y - kLaserRise);
    for (int k = 0; k < kMissilePairs; ++k) {
        // Nine mirrored pairs. The right fan runs from -40° to 120° in 20° steps, and each left
        // angle is 180° minus its right partner (k = 0 gives -40° and 220°). The delay 3k, from 0
        // to 24 frames, becomes the missile's boostDelay, and kMissileValue becomes its
        // scoreFactor.
        orders.push_back({right, Degrees(static_cast<float>(-40 + 20 * k)), kMissileValue, 3 * k, target});
        orders.push_back({left, Degrees(static_cast<float>(220 - 20 * k)), kMissileValue, 3 * k, target});
    }
    return orders;
}

std::vector<BitOrder> PlanSeedBits(float x, float y) {
    struct Place {
        float dx, dy;
        float degrees;
        int32_t index;
    };
    // Three bits start on each side of the ship at offsets mirrored in x. The right angles 150°,
    // 120° and 100° pair with the left 30°, 60° and 80° to sum to 180°, but not at the same
    // height. Indexes 0 to 2 are on the left and 3 to 5 on the right.
    constexpr Place kPlaces[] = {
        {80, 5, 150, 3}, {82, 15, 120, 4}, {84, 25, 100, 5}, {-84, 25, 30, 0}, {-82, 15, 60, 1}, {-80, 5, 80, 2},
    };
    std::vector<BitOrder> orders;
    for (const Place& p : kPlaces) orders.push_back({MakeVector2(x + p.dx, y + p.dy), Degrees(p.degrees), p.index});
    return orders;
}

int LaunchHomingLasers(const std::vector<HomingLaserOrder>& orders) {
    int made = 0;
    // A null from new is skipped and the remaining orders are still tried, so the count can fall
    // short of the list's size.
    for (const HomingLaserOrder& o : orders) {
        if (new CHomingLaser(o.duration, o.power, o.scoreFactor, o.start.x, o.start.y, o.control.x, o.control.y,
                             o.end.x, o.end.y)) {
            ++made;
        }
    }
    return made;
}

int LaunchMissiles(const std::vector<MissileOrder>& orders) {
    int made = 0;
    for (const MissileOrder& o : orders) {
        if (new CMissile(o.start.x, o.start.y, o.launchAngle, o.value, o.delay, o.target.x, o.target.y)) ++made;
    }
    return made;
}

// d.scissors makes a CScissor2 and d.scissors +1 makes a CScissor, each given the ship; each
// returns 1 or 0.
int LaunchScissors(CPlayer& owner) { return new CScissor2(&owner) ? 1 : 0; }
int LaunchScissorsPlus(CPlayer& owner) { return new CScissor(&owner) ? 1 : 0; }

int LaunchSeedBits(const std::vector<BitOrder>& orders) {
    int made = 0;
    for (const BitOrder& o : orders) {
        if (new CPlayerBit(o.start.x, o.start.y, kBitSpeed, o.angle, kBitValue, o.index)) ++made;
    }
    return made;
}

int LaunchCannon(float x, float y) { return new CHCannon(x, y) ? 1 : 0; }
