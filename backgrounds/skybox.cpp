/*
 * Builds six fixed triangle-strip faces around a centre once, in Init, and draws each face with
 * its own texture. Two additive glow billboards follow above the box, turned in opposite
 * directions by a quarter of glowAngle. built keeps Draw silent until Init has run.
 */
#include "backgrounds/skybox.h"

#include <numbers>

#include "platform/platform.h"

namespace {

// Corners of each face in strip order, in half edges from the centre.
constexpr int8_t kCorners[CSkybox::kFaces][CSkybox::kFaceVertices][3] = {
    {{-1, -1, 1}, {1, -1, 1}, {-1, -1, -1}, {1, -1, -1}},  // top
    {{-1, -1, 1}, {-1, -1, -1}, {-1, 1, 1}, {-1, 1, -1}},  // side 1
    {{-1, -1, -1}, {1, -1, -1}, {-1, 1, -1}, {1, 1, -1}},  // side 2
    {{1, -1, -1}, {1, -1, 1}, {1, 1, -1}, {1, 1, 1}},      // side 3
    {{1, -1, 1}, {-1, -1, 1}, {1, 1, 1}, {-1, 1, 1}},      // side 4
    {{-1, 1, -1}, {1, 1, -1}, {-1, 1, 1}, {1, 1, 1}},      // bottom
};
constexpr float kStripUv[CSkybox::kFaceVertices][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};

constexpr int kGlowBlend = 90;
constexpr float kGlowSize = 256.0f;
constexpr float kGlowHeight = 1000.0f;  // the glows stand this far above the centre (-y)
constexpr double kGlowTurn = 0.25;      // of the glow angle

}  // namespace

// Every vertex is rebuilt from scratch, so calling Init again moves or resizes the box. For
// example, halfSize 500 about the origin puts the top face at y = -500.
void CSkybox::Init(float halfSize_, int32_t centreX_, int32_t centreY_, int32_t centreZ_) {
    halfSize = halfSize_;
    centreX = centreX_, centreY = centreY_, centreZ = centreZ_;
    for (int f = 0; f < kFaces; ++f)
        for (int k = 0; k < kFaceVertices; ++k) {
            Vertex3D& v = faces[f][k];
            v = Vertex3D{};
            v.pos = {float(centreX) + halfSize * kCorners[f][k][0], float(centreY) + halfSize * kCorners[f][k][1],
                     float(centreZ) + halfSize * kCorners[f][k][2]};
            v.norm = {0.0f, 0.0f, -1.0f};
            v.dif = MakeColorBytes(255, 255, 255, 255);
            v.spc = MakeColorBytes(0, 0, 0, 0);
            v.u = kStripUv[k][0];
            v.v = kStripUv[k][1];
        }
    built = true;
}

void CSkybox::Draw() const {
    if (!visible || !built) return;
    SetTextureAddressMode(TEXADDRESS_CLAMP);
    for (int f = 0; f < kFaces; ++f) DrawPrimitive3D(faces[f], kFaceVertices, PRIM_TRIANGLE_STRIP, faceImages[f], 1);
    SetBlendMode(BLEND_ADD, kGlowBlend);
    const Vector3 glow{float(centreX), float(centreY) - kGlowHeight, float(centreZ)};
    // Each glow is drawn twice per frame, once with each sign, so the two copies turn against each
    // other.
    for (int sign : {1, -1}) {
        // For example, glowAngle 40 gives ±10 degrees, about ±0.1745 radians.
        const double angle = sign * glowAngle * std::numbers::pi / 180.0 * kGlowTurn;
        DrawBillboard(glow, 0.5f, 0.5f, kGlowSize, float(angle), glowImage, 1, 0);
    }
    // Addressing is put back to wrap and blend back to alpha, so later draws are unaffected.
    SetBlendMode(BLEND_ALPHA, 255);
    SetTextureAddressMode(TEXADDRESS_WRAP);
}
