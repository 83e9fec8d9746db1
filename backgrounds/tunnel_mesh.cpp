#include "backgrounds/tunnel_mesh.h"

#include <cmath>
#include <numbers>

#include "platform/platform.h"

namespace {

constexpr double kDegreesPerVertex = 360.0 / (CTunnelMesh::kRingVertices - 1);

float RingU(int i) { return float(i) / float(CTunnelMesh::kRingVertices - 1); }

Vertex3D RingVertex(int i, float v) {
    Vertex3D out{};
    out.norm = {0.0f, 0.0f, -1.0f};
    out.dif = MakeColorBytes(255, 255, 255, 255);
    out.spc = MakeColorBytes(0, 0, 0, 0);
    out.u = RingU(i);
    out.v = v;
    return out;
}

// The scroll would add to u and v for ever, and after hours the floats would
// lose their fraction and the texture would judder. The scroll is kept as one
// offset per direction, less whole repeats once it is more than one out
// (wrap addressing shows the same picture); every vertex takes its own
// co-ordinate plus the offset, so the rings stay exactly one repeat apart.
float KeepWithinOneRepeat(float offset) { return std::fabs(offset) <= 1.0f ? offset : offset - std::trunc(offset); }

}  // namespace

void CTunnelMesh::Init() {
    frame = 0;
    visible = true;
    angleDegrees = 0.0;
    spinDegrees = 0.0;
    uSpeed = 0.0;
    vSpeed = -2.0;
    radius = 500.0f;
    length = 2048.0f;
    centreX = 400, centreY = 300, centreZ = -100;
    blendParam = 255;
    blendMode = BLEND_ALPHA;
    uScroll = vScroll = 0.0f;
    for (int i = 0; i < kRingVertices; ++i) {
        frontRing[i] = RingVertex(i, 0.0f);
        backRing[i] = RingVertex(i, 1.0f);
    }
    PlaceRings();
    for (int i = 0; i < kRingVertices - 1; ++i) {
        const uint16_t a = uint16_t(2 * i);
        const uint16_t quad[6] = {a, uint16_t(a + 1), uint16_t(a + 2), uint16_t(a + 3), uint16_t(a + 2),
                                  uint16_t(a + 1)};
        for (int k = 0; k < 6; ++k) indices[6 * i + k] = quad[k];
    }
    for (int k = 6 * (kRingVertices - 1); k < kIndices; ++k) indices[k] = 0;
}

void CTunnelMesh::PlaceRings() {
    const float frontZ = float(centreZ) + length / 2.0f, backZ = float(centreZ) - length / 2.0f;
    for (int i = 0; i < kRingVertices; ++i) {
        const double theta = (i * kDegreesPerVertex + angleDegrees) * std::numbers::pi / 180.0;
        const float x = float(centreX + radius * std::cos(theta)), y = float(centreY + radius * std::sin(theta));
        frontRing[i].pos = {x, y, frontZ};
        backRing[i].pos = {x, y, backZ};
    }
}

void CTunnelMesh::Update() {
    PlaceRings();
    uScroll = KeepWithinOneRepeat(uScroll + float(uSpeed / 100.0));
    vScroll = KeepWithinOneRepeat(vScroll + float(vSpeed / 100.0));
    for (int i = 0; i < kRingVertices; ++i) {
        frontRing[i].u = backRing[i].u = RingU(i) + uScroll;
        frontRing[i].v = vScroll;
        backRing[i].v = 1.0f + vScroll;
    }
    ++frame;
    angleDegrees += spinDegrees;
}

void CTunnelMesh::Draw() {
    if (!visible) return;
    for (int i = 0; i < kRingVertices; ++i) {
        drawVertices[2 * i] = frontRing[i];
        drawVertices[2 * i + 1] = backRing[i];
    }
    SetBlendMode(blendMode, blendParam);
    DrawIndexedTriangles3D(drawVertices, kDrawVertices, indices, kTriangles, image, 1);
    SetBlendMode(BLEND_ALPHA, 255);
}
