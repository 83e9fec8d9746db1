// The layer records the 2D backgrounds are built from. A layer is a plain
// record held by value inside its background; its integer kind selects how it
// moves and draws. Every draw leaves the blend state at alpha blending, full
// strength.
#pragma once

#include <cstdint>

// The fields every layer record starts with.
struct BgLayerHead {
    int32_t offsetX = 0;
    int32_t offsetY = 0;
    int32_t centerX = 400;
    int32_t centerY = 300;
    int32_t kind = 0;
    int32_t image = 0;   // 0: no picture (never loaded, or freed)
    int32_t blendMode = 1;
    int32_t blendParam = 255;
    int32_t frame = 0;
    int32_t period = 0;
    int32_t phase = 0;
    int32_t velocityX = 0;
    int32_t velocityY = 0;
    float angle = 0.0f;         // degrees
    float angularSpeed = 0.0f;  // degrees per frame
    bool moving = true;
    double scale = 1.0;
    bool mirrored = false;

    // Degrees to the radians the drawing calls take (the game's own 3.14).
    static double Radians(double degrees) { return degrees * 3.14 / 180.0; }
};

// A layer of the title and menu background.
class CBgLayer : public BgLayerHead {
public:
    void Init(int32_t kind, int32_t image);
    void Update();
    void Draw() const;
};

// A scrolling layer of the stage-1 and stage-2 backgrounds. `moving` is its
// visibility switch.
class CScrollLayer : public BgLayerHead {
public:
    // Scroll modes.
    static constexpr int32_t kStill = 0, kDown = 1, kRight = 2, kLeft = 3, kUp = 4;

    // Defaults, the tile size from the picture, then a stage-1 kind's start
    // values (a stage-2 layer keeps the defaults).
    void Init(int32_t image, int32_t stage, int32_t kind);

    // Stage 1: back to the kind's start values (picture and kind stay).
    void ResetTimeline();
    // Stage 1: one frame at the stage frame F.
    void UpdateStage1(int32_t stageFrame);
    void DrawStage1() const;

    // Stage 2: the defaults, the tile size and the kind's start values.
    void PresetStage2();
    // Stage 2: one frame on the layer's own frame counter.
    void UpdateStage2();
    void DrawStage2() const;

    // The movement step and the wrap of the current mode.
    void Move();
    void Wrap();
    // Turns the scroll direction: the speeds swap through `scratch`.
    void Turn();

    float scrollVX = 0.0f;
    float scrollVY = 0.0f;
    int32_t stage = 1;
    int32_t tileWidth = 0;
    int32_t tileHeight = 0;
    float speedFactor = 1.0f;
    int32_t scrollMode = kDown;
    int32_t scratch = 0;
    int32_t previousMode = 0;
};

// A timed layer of the stage-2 background: the ivy that grows from a screen
// edge (schedule 0) or the flowers that fall twice from the top (schedule 1).
class CTimedLayer : public BgLayerHead {
public:
    void Init(int32_t kind, int32_t image, int32_t schedule, bool mirrored);
    void Reset();
    void Update(int32_t stageFrame);
    void Draw() const;

    int32_t pivotX = 0;
    int32_t pivotY = 0;
    float fallVX = 0.0f;
    float fallVY = 3.0f;
    int32_t imageWidth = 0;
    int32_t imageHeight = 0;
    float fallFactor = 1.0f;
    int32_t tintRed = 0, tintGreen = 0, tintBlue = 0;
    int32_t schedule = 0;

private:
    void RunGrowSchedule(int32_t f);
    void RunFallSchedule(int32_t f);
};
