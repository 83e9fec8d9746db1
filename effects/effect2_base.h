// The second effect family: hit sparks, the second family's explosions,
// effects attached to enemies, the spinning method ring and laser warning
// lines, on the second effect pool. They are drawn between the enemies and
// the ship.
#pragma once

#include <cstdint>

#include "core/task_pools.h"
#include "core/task_pool.h"

class CEnemyBase;

// Kinds 1000 (shot-hit spark, 6 frames), 1001 (the pilot's arrival flash,
// 40), 1002 (a broken part's burst, 25) and 1003 (the enemy level-up
// banner's timer, 120).
class CEffect2Base : public CTaskFamily<TaskPoolId::Effects2> {
public:
    static constexpr int32_t kShotSpark = 1000;
    static constexpr int32_t kArrivalFlash = 1001;
    static constexpr int32_t kPartBurst = 1002;
    static constexpr int32_t kLevelUp = 1003;
    static constexpr int32_t kNoLimit = -1;

    CEffect2Base(int32_t kind, int32_t value, float x, float y, float angle, int32_t lifetime);

    bool Update() override;
    void Draw(float viewOffset) override;

    int32_t kind = 0;
    int32_t value = 0;
    int32_t frame = 0;
    int32_t lifetime = 0;  // -1: no limit

protected:
    // One frame of age: false once the lifetime is reached (never with -1).
    bool Age();
};

// The burst of a broken part (kind 1002) and of a kind-7 explosion: sounds,
// debris and small explosions over 20 frames, then one large ring of them
// on frame 20. The part's burst throws explosions on frame 20 where the
// kind-7 explosion throws debris.
void RunExplosionBurst(float x, float y, int32_t frame, bool partBurst);

// An effect that stands at its enemy's position plus an offset and ends on
// the first update after the enemy has lost its hit points or is gone.
// Kind 0 smokes; 1 and 2 are spinning rings (60 frames); 3 and 4 the
// method-only signs. The size is the lifetime (−1 no limit) and the rings'
// scale.
class CEffect_DependEnemy : public CEffect2Base {
public:
    CEffect_DependEnemy(CEnemyBase* parent, int32_t kind, float dx, float dy, float angle, float size);

    bool Update() override;
    void Draw(float viewOffset) override;

    CTaskRef<CEnemyBase> parent;
    float dx;
    float dy;
    float spin = 0.0f;
    float size;
};

// The spinning ring of the stage-4 boss's rolling bit: 60 frames, the spin
// slowing by a tenth each frame.
class CMethodRing : public CEffect2Base {
public:
    CMethodRing(float x, float y, float angle, float scale);

    bool Update() override;
    void Draw(float viewOffset) override;

    float spin;
    float scale;
};

// The second family's explosions, kinds 0 to 7. Kind 6 is the stage-2
// boss's transformation: it restores the ship on frame 120 and hands over
// to the transformation sequence at its end. Kind 7 is an invisible burst.
class CExplode2 : public CEffect2Base {
public:
    CExplode2(int32_t kind, float x, float y, float angle, float speed, float acceleration);

    bool Update() override;
    void Draw(float viewOffset) override;

    static int32_t LifetimeOf(int32_t kind);

    float vx, vy;
    float ax, ay;
};
