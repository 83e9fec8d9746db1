// The stage-3 scenery and timeline: its camera, 3D parts and coded enemy
// appearances, run from the stage-background step of the in-game frame.
#pragma once

#include <cstdint>

// Not built yet: its own timeline runs and draws nothing; it only drives the
// stage-3 background (updated first thing in the timeline, drawn from its
// draw), and its camera stands still on the world point (400, 300), where
// world and field coincide.
class CStage3Scenery {
public:
    void RunTimeline(int32_t stageTime, int32_t offset);
    void Draw(int32_t stageTime, int32_t offset);
    void LoadImages() {}
    void FreeImages() {}
    void Reset() {}

    // The world point shown at the centre of the field: a world point (wx, wy)
    // stands at (wx − cameraX + 400, wy − cameraY + 300).
    float cameraX = 400.0f;
    float cameraY = 300.0f;
    // The camera's movement in this frame, which scroll-locked objects follow.
    float driftX = 0.0f;
    float driftY = 0.0f;

    // Which parts of the fortress still stand; the large targets and the core
    // clear their bits when they break.
    uint32_t partsAlive = 0;
    // How far the fortress core is open; its batteries and the drawing read it.
    int32_t openCounter = 0;
};
