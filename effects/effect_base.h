// The first effect family: flashes, rings, sparks, explosions, score items,
// pop-ups and warning signs, on the effect pool. A base kind (0 to 44) is a
// small fixed recipe: a lifetime, an optional per-frame action and a picture.
#pragma once

#include <cstdint>

#include "core/task_pools.h"

class CEffectBase : public CTaskFamily<TaskPoolId::Effects> {
public:
    using CTaskFamily::CTaskFamily;
    // A base-kind effect with the lifetime its kind fixes. Kind 15 starts
    // with angle 0; kinds 29 and 34 with a random whole-degree angle.
    CEffectBase(int32_t kind, float x, float y, float angle);

    // The kind's action, then one frame of age; false once frame reaches
    // the lifetime.
    bool Update() override;
    void Draw(float viewOffset) override;

    // Frames a base effect of this kind lives; 0 for the kinds whose class
    // sets its own and for numbers no recipe uses.
    static int32_t LifetimeOf(int32_t kind);

    int32_t frame = 0;
    int32_t lifetime = 0;
    int32_t kind = 0;

protected:
    // For the subclasses, which fix their own lifetimes.
    CEffectBase(int32_t kind, float x, float y, float angle, int32_t lifetime);
};
