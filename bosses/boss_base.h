// The boss family: bosses, mid-bosses, their parts and slaves, on the boss
// pool.
#pragma once

#include <cstdint>

#include "core/task_pools.h"

class CShotBase;

// Not built yet: the root with its pool and the hit shape that player shots
// test, standing still and drawing nothing until the boss framework exists.
class CBossBase : public CTaskFamily<TaskPoolId::Bosses> {
public:
    using CTaskFamily::CTaskFamily;
    bool Update() override { return true; }
    void Draw(float viewOffset) override {}

    // A player shot found this object hit; the object works out the damage.
    virtual void OnShotHit(CShotBase* shot) {}

    int32_t hp = 0;          // a target with 0 or fewer is never hit by a shot
    uint8_t boxFlag = 0;     // 1: the hit area is a box turned by the angle
    int32_t radius = 0;      // the hit circle's radius; the box width with boxFlag
    int32_t boxHeight = 0;
    int32_t boxOffsetY = 0;
    int32_t boxOffsetX = 0;
};
