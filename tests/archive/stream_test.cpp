// Archive file streams through the stream-function table: reads, the end
// flag, seeks, handles and the reference counts they hold on their archive.
#include <gtest/gtest.h>

#include "archive/stream_functions.h"
#include "archive_fixture.h"

using namespace archivetest;

namespace {

// Repeating decimal digits, so a byte's value shows its position. For example, Digits(12) is
// "012345678901".
std::string Digits(size_t n) {
    std::string s;
    for (size_t i = 0; i < n; ++i) s += static_cast<char>('0' + i % 10);
    return s;
}

class Streams : public ArchiveTest {
protected:
    // stored.bin and packed.bin are both 38 bytes long, so every offset check below holds for each
    // of them.
    void SetUp() override {
        ArchiveTest::SetUp();
        // "stored" stays as it is; "packed" is compressed and served from memory.
        ArchiveWriteOptions options = GameOptions();
        options.compression = archive::Compression::kWhenSmaller;
        Pack("data.dat", Dir("", {File("stored.bin", Digits(38).substr(0, 38)), File("packed.bin", std::string(38, 'p')),
                                  File("other.bin", "ABCDEFGHIJ")}),
             options);
    }
    // Finds the cache slot of the archive behind data/ and drops the reference that lookup took,
    // so the counts start at 0.
    int Slot() {
        int slot = -1;
        std::string inside;
        EXPECT_EQ(archive::FindArchiveForPath("data/x", &slot, nullptr, &inside), 0);
        archive::ReleaseCachedArchive(slot);
        return slot;
    }
};

}  // namespace

TEST_F(Streams, ShortReadsTheEndFlagAndSeeks) {
    for (const char* path : {"data/stored.bin", "data/packed.bin"}) {
        SCOPED_TRACE(path);
        StreamHandle h = StreamTableOpen(path);
        ASSERT_NE(h, 0);
        uint32_t items[10];
        // Ten 4-byte items ask for 40 bytes. Only 38 exist, so 9 items are counted but all 38
        // bytes are consumed.
        EXPECT_EQ(StreamTableRead(items, 4, 10, h), 9u) << "38 bytes hold 9 whole items";
        EXPECT_EQ(StreamTableTell(h), 38) << "the partial item is read too";
        EXPECT_EQ(StreamTableEof(h), 0) << "a read that ends at the end leaves the flag clear";
        EXPECT_EQ(StreamTableRead(items, 1, 1, h), 0u);
        EXPECT_EQ(StreamTableEof(h), -1) << "the next read sets it";

        struct Seek {
            int64_t offset;
            int origin;
            int64_t expected;
        };
        // Each seek starts at 15. Origins 0, 1 and 2 count from the start, the current position
        // and the end, and results clamp to 0..38: 5 from current gives 20, and -40 from current
        // gives 0. Origin 9 acts as 0, and INT64_MAX or INT64_MIN must clamp without overflowing.
        for (Seek s : {Seek{-5, 0, 0}, Seek{50, 0, 38}, Seek{10, 0, 10}, Seek{5, 1, 20}, Seek{-40, 1, 0},
                       Seek{-8, 2, 30}, Seek{8, 2, 38}, Seek{7, 9, 7}, Seek{INT64_MAX, 1, 38}, Seek{INT64_MIN, 2, 0}}) {
            SCOPED_TRACE(testing::Message() << s.offset << " from " << s.origin);
            StreamTableSeek(h, 15, 0);
            EXPECT_EQ(StreamTableSeek(h, s.offset, s.origin), 0);
            EXPECT_EQ(StreamTableTell(h), s.expected);
            EXPECT_EQ(StreamTableEof(h), 0) << "a seek clears the end flag";
        }
        char c[4] = {};
        StreamTableSeek(h, 36, 0);
        // From 36 only 2 bytes remain, so 2 of the 4 one-byte items are read.
        EXPECT_EQ(StreamTableRead(c, 1, 4, h), 2u);
        EXPECT_EQ(StreamTableRead(c, 0, 4, h), 0u) << "an item size of 0 reads nothing";
        EXPECT_EQ(StreamTableIsIdle(h), 1);
        EXPECT_EQ(StreamTableClose(h), 0);
    }
}

// Two streams on one archive alternate byte by byte. Each keeps its own position, so neither read
// disturbs the other.
TEST_F(Streams, FilesOfOneArchiveReadInTurns) {
    StreamHandle a = StreamTableOpen("data/stored.bin");
    StreamHandle b = StreamTableOpen("data/other.bin");
    std::string got;
    char c;
    for (int i = 0; i < 5; ++i) {
        StreamTableRead(&c, 1, 1, a);
        got += c;
        StreamTableRead(&c, 1, 1, b);
        got += c;
    }
    EXPECT_EQ(got, "0A1B2C3D4E");
    StreamTableClose(a);
    StreamTableClose(b);
}

// Handles carry 0xF in the top four bits and a slot number below. The lowest free slot is handed
// out first.
TEST_F(Streams, HandlesAreTaggedSlotsAndBadOnesAreRefused) {
    StreamHandle first = StreamTableOpen("data/stored.bin");
    StreamHandle second = StreamTableOpen("data/stored.bin");
    ASSERT_NE(first, 0);
    EXPECT_EQ(static_cast<uint32_t>(first) & 0xF0000000u, 0xF0000000u);
    EXPECT_EQ(second, first + 1) << "the first free slot";
    StreamTableClose(first);
    // A closed handle, 0, -1, a slot beyond the table, an untagged value and the largest tagged
    // value are all refused. Every call returns -1, and a read returns 0 items.
    for (StreamHandle bad : {first, StreamHandle{0}, StreamHandle{-1}, StreamHandle{0xF0000000 + 30000},
                             StreamHandle{0x10000000}, StreamHandle{0xF0000000ll + 0x0FFFFFFF}}) {
        SCOPED_TRACE(bad);
        char c;
        EXPECT_EQ(StreamTableClose(bad), -1);
        EXPECT_EQ(StreamTableTell(bad), -1);
        EXPECT_EQ(StreamTableSeek(bad, 0, 0), -1);
        EXPECT_EQ(StreamTableEof(bad), -1);
        EXPECT_EQ(StreamTableIsIdle(bad), -1);
        EXPECT_EQ(StreamTableRead(&c, 1, 1, bad), 0u);
    }
    StreamHandle third = StreamTableOpen("data/other.bin");
    EXPECT_EQ(third, first) << "a closed slot is taken again";
    StreamTableClose(second);
    StreamTableClose(third);
}

TEST_F(Streams, ReferenceCountsBalanceAcrossOpensSearchesAndPurges) {
    // Two open streams and one open search hold one reference each, 3 in all. Failed opens and
    // searches add none, and closing returns the count to 0 in each of three cycles.
    const int slot = Slot();
    EXPECT_EQ(archive::CachedArchiveReferences(slot), 0);
    for (int cycle = 0; cycle < 3; ++cycle) {
        StreamHandle a = StreamTableOpen("data/stored.bin");
        StreamHandle b = StreamTableOpen("data/packed.bin");
        EXPECT_EQ(StreamTableOpen("data/missing.bin"), 0);
        FindRecord r;
        intptr_t s = StreamTableFindFirst("data/*.bin", &r);
        EXPECT_EQ(StreamTableFindFirst("data/*.none", &r), -1);
        EXPECT_EQ(archive::CachedArchiveReferences(slot), 3);
        StreamTableClose(a);
        StreamTableClose(b);
        StreamTableFindClose(s);
        EXPECT_EQ(archive::CachedArchiveReferences(slot), 0);
    }
    StreamHandle kept = StreamTableOpen("data/other.bin");
    // The archive behind an open stream survives a purge, and the stream still reads. Once the
    // stream is closed, the next purge empties the cache.
    archive::PurgeUnusedArchives();
    EXPECT_EQ(archive::CachedArchiveCount(), 1) << "an archive in use is never purged";
    char buf[10];
    EXPECT_EQ(StreamTableRead(buf, 1, 10, kept), 10u);
    StreamTableClose(kept);
    archive::PurgeUnusedArchives();
    EXPECT_EQ(archive::CachedArchiveCount(), 0);
    EXPECT_EQ(ReadText("data/other.bin"), "ABCDEFGHIJ") << "reopened through the cache after a purge";
}

TEST_F(Streams, TheHandleTableHasALimit) {
    std::vector<StreamHandle> open;
    for (size_t i = 0; i < archive::kMaxOpenStreams; ++i) {
        // The compressed file is held in memory, so opening it kMaxOpenStreams times is limited
        // only by the handle table.
        StreamHandle h = StreamOpen("data/packed.bin", 0, 0, 0);  // compressed: held in memory, no descriptor
        if (h == 0) break;
        open.push_back(h);
    }
    EXPECT_EQ(open.size(), archive::kMaxOpenStreams);
    EXPECT_EQ(StreamOpen("data/packed.bin", 0, 0, 0), 0);
    for (StreamHandle h : open) StreamClose(h);
    // After every handle is closed the table is empty, and a new open succeeds again.
    EXPECT_EQ(archive::OpenStreamCount(), 0);
    EXPECT_NE(StreamOpen("data/packed.bin", 0, 0, 0), 0);
    StreamClose(0xF0000000);
}

TEST(CacheLifecycle, InitAndEndEachReportTheirSecondCall) {
    // Ending first brings the cache to a known uninitialized state. After that, each call succeeds
    // once and returns -1 when repeated.
    EndArchiveCache();
    EXPECT_EQ(InitArchiveCache(), 0);
    EXPECT_EQ(InitArchiveCache(), -1);
    EXPECT_EQ(EndArchiveCache(), 0);
    EXPECT_EQ(EndArchiveCache(), -1);
}
