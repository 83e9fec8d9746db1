// One frame of the stage timeline: the stage music on the first frame, then
// the current stage's script on the stage time.
#pragma once

#include <cstdint>

class CGameSystem;

// Called once per in-game frame in which the world is not frozen. Always 0.
int32_t TickStageTimeline(CGameSystem* game);
