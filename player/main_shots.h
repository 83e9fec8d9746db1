// The straight shots: CShot with its five looks, CShot_DP whose x follows the
// ship so that the volley moves sideways with it, and CHyperShot, the
// M.Rejector volley's shot that revives twice after a hit.
#pragma once

#include <cstdint>

#include "player/player.h"
#include "player/shot_base.h"

class CShot : public CShotBase {
public:
    // Variant 3 is stored as 0 but keeps its own kind.
    CShot(float x, float y, float speed, float angle, int32_t power, float scoreFactor, int32_t variant);

    bool Update() override;
    void Draw(float viewOffset) override;

    int32_t variant;
};

class CShot_DP : public CShot {
public:
    CShot_DP(float x, float y, float speed, float angle, int32_t power, float scoreFactor, CPlayerBase* parent,
             int32_t variant);

    bool Update() override;

    // The ship; once it is gone the shot flies on from its last x.
    CPlayerRef<CPlayerBase> parent;
    float xOffset;  // x minus the parent's x; grows by vx

protected:
    // Offset, parent, frame and y.
    void Advance();
};

class CHyperShot : public CShot_DP {
public:
    CHyperShot(float x, float y, float speed, float angle, int32_t power, float scoreFactor, CPlayerBase* parent,
               int32_t variant);

    bool Update() override;
    void Draw(float viewOffset) override;
    // The base pass with 2 gauge points a hit.
    void HitEnemies() override;

    int32_t deadFrames = 0;  // frames spent with the alive flag cleared
};
static_assert(FitsTaskPool<CHyperShot>());
