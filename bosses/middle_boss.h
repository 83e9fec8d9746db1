// CMiddleBoss, the mid-boss the stage scripts summon by number.
#pragma once

#include <cstdint>

class CBossBase;

// The mid-boss of that number on a new node of the boss pool, or null when
// the pool is full. Not built yet: creates nothing and returns null, so a
// script's "middleboss" line leaves the field as it is.
inline CBossBase* NewMiddleBoss(int32_t number) { return nullptr; }
