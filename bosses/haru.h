// CHaru, the stage-5 boss, made at once by the stage script's "boss" line
// with number 5 (no approach warning; the music plays on).
#pragma once

#include "bosses/boss_base.h"

// Not built yet: a boss-pool object that waits above the field and does
// nothing, so that the stage-5 script can already make it.
class CHaru : public CBossBase {
public:
    static constexpr int32_t kId = 21;
    static constexpr int32_t kHitPoints = 100;
    static constexpr int32_t kRadius = 60;

    CHaru() : CBossBase(400.0f, -100.0f, kId, kHitPoints, 1, kRadius) {}
};
static_assert(FitsTaskPool<CHaru>());
