// C2Boss, the stage-2 boss.
#pragma once

#include <cstdint>

#include "bosses/boss_base.h"

// Not built yet: a boss-pool object that does nothing. It holds only what
// its search rings already use.
class C2Boss : public CBossBase {
public:
    using CBossBase::CBossBase;

    // The last method's phase (0 to 3): the search rings stay while it is 1.
    int32_t lastMethodPhase = 0;
    // Set by a search ring the player stands in: 1 red, 2 blue; the body
    // fires on it and clears it.
    int32_t shotTrigger = 0;
};
static_assert(FitsTaskPool<C2Boss>());
