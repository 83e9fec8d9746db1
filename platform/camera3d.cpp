// The camera, clip planes, depth and fog switches. The setters only store;
// the 3D draws read the state when they are made.
#include "platform/camera3d.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/gfx_internal.h"

namespace platform {
namespace {

Camera3D g_camera;

// tan 30 degrees: the default camera's half field of view.
constexpr double kTan30 = 0.57735026918962576;

void CopyMatrix(const Matrix4& m, float* out) { std::memcpy(out, m.m, sizeof m.m); }

}  // namespace

Camera3D& Camera() { return g_camera; }

void ResetCameraForTarget(int w, int h) {
    g_camera.position = {float(w) / 2.0f, float(h) / 2.0f, float(-(double(h) / 2.0) / kTan30)};
    g_camera.vertical = g_camera.horizontal = g_camera.twist = 0.0f;
    g_camera.fovY = 1.0471976f;
}

void ResetCamera3D(int w, int h) {
    g_camera = Camera3D{};
    ResetCameraForTarget(w, h);
}

float EffectiveNear(const Camera3D& c) {
    return std::isfinite(c.nearClip) ? std::max(c.nearClip, kMinNearClip) : 1.0f;
}

float EffectiveFar(const Camera3D& c) {
    const float n = EffectiveNear(c);
    return std::isfinite(c.farClip) && c.farClip > n ? c.farClip : n + 1.0f;
}

Matrix4 ViewMatrix(const Camera3D& c) {
    // The camera's own axes in the world: twist first, then the vertical and
    // horizontal turns. The view matrix undoes them (a rotation's inverse is
    // its transpose) after moving the eye to the origin.
    const Matrix4 orient = MultiplyMatrix(MultiplyMatrix(MakeRotationMatrixZ(c.twist), MakeRotationMatrixX(c.vertical)),
                                          MakeRotationMatrixY(c.horizontal));
    Matrix4 inverse = MakeIdentityMatrix();
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) inverse.m[i][j] = orient.m[j][i];
    return MultiplyMatrix(MakeTranslationMatrix({-c.position.x, -c.position.y, -c.position.z}), inverse);
}

Matrix4 ProjectionMatrix(const Camera3D& c, int w, int h) {
    const float n = EffectiveNear(c), f = EffectiveFar(c);
    const float focal = float(1.0 / std::tan(double(c.fovY) / 2.0));
    const float aspect = h > 0 ? float(w) / float(h) : 1.0f;
    Matrix4 m{};
    m.m[0][0] = focal / aspect;
    m.m[1][1] = -focal;  // world up is toward pixel row 0, which the 2D path puts at clip -1
    m.m[2][2] = (f + n) / (f - n);
    m.m[2][3] = 1.0f;
    m.m[3][2] = -2.0f * f * n / (f - n);
    return m;
}

bool ProjectToTarget(Vector3 p, float& px, float& py) {
    const GraphicsState& g = Gfx();
    const Vector3 v = TransformVector(p, ViewMatrix(g_camera));
    if (v.z <= 0.0f) return false;
    const Matrix4 proj = ProjectionMatrix(g_camera, g.targetWidth, g.targetHeight);
    const float nx = v.x * proj.m[0][0] / v.z, ny = v.y * proj.m[1][1] / v.z;
    px = (nx + 1.0f) * 0.5f * float(g.targetWidth);
    py = (ny + 1.0f) * 0.5f * float(g.targetHeight);
    return true;
}

Pipeline3D MakePipeline3D() {
    const GraphicsState& g = Gfx();
    Pipeline3D p;
    CopyMatrix(ViewMatrix(g_camera), p.view);
    CopyMatrix(ProjectionMatrix(g_camera, g.targetWidth, g.targetHeight), p.projection);
    p.depthTest = g_camera.depthTest;
    p.depthWrite = g_camera.depthWrite;
    p.fog = g_camera.fog;
    p.fogColor[0] = float(g_camera.fogR) / 255.0f;
    p.fogColor[1] = float(g_camera.fogG) / 255.0f;
    p.fogColor[2] = float(g_camera.fogB) / 255.0f;
    p.fogStart = g_camera.fogStart;
    p.fogEnd = g_camera.fogEnd;
    return p;
}

}  // namespace platform

using platform::g_camera;

int SetCameraPositionAngles(Vector3 position, float vertical, float horizontal, float twist) {
    g_camera.position = position;
    g_camera.vertical = vertical;
    g_camera.horizontal = horizontal;
    g_camera.twist = twist;
    return 0;
}

int SetCameraNearFar(float nearClip, float farClip) {
    g_camera.nearClip = nearClip;
    g_camera.farClip = farClip;
    return 0;
}

int SetZBufferEnabled3D(int enabled) {
    g_camera.depthTest = g_camera.depthWrite = enabled != 0;
    return 0;
}

int SetZWriteEnabled3D(int enabled) {
    g_camera.depthWrite = enabled != 0;
    return 0;
}

int SetFogEnabled(int enabled) {
    g_camera.fog = enabled != 0;
    return 0;
}

int SetFogColor(int r, int g, int b) {
    g_camera.fogR = std::clamp(r, 0, 255);
    g_camera.fogG = std::clamp(g, 0, 255);
    g_camera.fogB = std::clamp(b, 0, 255);
    return 0;
}

int SetFogRange(float start, float end) {
    g_camera.fogStart = start;
    g_camera.fogEnd = end;
    return 0;
}
