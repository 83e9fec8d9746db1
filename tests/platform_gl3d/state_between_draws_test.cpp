// 3D draws keep a record of the GL state they set and change only what
// differs, and the sprite batch sets its own state again after them. These
// check that nothing leaks either way: 2D drawn after 3D keeps its clip, blend
// and no depth test; 3D draws in changing fog and texture states, in either
// order, each get their own. (Two models with 2D between them: with the
// other model pictures.)
#include <cmath>

#include "platform/graphics3d.h"
#include "platform_gl/gl_video.h"

namespace {

using testpng::Rgba;

const float kEye600 = float(300.0 / std::tan(3.14159265358979 / 6));

bool Near(Rgba got, Rgba want) {
    return std::abs(got.r - want.r) <= 3 && std::abs(got.g - want.g) <= 3 && std::abs(got.b - want.b) <= 3;
}
#define EXPECT_RGB(got, want) EXPECT_PRED2([](Rgba a, Rgba b) { return Near(a, b); }, got, want)

// A rectangle far wider than the view at `depth` from the eye.
int Wall(float depth, ColorBytes c, int image = kUntexturedImage) {
    const float z = depth - kEye600, e = 20000;
    Vertex3D strip[4]{};
    const float xs[4] = {-e, e, -e, e}, ys[4] = {e, e, -e, -e}, us[4] = {0, 1, 0, 1}, vs[4] = {0, 0, 1, 1};
    for (int i = 0; i < 4; ++i) strip[i].pos = {xs[i], ys[i], z}, strip[i].dif = c, strip[i].u = us[i], strip[i].v = vs[i];
    return DrawPrimitive3D(strip, 4, PRIM_TRIANGLE_STRIP, image, 1);
}

class StateBetweenDraws : public GlVideo {};

TEST_F(StateBetweenDraws, TwoDStateSetBeforeAThreeDDrawHoldsAfterIt) {
    // A near wall with depth on leaves depths nearer than any 2D pixel's.
    SetCameraNearFar(100, 10000);
    SetZBufferEnabled3D(1);
    SetZWriteEnabled3D(1);
    SetDrawArea(100, 100, 200, 200);
    SetBlendMode(BLEND_ADD, 255);
    DrawBox(0, 0, 800, 600, GetColorValue(128, 0, 0), 1);  // still queued when the 3D draw comes
    ASSERT_EQ(Wall(150, MakeColorBytes(0, 255, 0, 255)), 0);
    DrawBox(0, 0, 800, 600, GetColorValue(0, 0, 64), 1);
    SetBlendMode(BLEND_NONE, 255);
    SetDrawArea(0, 0, 800, 600);
    EXPECT_RGB(Rgb(150, 150), (Rgba{128, 255, 64, 255}));  // added, not tested against the wall's depth
    EXPECT_RGB(Rgb(99, 150), Black());                      // clipped
    EXPECT_RGB(Rgb(200, 150), Black());
    // An opaque box after it, outside the old clip, draws plainly.
    DrawBox(300, 300, 310, 310, GetColorValue(10, 20, 30), 1);
    EXPECT_RGB(Rgb(305, 305), (Rgba{10, 20, 30, 255}));
}

TEST_F(StateBetweenDraws, FogAndTextureStatesInterleaveInEitherOrder) {
    const int green = testpng::LoadFromBytes(testpng::SolidPng(2, 2, {0, 255, 0, 255}));
    ASSERT_GT(green, 0);
    SetFogColor(0, 0, 255);
    SetFogRange(1000, 3000);
    struct Case {
        bool fog, textured;
        int x;  // the case's column of the picture
        Rgba want;
    };
    // At depth 2000 the fog is half way.
    const Case cases[] = {{false, false, 0, {255, 0, 0, 255}},
                          {true, false, 200, {128, 0, 128, 255}},
                          {false, true, 400, {0, 255, 0, 255}},
                          {true, true, 600, {0, 128, 128, 255}}};
    for (bool reversed : {false, true}) {
        ClearDrawTarget();
        for (int i = 0; i < 4; ++i) {
            const Case& c = cases[reversed ? 3 - i : i];
            SetFogEnabled(c.fog ? 1 : 0);
            SetDrawArea(c.x, 0, c.x + 200, 600);
            const ColorBytes colour = c.textured ? MakeColorBytes(255, 255, 255, 255) : MakeColorBytes(255, 0, 0, 255);
            ASSERT_EQ(Wall(2000, colour, c.textured ? green : kUntexturedImage), 0);
        }
        SetFogEnabled(0);
        SetDrawArea(0, 0, 800, 600);
        for (const Case& c : cases)
            EXPECT_RGB(Rgb(c.x + 100, 300), c.want) << "fog " << c.fog << " textured " << c.textured
                                                     << (reversed ? " (reversed)" : "");
    }
}

// Indexed triangles go to the device with their 16-bit indices; a triangle
// naming a vertex past the end is left out and the rest still draw.
TEST_F(StateBetweenDraws, IndexedTrianglesWithAndWithoutABadIndex) {
    const float z = 2000 - kEye600, e = 20000;
    Vertex3D quad[4]{};
    const float xs[4] = {-e, e, -e, e}, ys[4] = {e, e, -e, -e};
    for (int i = 0; i < 4; ++i) quad[i].pos = {xs[i], ys[i], z}, quad[i].dif = MakeColorBytes(0, 0, 255, 255);
    struct Case {
        const char* name;
        uint16_t indices[6];
        bool secondHalf;  // the lower right triangle shows
    };
    for (const Case& c : {Case{"both", {0, 1, 2, 1, 3, 2}, true}, Case{"second bad", {0, 1, 2, 1, 9, 2}, false}}) {
        ClearDrawTarget();
        ASSERT_EQ(DrawIndexedTriangles3D(quad, 4, c.indices, 2, kUntexturedImage, 1), 0) << c.name;
        EXPECT_RGB(Rgb(5, 5), (Rgba{0, 0, 255, 255})) << c.name;
        const Rgba lowerRight = c.secondHalf ? Rgba{0, 0, 255, 255} : Black();
        EXPECT_RGB(Rgb(795, 595), lowerRight) << c.name;
    }
}

}  // namespace

namespace {

// Separate 3D draws with one texture and one state reach the device as one
// call, as sprites do; a change of fog or texture, or 2D drawn between them,
// starts another. What they draw is the same either way.
TEST_F(StateBetweenDraws, ThreeDDrawsSharingStateGoAsOneCall) {
    const int green = testpng::LoadFromBytes(testpng::SolidPng(2, 2, {0, 255, 0, 255}));
    ASSERT_GT(green, 0);
    enum class Between { Nothing, FogSwitch, TextureSwitch, TwoD };
    struct Case {
        const char* name;
        Between between;
        uint64_t drawCalls;  // for ten squares
    };
    for (const Case& c : {Case{"same state", Between::Nothing, 1}, Case{"fog switched", Between::FogSwitch, 10},
                          Case{"texture switched", Between::TextureSwitch, 10}, Case{"2D between", Between::TwoD, 20}}) {
        ClearDrawTarget();
        SetFogColor(0, 0, 255);
        SetFogRange(100000, 200000);  // far beyond the squares: fog on or off looks the same
        platform::ResetVideoStats();
        for (int i = 0; i < 10; ++i) {
            SetFogEnabled(c.between == Between::FogSwitch && i % 2 ? 1 : 0);
            const bool textured = c.between == Between::TextureSwitch && i % 2;
            const float x = float(20 + i * 60), y = 300, z = 0;
            Vertex3D strip[4]{};
            const float xs[4] = {x, x + 40, x, x + 40}, ys[4] = {y + 40, y + 40, y, y};
            for (int k = 0; k < 4; ++k)
                strip[k].pos = {xs[k], ys[k], z}, strip[k].dif = MakeColorBytes(textured ? 255 : 0, 255, 0, 255);
            ASSERT_EQ(DrawPrimitive3D(strip, 4, PRIM_TRIANGLE_STRIP, textured ? green : kUntexturedImage, 1), 0);
            if (c.between == Between::TwoD) DrawBox(int(x), 100, int(x) + 10, 110, GetColorValue(255, 0, 0), 1);
        }
        for (int i = 0; i < 10; ++i) EXPECT_RGB(Rgb(40 + i * 60, 600 - 320), (Rgba{0, 255, 0, 255})) << c.name << " " << i;
        EXPECT_RGB(Rgb(70, 280), Black()) << c.name;  // between two squares
        EXPECT_EQ(platform::GetVideoStats().drawCalls, c.drawCalls) << c.name;
    }
    SetFogEnabled(0);
}

}  // namespace
