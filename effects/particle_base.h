// The particle family, on the particle pool.
#pragma once

#include <cstdint>

#include "core/task_pools.h"

// Not built yet: a particle drifts along its angle for its lifetime and is
// drawn as a small dot. The kinds' pictures come with the particles.
class CParticleBase : public CTaskFamily<TaskPoolId::Particles> {
public:
    CParticleBase(int32_t kind, float x, float y, float speed, float angle, int32_t lifetime);

    bool Update() override;
    void Draw(float viewOffset) override;

    int32_t kind;
    int32_t frame = 0;
    int32_t lifetime;
    float speed;
};
