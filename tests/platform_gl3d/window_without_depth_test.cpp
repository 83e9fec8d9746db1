// A window made without a depth buffer (as on a display that offers none):
// a frame with 3D moves off-screen, where its target has a depth buffer of
// its own, and draws the same picture; 2D frames are not touched, and go
// straight into the window again once 3D has been gone a while.
#include <cmath>

#include "platform/graphics3d.h"
#include "platform/video.h"
#include "platform_gl/gl_video.h"

namespace {

using testpng::Rgba;

const float kEye600 = float(300.0 / std::tan(3.14159265358979 / 6));
const Rgba kRedRgb{255, 0, 0, 255}, kGreenRgb{0, 255, 0, 255}, kBlueRgb{0, 0, 255, 255};

bool Near(Rgba got, Rgba want) {
    return std::abs(got.r - want.r) <= 3 && std::abs(got.g - want.g) <= 3 && std::abs(got.b - want.b) <= 3;
}
#define EXPECT_RGB(got, want) EXPECT_PRED2([](Rgba a, Rgba b) { return Near(a, b); }, got, want)

// A rectangle at `depth` from the eye, given in screen pixels (row 0 at the
// top) as it shows at depth kEye600.
void RectAt(float depth, int x1, int y1, int x2, int y2, ColorBytes c) {
    const float scale = depth / kEye600, z = depth - kEye600;
    const auto wx = [&](int x) { return 400 + (float(x) - 400) * scale; };
    const auto wy = [&](int y) { return 300 + (300 - float(y)) * scale; };
    Vertex3D strip[4]{};
    const float xs[4] = {wx(x1), wx(x2), wx(x1), wx(x2)}, ys[4] = {wy(y1), wy(y1), wy(y2), wy(y2)};
    for (int i = 0; i < 4; ++i) strip[i].pos = {xs[i], ys[i], z}, strip[i].dif = c;
    DrawPrimitive3D(strip, 4, PRIM_TRIANGLE_STRIP, kUntexturedImage, 1);
}

class WindowWithoutDepth : public GlVideo {
protected:
    void SetUp() override {
        platform::WantWindowDepth(false);
        GlVideo::SetUp();
    }
    void TearDown() override {
        GlVideo::TearDown();
        platform::WantWindowDepth(true);
    }

    // A frame of 2D alone: a blue box on black.
    static void TwoDFrame() {
        ClearDrawTarget();
        DrawBox(10, 10, 60, 60, GetColorValue(0, 0, 255), 1);
        FlipScreen();
    }
};

// The depth test works in a frame that starts in the window, with 2D drawn
// before the 3D kept; the frame is shown as drawn.
TEST_F(WindowWithoutDepth, ThreeDDrawsWithDepthOffScreenAndKeepsTheTwoDBeforeIt) {
    SetCameraNearFar(100, 10000);
    SetZBufferEnabled3D(1);
    SetZWriteEnabled3D(1);
    TwoDFrame();  // the window has shown a frame: the next ones start there
    platform::ResetVideoStats();
    ClearDrawTarget();
    DrawBox(10, 10, 60, 60, GetColorValue(0, 0, 255), 1);
    RectAt(1000, 200, 200, 400, 400, MakeColorBytes(255, 0, 0, 255));  // near, drawn first
    RectAt(2000, 300, 300, 500, 500, MakeColorBytes(0, 255, 0, 255));  // far, behind it where they meet
    EXPECT_GT(platform::GetVideoStats().pictureCopies, 0u) << "the 3D frame stayed in a window without depth";
    const struct {
        int x, y;
        Rgba want;
    } probes[] = {{30, 30, kBlueRgb}, {250, 250, kRedRgb}, {350, 350, kRedRgb}, {450, 450, kGreenRgb}, {600, 100, Black()}};
    for (const auto& p : probes) EXPECT_RGB(Rgb(p.x, p.y), p.want) << p.x << "," << p.y;
    FlipScreen();
    for (const auto& p : probes) EXPECT_RGB(Rgb(p.x, p.y), p.want) << "shown " << p.x << "," << p.y;
    // The next frame's clear clears the off-screen depth too.
    ClearDrawTarget();
    RectAt(2000, 300, 300, 500, 500, MakeColorBytes(0, 255, 0, 255));
    EXPECT_RGB(Rgb(350, 350), kGreenRgb);
    FlipScreen();
}

// 2D frames draw the same in the window without depth, and after a 3D frame
// they stay off-screen only for a while: then they are drawn straight into
// the window again, with no picture copied.
TEST_F(WindowWithoutDepth, TwoDFramesAreUntouchedAndReturnToTheWindow) {
    platform::ResetVideoStats();
    for (int i = 0; i < 3; ++i) TwoDFrame();
    EXPECT_EQ(platform::GetVideoStats().pictureCopies, 0u);
    EXPECT_RGB(Rgb(30, 30), kBlueRgb);
    EXPECT_RGB(Rgb(100, 100), Black());

    ClearDrawTarget();
    RectAt(1000, 200, 200, 400, 400, MakeColorBytes(255, 0, 0, 255));
    FlipScreen();
    int framesOffScreen = 0;
    for (int i = 0; i < 200; ++i) {
        platform::ResetVideoStats();
        TwoDFrame();
        if (platform::GetVideoStats().pictureCopies > 0) ++framesOffScreen;
        EXPECT_RGB(Rgb(30, 30), kBlueRgb) << "frame " << i;
        EXPECT_RGB(Rgb(300, 300), Black()) << "frame " << i;  // nothing of the 3D frame left
    }
    EXPECT_GT(framesOffScreen, 0);
    EXPECT_LT(framesOffScreen, 200);
    platform::ResetVideoStats();
    TwoDFrame();
    EXPECT_EQ(platform::GetVideoStats().pictureCopies, 0u);
}

}  // namespace
