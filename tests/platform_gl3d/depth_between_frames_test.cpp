// The depth buffer between frames: a clear puts the whole target's depth
// back, wherever, under whatever clip and in whichever frame 3D wrote it
// (the clear itself covers only where depth was written, so these try the
// ways that place can be misjudged).
#include <cmath>
#include <functional>
#include <vector>

#include "platform/graphics3d.h"
#include "platform/models.h"
#include "platform_gl/gl_video.h"
#include "support/scoped_work_dir.h"

namespace {

using testpng::Rgba;

const float kEye600 = float(300.0 / std::tan(3.14159265358979 / 6));
const ColorBytes kRed = MakeColorBytes(255, 0, 0, 255);
const ColorBytes kGreen = MakeColorBytes(0, 255, 0, 255);
const Rgba kGreenRgb{0, 255, 0, 255};

// A flat rectangle at world depth z (x1..x2, y1..y2; y runs up the screen).
void Rect(float x1, float y1, float x2, float y2, float z, ColorBytes c) {
    Vertex3D strip[4]{};
    const float xs[4] = {x1, x2, x1, x2}, ys[4] = {y2, y2, y1, y1};
    for (int i = 0; i < 4; ++i) strip[i].pos = {xs[i], ys[i], z}, strip[i].dif = c;
    DrawPrimitive3D(strip, 4, PRIM_TRIANGLE_STRIP, kUntexturedImage, 1);
}

// Near the eye (the z = 0 plane, where a world unit is a pixel) and far
// from it.
void NearRect(float x1, float y1, float x2, float y2) { Rect(x1, y1, x2, y2, 0, kRed); }
void FarWall(ColorBytes c = kGreen) { Rect(-20000, -20000, 20000, 20000, 2000 - kEye600, c); }

// How many pixels of the rectangle (target pixels, row 0 at the top) are not
// `want`.
int Misses(int x, int y, int w, int h, Rgba want, int target = DRAW_TARGET_BACK) {
    std::vector<uint8_t> rgba;
    if (!platform::ReadDrawTargetPixels(target, x, y, w, h, rgba)) return w * h;
    int misses = 0;
    for (size_t i = 0; i < rgba.size(); i += 4)
        if (std::abs(rgba[i] - want.r) > 3 || std::abs(rgba[i + 1] - want.g) > 3 || std::abs(rgba[i + 2] - want.b) > 3)
            ++misses;
    return misses;
}

// A unit square model, untextured red.
const char* const kSquare =
    "Metasequoia Document\nFormat Text Ver 1.0\nMaterial 1 {\n\t\"plain\" col(1 0 0 1)\n}\n"
    "Object \"q\" {\n\tvertex 4 {\n\t\t0 0 0\n\t\t1 0 0\n\t\t1 1 0\n\t\t0 1 0\n\t}\n"
    "\tface 2 {\n\t\t3 V(0 1 2) M(0)\n\t\t3 V(0 2 3) M(0)\n\t}\n}\nEof\n";

class DepthBetweenFrames : public GlVideo {
protected:
    void SetUp() override {
        testsupport::WriteTestFile("square.mqo", kSquare);
        GlVideo::SetUp();
        SetCameraNearFar(100, 10000);
        SetZBufferEnabled3D(1);
        SetZWriteEnabled3D(1);
    }
    testsupport::ScopedWorkDir dir_;
};

struct Probe {
    int x, y, w, h;  // screen pixels, row 0 at the top
};

// A frame writes near depth somewhere; after some frames without 3D, the
// next frame's far wall shows everywhere the near drawing was.
TEST_F(DepthBetweenFrames, DepthWrittenInOneFrameHidesNothingAfterTheClear) {
    struct Case {
        const char* name;
        std::function<void()> draw;
        int framesBetween;  // 2D-only frames after it
        std::vector<Probe> probes;
    };
    const int model = MV1LoadModel("square.mqo");
    ASSERT_GT(model, 0);
    const Case cases[] = {
        // Row 0 of the window is its bottom row: a box turned the wrong way
        // up would miss this corner.
        {"a square in the top left corner", [] { NearRect(0, 540, 60, 600); }, 0, {{0, 0, 70, 70}}},
        {"a square at the right edge, half outside", [] { NearRect(770.5f, 100.25f, 830, 150.75f); }, 0,
         {{760, 445, 40, 60}}},
        {"two draws in two clip areas",
         [] {
             SetDrawArea(100, 100, 200, 200);
             FarWall(kRed);  // clipped: the wall's own box is the whole view
             SetDrawArea(500, 400, 600, 500);
             NearRect(0, 0, 800, 600);
             SetDrawArea(0, 0, 800, 600);
         },
         0,
         {{95, 95, 110, 110}, {495, 395, 110, 110}}},
        {"3D after a clip change with 2D between",
         [] {
             NearRect(380, 280, 420, 320);
             SetDrawArea(0, 0, 200, 150);
             DrawBox(0, 0, 800, 600, GetColorValue(0, 0, 255), 1);
             NearRect(0, 400, 800, 600);
             SetDrawArea(0, 0, 800, 600);
         },
         0,
         {{375, 275, 50, 50}, {0, 0, 205, 155}}},
        {"a square, then frames without 3D", [] { NearRect(600, 20, 640, 60); }, 3, {{595, 535, 50, 50}}},
        // Corners behind the eye: the box cannot be projected, so the clip
        // bounds it.
        {"a floor reaching behind the eye",
         [] {
             SetDrawArea(0, 400, 300, 600);
             Vertex3D floor[4]{};
             const float xs[4] = {-20000, 20000, -20000, 20000}, zs[4] = {20000, 20000, -3000, -3000};
             for (int i = 0; i < 4; ++i) floor[i].pos = {xs[i], 100, zs[i]}, floor[i].dif = kRed;
             DrawPrimitive3D(floor, 4, PRIM_TRIANGLE_STRIP, kUntexturedImage, 1);
             SetDrawArea(0, 0, 800, 600);
         },
         0,
         {{0, 400, 300, 200}}},
        {"a model, scaled and placed",
         [model] {
             SetModelScale(model, {50, 50, 50});
             SetModelPosition(model, {700, 500, 0});
             DrawModelFrame(model, 0);
         },
         0,
         {{690, 40, 70, 70}}},
        {"a wireframe model",
         [model] {
             SetModelScale(model, {100, 100, 100});
             SetModelPosition(model, {200, 300, 0});
             SetModelWireframe(model, 1);
             DrawModelFrame(model, 0);
             SetModelWireframe(model, 0);
         },
         0,
         {{195, 195, 110, 110}}},
    };
    for (const Case& c : cases) {
        ClearDrawTarget();
        c.draw();
        FlipScreen();
        for (int i = 0; i < c.framesBetween; ++i) {
            ClearDrawTarget();
            DrawBox(0, 0, 100, 100, GetColorValue(0, 0, 255), 1);
            FlipScreen();
        }
        ClearDrawTarget();
        FarWall();
        for (const Probe& p : c.probes) EXPECT_EQ(Misses(p.x, p.y, p.w, p.h, kGreenRgb), 0) << c.name;
        FlipScreen();
    }
}

// A clear of the draw area alone clears the depth there and nowhere else.
TEST_F(DepthBetweenFrames, ClearingTheDrawAreaClearsItsDepthOnly) {
    NearRect(100, 300, 300, 500);  // screen rows 100-300
    SetDrawArea(100, 100, 200, 300);
    ClearDrawTarget(1);
    SetDrawArea(0, 0, 800, 600);
    FarWall();
    EXPECT_EQ(Misses(100, 100, 100, 200, kGreenRgb), 0);          // cleared: the wall shows
    EXPECT_EQ(Misses(201, 101, 98, 198, Rgba{255, 0, 0, 255}), 0);  // still in front of it
    EXPECT_EQ(Misses(0, 0, 800, 99, kGreenRgb), 0);
}

// The same on an off-screen picture, whose row 0 is its top row.
TEST_F(DepthBetweenFrames, AnOffScreenPictureClearsWhereItsDepthWasWritten) {
    const int image = MakeDrawableImage(256, 256);
    ASSERT_EQ(SetDrawTarget(image), 0);
    SetCameraNearFar(100, 10000);
    const float eye256 = float(128.0 / std::tan(3.14159265358979 / 6));
    const auto wall = [&](ColorBytes c) { Rect(-20000, -20000, 20000, 20000, 2000 - eye256, c); };
    for (int frame = 0; frame < 2; ++frame) {
        ClearDrawTarget();
        wall(kGreen);
        EXPECT_EQ(Misses(0, 0, 40, 40, kGreenRgb, image), 0) << "frame " << frame;
        Rect(0, 216, 40, 256, 0, kRed);  // the picture's top left corner
        EXPECT_EQ(Misses(0, 0, 40, 40, Rgba{255, 0, 0, 255}, image), 0) << "frame " << frame;
    }
}

}  // namespace
