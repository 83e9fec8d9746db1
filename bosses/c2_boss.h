// C2Boss, the stage-2 boss.
#pragma once

#include "bosses/boss_base.h"

// Not built yet: a boss-pool object that does nothing.
class C2Boss : public CBossBase {};
