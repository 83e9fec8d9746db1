#include "backgrounds/line_trail.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "backgrounds/kept_records.h"
#include "platform/platform.h"

namespace {

constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;
constexpr double Radians(double degrees) { return degrees * kRadiansPerDegree; }

// A falling trail finishes once its head is this far down, past the target.
constexpr float kFallEnd = 1030.0f;
// An orbiting trail finishes when its circle is smaller than this.
constexpr int32_t kOrbitEnd = 30;
constexpr float kTarget = 1024.0f;

uint8_t Saturated(int value) { return uint8_t(std::clamp(value, 0, 255)); }

}  // namespace

// --- walkers ----------------------------------------------------------------------

void CFallWalker::Start(float startX, float startY, float startZ) {
    x = startX, y = startY, z = startZ;
    heading = 90.0;
    speed = 4.0f;
    maxWait = 500;
    waited = 0;
    turning = false;
    turnFrames = 30;
    turnStep = GetRandom(1) == 0 ? -30.0 : 30.0;
    // Near an edge the jog always turns back toward the middle.
    if (x < 100) turnStep = -30.0;
    if (x > 900) turnStep = 30.0;
}

void CFallWalker::Step() {
    if (!turning) {
        ++waited;
        if (waited >= GetRandom(maxWait)) {
            turning = true;
            heading += turnStep;
            return;
        }
    } else if (turnFrames < 1) {
        Start(x, y, z);
        return;
    } else {
        --turnFrames;
    }
    x = float(x + std::cos(Radians(heading)) * speed);
    y = float(y + std::sin(Radians(heading)) * speed);
}

void COrbitWalker::Start(float startX, float startY, float startZ, int32_t startRadius, double startAngle,
                         double step) {
    x = startX, y = startY, z = startZ;
    centreX = 512, centreY = 512, centreZ = 0;
    angleDegrees = startAngle;
    radius = startRadius;
    maxWait = 200;
    waited = 0;
    stepDegrees = GetRandom(1) == 1 ? -step : step;
    shrinking = false;
    direction = 0.0;
    shrinkFrames = radius / (GetRandom(3) + 3);
}

void COrbitWalker::Place() {
    x = float(centreX + radius * std::cos(Radians(angleDegrees)));
    y = float(centreY + radius * std::sin(Radians(angleDegrees)));
}

void COrbitWalker::Step() {
    const float beforeX = x, beforeY = y;
    if (!shrinking) {
        ++waited;
        if (waited < GetRandom(maxWait)) {
            angleDegrees += stepDegrees;
            Place();
        } else {
            shrinking = true;
        }
    } else if (shrinkFrames > 0) {
        --radius;
        --shrinkFrames;
        Place();
    } else {
        Start(x, y, z, radius, angleDegrees, stepDegrees);
    }
    direction = std::atan2(double(y - beforeY), double(x - beforeX));
}

// --- one trail --------------------------------------------------------------------

void CLineTrail::Init(int32_t newMode) {
    ribbon.clear();
    ribbon.reserve(kReservedVertices);
    mode = newMode;
    orbitWalker.Start(0, 0, 0, 300, 0.0, 1.0);
    fallWalker.Start(0, 0, 0);
    headX = headY = headZ = 0;
    leftEdge = Vertex3D{};
    rightEdge = Vertex3D{};
    leftEdge.u = 0, leftEdge.v = 0;
    rightEdge.u = 1, rightEdge.v = 0;
    halfWidth = 4.0f;
    frame = 0;
    speed = 10.0;
    direction = 0.0;
    fadeStep = 2;
    blendMode = 2;
    blendParam = 255;
    justFinished = false;
}

void CLineTrail::AppendVertex(const Vertex3D& edge) {
    Vertex3D v{};
    v.pos = {edge.pos.x, edge.pos.y, 1.0f};
    v.norm = {0.0f, 0.0f, -1.0f};
    // A blend parameter past 255 (the falling trails' fade-in overshoots)
    // gives full alpha, not its low eight bits.
    v.dif = MakeColorBytes(255, 255, 255, Saturated(blendParam));
    v.spc = MakeColorBytes(0, 0, 0, 0);
    v.u = edge.u;
    v.v = edge.v;
    ribbon.push_back(v);
}

void CLineTrail::PlaceEdges() {
    leftEdge.pos = {float(headX + halfWidth * std::cos(Radians(direction - 90))),
                    float(headY + halfWidth * std::sin(Radians(direction - 90))), headZ};
    rightEdge.pos = {float(headX + halfWidth * std::cos(Radians(direction + 90))),
                     float(headY + halfWidth * std::sin(Radians(direction + 90))), headZ};
}

// Every body vertex brightens to 252, then dims, and goes at 3 or below. The
// sum is kept within 0..255, so a vertex born at full alpha starts dimming at
// once instead of wrapping round to black.
void CLineTrail::Fade() {
    size_t i = 0;
    while (i < ribbon.size()) {
        Vertex3D& v = ribbon[i];
        const int state = v.pos.z > 0 ? 1 : -1;
        v.dif.a = Saturated(v.dif.a + fadeStep * state);
        if (state == 1 && v.dif.a >= 254 - fadeStep) v.pos.z = -1.0f;
        if (v.pos.z < 0 && v.dif.a <= fadeStep + 1) {
            ribbon.erase(ribbon.begin() + std::ptrdiff_t(i));
            continue;
        }
        ++i;
    }
}

void CLineTrail::Update() {
    justFinished = false;
    if (mode == kOrbit) {
        orbitWalker.Step();
        direction = orbitWalker.direction / kRadiansPerDegree;
        headX = orbitWalker.x, headY = orbitWalker.y, headZ = orbitWalker.z;
        if (orbitWalker.radius < kOrbitEnd) mode = kFinished;
    } else if (mode == kFall) {
        fallWalker.speed = float(speed);
        fallWalker.Step();
        direction = fallWalker.heading;
        headX = fallWalker.x, headY = fallWalker.y, headZ = fallWalker.z;
        if (headY >= kFallEnd) {
            // The last pair sits where the edges were one update ago.
            AppendVertex(leftEdge);
            AppendVertex(rightEdge);
            justFinished = true;
            mode = kFinished;
        }
    }
    PlaceEdges();
    if (frame % 4 == 0 && mode != kFinished) {
        AppendVertex(leftEdge);
        AppendVertex(rightEdge);
    }
    Fade();
    ++frame;
}

void CLineTrail::Draw() const {
    if (ribbon.empty()) return;
    SetBlendMode(blendMode, blendParam);
    DrawPrimitive3D(ribbon.data(), int(ribbon.size()), PRIM_TRIANGLE_STRIP, image, 1);
    SetBlendMode(BLEND_ALPHA, 255);
}

// --- the sets -----------------------------------------------------------------------

void CTrailSet::SetImage(int32_t handle) {
    image = handle;
    for (CLineTrail& t : trails) t.image = handle;
}

void CTrailSet::Draw() const {
    for (const CLineTrail& t : trails) t.Draw();
}

void CTrailSet::Empty() {
    trails.clear();
    trails.reserve(kReservedTrails);
}

void COrbitTrailSet::Rebuild() {
    Empty();
    for (int a = 0; a < 360; a += 72) {
        CLineTrail& t = trails.emplace_back();
        t.Init(CLineTrail::kOrbit);
        t.image = image;
        t.orbitWalker.Start(float(std::trunc(450 * std::cos(Radians(a)))), float(std::trunc(450 * std::sin(Radians(a)))),
                            0, 450, a, 1.0);
    }
}

void COrbitTrailSet::SetFullBlend() {
    for (CLineTrail& t : trails) t.blendMode = 2, t.blendParam = 255;
}

void COrbitTrailSet::Update() {
    size_t i = 0;
    while (i < trails.size()) {
        trails[i].Update();
        if (trails[i].orbitWalker.radius < kOrbitEnd) {
            trails.erase(trails.begin() + std::ptrdiff_t(i));
            continue;
        }
        ++i;
    }
}

void CFallTrailSet::Reset() {
    Empty();
    spares.clear();
    for (size_t column = 0; column < kColumns; ++column) Spawn(float(column * 204), 0, 0);
    // Each column's finished trail fades while its successor falls: records
    // for those made now.
    spares.reserve(kReservedTrails);
    while (spares.size() < kColumns) spares.emplace_back();
}

void CFallTrailSet::Spawn(float x, float y, float z) {
    // A gone trail's record (its body's storage with it) starts the new one.
    CLineTrail& t = backgrounds::TakeSpare(trails, spares);
    t.Init(CLineTrail::kFall);
    t.speed = GetRandom(4) + 4;
    t.image = image;
    t.fallWalker.Start(x, y, z);
}

void CFallTrailSet::SetBlend(int32_t alpha) {
    for (CLineTrail& t : trails) t.blendMode = 2, t.blendParam = alpha;
}

// By index, reading the size again at every step: a spawn may move the list,
// and the new trail is updated in this same pass.
void CFallTrailSet::Update() {
    size_t i = 0;
    while (i < trails.size()) {
        trails[i].Update();
        if (trails[i].justFinished) {
            const CLineTrail& t = trails[i];
            const float x = float(std::trunc(t.headX + std::cos(Radians(t.fallWalker.heading)) * (t.headY - kTarget + 6)));
            Spawn(x, 0, 0);
        }
        if (trails[i].mode == CLineTrail::kFinished && trails[i].ribbon.size() < 2) {
            backgrounds::Retire(trails, i, spares);
            continue;
        }
        ++i;
    }
}
