// CRovori, the stage-1 boss.
#pragma once

#include "bosses/boss_base.h"

// Not built yet: a boss-pool object that does nothing.
class CRovori : public CBossBase {};
