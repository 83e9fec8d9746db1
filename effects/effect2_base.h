// The second effect family: hit sparks, effects attached to enemies and laser
// warning lines, on the second effect pool.
#pragma once

#include <cstdint>

#include "core/task_pools.h"

// Not built yet: the root with its pool, and a plain effect that stands at
// its point for its lifetime (kind 1000, a shot's hit spark, for 6 frames),
// drawing nothing.
class CEffect2Base : public CTaskFamily<TaskPoolId::Effects2> {
public:
    using CTaskFamily::CTaskFamily;
    CEffect2Base(int32_t kind, int32_t value, float x, float y, float angle, int32_t lifetime)
        : CTaskFamily(x, y, angle), kind(kind), value(value), lifetime(kind == 1000 ? 6 : lifetime) {}

    bool Update() override { return ++frame < lifetime; }
    void Draw(float viewOffset) override {}

    int32_t kind = 0;
    int32_t value = 0;
    int32_t frame = 0;
    int32_t lifetime = 0;
};
