// Archives made by the packer's writer read back through the platform's file
// functions exactly as the loose files they were made from: every version,
// every code page, both keys.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "archive_fixture.h"

using namespace archivetest;

namespace {

// A seeded generator, so the same seed yields the same bytes, and DataTree and Lookups produce
// matching content independently. Random bytes barely compress, which gives the writer a file it
// may leave stored.
std::string Noise(size_t n, unsigned seed) {
    std::mt19937 rng(seed);
    std::string s(n, '\0');
    for (char& c : s) c = static_cast<char>(rng());
    return s;
}

std::string Csv() {
    std::string s;
    for (int i = 0; i < 400; ++i) s += std::to_string(i * 10) + ",enemy" + std::to_string(i % 7) + ",320,-40\r\n";
    return s;
}

// A data directory with what the game's data has: nested folders, mixed
// case, compressible and incompressible files, an empty file, a four-letter
// name and double-byte names whose trail bytes look like letters or '\'.
ArchiveWriterEntry DataTree(bool highBitLeads) {
    // Title_Logo.png is incompressible noise, while ipagp.ttf is a long run plus the CSV. The two
    // double-byte names carry trail bytes equal to ASCII letters or the backslash.
    std::vector<ArchiveWriterEntry> top = {
        Dir("system", {File("Title_Logo.png", Noise(3000, 1)), File("ipagp.ttf", std::string(20000, 'f') + Csv())}),
        Dir("stage1", {File("stage1.csv", Csv()), Dir("emove", {File("a.mov", "1,2,3\r\n"), File("b.MOV", "4")}),
                       File("empty.txt", "")}),
        File("abcd", "four"),
        File("\x82\x61\x82\x7a.txt", "trail a-z"),
        File("\x95\x5c.txt", "trail backslash"),
    };
    // This name's second byte is '\', which is only a trail byte under a code page where 0xB0
    // leads, so the name is added only then. Under 932 the writer refuses it.
    if (highBitLeads) top.push_back(File("\xb0\x5c" "a.txt", "high-bit lead"));
    return Dir("", std::move(top));
}

struct Lookup {
    const char* path;
    std::string content;
};

// Lookups vary case, separators and . or .. segments against the same stored names. Contents are
// rebuilt from the same generators as DataTree.
std::vector<Lookup> Lookups(bool highBitLeads) {
    std::vector<Lookup> l = {
        {"data/system/Title_Logo.png", Noise(3000, 1)},
        {"DATA\\SYSTEM\\title_logo.PNG", Noise(3000, 1)},
        {"data/system/ipagp.ttf", std::string(20000, 'f') + Csv()},
        {"data/stage1/stage1.csv", Csv()},
        {"data/Stage1/EMOVE/A.mov", "1,2,3\r\n"},
        {"data\\stage1\\emove\\b.mov", "4"},
        {"data/stage1/empty.txt", ""},
        {"data/./stage1/../abcd", "four"},
        {"data/ABCD", "four"},
        {"data/\x82\x61\x82\x7a.txt", "trail a-z"},
        {"data\\\x95\x5c.TXT", "trail backslash"},
    };
    if (highBitLeads) l.push_back({"data/\xb0\x5c" "A.txt", "high-bit lead"});
    return l;
}

}  // namespace

class RoundTrip : public ArchiveTest {
protected:
    // Cases switch the path code page, so it is put back to 932 before the base teardown, and
    // later tests split paths as they expect.
    void TearDown() override {
        platform::SetPathCodePage(932);
        ArchiveTest::TearDown();
    }
};

TEST_F(RoundTrip, EveryVersionAndCodePageReadsBackAsPacked) {
    struct Case {
        uint16_t version;
        uint32_t codePage;
        archive::Compression compression;
    };
    // Versions 0 to 4 under 932 with all three compression settings, then version 4 under three
    // other code pages.
    const Case cases[] = {
        {0, 932, archive::Compression::kWhenSmaller}, {1, 932, archive::Compression::kWhenSmaller},
        {2, 932, archive::Compression::kWhenSmaller}, {3, 932, archive::Compression::kAlways},
        {4, 932, archive::Compression::kWhenSmaller}, {4, 932, archive::Compression::kNever},
        {4, 949, archive::Compression::kAlways},      {4, 950, archive::Compression::kWhenSmaller},
        {4, 936, archive::Compression::kWhenSmaller},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "version " << c.version << ", code page " << c.codePage);
        // The high-bit-lead name is packed and looked up only for version 4 under a code page
        // other than 932.
        const bool highBit = c.version == 4 && c.codePage != 932;
        // Paths are split by the system's code page, as the archive's names are.
        platform::SetPathCodePage(highBit ? c.codePage : 932);
        ArchiveWriteOptions options = GameOptions();
        options.version = c.version;
        options.codePage = c.codePage;
        options.compression = c.compression;
        Pack("data.dat", DataTree(highBit), options);
        for (const Lookup& l : Lookups(highBit)) {
            SCOPED_TRACE(l.path);
            bool ok = false;
            EXPECT_EQ(ReadText(l.path, &ok), l.content);
            EXPECT_TRUE(ok);
            // The size lookup must give the unpacked length, including 0 for empty.txt and the
            // decoded size for compressed entries.
            EXPECT_EQ(GetFileSizeByPath(l.path), static_cast<int64_t>(l.content.size()));
        }
        EXPECT_EQ(FileRead_open("data/stage1/missing.csv"), 0);
        EXPECT_EQ(FileRead_open("data/\x82\x41\x82\x5a.txt"), 0) << "two-byte characters match exactly";
        archive::PurgeUnusedArchives();  // the next case rewrites data.dat
    }
}

// Reading line by line from the archive must strip each line's CRLF exactly as for a loose file.
TEST_F(RoundTrip, ScriptLinesReadFromAnArchiveAsFromLooseFiles) {
    Pack("data.dat", DataTree(false));
    int h = FileRead_open("data/stage1/stage1.csv");
    ASSERT_NE(h, 0);
    char line[300];
    int count = 0;
    // The loop runs until the end flag. Each call must succeed and return the line without its
    // terminator.
    while (FileRead_eof(h) == 0) {
        ASSERT_GE(FileRead_getLine(line, sizeof line, h), 0);
        EXPECT_EQ(std::string(line), std::to_string(count * 10) + ",enemy" + std::to_string(count % 7) + ",320,-40");
        ++count;
    }
    EXPECT_EQ(count, 400);
    // Once at the end, a further line read returns -1.
    EXPECT_EQ(FileRead_getLine(line, sizeof line, h), -1);
    FileRead_close(h);
}

// A null readKey means the game sets no key string. An archive read under a key it was not packed
// with is treated as absent, so the loose file is read instead.
TEST_F(RoundTrip, TheDerivedKeyTheAlternativeKeyAndNoKey) {
    testsupport::WriteTestFile("data/a.txt", "loose");
    ArchiveWriterEntry root = Dir("", {File("a.txt", "archived")});
    struct Case {
        const char* name;
        std::optional<std::string> packKey;
        bool alternative;
        const char* readKey;  // what the game sets
        const char* expected;
    };
    const Case cases[] = {
        {"derived key", "quvesta", false, "quvesta", "archived"},
        {"alternative key", "quvesta", true, "quvesta", "archived"},
        {"alternative key without a key string", std::nullopt, true, nullptr, "archived"},
        {"no key string on both sides", std::nullopt, false, nullptr, "archived"},
        {"another key: not an archive of ours", "other", false, "quvesta", "loose"},
        {"keyed archive, no key set", "quvesta", false, nullptr, "loose"},
        {"key cut to 12 characters", "abcdefghijkl", false, "abcdefghijklmnop", "archived"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ArchiveWriteOptions options = GameOptions();
        options.keyString = c.packKey;
        options.alternativeKey = c.alternative;
        Pack("data.dat", root, options);
        // The key is set before each read. The last case shows that only the first 12 characters
        // of the read key are used, since a 16-character key opens a pack made with its first 12.
        SetArchiveKeyString(c.readKey);
        EXPECT_EQ(ReadText("data/a.txt"), c.expected);
        archive::PurgeUnusedArchives();
    }
}

// Archives are named data plus the extension setting. Three are packed up front, so each setting
// has, or lacks, its file.
TEST_F(RoundTrip, TheExtensionSettingAndTheArchiveSwitch) {
    testsupport::WriteTestFile("data/a.txt", "loose");
    ArchiveWriterEntry root = Dir("", {File("a.txt", "archived")});
    Pack("data.DXA", root);
    Pack("data.pak", root);
    const std::string ext63(63, 'e'), ext64(64, 'e');
    Pack("data." + ext63, root);
    struct Case {
        const char* extension;
        const char* expected;
    } cases[] = {
        {"pak", "archived"}, {"zip", "loose"}, {"", "archived"},  // empty: "DXA"
        {ext63.c_str(), "archived"}, {ext64.c_str(), "archived"},  // too long: "DXA"
        {nullptr, "archived"},
    };
    // Per the case notes, an empty, null or 64-character extension falls back to DXA, while 63
    // characters are used as given. No data.zip exists, so 'zip' reads the folder.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.extension ? c.extension : "null");
        SetArchiveExtension(c.extension);
        EXPECT_EQ(ReadText("data/a.txt"), c.expected);
        archive::PurgeUnusedArchives();
    }
    SetArchiveExtension("pak");
    // With archives off, the folder is read even though data.pak exists. Turning them back on
    // reads the archive again.
    SetUseArchive(0);
    EXPECT_EQ(ReadText("data/a.txt"), "loose") << "archives off: the plain table";
    SetUseArchive(1);
    EXPECT_EQ(ReadText("data/a.txt"), "archived");
}

// A name containing a separator cannot be stored, whether the separator is a plain byte or a trail
// byte taken as one under CP932. Each refusal comes with an error text.
TEST_F(RoundTrip, WriterRefusesNamesItCannotStore) {
    std::vector<uint8_t> bytes;
    std::string error;
    for (const char* bad : {"a/b", "a\\b", "\xb0\x5c" "a"}) {  // the last: a separator under CP932
        SCOPED_TRACE(bad);
        EXPECT_FALSE(archive::WriteArchive(Dir("", {File(bad, "x")}), GameOptions(), &bytes, &error));
        EXPECT_FALSE(error.empty());
    }
    // Two names that differ only in case clash, since lookups ignore case.
    EXPECT_FALSE(archive::WriteArchive(Dir("", {File("a.mov", "1"), File("A.MOV", "2")}), GameOptions(), &bytes, &error))
        << "names the archive cannot tell apart";
    // Under code page 949 the same bytes form one double-byte character, so the name is accepted.
    ArchiveWriteOptions korean = GameOptions();
    korean.codePage = 949;
    EXPECT_TRUE(archive::WriteArchive(Dir("", {File("\xb0\x5c" "a", "x")}), korean, &bytes, &error));
}

// Packs a folder read from disk, then compares directory listings and file contents between the
// loose folder and the packed one.
TEST_F(RoundTrip, APackedDirectoryListsAndReadsLikeTheLooseOne) {
    for (const char* name : {"b.mov", "A.MOV", "c.txt", "B.txt", "sub/x.csv", "Sub2/y.csv"})
        testsupport::WriteTestFile(std::string("loose/") + name, std::string("content of ") + name);
    ArchiveWriterEntry tree;
    std::string error;
    ASSERT_TRUE(archive::ReadDirectoryTree("loose", &tree, &error)) << error;
    Pack("packed.dat", tree);
    // The root and one subfolder are listed, and '.' and '..' are dropped. The packed listing must
    // match the loose one in order as well as in content.
    for (const char* dir : {"", "/sub"}) {
        std::vector<std::string> loose, packed;
        for (auto [prefix, names] : {std::pair{"loose", &loose}, std::pair{"packed", &packed}}) {
            FindRecord r;
            intptr_t h = StreamTableFindFirst((std::string(prefix) + dir + "/*").c_str(), &r);
            ASSERT_NE(h, -1);
            do {
                if (r.name[0] != '.') names->push_back(r.name);
            } while (StreamTableFindNext(h, &r) == 0);
            StreamTableFindClose(h);
        }
        EXPECT_EQ(packed, loose) << "listing of" << dir;
        for (const std::string& name : loose) {
            // Subfolders appear in the listing but are not read as files.
            bool isDir = std::filesystem::is_directory("loose" + std::string(dir) + "/" + name);
            if (!isDir) {
                EXPECT_EQ(ReadText(("packed" + std::string(dir) + "/" + name).c_str()),
                          ReadText(("loose" + std::string(dir) + "/" + name).c_str()));
            }
        }
    }
}
