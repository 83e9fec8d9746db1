#include "gl_video.h"

namespace {

class Batching : public GlVideo {
protected:
    // Draw calls the device got for what `draw` submits.
    template <typename F>
    uint64_t DrawCallsFor(F draw) {
        std::vector<uint8_t> sink;
        platform::ReadDrawTargetPixels(DRAW_TARGET_BACK, 0, 0, 1, 1, sink);  // flush what came before
        platform::ResetVideoStats();
        draw();
        platform::ReadDrawTargetPixels(DRAW_TARGET_BACK, 0, 0, 1, 1, sink);
        return platform::GetVideoStats().drawCalls;
    }
};

TEST_F(Batching, OneSheetOneBlendStateIsOneDrawCall) {
    int cells[16];
    const std::vector<uint8_t> png = testpng::ProbePng(8, 8);
    platform::RegisterResource(777, "PNG", png.data(), png.size());
    ASSERT_EQ(LoadDividedImageFromResource(777, "PNG", 16, 4, 4, 2, 2, cells), 0);
    const int other = testpng::LoadFromBytes(testpng::ProbePng(2, 2));

    EXPECT_EQ(DrawCallsFor([&] {
                  for (int i = 0; i < 3000; ++i) DrawImageRotatedF(float(i % 800), float(i % 600), 1.0, i * 0.01, cells[i % 16], 1);
              }),
              1u);
    // The parameter and the brightness ride on the vertices: still one call.
    EXPECT_EQ(DrawCallsFor([&] {
                  SetBlendMode(BLEND_ADD, 10);
                  for (int i = 0; i < 100; ++i) {
                      SetBlendMode(BLEND_ADD, i);
                      SetDrawBrightness(i, 255, 255 - i);
                      DrawImage(i, i, cells[i % 16], 1);
                  }
              }),
              1u);
    // A new blend mode, texture, clip or target each start a new call.
    EXPECT_EQ(DrawCallsFor([&] {
                  SetBlendMode(BLEND_ALPHA, 255);
                  DrawImage(0, 0, cells[0], 1);
                  SetBlendMode(BLEND_ADD, 255);
                  DrawImage(0, 0, cells[1], 1);
                  DrawImage(0, 0, other, 1);
                  SetDrawArea(0, 0, 100, 100);
                  DrawImage(0, 0, other, 1);
              }),
              4u);
    // Shapes share one call too.
    EXPECT_EQ(DrawCallsFor([&] {
                  for (int i = 0; i < 50; ++i) {
                      DrawBox(i, i, i + 5, i + 5, 0xFF00FF, i % 2);
                      DrawLine(0, i, 100, i, 0x00FF00, 2);
                      DrawCircle(200, 200, i, 0x0000FF, 0);
                  }
              }),
              1u);
}

TEST_F(Batching, LongRunsOverflowIntoMoreCallsAndDrawEverything) {
    const int white = testpng::LoadFromBytes(testpng::SolidPng(1, 1, {255, 255, 255, 255}));
    // More sprites than one batch holds: every one of them still lands.
    const uint64_t calls = DrawCallsFor([&] {
        for (int i = 0; i < 40000; ++i) DrawImage(i % 200, i / 200, white, 1);
    });
    EXPECT_GE(calls, 2u);
    EXPECT_EQ(Rgb(0, 0), (testpng::Rgba{255, 255, 255, 255}));
    EXPECT_EQ(Rgb(199, 199), (testpng::Rgba{255, 255, 255, 255}));
    EXPECT_EQ(Rgb(0, 200), Black());
}

TEST_F(Batching, FramesFlipAndTheWindowSettingsApplyLive) {
    const int white = testpng::LoadFromBytes(testpng::SolidPng(4, 4, {255, 255, 255, 255}));
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_EQ(ProcessWindowMessages(), 0);
        EXPECT_EQ(ClearDrawTarget(0), 0);
        DrawImage(frame, 0, white, 1);
        EXPECT_EQ(FlipScreen(), 0);
    }
    EXPECT_EQ(SetWindowTitle("another title"), 0);
    EXPECT_EQ(ChangeWindowMode(0), 0);
    EXPECT_EQ(ChangeWindowMode(1), 0);
    EXPECT_EQ(IsWindowActive(), 1);
    // The back buffer keeps its size whatever the window does.
    EXPECT_EQ(ClearDrawTarget(0), 0);
    DrawImage(796, 596, white, 1);
    EXPECT_EQ(Rgb(799, 599), (testpng::Rgba{255, 255, 255, 255}));
}

}  // namespace
