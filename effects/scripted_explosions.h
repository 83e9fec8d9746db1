// General first-family effects whose kind fixes their lifetime: the deaths of
// enemies and walls and the ship's entry flash.
#pragma once

#include <cstdint>

#include "effects/effect_base.h"

// Not built yet: it lives its kind's lifetime and draws nothing.
class CEffect : public CEffectBase {
public:
    CEffect(int32_t kind, float x, float y, float angle);

    static int32_t LifetimeOf(int32_t kind);
};
