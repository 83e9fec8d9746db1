// CEnemyParts: a destructible part fixed to a parent enemy (the big enemy
// carries two). It follows its parent, passes every hit on to it, fires a
// turning triple of rods in stage 1 and leaves smoke on the parent when it
// breaks.
#pragma once

#include <cstdint>

#include "stage/enemy_base.h"

class CEnemyParts : public CEnemyBase {
public:
    static constexpr int32_t kSize = 30;
    static constexpr int32_t kBaseScore = 400;

    CEnemyParts(CEnemyBase* parent, float offsetX, float offsetY, int32_t hp);

    bool Update() override;
    void Draw(float viewOffset) override {}
    void OnHit(CShotBase* shot) override;

    // Parts come after their parent in the pool's list and end in the update
    // in which they find it no longer alive, while its node still lingers.
    CEnemyBase* parent;
    float offsetX;
    float offsetY;
    uint8_t broken = 0;
};

static_assert(FitsTaskPool<CEnemyParts>());
