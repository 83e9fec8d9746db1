// Stage 5's lines of light: textured ribbons whose heads wander across a
// 1024 x 1024 target and whose bodies fade in and out behind them. A falling
// head runs along +y with short 30-degree jogs; an orbiting head circles the
// target's middle and now and then steps a few pixels inward. The sets keep
// five falling trails going for ever, or let five orbiting trails spiral in
// and vanish.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/graphics3d.h"

class CFallWalker {
public:
    void Start(float x, float y, float z);
    void Step();

    float x = 0, y = 0, z = 0;
    int32_t maxWait = 500;
    int32_t waited = 0;
    double heading = 90.0;  // degrees; 90 runs straight along +y
    bool turning = false;
    int32_t turnFrames = 30;
    double turnStep = 30.0;
    float speed = 4.0f;  // the owning trail sets it before every step
};

class COrbitWalker {
public:
    void Start(float x, float y, float z, int32_t radius, double angleDegrees, double stepDegrees);
    void Step();

    float x = 0, y = 0, z = 0;
    int32_t maxWait = 200;
    int32_t waited = 0;
    double angleDegrees = 0.0;
    double direction = 0.0;  // radians, of the last step's motion
    bool shrinking = false;
    float centreX = 512, centreY = 512, centreZ = 0;
    int32_t radius = 0;
    double stepDegrees = 1.0;
    int32_t shrinkFrames = 0;  // pixels left in the inward step

private:
    void Place();
};

class CLineTrail {
public:
    static constexpr int32_t kOrbit = 0, kFall = 1, kFinished = -1;
    static constexpr size_t kReservedVertices = 500;

    CLineTrail() { Init(kOrbit); }
    // Everything but the image back to its start, in the given mode (the
    // body's storage kept).
    void Init(int32_t mode);
    void Update();
    // A body vertex at the edge's position and texture spot, at the blend
    // parameter's alpha (kept within 0..255), rising.
    void AppendVertex(const Vertex3D& edge);
    void Draw() const;

    float headX = 0, headY = 0, headZ = 0;
    Vertex3D leftEdge{}, rightEdge{};
    std::vector<Vertex3D> ribbon;  // pairs, oldest first; z is +1 rising, -1 falling
    COrbitWalker orbitWalker;
    CFallWalker fallWalker;
    int32_t mode = kOrbit;
    float halfWidth = 4.0f;
    int32_t image = 0;
    int32_t frame = 0;
    double speed = 10.0;
    double direction = 0.0;  // degrees
    int32_t fadeStep = 2;
    int32_t blendMode = 2;
    int32_t blendParam = 255;
    bool justFinished = false;

private:
    void PlaceEdges();
    void Fade();
};

// What both sets share: the trails, held by value, and their texture.
class CTrailSet {
public:
    static constexpr size_t kReservedTrails = 200;

    void SetImage(int32_t handle);
    void Draw() const;

    std::vector<CLineTrail> trails;
    int32_t image = 0;

protected:
    void Empty();
};

class COrbitTrailSet : public CTrailSet {
public:
    COrbitTrailSet() { Rebuild(); }
    // Five new trails on a circle of 450 about the middle, 72 degrees apart.
    void Rebuild();
    void SetFullBlend();
    // A trail whose circle has shrunk below 30 goes at once, body and all.
    void Update();
};

class CFallTrailSet : public CTrailSet {
public:
    static constexpr size_t kColumns = 5;

    CFallTrailSet() { Reset(); }
    // Five trails from y 0, 204 pixels apart.
    void Reset();
    void Spawn(float x, float y, float z);
    void SetBlend(int32_t alpha);
    // A trail that leaves past the bottom starts its successor at y 0 within
    // the same pass; a finished trail goes once its body is gone.
    void Update();

    // Gone trails, kept for the next spawns: a steady frame makes none.
    std::vector<CLineTrail> spares;
};
