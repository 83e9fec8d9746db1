// The third effect family: the screen-level sequences (summons, the ship's
// destruction, boss defeats, transformations). They run and draw also while
// the world is frozen, and they are what freezes it.
#pragma once

#include <cstdint>

#include "core/task_pools.h"

// Not built yet: the root with its pool, and a plain sequence that lasts its
// lifetime, drawing nothing.
class CEffect3Base : public CTaskFamily<TaskPoolId::Effects3> {
public:
    using CTaskFamily::CTaskFamily;
    CEffect3Base(int32_t kind, float x, float y, float angle, int32_t lifetime, int32_t value)
        : CTaskFamily(x, y, angle), kind(kind), lifetime(lifetime), value(value) {}

    bool Update() override { return ++frame < lifetime; }
    void Draw(float viewOffset) override {}

    int32_t kind = 0;
    int32_t frame = 0;
    int32_t lifetime = 0;
    int32_t value = 0;
};
