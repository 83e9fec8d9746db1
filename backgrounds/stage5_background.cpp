#include "backgrounds/stage5_background.h"

#include <cmath>
#include <numbers>

#include "backgrounds/texture_filter.h"
#include "platform/platform.h"

namespace {

constexpr double kPi = std::numbers::pi;
constexpr const char* kLinePath = "data\\stage_background\\stage5bg\\stage5line.png";
constexpr const char* kRingPath = "data\\stage_background\\stage5bg\\firering.png";
constexpr const char* kPanoramaPath = "data\\stage_background\\stage5bg\\stage5bg_tex.png";

// The schedule, by the background's own frame.
constexpr int32_t kOrbitStart = 1200;     // orbiting trails rebuilt; falling trails start to fade
constexpr int32_t kFallHidden = 1440;     // falling trails no longer drawn
constexpr int32_t kOrbitEnd = 1740;       // ring and orbiting trails gone
constexpr int32_t kTubesEndToEnd = 1800;  // tubes lined up and sped up; panorama from the next frame

// Scale and speed figures were single-precision constants.
constexpr double kRingScale = double(0.3f);
constexpr double kQuarterCopyScale = double(0.8f);
constexpr double kHalfCopyScale = double(0.9f);
constexpr double kSlowScroll = double(-0.1f);
constexpr double kFastScroll = double(-0.6f);

void FreeImage(int32_t& handle) {
    if (handle > 0) DeleteImage(handle);
    handle = 0;
}

}  // namespace

CStage5Background::CStage5Background() {
    for (CTunnelMesh& tube : tubes) tube.Init();
    camera.InitAndApply();
    Reset();
}

void CStage5Background::Load() {
    FreeImages();
    lineImage = LoadImage(kLinePath, 0);
    ringImage = LoadImage(kRingPath, 0);
    panoramaImage = LoadImage(kPanoramaPath, 0);
    orbitTrails.SetImage(lineImage);
    fallTrails.SetImage(lineImage);
    tubeTarget = MakeDrawableImage(kTargetSide, kTargetSide, 1);
    backdropTarget = MakeDrawableImage(kTargetSide, kTargetSide, 1);
    for (CTunnelMesh& tube : tubes) tube.image = tubeTarget;
}

// All five, the ring and the backdrop picture included.
void CStage5Background::FreeImages() {
    for (int32_t* handle : {&lineImage, &ringImage, &panoramaImage, &tubeTarget, &backdropTarget}) FreeImage(*handle);
    orbitTrails.SetImage(0);
    fallTrails.SetImage(0);
    for (CTunnelMesh& tube : tubes) tube.image = 0;
}

void CStage5Background::Reset() {
    SetTextureAddressMode(TEXADDRESS_WRAP);
    SetTextureFilter(2);
    frame = 0;
    SetZBufferEnabled3D(1);
    camera.InitAndApply();
    camera.cameraX = 400, camera.cameraY = 300, camera.cameraZ = 0;
    camera.fogStart = 3500, camera.fogEnd = 7000;
    camera.fogRed = camera.fogGreen = camera.fogBlue = 0;
    SetFogColor(0, 0, 0);
    SetFogRange(3500, 7000);
    camera.nearClip = 0, camera.farClip = 5000;
    SetCameraNearFar(0, 5000);
    camera.angleVertical = camera.angleHorizontal = camera.angleTwist = 0;
    SetCameraPositionAngles(Vector3{400, 300, 0}, 0, 0, 0);
    for (int k = 0; k < kTubes; ++k) {
        CTunnelMesh& tube = tubes[k];
        tube.Init();
        tube.spinDegrees = 0;
        tube.blendMode = BLEND_ADD;
        tube.blendParam = 255;
        tube.image = tubeTarget;
        tube.radius = 500;
        // 2048 long, 2026 apart: each overlaps the next a little.
        tube.centreX = 400, tube.centreY = 300, tube.centreZ = 2026 * k;
        tube.uSpeed = 0;
        tube.vSpeed = kSlowScroll;
    }
}

int32_t CStage5Background::FallBlend(int32_t f) {
    return f > kOrbitStart && f < kFallHidden ? (1500 - f) * 255 / 240 : 255;
}

void CStage5Background::Update() {
    const int32_t f = frame;
    fallTrails.SetBlend(FallBlend(f));
    fallTrails.Update();
    for (CTunnelMesh& tube : tubes) tube.Update();
    if (f == kOrbitStart) orbitTrails.Rebuild();
    if (f >= kOrbitStart && f < kOrbitEnd) {
        orbitTrails.SetFullBlend();
        orbitTrails.Update();
    }
    if (f == kTubesEndToEnd) {
        for (int k = 0; k < kTubes; ++k) {
            tubes[k].centreX = 400, tubes[k].centreY = 300, tubes[k].centreZ = 2048 * k;
            tubes[k].uSpeed = 0;
            tubes[k].vSpeed = kFastScroll;
        }
    }
    ++frame;
}

// Falling trails, a colour-cycling panorama late on, and mirrored copies of
// the texture itself (each copy sees the ones drawn before it).
void CStage5Background::DrawTubeTexture() {
    const int32_t f = frame;
    SetDrawTarget(tubeTarget);
    ClearDrawTarget();
    if (f > kTubesEndToEnd) {
        SetBlendMode(BLEND_ADD, 255);
        const double d = f * kPi / 180;
        SetDrawBrightness(int(50 * (std::cos(d) + 1)), int(50 * (std::sin(2 * d) + 1) + 50),
                          int(50 * (std::sin(4 * d) + 1) + 155));
        const int x0 = f % kTargetSide;
        DrawImageRotated(x0 - kTargetSide, 512, 2.0, 0, panoramaImage, 1, 0);
        DrawImageRotated(x0, 512, 2.0, 0, panoramaImage, 1, 0);
        SetDrawBrightness(255, 255, 255);
        SetBlendMode(BLEND_ALPHA, 255);
    }
    if (f < kFallHidden || f > kTubesEndToEnd) {
        fallTrails.Draw();
        if (level < 1)
            for (int x : {0, 512, 1024}) DrawImageRotated(x, 512, 1.0, 0, tubeTarget, 1, 1);
        if (level < 2)
            for (int x : {256, 768}) DrawImageRotated(x, 512, 1.0, 0, tubeTarget, 1, 1);
    }
    SetDrawTarget(DRAW_TARGET_BACK);
}

// Orbiting trails with a quarter-turned and a half-turned mirrored copy of
// the backdrop over them, then the backdrop on the screen.
void CStage5Background::DrawBackdrop() {
    const int32_t f = frame;
    SetDrawTarget(backdropTarget);
    ClearDrawTarget();
    if (f > kOrbitStart && f < kOrbitEnd) {
        orbitTrails.Draw();
        SetBlendMode(BLEND_ADD, 255);
        if (level < 2) DrawImageRotated(512, 512, kQuarterCopyScale, kPi / 2, backdropTarget, 1, 1);
        if (level < 1) DrawImageRotated(512, 512, kHalfCopyScale, kPi, backdropTarget, 1, 1);
        SetBlendMode(BLEND_ALPHA, 255);
    }
    SetDrawTarget(DRAW_TARGET_BACK);
    DrawImageRotated(400, 300, 1.0, 0, backdropTarget, 1, 0);
}

void CStage5Background::Draw() {
    const backgrounds::BilinearDraw bilinear;
    DrawTubeTexture();
    DrawBackdrop();
    // Choosing a target put the platform's default camera back.
    camera.Apply();
    if (frame < kOrbitEnd) {
        SetBlendMode(BLEND_ADD, int(double(frame) / kOrbitEnd * 255));
        DrawImageRotated(400, 300, kRingScale, (frame / 3) * kPi / 180, ringImage, 1, 1);
        SetBlendMode(BLEND_ALPHA, 255);
    }
    for (CTunnelMesh& tube : tubes) tube.Draw();
}
