// The coded events of stage 4 beside its script: from stage time 8410 to
// 13800 the mid-boss CGoki, the bullets turned into items at 9900, fourteen
// fields of wall pieces, drone formations, dumplings, beetles, wall
// batteries, waves of small enemies and, to close, pairs of crossing drones.
// It keeps no state: every decision rests on the stage time and, for the
// mid-boss, on how full the boss pool is.
#pragma once

#include <cstdint>

class CGameSystem;

// One frame of the events at stage time t. Always 0.
int32_t RunStage4Events(int32_t t, CGameSystem* game);

// The frames on which a wall field is laid.
inline constexpr int32_t kStage4WallFieldFrames[] = {10900, 11060, 11220, 11380, 11540, 11700, 11860,
                                                     12020, 12180, 12340, 12500, 12660, 12820, 12980};
