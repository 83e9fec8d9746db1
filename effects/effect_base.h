// The first effect family: explosions, sparks, score pop-ups, score items and
// warning signs, on the effect pool.
#pragma once

#include <cstdint>

#include "core/task_pools.h"

// Not built yet: the root with its pool, and the plain effect of a kind that
// stands at its point until its lifetime has run out, drawing nothing. Its
// pictures and per-kind actions come with the effects.
class CEffectBase : public CTaskFamily<TaskPoolId::Effects> {
public:
    using CTaskFamily::CTaskFamily;
    // A plain effect whose lifetime its kind fixes.
    CEffectBase(int32_t kind, float x, float y, float angle);

    bool Update() override;
    void Draw(float viewOffset) override {}

    // Frames a plain effect of this kind lives (30 for kinds the game does
    // not make plainly).
    static int32_t LifetimeOf(int32_t kind);

    int32_t kind = 0;
    int32_t frame = 0;
    int32_t lifetime = 0;

protected:
    // For the subclasses, which fix their own lifetimes.
    CEffectBase(int32_t kind, float x, float y, float angle, int32_t lifetime);
};
