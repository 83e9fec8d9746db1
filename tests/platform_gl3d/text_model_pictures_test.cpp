// TrueType text and models read back from an off-screen GL context.
#include <algorithm>
#include <cstring>

#include "platform/fonts.h"
#include "platform/graphics3d.h"
#include "platform/models.h"
#include "platform_gl/gl_video.h"
#include "support/scoped_work_dir.h"

namespace {

using testpng::Rgba;

constexpr const char* kGothic = "IPA\x83\x53\x83\x56\x83\x62\x83\x4e";  // IPAゴシック

struct Box {
    int x1 = 1 << 20, y1 = 1 << 20, x2 = -1, y2 = -1;  // lit pixels, x2/y2 inclusive
    bool Empty() const { return x2 < 0; }
};

// Where pixels brighter than `threshold` lie in a rectangle of the back buffer.
Box LitBox(int x, int y, int w, int h, int threshold = 40) {
    std::vector<uint8_t> rgba;
    platform::ReadDrawTargetPixels(DRAW_TARGET_BACK, x, y, w, h, rgba);
    Box b;
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            const uint8_t* p = &rgba[(size_t(j) * w + i) * 4];
            if (std::max({p[0], p[1], p[2]}) <= threshold) continue;
            b.x1 = std::min(b.x1, x + i), b.x2 = std::max(b.x2, x + i);
            b.y1 = std::min(b.y1, y + j), b.y2 = std::max(b.y2, y + j);
        }
    return b;
}

class TextPictures : public GlVideo {};

TEST_F(TextPictures, TextLandsInItsCellAndSpansItsWidth) {
    const int font = CreateFontToHandle(kGothic, 16, -1, FONTTYPE_ANTIALIASING);
    ASSERT_GT(font, 0);
    const int width = GetStringWidthWithFont("HHHH", 4, font);
    ASSERT_EQ(DrawStringWithFont(100, 100, "HHHH", GetColorValue(255, 255, 255), font), 0);
    const Box b = LitBox(80, 80, 100, 50);
    ASSERT_FALSE(b.Empty());
    EXPECT_GE(b.x1, 100);
    EXPECT_LE(b.x1, 103);
    EXPECT_LE(b.x2, 100 + width);
    EXPECT_GE(b.x2, 100 + width - 4);
    EXPECT_GE(b.y1, 100);
    EXPECT_LE(b.y2, 116);
    EXPECT_GE(b.y2 - b.y1, 8);  // a capital is most of the cell high
}

TEST_F(TextPictures, EdgeColourSurroundsTheLetters) {
    const int font = CreateFontToHandle(kGothic, 24, -1, FONTTYPE_ANTIALIASING_EDGE, -1, 2);
    ASSERT_EQ(DrawStringWithFont(100, 100, "I", GetColorValue(255, 255, 255), font, GetColorValue(255, 0, 0)), 0);
    std::vector<uint8_t> rgba;
    ASSERT_TRUE(platform::ReadDrawTargetPixels(DRAW_TARGET_BACK, 95, 95, 40, 40, rgba));
    int white = 0, red = 0;
    for (size_t i = 0; i < rgba.size(); i += 4) {
        if (rgba[i] > 240 && rgba[i + 1] > 240) ++white;
        if (rgba[i] > 240 && rgba[i + 1] < 15 && rgba[i + 2] < 15) ++red;
    }
    EXPECT_GT(white, 10);
    EXPECT_GT(red, 10);
    // The plain font draws no edge even when given an edge colour.
    ClearDrawTarget();
    const int plain = CreateFontToHandle(kGothic, 24, -1, FONTTYPE_ANTIALIASING);
    DrawStringWithFont(100, 100, "I", GetColorValue(255, 255, 255), plain, GetColorValue(255, 0, 0));
    ASSERT_TRUE(platform::ReadDrawTargetPixels(DRAW_TARGET_BACK, 95, 95, 40, 40, rgba));
    for (size_t i = 0; i < rgba.size(); i += 4) EXPECT_FALSE(rgba[i] > 200 && rgba[i + 1] < 15) << i;
}

TEST_F(TextPictures, DrawAreaClipsAndBlendParameterFades) {
    const int font = CreateFontToHandle(kGothic, 16, -1, FONTTYPE_ANTIALIASING);
    SetDrawArea(0, 0, 108, 600);
    DrawStringWithFont(100, 100, "HHHH", GetColorValue(255, 255, 255), font);
    Box b = LitBox(80, 80, 100, 50);
    ASSERT_FALSE(b.Empty());
    EXPECT_LT(b.x2, 108);
    ResetDrawArea();
    ClearDrawTarget();
    SetBlendMode(BLEND_ALPHA, 128);
    DrawStringWithFont(100, 100, "HHHH", GetColorValue(255, 255, 255), font);
    b = LitBox(80, 80, 100, 50);
    EXPECT_FALSE(b.Empty());
    EXPECT_TRUE(LitBox(80, 80, 100, 50, 130).Empty());
}

TEST_F(TextPictures, ALoneLeadByteAtTheEndDrawsTheRest) {
    const int font = CreateFontToHandle(kGothic, 16, -1, FONTTYPE_ANTIALIASING);
    char text[3] = {'H', '\x82', '\0'};
    EXPECT_EQ(DrawStringWithFont(100, 100, text, GetColorValue(255, 255, 255), font), 0);
    const Box b = LitBox(80, 80, 100, 50);
    ASSERT_FALSE(b.Empty());
    EXPECT_LT(b.x2, 100 + GetStringWidthWithFont("HH", 2, font) - 2);
}

// A unit square in two triangles: the lower right one in material 0 (red,
// untextured), the upper left one in material 1 (white, textured).
const char* const kSquare =
    "Metasequoia Document\nFormat Text Ver 1.0\n"
    "Material 2 {\n\t\"plain\" col(1 0 0 1)\n\t\"tex\" col(1 1 1 1) tex(\"skin.png\")\n}\n"
    "Object \"q\" {\n\tvertex 4 {\n\t\t0 0 0\n\t\t1 0 0\n\t\t1 1 0\n\t\t0 1 0\n\t}\n"
    "\tface 2 {\n\t\t3 V(0 1 2) M(0)\n\t\t3 V(0 2 3) M(1) UV(0 0 1 1 0 1)\n\t}\n}\nEof\n";

class ModelPictures : public GlVideo {
protected:
    void SetUp() override {
        testsupport::WriteTestFile("m/square.mqo", kSquare);
        testpng::WriteFile("m/skin.png", testpng::SolidPng(2, 2, {0, 255, 0, 255}));
        GlVideo::SetUp();
    }
    testsupport::ScopedWorkDir dir_;
};

TEST_F(ModelPictures, MaterialsTexturesAndReplacedTextures) {
    const int model = MV1LoadModel("m\\square.mqo");
    ASSERT_GT(model, 0);
    SetModelScale(model, {200, 200, 200});
    SetModelPosition(model, {300, 200, 0});
    ASSERT_EQ(DrawModelFrame(model, 0), 0);
    // World (450, 250) is in the lower right triangle, (350, 350) in the upper left.
    EXPECT_EQ(Rgb(450, 600 - 250), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(Rgb(350, 600 - 350), (Rgba{0, 255, 0, 255}));

    const int blue = testpng::LoadFromBytes(testpng::SolidPng(2, 2, {0, 0, 255, 255}));
    ASSERT_EQ(SetModelTextureImage(model, GetModelMaterialTextureIndex(model, 1), blue, 1), 0);
    ClearDrawTarget();
    DrawModelFrame(model, 0);
    EXPECT_EQ(Rgb(350, 250), (Rgba{0, 0, 255, 255}));
    // The replaced texture deleted: the face draws untextured in its material colour.
    DeleteImage(blue);
    ClearDrawTarget();
    EXPECT_EQ(DrawModelFrame(model, 0), 0);
    EXPECT_EQ(Rgb(350, 250), (Rgba{255, 255, 255, 255}));
    EXPECT_EQ(Rgb(450, 350), (Rgba{255, 0, 0, 255}));
}

TEST_F(ModelPictures, OpacityColourScaleAndDuplicates) {
    const int model = MV1LoadModel("m/square.mqo");
    const int copy = DuplicateModel(model);
    for (int m : {model, copy}) SetModelScale(m, {200, 200, 200});
    SetModelPosition(model, {300, 200, 0});
    SetModelPosition(copy, {0, 0, 0});
    SetModelOpacity(model, 7.0f);  // clamped to 1
    DrawModelFrame(model, 0);
    EXPECT_EQ(Rgb(450, 350), (Rgba{255, 0, 0, 255}));
    ClearDrawTarget();
    SetModelOpacity(model, 0.5f);
    SetModelColorScale(model, 0.5f, 1, 1, 1);
    DrawModelFrame(model, 0);
    const Rgba half = Rgb(450, 350);
    EXPECT_NEAR(half.r, 64, 3);
    EXPECT_EQ(half.g, 0);
    // The copy has its own transform, and outlives the original.
    DeleteModel(model);
    ClearDrawTarget();
    EXPECT_EQ(DrawModelFrame(copy, 0), 0);
    EXPECT_EQ(Rgb(150, 600 - 50), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(Rgb(450, 350), Black());
}

TEST_F(ModelPictures, DepthSwitchesOfAModel) {
    const int model = MV1LoadModel("m/square.mqo");
    SetModelScale(model, {2000, 2000, 1});
    SetModelPosition(model, {-800, -700, 500});  // the centre of the view falls in the red triangle
    SetZBufferEnabled3D(1);
    // A green wall nearer than the model, drawn first with depth on.
    const float nearZ = 200;
    Vertex3D wall[4]{};
    const float xs[4] = {-2000, 2000, -2000, 2000}, ys[4] = {2000, 2000, -2000, -2000};
    for (int i = 0; i < 4; ++i) wall[i].pos = {xs[i], ys[i], nearZ}, wall[i].dif = MakeColorBytes(0, 255, 0, 255);
    DrawPrimitive3D(wall, 4, PRIM_TRIANGLE_STRIP, kUntexturedImage, 1);
    DrawModelFrame(model, 0);
    EXPECT_EQ(Rgb(400, 300).g, 255);  // hidden behind the wall
    SetModelZBufferEnabled(model, 0);
    DrawModelFrame(model, 0);
    EXPECT_EQ(Rgb(400, 300).g, 0);  // drawn over it
}

TEST_F(ModelPictures, TwoModelsInterleavedWithTwoD) {
    const int first = MV1LoadModel("m/square.mqo");
    const int second = MV1LoadModel("m/square.mqo");
    ASSERT_GT(first, 0);
    ASSERT_GT(second, 0);
    SetModelScale(first, {200, 200, 200});
    SetModelScale(second, {100, 100, 100});
    SetModelPosition(first, {0, 0, 0});
    SetModelPosition(second, {500, 300, 0});
    SetModelOpacity(second, 0.5f);
    for (int frame = 0; frame < 2; ++frame) {
        ClearDrawTarget();
        ASSERT_EQ(DrawModelFrame(first, 0), 0);
        DrawBox(300, 0, 320, 20, GetColorValue(0, 0, 255), 1);
        ASSERT_EQ(DrawModelFrame(second, 0), 0);
        DrawBox(700, 0, 720, 20, GetColorValue(255, 255, 0), 1);
        // World y runs up: the first square spans rows 400..600, the second 200..300.
        EXPECT_EQ(Rgb(150, 600 - 50), (Rgba{255, 0, 0, 255}));   // first, red half
        EXPECT_EQ(Rgb(50, 600 - 150), (Rgba{0, 255, 0, 255}));   // first, skinned half
        EXPECT_NEAR(Rgb(575, 600 - 325).r, 128, 3);  // second, half opaque
        EXPECT_NEAR(Rgb(525, 600 - 375).g, 128, 3);
        EXPECT_EQ(Rgb(525, 600 - 375).r, 0);
        EXPECT_EQ(Rgb(310, 10), (Rgba{0, 0, 255, 255}));
        EXPECT_EQ(Rgb(710, 10), (Rgba{255, 255, 0, 255}));
        EXPECT_EQ(Rgb(450, 100), Black());
    }
}

// A model's triangles live on the device from its load: drawing it again
// sends no vertices, one call per material group.
TEST_F(ModelPictures, DrawsSendNoVertices) {
    const int model = MV1LoadModel("m/square.mqo");
    ASSERT_GT(model, 0);
    SetModelScale(model, {200, 200, 200});
    platform::ResetVideoStats();
    for (int i = 0; i < 3; ++i) ASSERT_EQ(DrawModelFrame(model, 0), 0);
    const platform::VideoStats stats = platform::GetVideoStats();
    EXPECT_EQ(stats.drawCalls, 6u);  // two materials, three draws
    EXPECT_EQ(stats.vertices, 0u);
    EXPECT_EQ(Rgb(150, 600 - 50), (Rgba{255, 0, 0, 255}));
}

}  // namespace
