/*
 * Tests the image handle table on the null backend. It covers loading from PNG bytes or registered
 * resources, cutting sheets into cells and sub-images, deleting single handles or whole groups,
 * drawable images as draw targets, and behaviour while the library is closed. Handles are ints
 * with -1 for failure. Handles that are deleted or that come from an earlier InitLibrary stay
 * invalid, and each call given a bad handle here returns -1 without writing its outputs.
 * ImageHandleCount shows that failed loads leave no handles behind and that DeleteImageGroup frees
 * a sheet's cells together with their sub-images.
 */
#include <gtest/gtest.h>

#include <limits>

#include "support/null_video.h"
#include "platform/image_table.h"
#include "platform/internal.h"
#include "platform/video.h"
#include "support/png_fixture.h"

namespace {

class ImageHandles : public NullVideo {};

// The outputs start at -5, so a call that returns 0 without writing them is caught.
void ExpectSize(int image, int w, int h) {
    int gw = -5, gh = -5;
    ASSERT_EQ(GetImageSize(image, &gw, &gh), 0) << "handle " << image;
    EXPECT_EQ(gw, w);
    EXPECT_EQ(gh, h);
}

TEST_F(ImageHandles, BadHandlesFailAndWriteNothing) {
    const int image = testpng::LoadFromBytes(testpng::ProbePng(4, 4));
    ASSERT_GT(image, 0);
    ASSERT_EQ(DeleteImage(image), 0);
    // 0 and -1 are never handles, 12345 was never issued and image has just been deleted.
    for (int bad : {-1, 0, 12345, image}) {  // image is stale now
        SCOPED_TRACE(bad);
        int w = 77, h = 88;
        EXPECT_EQ(GetImageSize(bad, &w, &h), -1);
        EXPECT_EQ(w, 77);
        EXPECT_EQ(h, 88);
        EXPECT_EQ(GetImageTextureSize(bad, &w, &h), -1);
        EXPECT_EQ(w, 77);
        EXPECT_EQ(DeleteImage(bad), -1);
        EXPECT_EQ(DeleteImageGroup(bad), -1);
        EXPECT_EQ(CreateSubImage(0, 0, 1, 1, bad), -1);
        EXPECT_EQ(DrawImage(0, 0, bad, 1), -1);
        EXPECT_EQ(DrawImageRotatedPivotF(0, 0, 1, 1, 1.0, 0.5, bad, 1, 1), -1);
        EXPECT_EQ(DrawImageSector(0, 0, 50.0, bad, 0.0), -1);
        const Vertex2D v[3] = {};
        EXPECT_EQ(DrawPrimitive2DRhw(v, 3, PRIM_TRIANGLE_LIST, bad, 1), -1);
    }
    EXPECT_EQ(GetImageSize(-1, nullptr, nullptr), -1);
}

TEST_F(ImageHandles, DividedImagesAreCutRowByRow) {
    int cells[6];
    // Resource -77 was never registered.
    ASSERT_EQ(LoadDividedImageFromResource(-77, "PNG", 6, 3, 2, 2, 2, cells), -1);  // not registered
    const std::vector<uint8_t> png = testpng::ProbePng(6, 4);
    platform::RegisterResource(4242, "png", png.data(), png.size());  // types match in any case
    // Five 2x2 cells on a 3x2 grid cut from the 6x4 sheet fill five of its six slots, row by row.
    ASSERT_EQ(LoadDividedImageFromResource(4242, "PNG", 5, 3, 2, 2, 2, cells), 0);
    for (int i = 0; i < 5; ++i) ExpectSize(cells[i], 2, 2);
    // Each cell is a rectangle of the sheet: a sub-image of cell 4 (column 1,
    // row 1) is bounded by the cell, not by the sheet.
    EXPECT_EQ(CreateSubImage(1, 1, 2, 1, cells[4]), -1);
    // A 1x1 cut at (1, 1) is the last pixel of the 2x2 cell.
    const int sub = CreateSubImage(1, 1, 1, 1, cells[4]);
    ExpectSize(sub, 1, 1);
    int tw = 0, th = 0;
    EXPECT_EQ(GetImageTextureSize(cells[4], &tw, &th), 0);
    EXPECT_EQ(tw, 2);  // textures are never padded: 0..1 spans the image
    EXPECT_EQ(th, 2);
}

TEST_F(ImageHandles, CellsThatDoNotFitFailAndLeaveMinusOne) {
    const std::vector<uint8_t> png = testpng::ProbePng(6, 4);
    platform::RegisterResource(4243, "PNG", png.data(), png.size());
    const int before = platform::ImageHandleCount();
    struct Grid {
        int count, xCount, yCount, w, h;
    };
    // In order: 3 cells of width 3 span 9 > 6 pixels; 7 cells exceed the 3x2 = 6 slots; 3 rows of
    // height 2 span 6 > 4; there are zero columns; the cells have zero width.
    for (const Grid g : {Grid{6, 3, 2, 3, 2}, Grid{7, 3, 2, 2, 2}, Grid{2, 1, 3, 2, 2}, Grid{2, 0, 2, 2, 2},
                         Grid{2, 2, 1, 0, 2}}) {
        // The slots are prefilled with other values, so each of the first count slots is seen to
        // be reset to -1.
        int cells[8] = {1, 2, 3, 4, 5, 6, 7, 8};
        EXPECT_EQ(LoadDividedImageFromResource(4243, "PNG", g.count, g.xCount, g.yCount, g.w, g.h, cells), -1);
        for (int i = 0; i < g.count; ++i) EXPECT_EQ(cells[i], -1);
    }
    EXPECT_EQ(platform::ImageHandleCount(), before);  // nothing half-made stays behind
    // A null output array is refused.
    EXPECT_EQ(LoadDividedImageFromResource(4243, "PNG", 2, 2, 1, 2, 2, nullptr), -1);
}

TEST_F(ImageHandles, SubImagesStayInsideTheirSource) {
    const int sheet = testpng::LoadFromBytes(testpng::ProbePng(8, 4));
    struct Cut {
        int x, y, w, h;
        bool ok;
    };
    // On the 8x4 sheet, (6, 2, 2, 2) ends exactly at the corner. (7, 0) with width 2 reaches x = 9
    // > 8, and (0, 3) with height 2 reaches y = 5 > 4. A negative x and a zero width also fail.
    for (const Cut c : {Cut{0, 0, 8, 4, true}, Cut{6, 2, 2, 2, true}, Cut{7, 0, 2, 1, false}, Cut{-1, 0, 2, 2, false},
                        Cut{0, 3, 1, 2, false}, Cut{0, 0, 0, 1, false}}) {
        const int sub = CreateSubImage(c.x, c.y, c.w, c.h, sheet);
        EXPECT_EQ(sub != -1, c.ok) << c.x << "," << c.y << " " << c.w << "x" << c.h;
        if (sub != -1) ExpectSize(sub, c.w, c.h);
    }
}

TEST_F(ImageHandles, DeleteImageGroupFreesEveryHandleOfThePicture) {
    const int before = platform::ImageHandleCount();
    const int other = testpng::LoadFromBytes(testpng::ProbePng(2, 2));
    int cells[4];
    const std::vector<uint8_t> png = testpng::ProbePng(4, 4);
    platform::RegisterResource(4244, "PNG", png.data(), png.size());
    ASSERT_EQ(LoadDividedImageFromResource(4244, "PNG", 4, 2, 2, 2, 2, cells), 0);
    const int sub = CreateSubImage(0, 0, 1, 1, cells[2]);
    // other, four cells and sub make six new handles.
    ASSERT_EQ(platform::ImageHandleCount(), before + 6);

    // Deleting one cell leaves its neighbours drawable.
    EXPECT_EQ(DeleteImage(cells[0]), 0);
    ExpectSize(cells[1], 2, 2);
    EXPECT_EQ(DrawImage(0, 0, cells[1], 1), 0);

    // Deleting the group through cells[3] also frees cells[1], cells[2] and the sub-image cut from
    // cells[2]; cells[0] is already gone.
    EXPECT_EQ(DeleteImageGroup(cells[3]), 0);
    for (int h : {cells[1], cells[2], cells[3], sub}) EXPECT_EQ(GetImageSize(h, nullptr, nullptr), -1);
    ExpectSize(other, 2, 2);
    // Of the six, only other remains.
    EXPECT_EQ(platform::ImageHandleCount(), before + 1);
}

TEST_F(ImageHandles, DrawableImagesAreTargetsAndOthersAreNot) {
    const int picture = testpng::LoadFromBytes(testpng::ProbePng(4, 4));
    const int screen = MakeDrawableImage(64, 32, 1);
    ASSERT_GT(screen, 0);
    ExpectSize(screen, 64, 32);
    // A zero or negative size is refused.
    EXPECT_EQ(MakeDrawableImage(0, 10), -1);
    EXPECT_EQ(MakeDrawableImage(10, -1), -1);

    EXPECT_EQ(SetDrawTarget(picture), -1);
    EXPECT_EQ(SetDrawTarget(CreateSubImage(0, 0, 8, 8, screen)), -1);  // only a whole target
    EXPECT_EQ(GetDrawTarget(), DRAW_TARGET_BACK);
    ASSERT_EQ(SetDrawTarget(screen), 0);
    EXPECT_EQ(GetDrawTarget(), screen);
    // An image draws into itself (the backend reads a copy), and so do its
    // parts; each such draw is a quad like any other.
    platform::ResetVideoStats();
    EXPECT_EQ(DrawImage(0, 0, screen, 0), 0);
    EXPECT_EQ(DrawImageRotated(32, 16, 0.5, 1.0, screen, 1, 1), 0);
    EXPECT_EQ(DrawImage(0, 0, picture, 0), 0);
    // Each of the three image draws counts as one quad, whether its source is the target itself or
    // another picture.
    EXPECT_EQ(platform::GetVideoStats().quads, 3u);
    // Deleting the current target falls back to the back buffer.
    EXPECT_EQ(DeleteImage(screen), 0);
    EXPECT_EQ(GetDrawTarget(), DRAW_TARGET_BACK);
}

TEST(ImageHandlesClosed, NothingLoadsOrDrawsOutsideTheLibrary) {
    // No fixture runs here, so the library starts closed.
    ASSERT_FALSE(platform::IsLibraryInitialised());
    EXPECT_EQ(testpng::LoadFromBytes(testpng::ProbePng(2, 2)), -1);
    EXPECT_EQ(MakeDrawableImage(8, 8), -1);
    EXPECT_EQ(DrawBox(0, 0, 10, 10, 0xFFFFFF, 1), -1);
    EXPECT_EQ(ClearDrawTarget(0), -1);  // the main loop ends on this
    EXPECT_EQ(FlipScreen(), -1);

    platform::ChooseVideoBackend(platform::VideoChoice::Null);
    ASSERT_EQ(InitLibrary(), 0);
    const int image = testpng::LoadFromBytes(testpng::ProbePng(2, 2));
    ASSERT_GT(image, 0);
    EXPECT_EQ(EndLibrary(), 0);
    // A second EndLibrary fails because the library is already closed.
    EXPECT_EQ(EndLibrary(), -1);
    ASSERT_EQ(InitLibrary(), 0);
    // Handles of a closed library stay dead, even when their slots are reused.
    const int fresh = testpng::LoadFromBytes(testpng::ProbePng(3, 3));
    // The fresh load gets a different handle value than the one issued before the restart.
    EXPECT_NE(fresh, image);
    EXPECT_EQ(GetImageSize(image, nullptr, nullptr), -1);
    EndLibrary();
    // The backend choice is put back so later tests start from the environment default.
    platform::ChooseVideoBackend(platform::VideoChoice::FromEnvironment);
}

}  // namespace

namespace {

// Numbers at the edge of their range neither overflow (UBSan watches) nor
// hang; they draw nothing or fail.
TEST_F(ImageHandles, ExtremeArgumentsFailOrDrawNothing) {
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr double kHuge = 1e300, kNan = std::numeric_limits<double>::quiet_NaN();
    const int sheet = testpng::LoadFromBytes(testpng::ProbePng(8, 4));
    // x plus width is far beyond the 8-pixel sheet and past the int range; the cut must still
    // fail.
    EXPECT_EQ(CreateSubImage(kMax, 0, kMax, 1, sheet), -1);
    EXPECT_EQ(CreateSubImage(1, 1, kMax, kMax, sheet), -1);
    // Parts that are entirely off target or absurdly large return 0 and draw nothing.
    EXPECT_EQ(DrawImagePart(kMax, kMax, kMax - 1, 0, kMax, kMax, sheet, 1, 1), 0);
    EXPECT_EQ(DrawImagePart(0, 0, -kMax, -kMax, kMax, kMax, sheet, 1), 0);
    // Each start angle, NaN included, is tried against both a huge and a NaN size.
    for (double start : {kHuge, -kHuge, kNan, 0.0}) {
        EXPECT_EQ(DrawImageSector(0, 0, kHuge, sheet, start), 0);
        EXPECT_EQ(DrawImageSector(0, 0, kNan, sheet, start), 0);
    }
    int cells[2];
    const std::vector<uint8_t> png = testpng::ProbePng(8, 4);
    platform::RegisterResource(4245, "PNG", png.data(), png.size());
    // Cells of size kMax on a kMax grid are refused rather than multiplied out.
    EXPECT_EQ(LoadDividedImageFromResource(4245, "PNG", 2, kMax, kMax, kMax, kMax, cells), -1);
    EXPECT_EQ(DrawCircle(0, 0, kMax, 0xFFFFFF, 0), 0);
    EXPECT_EQ(DrawLine(0, 0, kMax, -kMax, 0xFFFFFF, kMax), 0);
}

}  // namespace
