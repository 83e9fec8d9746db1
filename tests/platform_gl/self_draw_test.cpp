// An off-screen image drawn into itself with the 2D calls: each draw reads a
// copy of the target taken just before it, so it sees everything drawn into
// the target so far, earlier copies of itself included.
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform_gl/gl_video.h"

namespace {

using testpng::Rgba;

constexpr double kPi = 3.141592653589793;
const Rgba kRed{255, 0, 0, 255};
const Rgba kClear{0, 0, 0, 0};

class SelfDraw : public GlVideo {
protected:
    // A 64 x 64 target, transparent but for a red band over its left 16 columns.
    int RedLeftBand() {
        const int image = MakeDrawableImage(64, 64, 1);
        EXPECT_EQ(SetDrawTarget(image), 0);
        DrawBox(0, 0, 16, 64, GetColorValue(255, 0, 0), 1);
        return image;
    }
};

TEST_F(SelfDraw, AMirroredCopyLandsBesideTheOriginal) {
    const int image = RedLeftBand();
    // The band is still queued in the batch: the copy must hold it.
    ASSERT_EQ(DrawImageRotated(32, 32, 1.0, 0.0, image, 1, 1), 0);
    EXPECT_EQ(Pixel(8, 32, image), kRed);
    EXPECT_EQ(Pixel(56, 32, image), kRed);
    EXPECT_EQ(Pixel(32, 32, image), kClear);
}

TEST_F(SelfDraw, EachCopyShowsTheCopiesBeforeIt) {
    const int image = RedLeftBand();
    DrawImageRotated(32, 32, 1.0, 0.0, image, 1, 1);     // red columns left and right
    DrawImageRotated(32, 32, 1.0, kPi / 2, image, 1, 0);  // and, turned, rows top and bottom
    EXPECT_EQ(Pixel(32, 4, image), kRed);
    EXPECT_EQ(Pixel(32, 60, image), kRed);
    EXPECT_EQ(Pixel(32, 32, image), kClear);
    // Ordinary pictures between self-draws keep their order.
    DrawBox(24, 24, 40, 40, GetColorValue(0, 0, 255), 1);
    DrawImageRotated(32, 32, 0.5, 0.0, image, 1, 0);  // the whole picture, halved, over the middle
    EXPECT_EQ(Pixel(32, 32, image), (Rgba{0, 0, 255, 255}));  // the blue box, copied onto itself
    EXPECT_EQ(Pixel(18, 32, image), kRed);                    // the halved left band
}

TEST_F(SelfDraw, ShapesAndTheBackBufferAreUnaffected) {
    const int image = RedLeftBand();
    // A textured primitive reads the copy as well.
    const ColorBytes white = MakeColorBytes(255, 255, 255, 255);
    const Vertex2D strip[4] = {{48, 0, 0, 1, white, 0, 0},
                               {64, 0, 0, 1, white, 0.25f, 0},
                               {48, 64, 0, 1, white, 0, 1},
                               {64, 64, 0, 1, white, 0.25f, 1}};
    ASSERT_EQ(DrawPrimitive2D(strip, 4, PRIM_TRIANGLE_STRIP, image, 1), 0);
    EXPECT_EQ(Pixel(56, 32, image), kRed);
    ASSERT_EQ(SetDrawTarget(DRAW_TARGET_BACK), 0);
    DrawImage(100, 100, image, 1);
    EXPECT_EQ(Rgb(108, 132), kRed);
    EXPECT_EQ(Rgb(156, 132), kRed);
    EXPECT_EQ(Rgb(132, 132), Black());
}

// A 64 x 64 picture with alpha, a fixed scatter of single pixels in many
// colours and four opacities (a fifth of them left transparent), so a texel
// read from the wrong place, or filtered with a neighbour, shows.
int Scatter() {
    const int image = MakeDrawableImage(64, 64, 1);
    EXPECT_EQ(SetDrawTarget(image), 0);
    ClearDrawTarget();
    constexpr int kOpacities[] = {255, 200, 120, 60};
    for (int pass = 0; pass < 4; ++pass) {
        SetBlendMode(BLEND_ALPHA, kOpacities[pass]);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                const uint32_t h = (uint32_t(x) * 73856093u) ^ (uint32_t(y) * 19349663u) ^ 0x5bd1e995u;
                if (int((h >> 3) % 5) != pass) continue;
                DrawBox(x, y, x + 1, y + 1, GetColorValue(int(h >> 8) & 255, int(h >> 16) & 255, int(h >> 24)), 1);
            }
    }
    SetBlendMode(BLEND_NONE, 255);
    return image;
}

// The renderer shares a big target out in tiles over its threads, so the
// checks of a draw into itself use one of 256 x 256: the scatter sixteen
// times, each tinted differently (no two places alike), the tints moved on
// by `shade` (so no two checks' targets are alike either, and a copy left
// from an earlier check cannot pass for a fresh one).
constexpr int kBig = 256;
int BigScatter(int scatter, int shade) {
    const int image = MakeDrawableImage(kBig, kBig, 1);
    EXPECT_EQ(SetDrawTarget(image), 0);
    ClearDrawTarget();
    SetBlendMode(BLEND_ALPHA, 255);
    for (int i = 0; i < 16; ++i) {
        const int k = (i + shade * 5) % 16;
        SetDrawBrightness(255 - 12 * k, 100 + 9 * k, 60 + 12 * k);
        DrawImage(i % 4 * 64, i / 4 * 64, scatter, 1);
    }
    SetDrawBrightness(255, 255, 255);
    SetBlendMode(BLEND_NONE, 255);
    return image;
}

std::vector<uint8_t> AllPixels(int image) {
    std::vector<uint8_t> rgba;
    EXPECT_TRUE(platform::ReadDrawTargetPixels(image, 0, 0, kBig, kBig, rgba));
    return rgba;
}

// A draw of a target into itself gives exactly the pixels the same draw gives
// from an untouched copy of the target into a second copy: however the
// backend reads it (a copy of what the draw reads, the target itself where
// the draw never reads what it writes, or half of each), the draw sees all
// that came before it and nothing of itself, and what is drawn after it does
// not reach back into what it read.
TEST_F(SelfDraw, GivesThePixelsOfTheSameDrawFromACopy) {
    constexpr double kQuarter = kPi / 2;
    constexpr int kMid = kBig / 2;
    struct Case {
        const char* what;
        int blend;
        std::function<void(int image)> draw;
        int clip[4] = {0, 0, kBig, kBig};
    };
    const Case cases[] = {
        {"disjoint: the left columns beside themselves", BLEND_ADD,
         [](int image) { DrawImagePart(160, 0, 0, 0, 96, kBig, image, 1); }},
        {"each pixel onto itself", BLEND_ADD, [](int image) { DrawImage(0, 0, image, 1); }},
        {"shifted onto itself", BLEND_ALPHA, [](int image) { DrawImage(37, 21, image, 1); }},
        {"mirrored over itself", BLEND_ADD, [](int image) { DrawImageRotated(kMid, kMid, 1.0, 0, image, 1, 1); }},
        {"mirrored, partly off the target", BLEND_ADD,
         [](int image) { DrawImageRotated(0, kMid, 1.0, 0, image, 1, 1); }},
        {"mirrored, a quarter in", BLEND_ADD, [](int image) { DrawImageRotated(64, kMid, 1.0, 0, image, 1, 1); }},
        {"turned and shrunk", BLEND_ADD, [](int image) { DrawImageRotated(kMid, kMid, 0.8, kQuarter, image, 1, 1); }},
        {"turned half and shrunk", BLEND_ALPHA,
         [](int image) { DrawImageRotated(kMid, kMid, 0.9, kPi, image, 1, 1); }},
        {"mirrored, clipped by the draw area", BLEND_ADD,
         [](int image) { DrawImageRotated(kMid, kMid, 1.0, 0, image, 1, 1); },
         {40, 24, 200, 160}},
        {"disjoint, then drawn over where it read", BLEND_ADD,
         [](int image) {
             DrawImagePart(160, 0, 0, 0, 96, kBig, image, 1);
             DrawBox(0, 0, 96, kBig, GetColorValue(0, 0, 255), 1);
         }},
        {"mirrored, then drawn over", BLEND_ADD,
         [](int image) {
             DrawImageRotated(kMid, kMid, 1.0, 0, image, 1, 1);
             DrawBox(0, 0, kBig, kBig, GetColorValue(0, 90, 0), 1);
         }},
        {"a textured strip over itself", BLEND_ADD,
         [](int image) {
             const ColorBytes white = MakeColorBytes(255, 255, 255, 255);
             const Vertex2D strip[4] = {{32, 0, 0, 1, white, 0.5f, 0},
                                        {160, 0, 0, 1, white, 1, 0},
                                        {32, kBig, 0, 1, white, 0.5f, 1},
                                        {160, kBig, 0, 1, white, 1, 1}};
             DrawPrimitive2D(strip, 4, PRIM_TRIANGLE_STRIP, image, 1);
         }},
    };
    const int scatter = Scatter();
    int shade = 0;
    for (const Case& c : cases) {
        ++shade;
        const int target = BigScatter(scatter, shade), expected = BigScatter(scatter, shade),
                  copy = BigScatter(scatter, shade);
        for (const auto& [into, from] : {std::pair{target, target}, std::pair{expected, copy}}) {
            ASSERT_EQ(SetDrawTarget(into), 0);
            SetDrawArea(c.clip[0], c.clip[1], c.clip[2], c.clip[3]);
            SetBlendMode(c.blend, 255);
            c.draw(from);
            SetBlendMode(BLEND_NONE, 255);
        }
        EXPECT_TRUE(AllPixels(target) == AllPixels(expected)) << c.what;
        SetDrawTarget(DRAW_TARGET_BACK);
        for (int image : {target, expected, copy}) DeleteImage(image);
    }
}

// A quad whose texels land 1:1 on pixel centres samples nearest: it must give
// the pixels bilinear filtering gives, which the same corners drawn as
// triangles still get.
TEST_F(SelfDraw, OneToOneQuadsGiveTheBilinearPicture) {
    const int source = Scatter();
    SetTextureFilter(1);
    struct Case {
        const char* what;
        float corners[4][2];  // top-left, top-right, bottom-right, bottom-left of the picture
    };
    const Case cases[] = {
        {"upright", {{100, 50}, {164, 50}, {164, 114}, {100, 114}}},
        {"mirrored", {{164, 50}, {100, 50}, {100, 114}, {164, 114}}},
        {"a quarter turn", {{164, 50}, {164, 114}, {100, 114}, {100, 50}}},
        {"partly off the screen", {{-20, -10}, {44, -10}, {44, 54}, {-20, 54}}},
    };
    const ColorBytes white = MakeColorBytes(255, 255, 255, 255);
    for (const Case& c : cases) {
        std::vector<uint8_t> pictures[2];
        for (int asTriangles = 0; asTriangles < 2; ++asTriangles) {
            ASSERT_EQ(SetDrawTarget(DRAW_TARGET_BACK), 0);
            ClearDrawTarget(0);
            SetBlendMode(BLEND_ADD, 255);
            const auto& p = c.corners;
            if (asTriangles) {
                const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
                Vertex2D v[6];
                const int order[6] = {0, 1, 2, 0, 2, 3};
                for (int i = 0; i < 6; ++i)
                    v[i] = {p[order[i]][0], p[order[i]][1], 0, 1, white, uv[order[i]][0], uv[order[i]][1]};
                ASSERT_EQ(DrawPrimitive2D(v, 6, PRIM_TRIANGLE_LIST, source, 1), 0);
            } else {
                ASSERT_EQ(DrawImageQuadF(p[0][0], p[0][1], p[1][0], p[1][1], p[2][0], p[2][1], p[3][0], p[3][1],
                                         source, 1),
                          0);
            }
            SetBlendMode(BLEND_NONE, 255);
            ASSERT_TRUE(platform::ReadDrawTargetPixels(DRAW_TARGET_BACK, 0, 0, 200, 150, pictures[asTriangles]));
        }
        EXPECT_EQ(pictures[0], pictures[1]) << c.what;
    }
}

}  // namespace
