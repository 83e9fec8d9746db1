// Archives written byte by byte from the file layout by
// tests/data/make_archive_fixtures.py (not by our packer), and the keys as
// known answers: a constant changed on both the reader's and the packer's side
// still fails here.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "archive/archive_key.h"
#include "archive_fixture.h"

using namespace archivetest;

namespace {

// If the file cannot be opened, the vector comes back empty; the callers' size assertions catch
// this.
std::vector<uint8_t> FixtureBytes(const char* name) {
    std::ifstream in(std::string(ORBALUNE_TEST_DATA) + "/" + name, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

archive::ArchiveKey KeyFromHex(const char* hex) {
    archive::ArchiveKey key{};
    // Each key byte takes two hex digits, so the string must hold twice key.size() characters.
    for (size_t i = 0; i < key.size(); ++i) key[i] = static_cast<uint8_t>(std::stoi(std::string(hex + 2 * i, 2), nullptr, 16));
    return key;
}

// What the fixture script printed for the game's key string and for none.
const char* const kQuvestaKeyHex = "8eab2a53dcbf16e0799df3ad";
// The answer MakeArchiveKey must give for a null key string.
const char* const kNoKeyHex = "5555f6aa6fc4aa3b96aa8d1e";

// Every byte value from 0 to 255, written twice: 512 bytes, the size the listing expects for
// data.bin.
std::string Block256() {
    std::string s;
    for (int round = 0; round < 2; ++round)
        for (int i = 0; i < 256; ++i) s.push_back(static_cast<char>(i));
    return s;
}

struct Listed {
    std::string name;
    bool directory;
    uint32_t size;
    FindTime created, written;
};

// FindFirst fills the first record itself, which is why the loop is a do-while; a handle of -1
// gives an empty list and closes nothing.
std::vector<Listed> List(const char* pattern) {
    std::vector<Listed> out;
    FindRecord r;
    intptr_t h = StreamTableFindFirst(pattern, &r);
    if (h == -1) return out;
    do out.push_back({r.name, r.isDirectory != 0, r.sizeLow, r.creationTime, r.lastWriteTime});
    while (StreamTableFindNext(h, &r) == 0);
    StreamTableFindClose(h);
    return out;
}

// Compares only the fields from year to second.
bool SameTime(const FindTime& a, const FindTime& b) {
    return a.year == b.year && a.month == b.month && a.day == b.day && a.hour == b.hour && a.minute == b.minute &&
           a.second == b.second;
}

}  // namespace

TEST(ArchiveKeyKnownAnswers, DerivedAndAlternativeKeys) {
    archive::ArchiveKey key;
    archive::MakeArchiveKey("quvesta", &key);
    EXPECT_EQ(key, KeyFromHex(kQuvestaKeyHex));
    archive::MakeArchiveKey(nullptr, &key);
    EXPECT_EQ(key, KeyFromHex(kNoKeyHex));
    EXPECT_EQ(archive::AlternativeArchiveKey(), KeyFromHex("ffffffffffffffffffffffff"));
}

class HandWrittenArchive : public ArchiveTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(HandWrittenArchive, ReadsEveryFileAndTheTreeWithItsTimes) {
    std::vector<uint8_t> bytes = FixtureBytes(GetParam());
    // A missing fixture reads as empty and stops the test here, instead of failing every
    // comparison below.
    ASSERT_GT(bytes.size(), 100u) << "fixture missing: " << GetParam();
    // The name data.dat makes this archive cover the data directory that the reads below use.
    WriteBytes("data.dat", bytes);

    EXPECT_EQ(ReadText("data/hello.txt"), "Hello from a hand-made archive.\r\n");
    EXPECT_EQ(ReadText("data/Sub/data.bin"), Block256());
    // Backslashes and a different letter case still reach the entry listed as Sub/Deep/Note.TXT.
    EXPECT_EQ(ReadText("data\\SUB\\deep\\Note.TXT"), "ABABABABABABABAB-note\r\n");

    std::vector<Listed> sub = List("data/Sub/*");
    ASSERT_EQ(sub.size(), 4u);
    EXPECT_EQ(sub[2].name, "data.bin");
    EXPECT_EQ(sub[2].size, 512u);
    EXPECT_FALSE(sub[2].directory);
    EXPECT_EQ(sub[3].name, "Deep");
    EXPECT_TRUE(sub[3].directory);
    // Creation and last-write times lie in their own fields: a swap shows.
    EXPECT_TRUE(SameTime(sub[2].created, platform::FindTimeFromUnix(1'300'000'000)));
    EXPECT_TRUE(SameTime(sub[2].written, platform::FindTimeFromUnix(1'600'000'000)));

    std::vector<Listed> deep = List("data/Sub/Deep/*.TXT");
    ASSERT_EQ(deep.size(), 1u);
    // Sixteen characters of "AB", then "-note", then CR LF: 16 + 5 + 2 = 23.
    EXPECT_EQ(deep[0].size, 23u) << "the size after decompression";
    EXPECT_TRUE(SameTime(deep[0].created, platform::FindTimeFromUnix(1'100'000'000)));
    EXPECT_TRUE(SameTime(deep[0].written, platform::FindTimeFromUnix(1'750'000'000)));
}

// All four format versions must yield the same files, sizes and times.
INSTANTIATE_TEST_SUITE_P(Versions, HandWrittenArchive, ::testing::Values("archive_v1.dat", "archive_v2.dat", "archive_v3.dat", "archive_v4.dat"));

TEST_F(ArchiveTest, AnArchiveStoredWithTheAlternativeKeyOpens) {
    std::vector<uint8_t> bytes = FixtureBytes("archive_v4.dat");
    ASSERT_FALSE(bytes.empty());
    const archive::ArchiveKey quvesta = KeyFromHex(kQuvestaKeyHex);
    // The fixture is scrambled with the game key at absolute position i % 12. XOR with that key
    // removes it, and XOR with 0xFF applies the all-0xFF alternative key.
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] ^= quvesta[i % 12] ^ 0xFF;
    WriteBytes("data.dat", bytes);
    // The lower-case name still finds the entry.
    EXPECT_EQ(ReadText("data/Sub/Deep/note.txt"), "ABABABABABABABAB-note\r\n");
}
