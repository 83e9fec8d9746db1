// The second effect family: hit sparks, effects attached to enemies and laser
// warning lines, on the second effect pool.
#pragma once

#include "core/task_pools.h"

// Not built yet: the root with its pool only.
class CEffect2Base : public CTaskFamily<TaskPoolId::Effects2> {
public:
    using CTaskFamily::CTaskFamily;
};
