// The boss family: bosses, mid-bosses, their parts and slaves, on the boss
// pool.
#pragma once

#include "core/task_pools.h"

// Not built yet: the root with its pool, standing still and drawing nothing
// until the boss framework exists.
class CBossBase : public CTaskFamily<TaskPoolId::Bosses> {
public:
    using CTaskFamily::CTaskFamily;
    bool Update() override { return true; }
    void Draw(float viewOffset) override {}
};
