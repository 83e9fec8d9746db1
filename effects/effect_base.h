// The first effect family: explosions, sparks, score pop-ups, score items and
// warning signs, on the effect pool.
#pragma once

#include <cstdint>

#include "core/task_pools.h"

// Not built yet: a plain effect of a numbered kind lives its kind's lifetime
// and draws nothing. Its pictures and per-kind actions come with the effects.
class CEffectBase : public CTaskFamily<TaskPoolId::Effects> {
public:
    CEffectBase(int32_t kind, float x, float y, float angle);

    bool Update() override;
    void Draw(float viewOffset) override {}

    int32_t kind;
    int32_t frame = 0;
    int32_t lifetime;

protected:
    // For the subclasses, which fix their own lifetimes.
    CEffectBase(int32_t kind, float x, float y, float angle, int32_t lifetime);
};

// The lifetime in frames of a plain effect of the kind (30 for kinds the
// game does not make plainly).
int32_t BaseEffectLifetime(int32_t kind);
