// The stage-3 scenery and timeline: a climb through a fortress. A camera moves
// along a fixed path of keyframes over a world of walls, a core and a head;
// a coded timeline keyed by the stage time sends batteries, blade stars,
// snails, the scenery's breakable parts and the fortress core at the ship;
// the drawing shows the part of the world the camera looks at.
#pragma once

#include <cstdint>

struct CameraKeyframe {
    float x, y;     // world point
    int32_t frame;  // stage time at which the camera stands exactly there
};
static_assert(sizeof(CameraKeyframe) == 12);

// What the core's opening animation makes of the open counter: the arms'
// angle and the offsets of the core's pieces, in world pixels.
struct CoreOpening {
    float armAngle;    // radians
    int32_t main;      // the body rises by this much less
    int32_t top;       // the top piece's slide
    int32_t cap;       // the cap's slide
    int32_t sideX;     // the side pieces move in
    int32_t sideY;     // and up
    int32_t lower;     // the arms and cap settle upwards
};
CoreOpening CoreOpeningAt(int32_t openCounter);

class CStage3Scenery {
public:
    static constexpr int kKeyframeCount = 23;
    // The frames at which the drawing changes: the shaft from the fall, the
    // climb's scenery faded out, the fortress base gone, the red tint.
    static constexpr int32_t kFallFrame = 10200;
    static constexpr int32_t kClimbGoneFrame = 10500;
    static constexpr int32_t kBaseLastFrame = 11400;
    static constexpr int32_t kTintFrame = 13200;
    static constexpr int32_t kBackgroundAgainFrame = 13500;

    CStage3Scenery();

    // One frame of the timeline at stage time t; viewX is the negated view
    // offset, which widens the sectors looked at.
    void RunTimeline(int32_t stageTime, int32_t viewX);
    void Draw(int32_t stageTime, int32_t viewX);
    // The climb's walls, core and head at opacity alpha (255 opaque); uses up
    // the sector bits.
    void DrawParts(int32_t viewX, int32_t alpha);
    // The shaft the camera falls down, centred on screen x and scrolled by y.
    void DrawShaft(int32_t x, int32_t y, int32_t backImage);
    // The seventeen pictures, then Reset. A picture that fails keeps -1.
    void LoadImages();
    // Every picture loaded; the handles go back to -1, so a second free (or
    // one before any load) frees nothing.
    void FreeImages();
    // The camera back on its first keyframe, every part whole, the head
    // closed; the pictures stay.
    void Reset();
    // Marks the wall sector that holds the world point (x, y) as in view.
    void SetSectorBit(float x, float y);

    // The world point shown at the centre of the field: a world point (wx, wy)
    // stands at (wx − cameraX + 400, wy − cameraY + 300).
    float cameraX = 0.0f;
    float cameraY = 0.0f;
    int32_t wallNear[4] = {-1, -1, -1, -1};
    int32_t wallFar[4] = {-1, -1, -1, -1};
    int32_t wallFront[4] = {-1, -1, -1, -1};
    int32_t wallNearGlow[4] = {-1, -1, -1, -1};
    int32_t wallFarGlow[4] = {-1, -1, -1, -1};
    int32_t headImage[2] = {-1, -1};
    int32_t eyeImage[2] = {-1, -1};
    int32_t shaftBackImage = -1;
    int32_t shaftCenterImage[2] = {-1, -1};
    int32_t shaftSideImage[2] = {-1, -1};
    int32_t shaftUpperImage[2] = {-1, -1};
    int32_t generatorImage = -1;
    // Wall sectors in view since the last drawing, left and right of x = 0.
    uint8_t sectorsLeft = 0;
    uint8_t sectorsRight = 0;
    CameraKeyframe keyframes[kKeyframeCount];
    int32_t keyframeIndex = 0;  // the keyframe the camera heads for; 0 before the first frame
    // The camera's movement in this frame, which scroll-locked objects follow.
    float driftX = 0.0f;
    float driftY = 0.0f;
    // The head's eyes and generators, closed until the timeline opens them.
    float eyeAngle = kEyesClosed;
    int32_t generatorShiftX = -200;
    int32_t generatorShiftY = 20;
    int32_t collapseCounter = 0;  // frames since the head's three parts all broke
    // Which parts of the fortress still stand; the large targets and the core
    // clear their bits when they break.
    uint32_t partsAlive = 0;
    // How far the fortress core is open; its batteries and the drawing read it.
    int32_t openCounter = 0;
    int32_t coreImage[2] = {-1, -1};
    int32_t coreArmImage[2] = {-1, -1};
    int32_t coreCapImage[2] = {-1, -1};
    int32_t coreSideImage[2] = {-1, -1};
    int32_t coreTopImage = -1;

private:
    static constexpr float kEyesClosed = 0.5235988f;  // 30 degrees

    void MoveCamera(int32_t t);
    // The event steps; false when a step ends the frame's events.
    bool RunEvents(int32_t t);
    void RunHead(int32_t t);
    void MarkSectorsInView(int32_t viewX);
    void DrawCore(float ox, float oy, float f, int32_t alpha) const;
    void DrawHead(float ox, float oy, float f, int32_t alpha) const;
    void DrawWalls(float ox, float oy, float f, int32_t alpha) const;
};
