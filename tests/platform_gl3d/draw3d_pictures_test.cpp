// 3D drawing read back from an off-screen GL context: the default camera,
// fog, depth, billboards, wrap addressing, self-drawing and blend modes.
#include <cmath>
#include <vector>

#include "platform/graphics3d.h"
#include "platform_gl/gl_video.h"

namespace {

using testpng::Rgba;

// The eye's distance from the z = 0 plane for a 600-pixel-high target.
const float kEye600 = float(300.0 / std::tan(3.14159265358979 / 6));

Vertex3D V(float x, float y, float z, ColorBytes c, float u = 0, float v = 0) {
    Vertex3D out{};
    out.pos = {x, y, z};
    out.dif = c;
    out.u = u;
    out.v = v;
    return out;
}

// A flat rectangle at depth z (world x1..x2, y1..y2), as a strip.
int Quad(float x1, float y1, float x2, float y2, float z, ColorBytes c, int image = kUntexturedImage, float u1 = 1,
         float v1 = 1) {
    const Vertex3D strip[4] = {V(x1, y2, z, c, 0, 0), V(x2, y2, z, c, u1, 0), V(x1, y1, z, c, 0, v1),
                               V(x2, y1, z, c, u1, v1)};
    return DrawPrimitive3D(strip, 4, PRIM_TRIANGLE_STRIP, image, 1);
}

bool Near(Rgba got, Rgba want, int tolerance = 3) {
    return std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
           std::abs(got.b - want.b) <= tolerance;
}

#define EXPECT_RGB(got, want) EXPECT_PRED2([](Rgba a, Rgba b) { return Near(a, b); }, got, want)

const ColorBytes kRed = MakeColorBytes(255, 0, 0, 255);
const ColorBytes kGreen = MakeColorBytes(0, 255, 0, 255);

class Pictures3D : public GlVideo {};

TEST_F(Pictures3D, DefaultCameraOf800x600Back) {
    ASSERT_EQ(Quad(100, 50, 110, 60, 0, kRed), 0);
    EXPECT_RGB(Rgb(105, 600 - 55), (Rgba{255, 0, 0, 255}));
    EXPECT_RGB(Rgb(105, 55), Black());
    // The corners of the target map onto the corners of the picture.
    ASSERT_EQ(Quad(0, 0, 4, 4, 0, kGreen), 0);
    EXPECT_RGB(Rgb(1, 598), (Rgba{0, 255, 0, 255}));
    EXPECT_RGB(Rgb(5, 598), Black());
}

TEST_F(Pictures3D, DefaultCameraOf1024x1024Image) {
    const int image = MakeDrawableImage(1024, 1024);
    ASSERT_EQ(SetDrawTarget(image), 0);
    ASSERT_EQ(Quad(700, 900, 710, 910, 0, kRed), 0);
    EXPECT_RGB(Pixel(705, 1024 - 905, image), (Rgba{255, 0, 0, 255}));
    EXPECT_RGB(Pixel(705, 905, image), Black());
    EXPECT_RGB(Pixel(712, 1024 - 905, image), Black());
}

TEST_F(Pictures3D, FogIsLinearOnViewDepth) {
    SetFogEnabled(1);
    SetFogColor(0, 0, 255);
    SetFogRange(1000, 3000);
    struct Case {
        float depth;
        Rgba want;
    };
    for (Case c : {Case{800, {255, 0, 0, 255}}, Case{2000, {128, 0, 128, 255}}, Case{2500, {64, 0, 191, 255}},
                   Case{4000, {0, 0, 255, 255}}}) {
        ClearDrawTarget();
        const float z = c.depth - kEye600;
        ASSERT_EQ(Quad(-5000, -5000, 5000, 5000, z, kRed), 0);
        EXPECT_RGB(Rgb(400, 300), c.want) << "at depth " << c.depth;
    }
}

TEST_F(Pictures3D, DepthTestAndDepthWrites) {
    const float nearZ = 1000 - kEye600, farZ = 2000 - kEye600;
    const Rgba red{255, 0, 0, 255}, green{0, 255, 0, 255};
    // Off: the later draw wins.
    Quad(0, 0, 800, 600, nearZ, kRed);
    Quad(0, 0, 800, 600, farZ, kGreen);
    EXPECT_RGB(Rgb(400, 300), green);
    // On: the nearer one stays in front.
    SetZBufferEnabled3D(1);
    ClearDrawTarget();
    Quad(-1000, -1000, 1800, 1600, nearZ, kRed);
    Quad(-1000, -1000, 1800, 1600, farZ, kGreen);
    EXPECT_RGB(Rgb(400, 300), red);
    // Clearing the target clears its depth too.
    ClearDrawTarget();
    Quad(-1000, -1000, 1800, 1600, farZ, kGreen);
    EXPECT_RGB(Rgb(400, 300), green);
    // Test on, writes off: the near draw leaves no depth behind.
    ClearDrawTarget();
    SetZWriteEnabled3D(0);
    Quad(-1000, -1000, 1800, 1600, nearZ, kRed);
    Quad(-1000, -1000, 1800, 1600, farZ, kGreen);
    EXPECT_RGB(Rgb(400, 300), green);
}

// A 2x2 picture: red, green on top; blue, white below.
int Quadrants() {
    return testpng::LoadFromBytes(testpng::EncodeRgba(
        2, 2, {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}}));
}

TEST_F(Pictures3D, BillboardsFaceTheCameraTheRightWayUp) {
    const int image = Quadrants();
    const Rgba red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255}, white{255, 255, 255, 255};
    struct Case {
        const char* name;
        float angle;
        int mirror;
        Rgba topLeft, topRight, bottomLeft;
    };
    for (Case c : {Case{"upright", 0, 0, red, green, blue}, Case{"mirrored", 0, 1, green, red, white},
                   Case{"quarter turn clockwise", 3.1415927f / 2, 0, blue, red, white}}) {
        ClearDrawTarget();
        ASSERT_EQ(DrawBillboard({400, 300, 0}, 0.5f, 0.5f, 200, c.angle, image, 1, c.mirror), 0);
        EXPECT_RGB(Rgb(350, 250), c.topLeft) << c.name;
        EXPECT_RGB(Rgb(450, 250), c.topRight) << c.name;
        EXPECT_RGB(Rgb(350, 350), c.bottomLeft) << c.name;
        EXPECT_RGB(Rgb(290, 300), Black()) << c.name;
    }
    // The centre fractions put that point of the image on the position.
    ClearDrawTarget();
    DrawBillboard({400, 300, 0}, 0.0f, 0.0f, 200, 0, image, 1, 0);
    EXPECT_RGB(Rgb(450, 350), red);
    EXPECT_RGB(Rgb(350, 250), Black());
}

TEST_F(Pictures3D, TexturedStripWrapsCoordinatesBeyondOne) {
    const int image = testpng::LoadFromBytes(testpng::EncodeRgba(2, 1, {{255, 0, 0, 255}, {0, 255, 0, 255}}));
    SetTextureAddressMode(TEXADDRESS_WRAP);
    // u runs 0..4 across 400 pixels: 50 pixels a texel, red and green by turns.
    ASSERT_EQ(Quad(0, 290, 400, 310, 0, MakeColorBytes(255, 255, 255, 255), image, 4, 1), 0);
    for (int i = 0; i < 8; ++i)
        EXPECT_RGB(Rgb(25 + 50 * i, 300), (i % 2 ? Rgba{0, 255, 0, 255} : Rgba{255, 0, 0, 255})) << i;
    // A cell of a sheet wraps inside the cell.
    const int sheet = testpng::LoadFromBytes(
        testpng::EncodeRgba(4, 1, {{0, 0, 255, 255}, {255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}}));
    const int cell = CreateSubImage(1, 0, 2, 1, sheet);
    ClearDrawTarget();
    ASSERT_EQ(Quad(0, 290, 400, 310, 0, MakeColorBytes(255, 255, 255, 255), cell, 4, 1), 0);
    for (int i = 0; i < 8; ++i)
        EXPECT_RGB(Rgb(25 + 50 * i, 300), (i % 2 ? Rgba{0, 255, 0, 255} : Rgba{255, 0, 0, 255})) << "cell " << i;
}

TEST_F(Pictures3D, AnImageDrawsIntoItselfThroughACopy) {
    const int image = MakeDrawableImage(64, 64);
    ASSERT_EQ(SetDrawTarget(image), 0);
    DrawBox(0, 0, 32, 64, GetColorValue(255, 0, 0), 1);
    DrawBox(32, 0, 64, 64, GetColorValue(0, 0, 255), 1);
    // The right half, textured with the left half of the image itself.
    ASSERT_EQ(Quad(32, 0, 64, 64, 0, MakeColorBytes(255, 255, 255, 255), image, 0.5f, 1), 0);
    EXPECT_RGB(Pixel(48, 32, image), (Rgba{255, 0, 0, 255}));
    EXPECT_RGB(Pixel(16, 32, image), (Rgba{255, 0, 0, 255}));
}

TEST_F(Pictures3D, BlendModesApplyToThreeD) {
    struct Case {
        int mode, param;
        Rgba want;  // over a (40, 40, 40) background, vertex colour (50, 20, 10)
    };
    for (Case c : {Case{BLEND_ALPHA, 255, {50, 20, 10, 255}}, Case{BLEND_ADD, 128, {65, 50, 45, 255}},
                   Case{BLEND_ADD_ALT, 128, {65, 50, 45, 255}}, Case{BLEND_SUB, 255, {0, 20, 30, 255}},
                   Case{BLEND_ALPHA_X4, 255, {200, 80, 40, 255}}, Case{BLEND_ADD_X4, 255, {240, 120, 80, 255}}}) {
        SetBlendMode(BLEND_NONE, 255);
        DrawBox(0, 0, 800, 600, GetColorValue(40, 40, 40), 1);
        SetBlendMode(c.mode, c.param);
        Quad(300, 200, 500, 400, 0, MakeColorBytes(50, 20, 10, 255));
        EXPECT_RGB(Rgb(400, 300), c.want) << "mode " << c.mode;
    }
}

TEST_F(Pictures3D, DrawBrightnessAndDrawAreaApply) {
    SetDrawBrightness(128, 255, 255);
    SetDrawArea(0, 0, 400, 600);
    Quad(300, 200, 500, 400, 0, MakeColorBytes(200, 100, 50, 255));
    EXPECT_RGB(Rgb(350, 300), (Rgba{100, 100, 50, 255}));
    EXPECT_RGB(Rgb(450, 300), Black());
}

}  // namespace
