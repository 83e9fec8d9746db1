// The stage-5 background and the sprite record its finale overlay shares.
//
// The background paints lines of light into two 1024 x 1024 off-screen
// pictures: a backdrop (orbiting trails and turned, mirrored copies of
// itself, shown full screen) and the texture of three glowing tubes along the
// view axis (falling trails, mirrored copies of itself and, near the end, a
// scrolling panorama). A ring fades in over the backdrop. Its own frame
// counter, reset with it, drives the schedule.
#pragma once

#include <cstdint>

#include "backgrounds/camera_setting.h"
#include "backgrounds/line_trail.h"
#include "backgrounds/tunnel_mesh.h"

class CStage5Background {
public:
    static constexpr int kTubes = 3;
    static constexpr int kTargetSide = 1024;

    CStage5Background();

    // The three pictures and the two targets; the stage loader resets after.
    void Load();
    // What Load made; handles back to 0.
    void FreeImages();
    void Reset();
    void Update();
    void Draw();

    // Blend parameter of the falling trails for a frame: 255, except while
    // they fade between 1201 and 1439 (above 255 at first; the platform and
    // the trails clamp it).
    static int32_t FallBlend(int32_t frame);

    int32_t tubeTarget = 0;
    int32_t backdropTarget = 0;
    // 0 draws every mirrored copy; 1 leaves out three of the tube texture's
    // five and the backdrop's half turn; 2 and above draws none. The boot
    // sets 2 whenever the background-level option is above 0.
    int32_t level = 0;
    int32_t lineImage = 0;
    int32_t ringImage = 0;
    int32_t panoramaImage = 0;
    COrbitTrailSet orbitTrails;
    CFallTrailSet fallTrails;  // built once; they run on across resets
    CTunnelMesh tubes[kTubes];
    CCameraSetting camera;
    int32_t frame = 0;

private:
    void DrawTubeTexture();
    void DrawBackdrop();
};

// The finale overlay's pictures and counters; the in-game update advances
// the counters once per unfrozen frame of stage 5.
struct CStage5Sprites {
    static constexpr int kFlashImages = 3;
    static constexpr int kCharacterCells = 32;
    static constexpr int kFlashCells = 6;
    static constexpr int32_t kStartFlashInterval = 26;
    static constexpr int32_t kMinFlashInterval = 3;

    // The ring, the 8 x 4 sheet of 64 x 64 characters and the six 48 x 96
    // flash cells.
    void Load();
    void FreeImages();
    // The counters back to the finale's start.
    void Reset();

    int32_t characterSheet = 0;
    int32_t characterCells[kCharacterCells] = {};
    int32_t flashSheet = 0;
    int32_t flashCells[kFlashCells] = {};
    int32_t flashImageIndex = 0;  // 0, 1, 2, 0, ...
    int32_t ringImage = 0;
    int32_t finaleFrame = 0;
    // Frames between flashes; lowered by each flash, never below 3 (so never 0).
    int32_t flashInterval = kStartFlashInterval;
    // The finale frame whose flash has been counted: drawing the same frame
    // again (the pause view, a screenshot) shows the flash again without
    // lowering the interval a second time.
    int32_t flashCountedFrame = -1;
};

// The closing overlay of stage 5, drawn last of all: rings, flashes, then a
// screen of noise that fades to white.
void DrawStage5Finale(CStage5Sprites& sprites);
// 160 random, randomly turned character cells over the whole screen.
void DrawNoiseTiles(const CStage5Sprites& sprites);
