/*
 * Moves a head along a Lissajous figure or a bobbing orbit and leaves a ribbon of vertex pairs
 * behind it, drawn as one triangle strip. Each Update advances the path, spins the head's two
 * vertices, and appends a pair on even frames. It then drifts, spreads, fades and culls the
 * existing vertices in place. ribbon and ribbonAngles are kept the same length and matched by
 * index.
 */
#include "backgrounds/ribbon_emitter.h"

#include <cmath>
#include <numbers>

#include "backgrounds/quad_sprite.h"
#include "platform/platform.h"

namespace {

double Rad(double degrees) { return degrees * std::numbers::pi / 180.0; }

constexpr double kLissajousSwing = 800.0;
constexpr double kDepthSwing = 2000.0;
constexpr double kOrbitRadius = 700.0;
constexpr float kOrbitShare = 0.3f;
constexpr double kOrbitLift = 600.0, kOrbitBob = 500.0;

}  // namespace

// param and texture are set only here; Reset leaves them as they are.
CRibbonEmitter::CRibbonEmitter() {
    param = 0.0f;
    texture = 0;
    Reset();
}

// The reserve only avoids early regrowth and does not cap the ribbon. With halfWidth 0, both head
// vertices sit on the head.
void CRibbonEmitter::Reset() {
    head = {0, 0, 0};
    headVertices[0] = backgrounds::PlainVertex(head, 0.0f, 0.0f);
    headVertices[1] = backgrounds::PlainVertex(head, 1.0f, 0.0f);
    ribbon.clear();
    ribbon.reserve(kRoom);
    ribbonAngles.clear();
    ribbonAngles.reserve(kRoom);
    halfWidth = 0.0f;
    frame = 0;
    fadeStep = 0.01f;
    driftZ = 10.0;
    spinAngle = 0.0;
    spinSpeed = 4.0;
    alphaStep = 4;
    spread = 4.0;
    visible = true;
    blendMode = BLEND_ADD;
    blendParam = 255;
    lissajous = true;
    reverse = false;
    freqA = 2;
    freqB = 3;
    speed = 1;
}

// The two vertices lie at +a and -a about the head, mirrored across the horizontal through it. For
// example, with halfWidth 10: at spinAngle 90 they are at y + 10 and y - 10, and at spinAngle 0
// both are at x + 10, so the ribbon's width pulses as it spins.
void CRibbonEmitter::PlaceHeadVertices() {
    const double a = Rad(spinAngle);
    headVertices[0].pos = {float(head.x + halfWidth * std::cos(a)), float(head.y + halfWidth * std::sin(a)), head.z};
    headVertices[1].pos = {float(head.x + halfWidth * std::cos(-a)), float(head.y + halfWidth * std::sin(-a)),
                           head.z};
}

void CRibbonEmitter::SetHead(float x, float y, float z) {
    head = {x, y, z};
    headVertices[0] = backgrounds::PlainVertex(head, 0.0f, 0.0f);
    headVertices[1] = backgrounds::PlainVertex(head, 1.0f, 0.0f);
    PlaceHeadVertices();
}

// t is advanced through the reference. For example, a = 2, k = 1 and t = 45 give sin(90°) = 1, so
// x = centre x + 800.
Vector3 CRibbonEmitter::LissajousPoint(const Vector3& c, int32_t a, int32_t b, int32_t k, float& t) {
    const Vector3 p{float(std::sin(Rad(double(a) * k * t)) * kLissajousSwing + c.x),
                    float(std::sin(Rad(double(b) * k * t)) * kLissajousSwing + c.y), c.z};
    t += 1.0f;
    return p;
}

void CRibbonEmitter::AddRibbonVertex(const Vertex3D& v) {
    ribbon.push_back(backgrounds::PlainVertex(v.pos, v.u, v.v, blendParam));
    ribbonAngles.push_back(spinAngle);
}

void CRibbonEmitter::Update() {
    if (lissajous) {
        const Vector3 p = LissajousPoint(center, freqA, freqB, speed, param);
        head.x = p.x;
        head.y = p.y;
        // Depth swings with frame, not param, so it keeps its own period of 360 updates.
        head.z = float(center.z + kDepthSwing * std::sin(Rad(frame)));
    } else {
        const double phi = Rad(double(speed) * param);
        // sin + 1.5 lies in 0.5..2.5, and 0.3 x 700 = 210, so the orbit radius moves between 105
        // and 525.
        const double r = (std::sin(Rad(param)) + 1.5) * kOrbitShare * kOrbitRadius;
        if (reverse) {
            head = {float(center.x + r * std::sin(phi)), float(center.y + kOrbitLift + kOrbitBob * std::sin(Rad(3.0 * param))),
                    float(center.z + r * std::cos(phi))};
        } else {
            head = {float(center.x + r * std::cos(phi)), float(center.y + kOrbitLift + kOrbitBob * std::cos(Rad(2.0 * param))),
                    float(center.z + r * std::sin(phi))};
        }
        param += 1.0f;
    }
    spinAngle += spinSpeed;
    PlaceHeadVertices();
    // The step is taken from the size before this frame's pair is added.
    fadeStep = 1.0f / float(ribbon.size() + 1);
    // The first vertex of a pair has u = 0 and the second has u = 1, which the spread below relies
    // on.
    if (frame % 2 == 0) {
        AddRibbonVertex(headVertices[0]);
        AddRibbonVertex(headVertices[1]);
    }
    const double half = spread / 2.0;
    size_t keep = 0;
    for (size_t i = 0; i < ribbon.size(); ++i) {
        Vertex3D v = ribbon[i];
        const double d = Rad(ribbonAngles[i]);
        // u tells the two vertices of a pair apart: the u = 1 vertex moves along +angle and the u
        // = 0 vertex along -angle, matching the head layout, so each pair opens by spread each
        // update.
        const double sign = v.u > 0 ? 1.0 : -1.0;
        v.pos.x = float(v.pos.x + std::cos(sign * d) * half);
        v.pos.y = float(v.pos.y + std::sin(sign * d) * half);
        v.pos.z = float(v.pos.z + driftZ);
        // A vertex leaves at alphaStep + 1 or below, so the alpha saturates
        // at 0 rather than wrapping round to bright again.
        const int32_t alpha = int32_t(v.dif.a) - alphaStep;
        v.dif.a = uint8_t(alpha < 0 ? 0 : alpha);
        v.v -= fadeStep;
        if (alpha <= alphaStep + 1) continue;
        // Both vertices of a pair are added with the same alpha and lose the same amount, so they
        // leave together and the strip keeps whole pairs in order.
        ribbon[keep] = v;
        ribbonAngles[keep] = ribbonAngles[i];
        ++keep;
    }
    ribbon.resize(keep);
    ribbonAngles.resize(keep);
    ++frame;
}

void CRibbonEmitter::Draw() const {
    if (!visible || ribbon.empty()) return;
    SetBlendMode(blendMode, blendParam);
    DrawPrimitive3D(ribbon.data(), int(ribbon.size()), PRIM_TRIANGLE_STRIP, texture, 1);
    SetBlendMode(BLEND_ALPHA, 255);
}
