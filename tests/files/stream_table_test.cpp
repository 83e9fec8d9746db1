// The active stream-function table and the switch between its two defaults.
#include <gtest/gtest.h>

#include "platform/files.h"
#include "support/scoped_work_dir.h"

namespace {

// Set to 0 just before the measured open, so it counts only that call.
int g_customOpens = 0;
// Forwards to PlainFileOpen, so the file still opens normally while the call is counted.
StreamHandle CountingOpen(const char* path, int cache, int unused, int async) {
    ++g_customOpens;
    return PlainFileOpen(path, cache, unused, async);
}

// Puts the start-up state back whatever a test did.
struct TableTest : ::testing::Test {
    // Archives on and a null table together give the default archive table, as the tests below
    // show, so each test starts from that state.
    void TearDown() override {
        SetUseArchive(1);
        InstallStreamFunctions(nullptr);
    }
};

}  // namespace

// IsDefaultStreamFunctions is 1 for whichever table the switch selects. It is 0 once a table is
// installed that differs from that one, even if it is the other built-in table.
TEST_F(TableTest, ArchivesAreOnByDefaultAndTheSwitchSwapsDefaults) {
    EXPECT_EQ(GetActiveStreamFunctions()->open, GetArchiveStreamFunctions()->open);
    EXPECT_EQ(IsDefaultStreamFunctions(), 1);
    SetUseArchive(0);
    EXPECT_EQ(GetActiveStreamFunctions()->open, GetPlainStreamFunctions()->open);
    EXPECT_EQ(IsDefaultStreamFunctions(), 1);
    SetUseArchive(7);  // anything but 0 means on
    EXPECT_EQ(GetActiveStreamFunctions()->open, GetArchiveStreamFunctions()->open);
    InstallStreamFunctions(GetPlainStreamFunctions());
    EXPECT_EQ(IsDefaultStreamFunctions(), 0) << "the plain table is not the default while archives are on";
}

// Toggling SetUseArchive does not replace a table the caller installed. The later open still goes
// through CountingOpen exactly once, and only installing nullptr brings the default back.
TEST_F(TableTest, ACallersTableStaysThroughTheSwitch) {
    testsupport::ScopedWorkDir dir;
    testsupport::WriteTestFile("x.txt", "x");
    StreamFunctions custom = *GetPlainStreamFunctions();
    custom.open = CountingOpen;
    InstallStreamFunctions(&custom);
    EXPECT_EQ(IsDefaultStreamFunctions(), 0);
    SetUseArchive(0);
    SetUseArchive(1);
    g_customOpens = 0;
    int h = FileRead_open("x.txt");
    EXPECT_NE(h, 0);
    EXPECT_EQ(g_customOpens, 1);
    FileRead_close(h);
    InstallStreamFunctions(nullptr);
    EXPECT_EQ(IsDefaultStreamFunctions(), 1);
}

// The handle keeps the plain table's functions after the switch. The read asks for 8 bytes and
// gets the 5 in the file.
TEST_F(TableTest, FilesStayWithTheTableTheyWereOpenedWith) {
    testsupport::ScopedWorkDir dir;
    testsupport::WriteTestFile("x.txt", "hello");
    SetUseArchive(0);
    int h = FileRead_open("x.txt");
    SetUseArchive(1);
    char buf[8] = {};
    EXPECT_EQ(FileRead_read(buf, 8, h), 5);
    EXPECT_STREQ(buf, "hello");
    EXPECT_EQ(FileRead_close(h), 0);
}

// The archive table refuses a plain handle (read 0, tell -1, close -1) and the plain functions
// refuse a stream handle. Each closes with its own kind, and a second StreamTableClose is refused.
TEST_F(TableTest, HandlesOfOneKindAreRefusedByTheOther) {
    testsupport::ScopedWorkDir dir;
    testsupport::WriteTestFile("x.txt", "hello");
    StreamHandle plain = PlainFileOpen("x.txt", 0, 0, 0);
    StreamHandle stream = StreamTableOpen("x.txt");
    ASSERT_NE(plain, 0);
    ASSERT_NE(stream, 0);
    const StreamFunctions* archive = GetArchiveStreamFunctions();
    char buf[8];
    EXPECT_EQ(archive->read(buf, 1, 8, plain), 0u);
    EXPECT_EQ(archive->tell(plain), -1);
    EXPECT_EQ(archive->close(plain), -1);
    EXPECT_EQ(PlainFileRead(buf, 1, 8, stream), 0u);
    EXPECT_EQ(PlainFileClose(stream), -1);
    EXPECT_EQ(PlainFileClose(plain), 0);
    EXPECT_EQ(StreamTableClose(stream), 0);
    EXPECT_EQ(StreamTableClose(stream), -1);
}

TEST(CurrentDirectorySlots, SetAndGetTheProcessDirectory) {
    testsupport::ScopedWorkDir dir;
    std::filesystem::create_directories("Sub");
    // "sub" finds the folder created as "Sub", and the name read back keeps the folder's own case.
    EXPECT_EQ(StreamTableSetCurrentDir("sub"), 0);  // case fallback applies here too
    char buffer[256];
    EXPECT_EQ(StreamTableGetCurrentDir(buffer), 0);
    EXPECT_EQ(std::filesystem::path(buffer).filename(), "Sub");
    // Steps back up to the scratch directory the test began in.
    StreamTableSetCurrentDir("..");
}
