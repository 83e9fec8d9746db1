// The particle family, on the particle pool.
#pragma once

#include "core/task_pools.h"

// Not built yet: the root with its pool only.
class CParticleBase : public CTaskFamily<TaskPoolId::Particles> {
public:
    using CTaskFamily::CTaskFamily;
};
