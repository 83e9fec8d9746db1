// A textured open tube along z, seen from inside: two rings of 30 vertices
// (the last repeats the first, so the texture runs once around from u 0 to
// u 1) joined by 29 quads. The rings can turn about the axis and the texture
// scrolls along and around it. The camera, fog and depth are the owner's.
#pragma once

#include <cstdint>

#include "platform/graphics3d.h"

class CTunnelMesh {
public:
    static constexpr int kRingVertices = 30;
    static constexpr int kDrawVertices = 2 * kRingVertices;
    static constexpr int kTriangles = 60;  // 29 quads and an empty pair
    static constexpr int kIndices = 3 * kTriangles;

    // Every field but the image to its start value; rings and indices built.
    void Init();
    // Rings placed from the current centre, radius and turn; texture
    // scrolled by the speeds.
    void Update();
    void Draw();

    int32_t image = 0;  // the owner's
    int32_t frame = 0;
    bool visible = true;
    double angleDegrees = 0.0;
    double spinDegrees = 0.0;  // added to angleDegrees after every update
    double uSpeed = 0.0;       // hundredths of the texture per update, around
    double vSpeed = -2.0;      // and along (negative: towards the back ring)
    float radius = 500.0f;
    float length = 2048.0f;
    int32_t centreX = 400, centreY = 300, centreZ = -100;
    int32_t blendParam = 255;
    int32_t blendMode = 1;
    Vertex3D frontRing[kRingVertices] = {};  // at centreZ + length / 2, v 0
    Vertex3D backRing[kRingVertices] = {};   // at centreZ - length / 2, v 1
    Vertex3D drawVertices[kDrawVertices] = {};
    uint16_t indices[kIndices] = {};
    // How far the texture has scrolled, within one repeat either way.
    float uScroll = 0.0f, vScroll = 0.0f;

private:
    void PlaceRings();
};
