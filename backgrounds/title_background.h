// The animated background of the title screen and the menus: eleven layers
// over twelve pictures, flickering red streaks at the right edge and eight
// orbiting sprites with fading trails. In stage 0 (tutorials and free mode)
// the in-game frame keeps its first five layers moving.
#pragma once

#include <cstdint>
#include <vector>

#include "backgrounds/bg_layer.h"

// Forty red lines at the right edge whose lengths change on every frame.
class CStreakLayer : public BgLayerHead {
public:
    void Init();
    void Update();
    void Draw();

    int32_t streakRange = 200;
    int32_t streakCount = 40;
    int32_t streakSpacing = 15;
    int32_t refreshPeriod = 8;
    int32_t shortening = 4;
    int32_t randomLength = 0;
    int32_t sineOffset = 0;
    int32_t thickness = 4;
};

// A sprite that orbits the screen centre on a 1200-frame timeline and leaves
// a trail of fading copies.
class CRingSprite : public BgLayerHead {
public:
    static constexpr int kTrailCapacity = 20;

    void Init(float startAngle, int32_t image);
    void Update();
    void Draw() const;

    int32_t radius = 0;
    int32_t trailX[kTrailCapacity] = {};
    int32_t trailY[kTrailCapacity] = {};
    int32_t trailLength = 10;
    float phaseX = 0.0f;
    float phaseY = 0.0f;
};

class CTitleBackground {
public:
    static constexpr int kLayerCount = 11;
    static constexpr int kLayersMovedInGame = 5;
    static constexpr int kImageCount = 12;
    static constexpr int kRingCount = 8;

    CTitleBackground();

    void LoadImages();
    // The title images are freed while a stage is played and reloaded when
    // the game is left; the animation carries on where it was.
    void FreeImages();
    void ReloadImages();
    void Update();
    void Draw();

    // The picture files, as the game spells them.
    static const char* ImagePath(int index);

    int32_t images[kImageCount] = {};
    CBgLayer layers[kLayerCount];
    CStreakLayer streaks;
    std::vector<CRingSprite> rings;
    int32_t detailLevel = 0;  // the background-level option: 0 everything, 2 least

private:
    void InitRings();
    void HandImagesToLayers();
};
