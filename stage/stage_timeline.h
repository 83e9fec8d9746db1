// One frame of the stage timeline: the stage music on the first frame, then
// the current stage's script on the stage time. Beside it, the scroll drift
// that scroll-locked enemies and bullets follow, and the wall spawns of the
// stage-4 events.
#pragma once

#include <cstdint>

class CGameSystem;

// Called once per in-game frame in which the world is not frozen. Always 0.
int32_t TickStageTimeline(CGameSystem* game);

// How far the background moves in this frame: scroll-locked objects subtract
// these from their position.
float GetScrollDriftY();
float GetScrollDriftX();

// Four wall pieces in a 2 × 2 block of 64-pixel cells centred on (x, y); the
// pattern picks which carry a laser battery and which way they face.
void SpawnWallBlock(float x, float y, int32_t pattern);
// The plain pieces of a 2 × 2 block whose cells are set in the 4-bit mask
// (1 top left, 2 top right, 4 bottom left, 8 bottom right).
void SpawnWallCells(float x, float y, int32_t mask);
