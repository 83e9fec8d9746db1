// CSpBoss: the large targets of the stage-3 climb (kinds 1009-1013), parts
// of the fortress that stand in its world, follow its camera and break apart
// under fire.
#pragma once

#include <cstdint>

#include "bosses/boss_base.h"

class CSpBoss : public CBossBase {
public:
    static constexpr int32_t kFirstKind = 1009;
    static constexpr int32_t kLastKind = 1013;

    CSpBoss(int32_t kind, int32_t variant);

    bool Update() override;
    void Draw(float viewOffset) override;

    int32_t kind;
    int32_t variant;
};
static_assert(FitsTaskPool<CSpBoss>());
