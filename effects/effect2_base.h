// The second effect family: hit sparks, effects attached to enemies and laser
// warning lines, on the second effect pool.
#pragma once

#include <cstdint>

#include "core/task_pools.h"

class CEnemyBase;

// Not built yet: lives its lifetime (kind 1000 6 frames and kind 1002 25,
// whatever is passed) and draws nothing.
class CEffect2Base : public CTaskFamily<TaskPoolId::Effects2> {
public:
    using CTaskFamily::CTaskFamily;
    CEffect2Base(int32_t kind, int32_t value, float x, float y, float angle, int32_t lifetime);

    bool Update() override;
    void Draw(float viewOffset) override {}

    int32_t kind = 0;
    int32_t value = 0;
    int32_t frame = 0;
    int32_t lifetime = 0;  // -1: no limit
};

// An effect that stands at its enemy's position plus an offset and ends as
// soon as the enemy's hit points fall below 1 or it is no longer alive. Not
// built yet: kinds 1 and 2 live 60 frames, kinds 0, 3 and 4 take the value
// as their lifetime (-1 no limit); it draws nothing.
class CEffect_DependEnemy : public CEffect2Base {
public:
    CEffect_DependEnemy(CEnemyBase* parent, int32_t kind, float dx, float dy, float angle, float value);

    bool Update() override;

    CEnemyBase* parent;
    float dx;
    float dy;
};
