// The first effect family: explosions, sparks, score pop-ups, score items and
// warning signs, on the effect pool.
#pragma once

#include "core/task_pools.h"

// Not built yet: the root with its pool only. Its kinds, lifetimes and
// pictures come with the effects.
class CEffectBase : public CTaskFamily<TaskPoolId::Effects> {
public:
    using CTaskFamily::CTaskFamily;
};
