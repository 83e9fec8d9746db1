// CSt3FortCore: the fortress core at the top of the stage-3 climb, with its
// four batteries.
#pragma once

#include <cstdint>

#include "bosses/boss_base.h"

class CSt3FortCore : public CBossBase {
public:
    CSt3FortCore();

    bool Update() override;
    void Draw(float viewOffset) override;
};
static_assert(FitsTaskPool<CSt3FortCore>());
