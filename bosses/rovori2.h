// CRovori2, the stage-4 boss.
#pragma once

#include <cstdint>

#include "bosses/boss_base.h"

// Not built yet: a boss-pool object that does nothing. It already carries
// the cannon method's countdown that its final-burst warning follows.
class CRovori2 : public CBossBase {
public:
    using CBossBase::CBossBase;

    int32_t countdownElapsed = 0;  // frames of the cannon method's countdown gone
    int32_t countdownLength = 0;   // the countdown's whole length in frames
    int32_t cannonsStanding = 0;
};
