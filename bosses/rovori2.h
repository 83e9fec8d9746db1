// CRovori2, the stage-4 boss.
#pragma once

#include "bosses/boss_base.h"

// Not built yet: a boss-pool object that does nothing.
class CRovori2 : public CBossBase {};
