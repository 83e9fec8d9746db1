// The 3D state of the drawing front end: camera, clip planes, depth and fog,
// and the matrices made from them. Not for the game.
#pragma once

#include "platform/graphics3d.h"
#include "platform/video_backend.h"

namespace platform {

struct Camera3D {
    Vector3 position{400.0f, 300.0f, -519.6152f};
    float vertical = 0, horizontal = 0, twist = 0;
    float fovY = 1.0471976f;  // 60 degrees
    float nearClip = 1.0f, farClip = 10000.0f;
    bool depthTest = false, depthWrite = false;
    bool fog = false;
    int fogR = 255, fogG = 255, fogB = 255;
    float fogStart = 1000.0f, fogEnd = 3500.0f;
};

Camera3D& Camera();
// The target's default camera: eye at (w/2, h/2, -(h/2)/tan 30deg) looking
// along +z, so that (x, y, 0) lands on target pixel (x, h - y). Clip planes,
// depth and fog keep their settings.
void ResetCameraForTarget(int w, int h);
// Back to every default (InitLibrary, EndLibrary).
void ResetCamera3D(int w, int h);

// World to view space (row vectors), and view space to the 2D path's clip
// space for a target of w x h.
Matrix4 ViewMatrix(const Camera3D& c);
Matrix4 ProjectionMatrix(const Camera3D& c, int w, int h);
// The near and far planes the drawing uses (the near one clamped).
float EffectiveNear(const Camera3D& c);
float EffectiveFar(const Camera3D& c);

// Where a world point lands in the current target, in pixels (y down);
// false when it is behind the eye.
bool ProjectToTarget(Vector3 p, float& px, float& py);

// The camera, depth and fog as a backend draw takes them.
Pipeline3D MakePipeline3D();

}  // namespace platform
