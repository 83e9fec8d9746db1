// CSlaveBase: the small escort craft bosses launch. A kind code picks its
// placement, movement and fire; it lives in the boss pool beside its master,
// takes player shots like a boss, passes damage on by its route, and dies
// with the method that made it.
#pragma once

#include <cstdint>

#include "bosses/boss_base.h"

class CSlaveBase : public CBossBase {
public:
    static constexpr int32_t kRadius = 10;
    static constexpr int32_t kBreakBase = 300;
    static constexpr int32_t kExplosionKind = 26;
    static constexpr int32_t kSummonCircleKind = 22;

    // Damage routes: what a hit does to the slave and what it passes on.
    enum Route : uint8_t {
        ROUTE_SELF = 0,         // the slave takes it all
        ROUTE_SELF_HALF = 1,    // the slave takes half
        ROUTE_SHARED_HALF = 2,  // half to the slave, half to the master
        ROUTE_SHARED = 3,       // all to both
        ROUTE_MASTER = 4,       // all to the master
        ROUTE_MASTER_HALF = 5,  // half to the master
        ROUTE_IMMUNE = 6,       // nothing anywhere
    };

    // On a node of the boss pool; `master` is the boss whose methods left
    // must stay `methodNumber` for the slave to live.
    CSlaveBase(int32_t kind, CBoss* master, int32_t methodNumber, float x, float y, int32_t hitPoints,
               int32_t index, uint8_t route);

    // Moves and fires while its method lasts; then explodes, and is gone in
    // the next update.
    bool Update() override;
    void Draw(float viewOffset) override;
    // The master's methods left; -1 once the master is gone.
    int32_t GetMethodRest() override;
    int32_t Damage(int32_t delta, float factor) override;
    // The shot's power, cut for blades, damage fields and missiles; no
    // armour and no invulnerability.
    void OnShotHit(CShotBase* shot) override;
    void ForgetMaster(CBossBase* gone) override;

    // Circle overlap with another object of the given radius.
    bool HitTest(CObject* other, int32_t otherRadius) const;
    bool Move();
    bool Attack();

    CBoss* Master() const { return master_; }
    // The divisor of kind 1007's crossing stream for a master's fire
    // interval n: 9 − n / 20, never 0 (a divisor of 0 fires every frame).
    static int32_t StreamDivisor(int32_t fireInterval);

    int32_t anchorY = 0;
    float vx = 0.0f;
    float vy = 0.0f;
    int32_t frameCounter = 0;
    int32_t index;
    int32_t anchorX = 0;  // also the glow flag of the laser-firing kinds
    uint8_t route;

    // Where the beams of the stage-4 boss's orbiting slaves (kind 1000)
    // point: one point for all of them, set by each when its volley starts.
    static float s_sweepTargetX;
    static float s_sweepTargetY;

private:
    // Ends the slave here: the large explosion, hit points 0, not alive.
    void Explode();
    // Velocity toward (px, py) at 1/k, then one step.
    void StepToward(float px, float py, float k);
    // The method frames of the master, 0 without one.
    int32_t MasterFrames() const;

    CBoss* master_;
};
static_assert(FitsTaskPool<CSlaveBase>());
