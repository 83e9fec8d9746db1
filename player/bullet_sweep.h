// What the player side does to the enemy bullets around the ship: cancel them
// into fading remains, or slow them for a frame.
#pragma once

#include <cstdint>

#include "core/game_system.h"
#include "stage/bullet_base.h"

// The bullet ends at its next update and leaves its fading remains, once per
// clearing: one already cleared into remains and not alive since is left be.
void CancelBullet(CBulletBase* bullet);
// Every bullet whose alive flag is 1 (the auto bomb, the shield's break).
void CancelLiveBullets();
// Every bullet of the pool, also those ended by something else that left no
// remains (the screen bomb).
void CancelEveryBullet();
// Every bullet of the pool whose squared distance to (x, y) is below
// `radiusSquared`.
void CancelBulletsNear(float x, float y, float radiusSquared);
// Every bullet within that distance moves 1/divisor of its velocity next frame.
void SlowBulletsNear(float x, float y, float radiusSquared, int32_t divisor);

// Calls f(bullet) on every object of the enemy-bullet pool, in list order.
template <class F>
void ForEachBullet(F f) {
    CIter it(&g_pGameSystem->Pool(TaskPoolId::EnemyBullets));
    while (CObject* object = it.Next()) f(static_cast<CBulletBase*>(object));
}

inline float SquaredDistance(float x1, float y1, float x2, float y2) {
    const float dx = x1 - x2;
    const float dy = y1 - y2;
    return dx * dx + dy * dy;
}
