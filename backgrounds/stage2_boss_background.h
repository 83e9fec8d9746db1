// The two backgrounds of the stage-2 boss: the tiled wall of its last method
// (phase 1) and the music-timed layers behind its second form (phase 2).
#pragma once

#include <cstdint>
#include <vector>

#include "backgrounds/bg_layer.h"

// One tile of the wall: it opens sideways over 30 frames, and spins and
// shrinks while the wall folds away.
class CWallTile : public BgLayerHead {
public:
    void Init(int32_t image, int32_t x, int32_t y);
    void Update(double speed, double direction);
    void Draw(float viewOffset) const;

    int32_t imageWidth = 0;
    int32_t imageHeight = 0;
    double growth = 1.0;  // 0..1: the share of its width shown
    bool spinning = false;
};

// A row of the wall: eleven tiles 140 pixels apart, added one every
// `spawnPeriod` frames from the left (or from the right when `reversed`).
class CWallRow {
public:
    void Update(double speed, double direction);
    void SpawnTile();
    void ShiftUp(int32_t distance);
    void Fold(int32_t counter);
    void Draw(float viewOffset) const;

    std::vector<CWallTile> tiles;
    bool reversed = false;
    int32_t image = 0;
    int32_t y = 0;
    int32_t frame = 0;
    int32_t spawnPeriod = 7;
};

class CStage2BossBackground {
public:
    static constexpr int kRows = 9;

    // Loads the wall's picture, kept for the whole run.
    CStage2BossBackground();

    // Empty and inactive.
    void Restart();
    // What the boss does as its last method begins: a fresh wall of nine rows.
    void Start();
    // The boss is beaten: the wall folds away over 60 updates.
    void BeginEnding();
    void Update(double speed, double direction);
    void Draw(float viewOffset) const;

    static const char* ImagePath();

    int32_t image = 0;
    int32_t counter = 0;   // updates since the wall started or its ending began
    bool active = false;
    bool ending = false;   // the fold-away has begun
    int32_t rowInterval = 120;
    std::vector<CWallRow> rows;
};

// A picture layer of the phase-2 background, cued by the music position.
class CBeatLayer : public BgLayerHead {
public:
    // Scroll modes.
    static constexpr int32_t kStill = 0, kDown = 1, kUp = 4;

    void Init(int32_t kind, int32_t image);
    void Reset();
    // P: the play position of the current track in samples.
    void Update(int32_t position);
    // F: frames since phase 2 began.
    void Draw(int32_t framesSincePhase2);

    int32_t baseX = 400;
    int32_t baseY = 300;
    float scrollVX = 0.0f;
    float scrollVY = 0.0f;
    int32_t imageWidth = 0;
    int32_t imageHeight = 0;
    float spare = 0.0f;
    int32_t scrollMode = kStill;

private:
    void Cue(int32_t position, int32_t f);
};

class CStage2BossPlusBackground {
public:
    static constexpr int kLayers = 5;

    CStage2BossPlusBackground();

    void LoadImages();
    void Load();
    // Deletes the five pictures and forgets them in the layers too.
    void FreeImages();
    void Reset();
    void Update(int32_t musicPosition);
    void Draw(int32_t framesSincePhase2);

    static const char* ImagePath(int index);

    int32_t images[kLayers] = {};
    CBeatLayer layers[kLayers];  // B0..B4
    int32_t detailLevel = 0;     // the background-level option: 0 everything, 2 least
};
