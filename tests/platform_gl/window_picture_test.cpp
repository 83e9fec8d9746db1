// The back buffer behaves the same whether a frame is drawn straight into an
// unscaled window or off-screen and scaled into a larger one: pixels read
// back top row first, before and after the flip, the picture survives the
// flip for a frame that draws without clearing, and render targets work.
#include <SDL.h>

#include "gl_video.h"
#include "platform/graphics3d.h"

namespace {

struct WindowCase {
    const char* name;
    int w, h;
    uint64_t copiesPerClearedFrame;  // whole-picture copies one cleared frame costs
};

class WindowPicture : public GlVideo, public ::testing::WithParamInterface<WindowCase> {
protected:
    void SetUp() override {
        GlVideo::SetUp();
        SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), GetParam().w, GetParam().h);
        ProcessWindowMessages();
        // The frame the base fixture opened began before the resize.
        FlipScreen();
        target_ = MakeDrawableImage(16, 8);
        ASSERT_GT(target_, 0);
    }

    static constexpr testpng::Rgba kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255},
        kWhite{255, 255, 255, 255};

    // Boxes near two corners (a picture turned over would move them) and a
    // render target drawn into the middle.
    void DrawScene() {
        ASSERT_EQ(SetDrawTarget(target_), 0);
        ClearDrawTarget(0);
        DrawBox(0, 0, 8, 4, GetColorValue(0, 0, 255), 1);
        ASSERT_EQ(SetDrawTarget(DRAW_TARGET_BACK), 0);
        DrawBox(10, 5, 30, 15, GetColorValue(255, 0, 0), 1);
        DrawBox(700, 550, 790, 590, GetColorValue(0, 255, 0), 1);
        DrawImage(400, 300, target_, 0);
    }

    void ExpectScene() {
        EXPECT_EQ(Rgb(10, 5), kRed);
        EXPECT_EQ(Rgb(29, 14), kRed);
        EXPECT_EQ(Rgb(9, 5), Black());
        EXPECT_EQ(Rgb(30, 15), Black());
        EXPECT_EQ(Rgb(789, 589), kGreen);
        EXPECT_EQ(Rgb(700, 549), Black());
        EXPECT_EQ(Rgb(400, 300), kBlue);
        EXPECT_EQ(Rgb(407, 303), kBlue);
        EXPECT_EQ(Rgb(408, 304), Black());
        // A read of several rows gives the top one first.
        std::vector<uint8_t> column;
        ASSERT_TRUE(platform::ReadDrawTargetPixels(DRAW_TARGET_BACK, 10, 13, 1, 4, column));
        EXPECT_EQ(column[0 * 4], 255);
        EXPECT_EQ(column[1 * 4], 255);
        EXPECT_EQ(column[2 * 4], 0);
        EXPECT_EQ(column[3 * 4], 0);
        EXPECT_EQ(Pixel(1, 1, target_), kBlue);
        EXPECT_EQ(Pixel(12, 6, target_).b, 0);
    }

    int target_ = -1;
};

TEST_P(WindowPicture, ReadsBackWhatWasDrawnBeforeAndAfterTheFlip) {
    platform::ResetVideoStats();
    ClearDrawTarget(0);
    DrawScene();
    ExpectScene();  // what a screenshot taken before the flip reads
    ASSERT_EQ(FlipScreen(), 0);
    ExpectScene();
    EXPECT_EQ(platform::GetVideoStats().pictureCopies, GetParam().copiesPerClearedFrame);

    // A frame that only clears shows nothing of the last one.
    ClearDrawTarget(0);
    ASSERT_EQ(FlipScreen(), 0);
    EXPECT_EQ(Rgb(10, 5), Black());
    EXPECT_EQ(Rgb(400, 300), Black());
}

TEST_P(WindowPicture, ThePictureSurvivesTheFlipForAFrameThatDrawsWithoutClearing) {
    ClearDrawTarget(0);
    DrawScene();
    ASSERT_EQ(FlipScreen(), 0);
    DrawBox(100, 100, 110, 110, GetColorValue(255, 255, 255), 1);
    ExpectScene();
    EXPECT_EQ(Rgb(100, 100), kWhite);
    ASSERT_EQ(FlipScreen(), 0);
    ExpectScene();
    EXPECT_EQ(Rgb(109, 109), kWhite);
    // A flip with nothing drawn shows the same picture again.
    ASSERT_EQ(FlipScreen(), 0);
    ExpectScene();
    EXPECT_EQ(Rgb(109, 109), kWhite);

    // The next cleared frame is direct again where the window allows it.
    ClearDrawTarget(0);
    DrawScene();
    platform::ResetVideoStats();
    ASSERT_EQ(FlipScreen(), 0);
    EXPECT_EQ(platform::GetVideoStats().pictureCopies, GetParam().copiesPerClearedFrame);
    ExpectScene();
}

TEST_P(WindowPicture, AClearOfPartOfTheBackBufferKeepsTheRest) {
    ClearDrawTarget(0);
    DrawScene();
    ASSERT_EQ(FlipScreen(), 0);
    SetDrawArea(0, 0, 400, 600);
    ClearDrawTarget(1);
    SetDrawArea(0, 0, 800, 600);
    EXPECT_EQ(Rgb(10, 5), Black());
    EXPECT_EQ(Rgb(789, 589), kGreen);
    EXPECT_EQ(Rgb(400, 300), kBlue);
}

// A 3D draw lands in the frame where it is (straight in the window on a
// direct frame, whose format has a depth buffer): what was drawn before it
// stays, the nearer of two squares stays in front whichever comes first, the
// next frame's clear clears the depth as well, and no frame with 3D costs a
// copy more than a 2D frame.
TEST_P(WindowPicture, AFrameWithThreeDKeepsWhatWasDrawnBeforeIt) {
    // A rectangle at depth z that covers pixel (105, 545) near or far.
    const auto square = [](float z, ColorBytes colour) {
        Vertex3D strip[4] = {};
        const float corners[4][2] = {{60, 90}, {150, 90}, {60, 20}, {150, 20}};
        for (int i = 0; i < 4; ++i) {
            strip[i].pos = {corners[i][0], corners[i][1], z};
            strip[i].dif = colour;
        }
        return DrawPrimitive3D(strip, 4, PRIM_TRIANGLE_STRIP, kUntexturedImage, 1);
    };
    const ColorBytes white = MakeColorBytes(255, 255, 255, 255), red = MakeColorBytes(255, 0, 0, 255);
    SetZBufferEnabled3D(1);
    SetZWriteEnabled3D(1);
    platform::ResetVideoStats();
    ClearDrawTarget(0);
    DrawScene();
    ASSERT_EQ(square(-50, white), 0);
    ASSERT_EQ(square(50, red), 0);  // behind the white one
    ExpectScene();
    EXPECT_EQ(Rgb(105, 600 - 55), kWhite);
    ASSERT_EQ(FlipScreen(), 0);
    ExpectScene();
    EXPECT_EQ(Rgb(105, 600 - 55), kWhite);
    EXPECT_EQ(platform::GetVideoStats().pictureCopies, GetParam().copiesPerClearedFrame);

    // The next frame starts with no depth left from the white square.
    platform::ResetVideoStats();
    ClearDrawTarget(0);
    DrawScene();
    ASSERT_EQ(square(50, red), 0);
    ASSERT_EQ(FlipScreen(), 0);
    EXPECT_EQ(platform::GetVideoStats().pictureCopies, GetParam().copiesPerClearedFrame);
    ExpectScene();
    EXPECT_EQ(Rgb(105, 600 - 55), kRed);
}

INSTANTIATE_TEST_SUITE_P(Windows, WindowPicture,
                         ::testing::Values(WindowCase{"Unscaled", 800, 600, 0}, WindowCase{"Scaled", 1000, 700, 1}),
                         [](const ::testing::TestParamInfo<WindowCase>& info) { return std::string(info.param.name); });

}  // namespace
