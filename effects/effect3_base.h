// The third effect family: the screen-level sequences (summons, the ship's
// destruction, boss defeats, transformations). They run and draw also while
// the world is frozen, and they are what freezes it.
#pragma once

#include "core/task_pools.h"

// Not built yet: the root with its pool only.
class CEffect3Base : public CTaskFamily<TaskPoolId::Effects3> {
public:
    using CTaskFamily::CTaskFamily;
};
