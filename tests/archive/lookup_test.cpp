// Which archive covers a path: precedence over loose files, the probe order,
// the last-hit shortcut, and the limits that keep archives from shadowing
// files they should not.
#include <gtest/gtest.h>

#include <filesystem>

#include "archive_fixture.h"

using namespace archivetest;

using Lookup = ArchiveTest;

// data.dat covers every path under data, so loose files there are hidden or unreachable.
TEST_F(Lookup, ACoveringArchiveIsTheOnlySourceForItsDirectory) {
    testsupport::WriteTestFile("data/both.txt", "loose");
    testsupport::WriteTestFile("data/only_loose.txt", "loose");
    testsupport::WriteTestFile("other/x.txt", "other loose");
    Pack("data.dat", Dir("", {File("both.txt", "archived"), Dir("sub", {File("f.txt", "f")})}));
    bool ok = true;
    EXPECT_EQ(ReadText("data/both.txt"), "archived");
    ReadText("data/only_loose.txt", &ok);
    EXPECT_FALSE(ok) << "a file missing from the covering archive is not looked for loose";
    // Directory names inside the archive, with or without a trailing separator, and paths running
    // past a file all fail with 0.
    EXPECT_EQ(FileRead_open("data/sub"), 0) << "a directory inside the archive is no file";
    EXPECT_EQ(FileRead_open("data/sub/"), 0);
    EXPECT_EQ(FileRead_open("data/sub/f.txt/g"), 0);
    // A directory no archive covers still reads loose.
    EXPECT_EQ(ReadText("other/x.txt"), "other loose");
}

// Without a data.dat, data/stage1.dat covers only data/stage1, so data/top.txt stays loose. Under
// maps, the shallower maps.dat wins over maps/stage1.dat.
TEST_F(Lookup, ShallowestArchiveWinsAndDeeperOnesServeTheirOwnDirectory) {
    testsupport::WriteTestFile("data/top.txt", "loose top");
    Pack("data/stage1.dat", Dir("", {File("e.csv", "stage1 archived")}));
    Pack("maps/stage1.dat", Dir("", {File("e.csv", "from maps/stage1.dat")}));
    Pack("maps.dat", Dir("", {Dir("stage1", {File("e.csv", "from maps.dat")})}));
    EXPECT_EQ(ReadText("data/stage1/e.csv"), "stage1 archived");
    EXPECT_EQ(ReadText("data/top.txt"), "loose top");
    EXPECT_EQ(ReadText("maps/stage1/e.csv"), "from maps.dat");
    // Read again after the maps lookup has replaced the shortcut, to show that data/stage1.dat is
    // still found.
    EXPECT_EQ(ReadText("data/stage1/e.csv"), "stage1 archived");
}

// Only the directory parts of a path are probed for an archive, so notes.dat does not cover the
// file notes.
TEST_F(Lookup, TheFileNameItselfIsNeverTakenForAnArchive) {
    testsupport::WriteTestFile("notes", "loose notes");
    Pack("notes.dat", Dir("", {}));
    testsupport::WriteTestFile("d/notes", "loose d notes");
    Pack("d/notes.dat", Dir("", {}));
    EXPECT_EQ(ReadText("notes"), "loose notes");
    EXPECT_EQ(ReadText("d/notes"), "loose d notes");
}

TEST_F(Lookup, TheShortcutNeedsASeparatorAfterItsPrefix) {
    Pack("data.dat", Dir("", {File("a.txt", "archived")}));
    testsupport::WriteTestFile("datax/a.txt", "loose datax");
    EXPECT_EQ(ReadText("data/a.txt"), "archived");  // the shortcut now holds "data"
    // "datax" starts with the remembered "data" but has no separator after it, so it stays loose.
    EXPECT_EQ(ReadText("datax/a.txt"), "loose datax");
    // The shortcut ignores letter case.
    EXPECT_EQ(ReadText("DATA/A.TXT"), "archived");
}

TEST_F(Lookup, ArchivesAboveTheWorkingDirectoryNeverShadowFiles) {
    // "game.dat" beside the game folder, and an archive named after a folder
    // outside it: neither covers anything.
    Pack("game.dat", Dir("", {File("x.txt", "shadow")}));
    Pack("outside.dat", Dir("", {File("y.txt", "shadow")}));
    testsupport::WriteTestFile("game/x.txt", "loose game");
    testsupport::WriteTestFile("outside/y.txt", "loose outside");
    std::filesystem::current_path("game");
    // From inside game, game.dat lies above the working directory and covers nothing, whether
    // reached by a relative or a full path.
    EXPECT_EQ(ReadText("x.txt"), "loose game");
    EXPECT_EQ(ReadText("../outside/y.txt"), "loose outside");
    EXPECT_EQ(ReadText((std::filesystem::current_path().parent_path() / "outside/y.txt").c_str()), "loose outside");
    std::filesystem::current_path("..");
    // From the parent folder, game.dat lies inside the working directory, so it covers game/x.txt.
    EXPECT_EQ(ReadText("game/x.txt"), "shadow") << "from the folder above, game.dat is in the game folder";
}

TEST_F(Lookup, OverlongPathsFindNoArchive) {
    Pack("data.dat", Dir("", {File("a.txt", "archived")}));
    std::string path = "data/" + std::string(1100, 'x') + "/a.txt";
    std::string inside;
    int slot = -1;
    // The 1100-character path makes the lookup fail with -1, and the file does not open.
    EXPECT_EQ(archive::FindArchiveForPath(path.c_str(), &slot, nullptr, &inside), -1);
    EXPECT_EQ(FileRead_open(path.c_str()), 0);
    EXPECT_EQ(archive::FindArchiveForPath("data/a.txt", &slot, nullptr, &inside), 0);
    EXPECT_EQ(inside, "a.txt");
    // A successful lookup holds a reference on its slot; releasing it lets TearDown find no
    // archive cached.
    archive::ReleaseCachedArchive(slot);
}

// BuildFullPath works on the text alone. It puts the working directory before relative paths,
// turns backslashes into '/', drops "." and empty parts, resolves ".." and stops at the root.
TEST_F(Lookup, FullPathsAreBuiltByText) {
    std::string cwd = std::filesystem::current_path().string();
    struct Case {
        const char* path;
        std::string expected;
    } cases[] = {
        {"a/b.txt", cwd + "/a/b.txt"},
        {"a\\.\\b\\..\\c", cwd + "/a/c"},
        {"a//b", cwd + "/a/b"},
        {"/x/y/../z", "/x/z"},
        {"\\\\host\\share", "/host/share"},
        {"/../..", "/"},
        {"\x95\x5c\\b", cwd + "/\x95\x5c/b"},  // the CP932 trail '\' stays in its name
    };
    for (const Case& c : cases) {
        std::string full;
        ASSERT_EQ(archive::BuildFullPath(c.path, &full), 0) << c.path;
        EXPECT_EQ(full, c.expected) << c.path;
    }
    std::string full;
    ASSERT_EQ(archive::BuildFullPath(nullptr, &full), 0);
    // A null path gives the working directory itself.
    EXPECT_EQ(full, cwd);
}

// The shortcut must check which archive its slot holds, not only the slot number.
TEST_F(Lookup, TheShortcutChecksThatItsSlotStillHoldsItsArchive) {
    Pack("data.dat", Dir("", {File("a.txt", "from data")}));
    Pack("other.dat", Dir("", {File("a.txt", "from other")}));
    EXPECT_EQ(ReadText("data/a.txt"), "from data");  // the shortcut now names data.dat's slot
    archive::PurgeUnusedArchives();
    ASSERT_EQ(archive::CachedArchiveCount(), 0);
    // Another archive takes the freed slot without going through a lookup.
    std::string other;
    ASSERT_EQ(archive::BuildFullPath("other.dat", &other), 0);
    // Opens other.dat straight into the slot freed by the purge.
    const int slot = archive::OpenCachedArchive(-1, other, 0, 0);
    ASSERT_GE(slot, 0);
    EXPECT_EQ(ReadText("data/a.txt"), "from data") << "a reused slot must not serve the old shortcut";
    archive::ReleaseCachedArchive(slot);
}
