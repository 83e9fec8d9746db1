/*
 * Builds and animates textured squares and bands of five of them for a 3D background. Free helpers
 * work out a square's four corners from its size, scale, rotation and position, make white
 * vertices that face along -z, and write strip texture coordinates. CQuadSprite uses these helpers
 * in each Update to step its position, scroll its texture and rebuild its vertex positions, and
 * then draws one triangle strip. CTileBand owns five sprites laid along a line through a centre.
 * It drives their alpha through fade-in, hold and fade-out, and Update must run every frame for
 * its age to advance.
 */
#include "backgrounds/quad_sprite.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/platform.h"

namespace backgrounds {

namespace {
// Single-precision pi, so that the degree-to-radian conversions stay in float.
constexpr float kPiSingle = 3.1415927f;
// Local corners in strip order, so that the triangles (0,1,2) and (1,2,3) together cover the
// square.
constexpr float kStripCorners[4][2] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
// Each texture corner matches the corner above it, so (0,0) lands on local (-1,-1).
constexpr float kStripUv[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
}  // namespace

// The matrix is composed as scale, then X, Y and Z rotation, then translation; matrix products do
// not commute, so changing this order moves the quad elsewhere.
void PlaceQuadCorners(int32_t size, float scaleX, float scaleY, const Vector3& rot, const Vector3& position,
                      Vector3 out[4]) {
    // The halving is integer, so an odd edge loses a unit: size 5 gives corners at ±2, and size 64
    // gives corners at ±32 before scaling.
    const int32_t h = size / 2;
    Matrix4 m = MakeScaleMatrix({scaleX, scaleY, 1.0f});
    m = MultiplyMatrix(m, MakeRotationMatrixX(rot.x * kPiSingle / 180.0f));
    m = MultiplyMatrix(m, MakeRotationMatrixY(rot.y * kPiSingle / 180.0f));
    m = MultiplyMatrix(m, MakeRotationMatrixZ(rot.z * kPiSingle / 180.0f));
    m = MultiplyMatrix(m, MakeTranslationMatrix(position));
    for (int k = 0; k < 4; ++k)
        out[k] = TransformVector({kStripCorners[k][0] * float(h), kStripCorners[k][1] * float(h), 0.0f}, m);
}

// Only the diffuse colour carries alpha; the normal always points along -z.
Vertex3D PlainVertex(Vector3 pos, float u, float v, int alpha) {
    Vertex3D out{};
    out.pos = pos;
    out.norm = {0.0f, 0.0f, -1.0f};
    out.dif = MakeColorBytes(255, 255, 255, alpha);
    out.spc = MakeColorBytes(0, 0, 0, 0);
    out.u = u;
    out.v = v;
    return out;
}

// Overwrites u and v outright, which throws away any scroll built up so far. Mirroring flips a
// coordinate as 1 - u, so corner 0 gets u = 1 when mirroredU is set.
void SetStripUv(Vertex3D vertices[4], bool mirroredU, bool mirroredV) {
    for (int k = 0; k < 4; ++k) {
        const float u = kStripUv[k][0], v = kStripUv[k][1];
        vertices[k].u = mirroredU ? 1.0f - u : u;
        vertices[k].v = mirroredV ? 1.0f - v : v;
    }
}

}  // namespace backgrounds

using backgrounds::PlaceQuadCorners;

// ---------------------------------------------------------------------------
// CQuadSprite

CQuadSprite::CQuadSprite() { Reset(); }

// Position is zeroed before the vertices are made, so all four vertices start at the origin until
// the next Update places them.
void CQuadSprite::Reset() {
    position = velocity = rotationDegrees = {0, 0, 0};
    scrollU = scrollV = 0.0f;
    scaleX = scaleY = 1.0f;
    brightness[0] = brightness[1] = brightness[2] = 255.0f;
    mirroredV = false;
    for (int k = 0; k < 4; ++k) vertices[k] = backgrounds::PlainVertex(position, 0, 0);
    backgrounds::SetStripUv(vertices, false, false);
}

void CQuadSprite::Update() {
    // Each axis is truncated after the step, so a fractional velocity can stall: a velocity of 0.7
    // from x = 0 gives trunc(0.7) = 0 every frame.
    position = {std::trunc(position.x + velocity.x), std::trunc(position.y + velocity.y),
                std::trunc(position.z + velocity.z)};
    // The offsets grow without limit; nothing here wraps u or v back into 0..1.
    for (Vertex3D& v : vertices) {
        v.u += scrollU;
        v.v += scrollV;
    }
    Vector3 corners[4];
    // The corners are rebuilt from size, scale and rotation on every call, so changes to those
    // fields show only after the next Update.
    PlaceQuadCorners(size, scaleX, scaleY, rotationDegrees, position, corners);
    for (int k = 0; k < 4; ++k) vertices[k].pos = corners[k];
    ++frame;
}

void CQuadSprite::Draw() const {
    // The head's moving flag serves as visibility here.
    if (!moving) return;
    SetDrawBrightness(int(brightness[0]), int(brightness[1]), int(brightness[2]));
    SetBlendMode(blendMode, blendParam);
    DrawPrimitive3D(vertices, 4, PRIM_TRIANGLE_STRIP, image, 1);
    // Blend and brightness are put back to defaults so that later draws are not tinted or blended
    // by this sprite.
    SetBlendMode(BLEND_ALPHA, 255);
    SetDrawBrightness(255, 255, 255);
}

// ---------------------------------------------------------------------------
// CTileBand

namespace {
// The alpha changes by this much per update: fade-in reaches 255 at age 43 (6 x 43 = 258,
// clamped), and fade-out likewise takes 43 updates.
constexpr int32_t kBandFadeStep = 6;
}

CTileBand::CTileBand() { Reset(); }

// The tiles start half as tall as they are wide and fully transparent (blendParam 0), so a fresh
// band fades in from nothing.
void CTileBand::Reset() {
    for (CQuadSprite& t : tiles) {
        t.Reset();
        t.position = {0, 0, 0};
        t.blendMode = BLEND_ALPHA;
        t.blendParam = 0;
        t.scaleX = 1.0f;
        t.scaleY = 0.5f;
    }
    center = {0, 0, 0};
    angle = 0.0f;
    age = 0;
    holdTime = 500;
    sinkSpeed = 0.0f;
    fading = false;
    alive = true;
}

// Tile k sits (k - 2) tile sizes from the centre along the current angle, so tile 2 is at the
// centre. For example, with angle 0, size 64 and x = 100, the tiles land at x = -28, 36, 100, 164
// and 228. The method reads the stored angle, so a call to SetAngle first is what turns the row.
void CTileBand::SetPosition(int32_t x, int32_t y, int32_t z) {
    center = {float(x), float(y), float(z)};
    const double a = angle * std::numbers::pi / 180.0;
    for (int k = 0; k < kTiles; ++k) {
        const double along = double(tiles[k].size) * (k - 2);
        tiles[k].position = {float(std::trunc(x + std::cos(a) * along)), float(std::trunc(y + std::sin(a) * along)),
                             float(z)};
    }
}

// Only the tiles' Z rotation is set here; their positions follow the new angle at the next
// SetPosition, which Update calls every frame.
void CTileBand::SetAngle(float degrees) {
    angle = degrees;
    for (CQuadSprite& t : tiles) t.rotationDegrees = {0, 0, degrees};
}

// scrollU is always negative or zero, and the sign of the speed is shown by mirroring the texture
// instead. Resetting the UVs discards the scroll built up so far.
void CTileBand::SetScroll(float speed) {
    for (CQuadSprite& t : tiles) {
        t.scrollU = -std::fabs(speed);
        t.scrollV = 0.0f;
        t.mirrored = speed > 0;
        t.mirroredV = false;
        backgrounds::SetStripUv(t.vertices, t.mirrored, false);
    }
}

void CTileBand::Update() {
    if (alive) {
        // The centre is cast to int32 after sinkSpeed is subtracted, so any sinkSpeed between 0
        // and 1 still sinks one unit per update: from 100, a speed of 0.5 gives int32(99.5) = 99.
        SetPosition(int32_t(center.x), int32_t(center.y - sinkSpeed), int32_t(center.z));
        // Once set, fading stays true until Reset.
        if (age > holdTime) fading = true;
        for (CQuadSprite& t : tiles) {
            t.blendMode = BLEND_ALPHA;
            if (!fading) {
                // The alpha rises 6 per update: age 10 gives 60, and age 43 or more gives 255.
                t.blendParam = std::min(kBandFadeStep * age, 255);
            } else {
                // With holdTime 500, fading starts at age 501 (faded 6), and at age 543 faded
                // reaches 258, which gives alpha 0 and kills the band.
                const int32_t faded = kBandFadeStep * (age - holdTime);
                t.blendParam = faded < 255 ? 255 - faded : 0;
                if (faded > 255) alive = false;
            }
            t.Update();
        }
    }
    // Age keeps counting even after the band has died.
    ++age;
}

void CTileBand::Draw() const {
    if (!alive) return;
    for (const CQuadSprite& t : tiles) t.Draw();
}
