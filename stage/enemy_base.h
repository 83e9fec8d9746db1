// The enemy family, on the enemy pool.
#pragma once

#include <cstdint>

#include "core/task_pools.h"

class CShotBase;

// Not built yet: the fields that player shots and methods read, the entry
// window test of the constructor, and a hit reaction that does nothing.
// Every enemy class supplies its own Update and Draw.
class CEnemyBase : public CTaskFamily<TaskPoolId::Enemies> {
public:
    CEnemyBase(int32_t kind, int32_t hp, float x, float y, int32_t motion, int32_t shot, int32_t size, float angle,
               int32_t itemCount, int32_t invulFrames)
        : CTaskFamily(x, y, angle),
          kind(kind),
          motion(motion),
          shot(shot),
          hp(hp),
          maxHp(hp),
          size(size),
          itemCount(itemCount),
          invulFrames(invulFrames),
          entered(x >= -100.0f && x <= 900.0f && y >= -100.0f && y <= 700.0f ? 1 : 0) {}

    // A player shot touched the enemy.
    virtual void OnHit(CShotBase* shot) {}
    virtual bool Move() { return true; }
    virtual void Shoot() {}

    float vx = 0.0f;
    float vy = 0.0f;
    int32_t kind;
    int32_t motion;
    int32_t shot;
    int32_t hp;
    int32_t maxHp;
    int32_t size;  // collision radius
    int32_t frame = 0;
    int32_t baseScore = 0;
    int32_t itemCount;
    int32_t invulFrames;
    uint8_t entered;  // 1 once inside the entry window: only then can shots hit it
};

// The entered enemies of the enemy pool.
using CEIter = CEIterOf<CEnemyBase>;
