// A textured box of six faces seen from inside, with two glow billboards
// turning against each other above it. The camera, fog and depth are the
// owner's; the owner also keeps the glow turning.
#pragma once

#include <cstdint>

#include "platform/graphics3d.h"

class CSkybox {
public:
    static constexpr int kFaces = 6;
    static constexpr int kFaceVertices = 4;  // a triangle strip

    // Builds the faces for a box of half edge `halfSize` around the centre.
    // The size and centre are arguments, not fields the owner must have set
    // beforehand: a box drawn before Init draws nothing.
    void Init(float halfSize, int32_t centreX, int32_t centreY, int32_t centreZ);
    // Clamp addressing for the faces (no seams bleeding from the opposite
    // edge), the glows added, then alpha blending and wrap addressing again.
    void Draw() const;

    int32_t faceImages[kFaces] = {};  // top, four sides, bottom
    int32_t glowImage = 0;
    int32_t glowAngle = 0;  // degrees
    bool visible = true;
    float halfSize = 0.0f;
    int32_t centreX = 0, centreY = 0, centreZ = 0;
    Vertex3D faces[kFaces][kFaceVertices] = {};
    bool built = false;
};
