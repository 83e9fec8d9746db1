// The generated game folder against the image lists: every picture the game
// loads is there, big enough for its cells, and loads through the platform.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "game_folder.h"
#include "image_sets.h"
#include "platform/platform.h"

class SamplePictures : public GameFolderTest, public ::testing::WithParamInterface<ImageSet> {};

TEST_P(SamplePictures, EveryFileExistsWithRoomForItsCells) {
    for (const ImageEntry& e : GetParam().entries()) {
        int width = 0, height = 0;
        ASSERT_TRUE(ReadPngSize(GameFile(e.path), &width, &height)) << "no picture for " << e.path;
        EXPECT_GT(width, 0) << e.path;
        EXPECT_GT(height, 0) << e.path;
        EXPECT_TRUE(CellsFitPicture(e, width, height))
            << e.path << " is " << width << "x" << height << ", its cells need "
            << NeededPictureSize(e).width << "x" << NeededPictureSize(e).height;
    }
}

// Loads every entry as the game would (the whole picture, its grid, or its
// cuts from the picture loaded before them) and releases it again.
TEST_P(SamplePictures, EveryEntryLoads) {
    auto list = GetParam().entries();
    std::vector<int> loaded(list.size(), -1);  // the plain loads, by entry
    for (size_t i = 0; i < list.size(); ++i) {
        const ImageEntry& e = list[i];
        std::vector<int> cells(e.CellCount(), -1);
        switch (e.kind) {
            case ImageLoadKind::Plain: cells[0] = loaded[i] = LoadImage(e.path, 0); break;
            case ImageLoadKind::Grid:
                LoadDividedImage(e.path, e.CellCount(), e.columns, e.rows, e.cellWidth,
                                 e.cellHeight, cells.data(), 0);
                break;
            case ImageLoadKind::Cuts: {
                int source = -1;
                for (size_t j = 0; j < i; ++j)
                    if (loaded[j] != -1 && std::strcmp(list[j].path, e.path) == 0)
                        source = loaded[j];
                for (int c = 0; c < e.CellCount(); ++c)
                    cells[c] =
                        CreateSubImage(e.cuts[c].x, e.cuts[c].y, e.cuts[c].w, e.cuts[c].h, source);
                break;
            }
        }
        for (int c = 0; c < e.CellCount(); ++c) EXPECT_NE(cells[c], -1) << e.path << " cell " << c;
        if (e.kind == ImageLoadKind::Grid && cells[0] != -1) DeleteImageGroup(cells[0]);
    }
    for (int handle : loaded)
        if (handle != -1) DeleteImageGroup(handle);
}

INSTANTIATE_TEST_SUITE_P(ImageSets, SamplePictures, ::testing::ValuesIn(kImageSets),
                         [](const auto& info) { return std::string(info.param.name); });
