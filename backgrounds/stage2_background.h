// The scrolling background of stage 2: two pictures cut into strips that wave
// or flow, five scroll layers, ten ivy layers, a stream of falling petals, a
// field of drifting flowers and, late in the stage, a turn of the scenery
// towards orange.
#pragma once

#include <cstdint>
#include <vector>

#include "backgrounds/bg_layer.h"

// A picture cut into 100 strips: variant 0 waves horizontal strips sideways
// (additive); variant 1 lets vertical strips flow down, the middle ones
// fastest, as a curtain.
class CStripPicture : public BgLayerHead {
public:
    static constexpr int kStrips = 100;

    void Init(int32_t variant, int32_t image);
    // Strip positions back to the start; the frame counter keeps running.
    void Reset();
    void Update();
    void Draw() const;

    int32_t stripBaseY = 300;
    int32_t imageWidth = 0;
    int32_t imageHeight = 0;
    int32_t variant = 0;
    float stripX[kStrips] = {};  // x offset (variant 0) or source x (variant 1)
    float stripY[kStrips] = {};  // source y (variant 0) or flow offset (variant 1)
};

// One falling, turning petal; `moving` clears once it has left the screen.
class CPetal : public BgLayerHead {
public:
    void Init(int32_t image, int32_t petalIndex);

    int32_t age = 0;  // frames since it was made
    int32_t spare = 0;
};

class CPetalStream {
public:
    static constexpr int kPetalImages = 6;

    CPetalStream();

    void UpdateAll();
    // Erases the first petal that has left the screen (at most one a call).
    void RemoveFirstHidden();
    void DrawAll() const;

    std::vector<CPetal> petals;
    int32_t petalImages[kPetalImages] = {};
};

// One sprite of a flower; offsetX/offsetY are its screen position.
struct CFlowerPart : BgLayerHead {
    int32_t imageWidth = 0;
    int32_t imageHeight = 0;
};

// Five turning sprites over a glow, drifting as one.
class CFlower {
public:
    static constexpr int kImageSlots = 10;
    static constexpr int kParts = 5;

    // `images`: the field's handles (slots 8 and 9 hold no picture).
    void Init(const int32_t (&images)[kImageSlots], int32_t glow, int32_t type, int32_t x, int32_t y,
              float speed, double direction);
    void Update();
    void Draw() const;

    int32_t partImages[kImageSlots] = {};
    int32_t glowImage = 0;
    int32_t x = 0;
    int32_t y = 0;
    int32_t spare = 0;
    double speed = 0.0;      // pixels per frame
    double direction = 0.0;  // degrees; 90 points down the screen
    int32_t type = 0;        // 1..8
    int32_t frame = 0;
    CFlowerPart parts[kParts];
};

class CFlowerField {
public:
    CFlowerField();

    void Spawn(int32_t type, int32_t x, int32_t y, float speed, double direction);
    void UpdateAll();
    // Erases the first flower older than 3000 frames (at most one a call).
    void RemoveFirstOld();
    void DrawAll() const;

    std::vector<CFlower> flowers;
    int32_t flowerImages[CFlower::kImageSlots] = {};
    int32_t glowImage = 0;
};

class CStage2Background {
public:
    static constexpr int kSceneryImages = 20;
    static constexpr int kFlowerImages = 10;
    static constexpr int kPetalImages = 10;
    static constexpr int kScrollLayers = 5;
    static constexpr int kIvyLayers = 10;
    static constexpr int kPictureCount = 28;

    CStage2Background();

    void LoadImages();
    // Loads the pictures, hands them to every layer, petal stream and flower
    // field, then resets.
    void Load();
    // Deletes every handle and forgets it everywhere it was handed, so that
    // nothing draws a freed one.
    void FreeImages();
    void Reset();
    void Update(int32_t stageTime);
    void Draw(int32_t stageTime);

    // The picture files in load order, as the game spells them.
    static const char* ImagePath(int index);

    int32_t sceneryImages[kSceneryImages] = {};
    int32_t flowerImages[kFlowerImages] = {};
    int32_t glowImage = 0;
    int32_t petalImages[kPetalImages] = {};
    int32_t letteringImage = 0;
    CStripPicture waving;   // W1
    CStripPicture flowing;  // W2
    CScrollLayer scroll[kScrollLayers];  // S1..S5
    CTimedLayer ivy[kIvyLayers];         // T1..T10
    CPetalStream petals;
    CFlowerField flowers;
    int32_t tintRed = 255;
    int32_t tintGreen = 255;
    int32_t tintBlue = 255;
    // The stage's vertical drift; scroll-locked objects follow its negation.
    float scrollSpeed = 1.5f;
    int32_t detailLevel = 0;  // the background-level option: 0 everything, 2 least

private:
    void HandImagesOut();
    void SpawnFlowers(int32_t stageTime);
};
