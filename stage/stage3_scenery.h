// The stage-3 scenery and timeline: its camera, 3D parts and coded enemy
// appearances, run from the stage-background step of the in-game frame.
#pragma once

#include <cstdint>

// Not built yet: runs and draws nothing.
class CStage3Scenery {
public:
    void RunTimeline(int32_t stageTime, int32_t offset) {}
    void Draw(int32_t stageTime, int32_t offset) {}
};
