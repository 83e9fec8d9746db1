// Directory search inside archives.
#include <gtest/gtest.h>

#include "archive/archive_search.h"
#include "archive_fixture.h"

using namespace archivetest;

namespace {

// Collects every name a pattern finds, and optionally its record. No match gives an empty list.
// After the last name, another FindNext must keep failing and closing must succeed.
std::vector<std::string> Names(const char* pattern, std::vector<FindRecord>* records = nullptr) {
    std::vector<std::string> names;
    FindRecord r;
    intptr_t h = StreamTableFindFirst(pattern, &r);
    if (h == -1) return names;
    do {
        names.push_back(r.name);
        if (records) records->push_back(r);
    } while (StreamTableFindNext(h, &r) == 0);
    EXPECT_EQ(StreamTableFindNext(h, &r), -1);
    EXPECT_EQ(StreamTableFindClose(h), 0);
    return names;
}

using V = std::vector<std::string>;

class Search : public ArchiveTest {
protected:
    // The tree puts a dmq folder next to Stage1.csv, so case, dotted names and a nested stage1.csv
    // can all be tested.
    void SetUp() override {
        ArchiveTest::SetUp();
        Pack("data.dat", Dir("", {Dir("stage1", {Dir("dmq", {File("A.B.CSV", "x"), File("b.dmq", "bb"),
                                                              File("stage1.csv", "123")}),
                                                File("Stage1.csv", "abc")}),
                                  File("top.txt", "t")}));
    }
};

}  // namespace

TEST_F(Search, WildcardsRunOnTheUpperCasedSearchForm) {
    // A.B.CSV is not found because '*' stops at its first full stop. The lowercase pattern finds
    // the same name, since both sides are compared upper-cased.
    EXPECT_EQ(Names("data/stage1/dmq/*.CSV"), (V{"stage1.csv"})) << "'*' stops at the first full stop";
    EXPECT_EQ(Names("data/stage1/dmq/*.csv"), (V{"stage1.csv"}));
    EXPECT_EQ(Names("DATA\\Stage1\\DMQ\\*.dmq"), (V{"b.dmq"}));
    EXPECT_EQ(Names("data/stage1/dmq/?.dmq"), (V{"b.dmq"}));
    EXPECT_EQ(Names("data/stage1/dmq/*.txt"), V{});
    EXPECT_EQ(Names("data/nowhere/*"), V{});
    // Every search, including those that found nothing, used the one cached archive.
    EXPECT_EQ(archive::CachedArchiveCount(), 1);
}

TEST_F(Search, DotEntriesComeFirstAndOnlyTheRootLacksDotDot) {
    std::vector<FindRecord> records;
    // '.' and '..' come first, then the entries in stored order. '..' is reported as a directory
    // of size 0.
    EXPECT_EQ(Names("data/stage1/*", &records), (V{".", "..", "dmq", "Stage1.csv"}));
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[0].isDirectory, 1);
    EXPECT_EQ(records[1].isDirectory, 1);
    EXPECT_EQ(records[1].sizeLow, 0u);
    EXPECT_EQ(records[2].isDirectory, 1);
    EXPECT_EQ(records[3].isDirectory, 0);
    EXPECT_EQ(records[3].sizeLow, 3u);
    EXPECT_EQ(records[3].lastWriteTime.year, 2023);  // packed with 1700000000 (November 2023)
    // The archive's root has '.' but no '..'.
    EXPECT_EQ(Names("data/*"), (V{".", "stage1", "top.txt"}));
}

TEST_F(Search, ANamedFileIsFoundAsItsOwnPattern) {
    // A pattern without wildcards finds the file case-insensitively and reports the name as
    // stored.
    EXPECT_EQ(Names("data/stage1/stage1.csv"), (V{"Stage1.csv"}));
    EXPECT_EQ(Names("data/top.txt"), (V{"top.txt"}));
}

TEST(ArchiveWildcard, MatchRules) {
    // A default ArchiveObject supplies the character rules under which 0x82 and 0x95 lead
    // double-byte characters in these cases.
    ArchiveObject sjis;
    struct Case {
        const char* pattern;
        const char* name;
        bool match;
    } cases[] = {
        {"*", "ANY.THING", true},     {"*", "", true},           {"*.CSV", "STAGE1.CSV", true},
        {"*.CSV", "A.B.CSV", false},  {"?.DMQ", "B.DMQ", true},  {"?.DMQ", "BB.DMQ", false},
        {"A*", "ABC", true},          {"*X", "ABC", false},      {"ABC", "ABCD", false},
        {"ABCD", "ABC", false},       {"**.TXT", "A.TXT", true}, {"*?", "A", true},
        {"\x82\x61*", "\x82\x61Z", true}, {"\x82\x62*", "\x82\x61Z", false},
        {"*\x82\x61", "Z\x82\x61", true},
        // '*' steps over whole characters: the trail byte of a double-byte
        // character is never taken for the letter it happens to equal.
        {"*A.TXT", "\x82\x41.TXT", false}, {"*A.TXT", "\x82\x41" "A.TXT", true},
    };
    // A return of 0 means the name matches.
    for (const Case& c : cases)
        EXPECT_EQ(archive::MatchArchiveWildcard(c.pattern, c.name, sjis) == 0, c.match) << c.pattern << " ~ " << c.name;
}

TEST(ArchiveWildcard, PathsSplitAtTheLastSeparatorOutsideDoubleByteCharacters) {
    // The split point is the last '/', '\' or ':' that is not a trail byte. In the 0x95 0x5C names
    // the backslash belongs to the double-byte character, so it splits nothing.
    ArchiveObject sjis;
    struct Case {
        const char* path;
        const char* directory;
        const char* name;
    } cases[] = {
        {"a/b\\c.txt", "a/b", "c.txt"},  {"c.txt", "", "c.txt"},        {"DRIVE:c.txt", "DRIVE", "c.txt"},
        {"x/y:z", "x/y", "z"},           {"\x95\x5c.txt", "", "\x95\x5c.txt"}, {"d/\x95\x5c", "d", "\x95\x5c"},
    };
    for (const Case& c : cases) {
        std::string name, directory;
        archive::SplitArchivePath(sjis, c.path, &name, &directory);
        EXPECT_EQ(directory, c.directory) << c.path;
        EXPECT_EQ(name, c.name) << c.path;
    }
}
