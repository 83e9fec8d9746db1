// The scrolling background of stage 1: thirteen scroll layers driven by one
// schedule keyed to the stage frame. The picture scrolls down, turns right at
// frame 2160, down at 2970, left at 3600, down again at 3990 and speeds up at
// 5600 and 5800; terrain pieces cross the screen at fixed frames.
#pragma once

#include <cstdint>

#include "backgrounds/bg_layer.h"

class CStage1Background {
public:
    static constexpr int kHandleCount = 50;
    static constexpr int kLayerCount = 13;

    CStage1Background();

    // Loads the thirteen pictures and hands them to the layers; the layers
    // restart themselves on the stage's frame 0 (all but the still base).
    void Load();
    void LoadImages();
    // Deletes every handle and forgets it, so that nothing draws a freed one.
    void FreeImages();
    // A stage restart: every layer back to its start values.
    void Reset();
    void Update(int32_t frame);
    void Draw() const;

    // The picture file of a layer, as the game spells it.
    static const char* ImagePath(int layer);

    int32_t images[kHandleCount] = {};
    CScrollLayer layers[kLayerCount];
    int32_t detailLevel = 0;  // the background-level option: 0 everything, 2 least
};
