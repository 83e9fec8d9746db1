// The particle family, on the particle pool.
#pragma once

#include <cstdint>

#include "core/task_pools.h"

// Not built yet: the root with its pool, and a particle that drifts by its
// velocity until its lifetime has run out, drawn as a small dot. The kinds'
// pictures come with the particles.
class CParticleBase : public CTaskFamily<TaskPoolId::Particles> {
public:
    using CTaskFamily::CTaskFamily;
    CParticleBase(int32_t kind, float x, float y, float speed, float angle, int32_t lifetime);

    bool Update() override;
    void Draw(float viewOffset) override;

    int32_t kind = 0;
    float vx = 0.0f;
    float vy = 0.0f;
    int32_t frame = 0;
    int32_t lifetime = 0;
};
