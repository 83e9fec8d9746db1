// The shape of the image lists themselves: which handles each entry fills.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "core/image_table.h"
#include "image_sets.h"

namespace {

// The record is read as consecutive ints, so its size in ints is its handle count.
constexpr int kHandleCount = int(sizeof(ImageHandles) / sizeof(int));

// A half-open run of handle positions, from first up to but not including first+count.
struct Range {
    int first, count;
};

// The handles an entry fills, as positions in the record.
Range Filled(ImageHandles& record, const ImageEntry& e) {
    // The slot's byte offset from the record's start, divided by the int size, gives its position.
    // A slot 8 bytes in on 4-byte ints is position 2, and it spans CellCount handles.
    const char* base = reinterpret_cast<const char*>(&record);
    const char* slot = reinterpret_cast<const char*>(e.slot.at(record));
    return {int((slot - base) / sizeof(int)), e.CellCount()};
}

// Half-open runs overlap only when each starts before the other ends. {0,3} and {3,2} touch but do
// not overlap.
bool Overlap(Range a, Range b) {
    return a.first < b.first + b.count && b.first < a.first + a.count;
}

}  // namespace

TEST(ImageLists, EveryHandleOfTheRecordIsFilledBySomeEntry) {
    ImageHandles record;
    std::vector<bool> filled(kHandleCount, false);
    for (const ImageSet& set : kImageSets)
        for (const ImageEntry& e : set.entries()) {
            Range r = Filled(record, e);
            // A run past the record's end stops the test before `filled` is indexed out of range.
            ASSERT_LE(r.first + r.count, kHandleCount) << e.path;
            for (int i = 0; i < r.count; ++i) filled[r.first + i] = true;
        }
    for (int i = 0; i < kHandleCount; ++i)
        EXPECT_TRUE(filled[i]) << "handle " << i << " is never loaded";
}

// Every pair within one list is compared. Overlaps between different lists are allowed here, since
// stages share slots.
TEST(ImageLists, NoTwoEntriesOfOneListFillTheSameHandle) {
    ImageHandles record;
    for (const ImageSet& set : kImageSets) {
        auto list = set.entries();
        for (size_t i = 0; i < list.size(); ++i)
            for (size_t j = i + 1; j < list.size(); ++j)
                EXPECT_FALSE(Overlap(Filled(record, list[i]), Filled(record, list[j])))
                    << set.name << ": " << list[i].path << " and " << list[j].path;
    }
}

// Stages may share slots with each other, but none may share with the common list, which stays
// loaded across stages.
TEST(ImageLists, StageImagesNeverOverwriteCommonOnes) {
    ImageHandles record;
    for (int stage = 1; stage <= 5; ++stage)
        for (const ImageEntry& s : StageImages(stage))
            for (const ImageEntry& c : CommonImages())
                EXPECT_FALSE(Overlap(Filled(record, s), Filled(record, c)))
                    << "stage " << stage << " " << s.path << " over " << c.path;
}

TEST(ImageLists, OnlyStagesOneToFiveHaveImages) {
    for (int stage : {-1, 0, 6, 100}) EXPECT_TRUE(StageImages(stage).empty()) << stage;
    for (int stage = 1; stage <= 5; ++stage) EXPECT_FALSE(StageImages(stage).empty()) << stage;
}

TEST(ImageLists, NewTableHoldsNoHandle) {
    CImageTable table;
    std::vector<int> handles(kHandleCount);
    // The bytes are copied through the table's ImageHandles base, so every handle of a fresh table
    // is seen.
    std::memcpy(handles.data(), static_cast<ImageHandles*>(&table), sizeof(ImageHandles));
    for (int i = 0; i < kHandleCount; ++i) EXPECT_EQ(handles[i], -1) << "handle " << i;
}

TEST(ImageLists, PictureSizeCoversGridsAndCutsAndACutOutsideDoesNotFit) {
    static constexpr ImageCut kCuts[] = {{0, 0, 10, 10}, {30, 5, 8, 20}};
    const ImageEntry grid{ImageLoadKind::Grid, "g.png", 3, 2, 10, 20, nullptr, 0, {}};
    const ImageEntry cuts{ImageLoadKind::Cuts, "c.png", 0, 0, 0, 0, kCuts, 2, {}};
    const ImageEntry plain{ImageLoadKind::Plain, "p.png", 0, 0, 0, 0, nullptr, 0, {}};
    // Grid: 3 columns of 10 give 30, and 2 rows of 20 give 40.
    EXPECT_EQ(NeededPictureSize(grid).width, 30);
    EXPECT_EQ(NeededPictureSize(grid).height, 40);
    // Cuts: the widest reach is 30+8 = 38 and the deepest is 5+20 = 25. A plain entry needs 0.
    EXPECT_EQ(NeededPictureSize(cuts).width, 38);
    EXPECT_EQ(NeededPictureSize(cuts).height, 25);
    EXPECT_EQ(NeededPictureSize(plain).width, 0);
    EXPECT_TRUE(CellsFitPicture(cuts, 38, 25));
    EXPECT_FALSE(CellsFitPicture(cuts, 37, 25));  // the second cut reaches past the right edge
    EXPECT_FALSE(CellsFitPicture(cuts, 38, 24));
    EXPECT_FALSE(CellsFitPicture(grid, 30, 39));
}
