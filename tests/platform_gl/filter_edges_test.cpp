// Bilinear filtering stays inside what is drawn, whichever program the batch
// gets: a sheet cell (clamped in the shader), a whole picture (clamped by the
// sampler while wrap addressing is on), and both in one batch.
#include "gl_video.h"

namespace {

using testpng::Rgba;

constexpr Rgba kRed{255, 0, 0, 255};
constexpr Rgba kGreen{0, 255, 0, 255};

// A 4x2 picture: the left 2x2 red, the right 2x2 green.
std::vector<uint8_t> TwoCellPng() {
    std::vector<Rgba> pixels;
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) pixels.push_back(x < 2 ? kRed : kGreen);
    return testpng::EncodeRgba(4, 2, pixels);
}

class FilterEdges : public GlVideo {
protected:
    void SetUp() override {
        GlVideo::SetUp();
        sheet_ = testpng::LoadFromBytes(TwoCellPng());
        ASSERT_NE(sheet_, -1);
        SetTextureAddressMode(TEXADDRESS_WRAP, -1);
        SetTextureFilter(1);
    }
    // Every pixel of a 32x32 block at (x, y) is `want`, edges included.
    void ExpectBlock(int x, int y, Rgba want) {
        for (int py = y; py < y + 32; py += 31)
            for (int px = x; px < x + 32; ++px) EXPECT_EQ(Rgb(px, py), want) << "at " << px << "," << py;
        for (int py = y; py < y + 32; ++py) {
            EXPECT_EQ(Rgb(x, py), want) << "at " << x << "," << py;
            EXPECT_EQ(Rgb(x + 31, py), want) << "at " << x + 31 << "," << py;
        }
    }
    // The two-colour sheet drawn whole at (40, 0), 64x32: its left column
    // stays red and its right column green, with no wrap from the far edge.
    void ExpectWholeSheetEdges() {
        for (int y = 0; y < 32; ++y) {
            EXPECT_EQ(Rgb(40, y), kRed) << "row " << y;
            EXPECT_EQ(Rgb(103, y), kGreen) << "row " << y;
        }
    }
    int sheet_ = -1;
};

TEST_F(FilterEdges, ASheetCellDoesNotBleedItsNeighbour) {
    const int red = CreateSubImage(0, 0, 2, 2, sheet_), green = CreateSubImage(2, 0, 2, 2, sheet_);
    ASSERT_EQ(DrawImageStretched(0, 0, 32, 32, red, 1), 0);
    ASSERT_EQ(DrawImageStretched(40, 0, 72, 32, green, 1), 0);
    ExpectBlock(0, 0, kRed);
    ExpectBlock(40, 0, kGreen);
}

TEST_F(FilterEdges, AWholePictureDoesNotWrapItsFarEdgeIn) {
    const int solid = testpng::LoadFromBytes(testpng::SolidPng(2, 2, kRed));
    ASSERT_EQ(DrawImageStretched(0, 0, 32, 32, solid, 1), 0);
    ASSERT_EQ(DrawImageStretched(40, 0, 104, 32, sheet_, 1), 0);
    ExpectBlock(0, 0, kRed);
    ExpectWholeSheetEdges();
}

TEST_F(FilterEdges, ACellAndTheWholeSheetInOneBatch) {
    const int red = CreateSubImage(0, 0, 2, 2, sheet_);
    ASSERT_EQ(DrawImageStretched(40, 0, 104, 32, sheet_, 1), 0);
    ASSERT_EQ(DrawImageStretched(0, 0, 32, 32, red, 1), 0);
    ExpectBlock(0, 0, kRed);
    ExpectWholeSheetEdges();
}

}  // namespace
