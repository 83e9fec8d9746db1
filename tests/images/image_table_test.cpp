// The image table on the generated game folder: what it loads into which
// handle, and that freeing releases every handle it made, once.
#include "core/image_table.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "game_folder.h"
#include "platform/gfx_internal.h"
#include "platform/image_table.h"
#include "platform/platform.h"
#include "support/scoped_work_dir.h"

namespace {

// Collects every entry's cell handles in list order, so they can be checked after the slots are
// reset.
std::vector<int> Handles(CImageTable& table, std::span<const ImageEntry> list) {
    std::vector<int> handles;
    for (const ImageEntry& e : list) {
        const int* slot = e.slot.at(table);
        handles.insert(handles.end(), slot, slot + e.CellCount());
    }
    return handles;
}

// A handle counts as live while GetImageSize still answers 0 for it.
bool Alive(int handle) {
    int w = 0, h = 0;
    return GetImageSize(handle, &w, &h) == 0;
}

void ExpectSize(int handle, int width, int height, const std::string& what) {
    // Starting at -1 makes outputs left unwritten stand out.
    int w = -1, h = -1;
    ASSERT_EQ(GetImageSize(handle, &w, &h), 0) << what << " (handle " << handle << ")";
    EXPECT_EQ(w, width) << what;
    EXPECT_EQ(h, height) << what;
}

// Every handle of the list holds its cell: the grid's cell size, the cut's
// size, or the whole picture for a plain entry.
void ExpectLoaded(CImageTable& table, std::span<const ImageEntry> list) {
    for (const ImageEntry& e : list) {
        const int* slot = e.slot.at(table);
        for (int c = 0; c < e.CellCount(); ++c) {
            const std::string what = std::string(e.path) + " cell " + std::to_string(c);
            switch (e.kind) {
                case ImageLoadKind::Plain: {
                    int w = 0, h = 0;
                    // A plain entry has no cell size in the list, so its expected size comes from
                    // the PNG header.
                    ASSERT_TRUE(ReadPngSize(GameFile(e.path), &w, &h)) << e.path;
                    ExpectSize(slot[c], w, h, what);
                    break;
                }
                case ImageLoadKind::Grid:
                    ExpectSize(slot[c], e.cellWidth, e.cellHeight, what);
                    break;
                case ImageLoadKind::Cuts:
                    ExpectSize(slot[c], e.cuts[c].w, e.cuts[c].h, what);
                    break;
            }
        }
    }
}

void ExpectReleased(const std::vector<int>& handles, const char* what) {
    for (int handle : handles)
        EXPECT_FALSE(Alive(handle)) << what << ": handle " << handle << " still alive";
}

// After a release, every slot of the list must be back at -1.
void ExpectEmpty(CImageTable& table, std::span<const ImageEntry> list) {
    for (int handle : Handles(table, list)) EXPECT_EQ(handle, -1);
}

// How many handles loading the list makes: one per cell, one per plain picture.
int HandlesMade(std::span<const ImageEntry> list) {
    int made = 0;
    for (const ImageEntry& e : list) made += e.CellCount();
    return made;
}

std::vector<int> Snapshot(const CImageTable& table) {
    std::vector<int> handles(sizeof(ImageHandles) / sizeof(int));
    // A raw copy of every handle in the record, so any change to any slot shows up.
    std::memcpy(handles.data(), static_cast<const ImageHandles*>(&table), sizeof(ImageHandles));
    return handles;
}

}  // namespace

class ImageTable : public GameFolderTest {};

TEST_F(ImageTable, CommonImagesLoadWithTheirCellSizes) {
    // Counting platform handles before and after shows a handle left over or freed twice.
    const int before = platform::ImageHandleCount();
    CImageTable table;
    table.LoadCommon();
    ExpectLoaded(table, CommonImages());
    EXPECT_TRUE(Alive(table.methodIconSheet));
    EXPECT_EQ(platform::ImageHandleCount() - before, HandlesMade(CommonImages()));
    std::vector<int> made = Handles(table, CommonImages());
    table.FreeCommon();
    ExpectReleased(made, "common");
    ExpectEmpty(table, CommonImages());
    EXPECT_EQ(platform::ImageHandleCount(), before);
}

TEST_F(ImageTable, EachStageLoadsItsCellsAndFreesEveryHandleItMade) {
    CImageTable table;
    // Common images stay loaded through every stage, so a stage release that freed one shows in
    // player[0].
    table.LoadCommon();
    for (int stage = 1; stage <= 5; ++stage) {
        SCOPED_TRACE("stage " + std::to_string(stage));
        const int before = platform::ImageHandleCount();
        table.LoadStage(stage);
        ExpectLoaded(table, StageImages(stage));
        EXPECT_EQ(platform::ImageHandleCount() - before, HandlesMade(StageImages(stage)));
        std::vector<int> made = Handles(table, StageImages(stage));
        table.FreeStage(stage);
        EXPECT_EQ(platform::ImageHandleCount(), before);
        ExpectReleased(made, "stage images");
        ExpectEmpty(table, StageImages(stage));
        EXPECT_TRUE(Alive(table.player[0])) << "a stage's release took a common image";
    }
    table.FreeCommon();
}

TEST_F(ImageTable, LaterStageTakesSharedSlotsAndEachReleaseFreesOnlyItsOwn) {
    const int before = platform::ImageHandleCount();
    CImageTable table;
    table.LoadStage(1);
    std::vector<int> stage1 = Handles(table, StageImages(1));
    // Stage 4 is loaded over stage 1 and takes the shared slots, such as bossCannon. Stage 1's
    // handles were saved beforehand, so its release can be checked against them.
    table.LoadStage(4);
    ExpectSize(table.bossCannon[0], 256, 412, "stage-4 cannon in the shared slot");

    table.FreeStage(1);
    ExpectReleased(stage1, "stage 1");
    ExpectLoaded(table, StageImages(4));  // stage 4 keeps every image, shared slots too
    EXPECT_EQ(platform::ImageHandleCount() - before, HandlesMade(StageImages(4)));

    std::vector<int> stage4 = Handles(table, StageImages(4));
    table.FreeStage(4);
    ExpectReleased(stage4, "stage 4");
    ExpectEmpty(table, StageImages(4));
    EXPECT_EQ(platform::ImageHandleCount(), before);
}

TEST_F(ImageTable, StageFourAfterReleasingStageOneShowsNoStageOneBoss) {
    CImageTable table;
    table.LoadStage(1);
    // Stage 1's cannon is 130x360. After the release, stage 4 must load its own 256x412 cannon.
    ExpectSize(table.bossCannon[0], 130, 360, "stage-1 cannon");
    table.FreeStage(1);
    table.LoadStage(4);
    ExpectLoaded(table, StageImages(4));
    ExpectSize(table.bossCannon[0], 256, 412, "stage-4 cannon");
    table.FreeStage(4);
}

TEST_F(ImageTable, ReleasingAgainFreesNothingMore) {
    const int before = platform::ImageHandleCount();
    CImageTable table;
    table.LoadStage(2);
    table.LoadStage(2);  // loaded twice without a release: both sets are the stage's
    std::vector<int> second = Handles(table, StageImages(2));
    table.FreeStage(2);
    ExpectReleased(second, "stage 2");
    // The count returns to its starting value, so the first load's handles are freed too, even
    // though no slot holds them any more.
    EXPECT_EQ(platform::ImageHandleCount(), before);

    // A picture loaded since may reuse a released handle number; a second
    // release must not touch it.
    const int other = LoadImage("data2/effect/field.png", 0);
    ASSERT_NE(other, -1);
    table.FreeStage(2);
    // The second release must leave the new picture alive, even if it reused a released handle
    // number.
    EXPECT_TRUE(Alive(other));
    DeleteImage(other);
}

TEST_F(ImageTable, BlackIsTheTransparentColourOfEveryLoad) {
    // Magenta is set beforehand, so a load that left the key colour unchanged fails the check.
    SetTransparentColor(255, 0, 255);
    CImageTable table;
    table.LoadStage(1);
    const platform::GraphicsState& g = platform::Gfx();
    EXPECT_EQ(g.keyR, 0);
    EXPECT_EQ(g.keyG, 0);
    EXPECT_EQ(g.keyB, 0);
    table.FreeStage(1);
}

TEST_F(ImageTable, StagesOutsideOneToFiveDoNothing) {
    CImageTable table;
    table.LoadStage(3);
    const std::vector<int> before = Snapshot(table);
    // Loads and frees outside 1..5 must leave every slot as stage 3 left it.
    for (int stage : {0, -1, 6}) {
        table.LoadStage(stage);
        table.FreeStage(stage);
    }
    EXPECT_EQ(Snapshot(table), before);
    table.FreeStage(3);
}

TEST_F(ImageTable, MissingFilesLeaveMinusOne) {
    testsupport::ScopedWorkDir empty;
    CImageTable table;
    table.LoadStage(4);
    // Each failed load leaves its slot at -1.
    ExpectEmpty(table, StageImages(4));
    table.FreeStage(4);
}

TEST_F(ImageTable, SplitImageCutsRowByRow) {
    const int source = LoadImage("data2/bullet/bullet2.png", 0);  // 480 x 320
    ASSERT_NE(source, -1);
    // A null cell array is refused with -1.
    EXPECT_EQ(SplitImage(nullptr, 0, 2, 10, source, 2, 0, 10), -1);

    // Three columns of 160 x 100 from x 100: the third column (x 420 to 580)
    // reaches past the right edge in both rows.
    int cells[6];
    // The cells are prefilled with 7, so a cell never written shows as 7 rather than -1.
    std::fill(std::begin(cells), std::end(cells), 7);
    // Cells fill row by row. Row 0 sits at y 20 and row 1 at y 120. Columns sit at x 100, 260 and
    // 420, and 420+160 = 580 passes the 480 edge, so cells 2 and 5 are -1. Row 1 ends at 220,
    // within 320.
    EXPECT_EQ(SplitImage(cells, 100, 3, 100, source, 2, 20, 160), 0);
    for (int i : {0, 1, 3, 4}) ExpectSize(cells[i], 160, 100, "cell " + std::to_string(i));
    EXPECT_EQ(cells[2], -1);
    EXPECT_EQ(cells[5], -1);
    DeleteImageGroup(source);
}
