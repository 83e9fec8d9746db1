// What the boss-pool objects that stand in the stage-3 world share (the large
// targets, the fortress core and its batteries): where a world point shows
// under the scenery's camera, the bounds they leave by, and how a player
// shot reaches them.
#pragma once

#include <cstdint>

#include "core/math_helpers.h"
#include "core/task_pools.h"

class CBossBase;
class CShotBase;

// The field point of a world point: (trunc(wx) − (cameraX − 400),
// trunc(wy) − (cameraY − 300)).
CVector2 Stage3ScreenPoint(float worldX, float worldY);
// Where these objects may stand: −50 ≤ x ≤ 850, −250 ≤ y ≤ 650. One that
// scrolls out of it is removed.
bool InStage3Bounds(float x, float y);
// A player shot on a stage-3 target: while `invulnerable` is 0, the
// target's Damage with (−damage, the shot's score factor) and the hit sound;
// sparks always, hurt or not.
void Stage3ShotHit(CBossBase& target, CShotBase* shot, int32_t damage, int32_t invulnerable);
// Whether the pool has a node for one more object: what cannot be made is
// skipped, and its random numbers are not drawn.
bool HasRoom(TaskPoolId id);
