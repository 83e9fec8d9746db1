// CTauElim, the stage-3 boss.
#pragma once

#include "bosses/boss_base.h"

// Not built yet: a boss-pool object that does nothing.
class CTauElim : public CBossBase {};
