// The pieces the area shots (damage fields, bombs, the warp strip) build
// their own hit passes from: the walk over the targets, a hit made with the
// shot standing on its target, and what a hit pays.
#pragma once

#include "bosses/boss_base.h"
#include "core/math_helpers.h"
#include "core/game_system.h"
#include "player/shot_base.h"
#include "stage/enemy_base.h"

// The truncated score rate to the pending points and the shot's gauge points
// to the current player.
void PayShotHit();

// Calls onEnemy on every entered enemy, in list order.
template <class F>
void ForEachEnteredEnemy(F onEnemy) {
    CEIter enemies(&g_pGameSystem->Pool(TaskPoolId::Enemies));
    while (CEnemyBase* enemy = enemies.Next()) onEnemy(enemy);
}

// Calls onBoss on every object of the boss pool, in list order.
template <class F>
void ForEachBossObject(F onBoss) {
    CIter bosses(&g_pGameSystem->Pool(TaskPoolId::Bosses));
    while (CObject* object = bosses.Next()) onBoss(static_cast<CBossBase*>(object));
}

// The hit call made with the shot moved onto (x, y) and put back afterwards,
// so the target's sparks and score pop-ups stand on the target; then the pay.
template <class F>
void HitFrom(CShotBase& shot, float x, float y, F hit) {
    const float oldX = shot.x;
    const float oldY = shot.y;
    shot.x = x;
    shot.y = y;
    hit();
    PayShotHit();
    shot.x = oldX;
    shot.y = oldY;
}

// A straight stick or line of the hit tests.
struct Segment {
    CVector2 a;
    CVector2 b;
};

// A box target reduced to its centre line: along its longer side, or
// always the vertical one; turned with the target and moved onto it.
Segment BoxCentreLine(CBossBase* target, bool alongLonger);

// Where `stick` crosses `line`, if it does.
bool SegmentCrossing(Segment stick, Segment line, CVector2* at);
