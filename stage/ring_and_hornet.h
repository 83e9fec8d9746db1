// Two small enemy classes that act like weapons: the ion ring, a shootable
// bullet that turns into an ordinary bullet when it touches the player side,
// and the Hornet bit, a satellite that circles its parent enemy, fires fans
// outward and dies with it.
#pragma once

#include <cstdint>

#include "core/task_pool.h"
#include "stage/enemy_base.h"

class CPlayerBase;

class CRingBullet : public CEnemyBase {
public:
    static constexpr int32_t kKind = 17;
    static constexpr int32_t kSize = 20;
    static constexpr int32_t kTouchDamage = 10;

    CRingBullet(int32_t hp, float x, float y, float speed, float acceleration, float angle);

    bool Update() override;
    void Draw(float viewOffset) override;
    // Shot down quietly: no score (it is worth nothing), no sound, no sparks.
    void OnHit(CShotBase* shot) override;

    float moveX, moveY;    // the step of this frame
    float accelX, accelY;  // added to the step every frame
    int32_t touchDamage = kTouchDamage;
    float touchSpeed;

private:
    // Strikes one player-side object with a bullet of its own; ends the ring.
    void Strike(CPlayerBase& target);
};

class CHornetBit : public CEnemyBase {
public:
    static constexpr int32_t kKind = 10;
    static constexpr int32_t kSize = 24;
    static constexpr int32_t kItems = 10;

    // On the orbit of `radius` around the parent at startAngle.
    CHornetBit(CEnemyBase* parent, int32_t hornetMode, float startAngle, float radius, float minRadius,
               float radiusStep, float orbitSpeed, int32_t hp);

    bool Update() override;
    void Draw(float viewOffset) override;
    void Shoot() override;
    void Explode();

    // The parent through the pool's weak reference: null once it has been
    // destroyed (a field wipe deletes enemies at once).
    CTaskRef<CEnemyBase> parent;
    float orbitRadius;
    float minRadius;
    float radiusStep;
    float orbitSpeed;
    int32_t hornetMode;
};

static_assert(FitsTaskPool<CRingBullet>() && FitsTaskPool<CHornetBit>());
