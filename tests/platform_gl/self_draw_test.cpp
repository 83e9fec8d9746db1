// An off-screen image drawn into itself with the 2D calls: each draw reads a
// copy of the target taken just before it, so it sees everything drawn into
// the target so far, earlier copies of itself included.
#include <cmath>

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

}  // namespace
