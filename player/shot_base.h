// The root of every player shot: it flies, tests itself against the enemies
// and the boss-pool objects in its own update and calls their hit
// operations, which read its power, score factor and kind.
#pragma once

#include <cstdint>

#include "core/task_pools.h"

class CBossBase;

// What kind of shot hit: targets read it.
enum ShotKind : int32_t {
    SHOT_NORMAL = 0,       // CShot variants 0 and 1 (and unknown ones), CWarpShot
    SHOT_HYPER = 1,        // CHyperShot
    SHOT_HOMING = 2,       // CBezierShot, CHomingLaser
    SHOT_SCISSOR = 3,
    SHOT_MISSILE = 4,
    SHOT_DAMAGE_FIELD = 5,
    SHOT_BIT = 6,
    SHOT_BIT_LASER = 7,
    SHOT_DECOY_BOMB = 8,   // CDecoyBomb, CEnemyBomb
    SHOT_TURNED_BACK = 10, // CShot variant 2: a bullet D.Prognosis turned back
    SHOT_COUNTER = 11,     // CShot variant 3: the decoy's counter-shot
    SHOT_BOMB = 13,        // CPlayerBomb
    SHOT_FORM = 15,        // CShot variant 4, CDamageField2
    SHOT_CANNON = 16,      // CHCannon
    SHOT_FORM_BEAM = 17,   // CElimBeam
};

class CShotBase : public CTaskFamily<TaskPoolId::PlayerShots> {
public:
    static constexpr int32_t kHitGaugePoints = 12;

    CShotBase(int32_t kind, float x, float y, float speed, float angle, int32_t power, int32_t radius,
              float scoreFactor);

    // Hit pass, move, and the field bounds.
    bool Update() override;
    // A filled blue circle of radius 7.
    void Draw(float viewOffset) override;
    // Whether this shot touches a boss-pool object (circle or turned box).
    virtual bool HitTest(CBossBase* target);
    // Tests the entered enemies (while the shot is over the field) and every
    // boss-pool object, and pays each hit.
    virtual void HitEnemies();

    float vx;
    float vy;
    int32_t frame = 0;
    int32_t radius;
    int32_t power;
    float scoreFactor;
    uint8_t pierce = 0;  // 1: the shot survives its hits
    int32_t kind;

protected:
    // Within -150..950 × -150..750, bounds included.
    bool InFieldBounds() const;
    // The hit pass, paying `gaugePoints` per hit.
    void HitPass(int32_t gaugePoints);
    // What every hit pays: the truncated rate, gauge points, a spark.
    void PayHit(int32_t gaugePoints);
};
static_assert(FitsTaskPool<CShotBase>());
