// What the methods fire (homing lasers, scissors, missiles, bits, the
// cannon): the orders are worked out here in full (targets, start points,
// angles), and each Launch call makes the weapons.
#pragma once

#include <cstdint>
#include <vector>

#include "core/math_helpers.h"

class CPlayer;

// One a.chaser laser: from the start point through the control point to the
// end point in `duration` frames.
struct HomingLaserOrder {
    CVector2 start;
    CVector2 control;
    CVector2 end;
    int32_t duration;
    int32_t power;
    float scoreFactor;
};

// The a.chaser lasers of a ship at (x, y): with nothing to aim at, four of
// power 1 meeting 300 pixels above the ship; otherwise one of power 5 at
// every entered enemy and boss-pool object, topped up with lasers at random
// points to at least six.
std::vector<HomingLaserOrder> PlanChaserLasers(float x, float y);

// The a.stinger target: the entered enemy, then boss-pool object, nearest in
// x (the first of equals); 300 pixels above the ship when there is none.
CVector2 StingerTarget(float x, float y);

// One a.stinger missile.
struct MissileOrder {
    CVector2 start;
    float launchAngle;
    float value;
    int32_t delay;
    CVector2 target;
};
std::vector<MissileOrder> PlanStingerMissiles(float x, float y, CVector2 target);

// One a.seed bit.
struct BitOrder {
    CVector2 start;
    float angle;
    int32_t index;
};
std::vector<BitOrder> PlanSeedBits(float x, float y);

// Where the weapons are made. Each returns how many it made (a full pool
// makes fewer).
int LaunchHomingLasers(const std::vector<HomingLaserOrder>& orders);
int LaunchMissiles(const std::vector<MissileOrder>& orders);
int LaunchSeedBits(const std::vector<BitOrder>& orders);
int LaunchScissors(CPlayer& owner);      // d.scissors
int LaunchScissorsPlus(CPlayer& owner);  // d.scissors +1
int LaunchCannon(float x, float y);
