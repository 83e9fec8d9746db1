// Loose directory search: wildcards, letter case, order and the find record.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/files.h"
#include "support/scoped_work_dir.h"

using testsupport::ScopedWorkDir;
using testsupport::WriteTestFile;

namespace {

// Names returns an empty list only when StreamTableFindFirst gives -1, because the first record is
// already filled and is always pushed; a search that opens therefore yields at least one name. It
// also checks that another FindNext after the end still returns -1 and that closing returns 0.
std::vector<std::string> Names(const char* pattern) {
    std::vector<std::string> names;
    FindRecord r;
    intptr_t h = StreamTableFindFirst(pattern, &r);
    if (h == -1) return names;
    do names.push_back(r.name);
    while (StreamTableFindNext(h, &r) == 0);
    EXPECT_EQ(StreamTableFindNext(h, &r), -1) << "stays at the end";
    EXPECT_EQ(StreamTableFindClose(h), 0);
    return names;
}

using V = std::vector<std::string>;

}  // namespace

TEST(LooseFind, MatchesWildcardsIgnoringCaseInNameOrder) {
    ScopedWorkDir dir;
    WriteTestFile("data/stage1/emove/b.mov", "bb");
    WriteTestFile("data/stage1/emove/A.MOV", "a");
    WriteTestFile("data/stage1/emove/c.mov.txt", "");
    WriteTestFile("data/stage1/emove/x.y.mov", "");
    WriteTestFile("data/stage1/emove/sub/z.mov", "");
    // The subdirectory's z.mov is not listed, so the search does not descend, and c.mov.txt is
    // left out because the name must end at ".mov".
    EXPECT_EQ(Names("data/stage1/emove/*.mov"), (V{"A.MOV", "b.mov", "x.y.mov"}));
    // Backslashes and a different letter case in the directory part reach the same folder.
    EXPECT_EQ(Names("DATA\\Stage1\\EMOVE\\*.MOV"), (V{"A.MOV", "b.mov", "x.y.mov"}));
    // Each "?" takes exactly one character, so "x.y.mov" no longer fits.
    EXPECT_EQ(Names("data/stage1/emove/?.mov"), (V{"A.MOV", "b.mov"}));
    // A bare "*" also yields "." and ".." and the subdirectory itself.
    EXPECT_EQ(Names("data/stage1/emove/*"), (V{".", "..", "A.MOV", "b.mov", "c.mov.txt", "sub", "x.y.mov"}));
    EXPECT_EQ(Names("data/stage1/emove/*.*"), Names("data/stage1/emove/*"));
    // These three return nothing because FindFirst gives -1: no name fits, the directory does not
    // exist, or the name pattern is empty.
    EXPECT_EQ(Names("data/stage1/emove/*.dmq"), V{});
    EXPECT_EQ(Names("data/stage1/nowhere/*"), V{});
    EXPECT_EQ(Names("data/stage1/emove/"), V{});
}

TEST(LooseFind, FillsTheFindRecord) {
    ScopedWorkDir dir;
    WriteTestFile("d/file.bin", std::string(1234, 'x'));
    std::filesystem::create_directories("d/folder");
    FindRecord r;
    // "d/f*" fits both the file and the folder, and the file comes first.
    intptr_t h = StreamTableFindFirst("d/f*", &r);
    ASSERT_NE(h, -1);
    EXPECT_STREQ(r.name, "file.bin");
    EXPECT_EQ(r.isDirectory, 0);
    // The 1234 bytes written land wholly in sizeLow, with sizeHigh 0.
    EXPECT_EQ(r.sizeLow, 1234u);
    EXPECT_EQ(r.sizeHigh, 0u);
    EXPECT_GE(r.lastWriteTime.year, 2000);
    ASSERT_EQ(StreamTableFindNext(h, &r), 0);
    EXPECT_STREQ(r.name, "folder");
    EXPECT_EQ(r.isDirectory, 1);
    StreamTableFindClose(h);
    // After the first close the handle is gone, so a second close, a FindNext on it and a handle
    // never issued (12345) all give -1.
    EXPECT_EQ(StreamTableFindClose(h), -1) << "a closed search is refused";
    EXPECT_EQ(StreamTableFindNext(h, &r), -1);
    EXPECT_EQ(StreamTableFindNext(12345, &r), -1);
}

TEST(LooseWildcard, GlobRules) {
    struct Case {
        const char* pattern;
        const char* name;
        bool match;
    } cases[] = {
        {"*.mov", "a.b.mov", true}, {"*.MOV", "x.mov", true}, {"a?c", "abc", true}, {"a?c", "ac", false},
        {"*", "", true},            {"*.*", "noext", true},  {"ab*", "ab", true},  {"*b*d", "abcd", true},
        {"*.csv", "a.csvx", false}, {"", "a", false},
    };
    // Among the cases, an empty pattern fits nothing while "*" fits an empty name, and "*.*" fits
    // a name with no dot.
    for (const Case& c : cases)
        EXPECT_EQ(platform::MatchLooseWildcard(c.pattern, c.name), c.match) << c.pattern << " ~ " << c.name;
}
