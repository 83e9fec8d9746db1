// Damaged archives: each check on untrusted archive bytes, one case each.
// A damage the header shows makes the archive absent (its loose files are
// used); a damaged entry makes that one file fail to open. Nothing reads
// outside its buffer (the suite runs under AddressSanitizer).
#include <gtest/gtest.h>

#include <functional>

#include "archive/archive_directory.h"
#include "archive/archive_object.h"
#include "archive/archive_stream.h"
#include "archive_fixture.h"

using namespace archivetest;

namespace {

// The fixture archive before scrambling, with the places a case damages.
// File table (44-byte entries): 0 root, 1 a.txt (stored), 2 sub, 3 sub/b.txt
// (compressed). Directory table: 0 root, 16 sub.
struct Image {
    // The plain image the writer built. Cases change it in place before it is scrambled and
    // written, so every offset below refers to the readable layout.
    std::vector<uint8_t> bytes;
    // Copies the header out with memcpy instead of casting the byte pointer, so the alignment of
    // the vector's data does not matter. It needs at least sizeof(ArchiveHeader) bytes, so the
    // helpers are only used before a case truncates the image.
    ArchiveHeader Header() const {
        ArchiveHeader h;
        std::memcpy(&h, bytes.data(), sizeof h);
        return h;
    }
    // Each helper rereads the header, so a damage that changes a header offset also moves what
    // later helpers point at. The returned pointers die when bytes is resized.
    uint8_t* Tables() { return bytes.data() + Header().tablesOffset; }
    // The file-table entry of entry k. The cases use word 0 as its name offset within the tables,
    // word 32 as its data offset (or, for a directory such as entry 2, its directory record), word
    // 36 as its size and word 40 as its compressed length.
    uint8_t* Head(int k) { return Tables() + Header().fileTableOffset + 44 * k; }
    // Directory record k, 16 bytes. The cases use word 4 as the parent record, word 8 as the entry
    // count and word 12 as the first entry.
    uint8_t* DirRecord(int k) { return Tables() + Header().directoryTableOffset + 16 * k; }
    uint8_t* Name(int k) { return Tables() + archive::LoadU32(Head(k)); }
    // File data lies in the data area at the entry's word-32 offset. For b.txt this is the start
    // of its compressed block, which the block cases edit.
    uint8_t* Data(int k) { return bytes.data() + Header().dataAreaOffset + archive::LoadU32(Head(k) + 32); }
    void Set32(uint8_t* at, uint32_t v) { archive::StoreU32(at, v); }
};

// Both checks confirm the layout the cases rely on before any damage is made.
Image Fixture() {
    Image image;
    std::string error;
    EXPECT_TRUE(archive::BuildArchiveImage(Dir("", {File("a.txt", "hello"), Dir("sub", {File("b.txt", std::string(2000, 'b'))})}),
                                           GameOptions(), &image.bytes, &error));
    // The check takes 28 and a.txt's 5 stored bytes off tablesOffset. It holds only when b.txt's
    // block fills the whole gap before the tables, which the block-length cases below rely on.
    EXPECT_EQ(archive::LoadU32(image.Head(3) + 40), image.Header().tablesOffset - 28 - 5) << "b.txt is compressed";
    EXPECT_EQ(archive::LoadU32(image.Head(1) + 40), archive::kNotCompressed) << "a.txt is stored";
    return image;
}

// Takes the image by value, so scrambling the file copy leaves the caller's image readable. The
// whole image is XORed from position 0 with the writer's key.
void WriteScrambled(Image image) {
    archive::XorWithArchiveKey(image.bytes.size(), image.bytes.data(), 0, archive::WriterKey(GameOptions()));
    WriteBytes("data.dat", image.bytes);
}

// One case: a damage to apply to the plain image, and what each of the two files must read
// afterwards.
struct Damage {
    const char* name;
    std::function<void(Image&)> apply;
    const char* a;  // what "data/a.txt" reads, null when it must fail
    const char* b;  // what "data/sub/b.txt" reads
};

}  // namespace

using Malformed = ArchiveTest;

// Loose copies with their own contents show whether a read came from the archive or from the
// folder.
TEST_F(Malformed, EachCheckOnArchiveBytes) {
    testsupport::WriteTestFile("data/a.txt", "loose a");
    testsupport::WriteTestFile("data/sub/b.txt", "loose b");
    // B points into bs, which outlives the case table, so b.txt's expected text stays valid for
    // every case.
    const std::string bs(2000, 'b');
    const char* B = bs.c_str();
    const std::vector<Damage> cases = {
        {"intact", [](Image&) {}, "hello", B},
        // The archive is absent: the loose files are read.
        {"magic wrong under both keys", [](Image& i) { i.bytes[0] = 'X'; }, "loose a", "loose b"},
        {"version above 4", [](Image& i) { i.bytes[2] = 5; }, "loose a", "loose b"},
        {"tables past the end", [](Image& i) { i.Set32(&i.bytes[4], i.Header().tablesSize + 1000); }, "loose a", "loose b"},
        {"file table outside the tables", [](Image& i) { i.Set32(&i.bytes[16], i.Header().tablesSize + 4); }, "loose a", "loose b"},
        {"root record outside the tables", [](Image& i) { i.Set32(&i.bytes[20], i.Header().tablesSize - 8); }, "loose a", "loose b"},
        {"data area past the end", [](Image& i) { i.Set32(&i.bytes[8], static_cast<uint32_t>(i.bytes.size() + 1)); }, "loose a", "loose b"},
        {"cut to half", [](Image& i) { i.bytes.resize(i.bytes.size() / 2); }, "loose a", "loose b"},
        {"shorter than a header", [](Image& i) { i.bytes.resize(6); }, "loose a", "loose b"},
        // The archive is used; the damaged entry fails alone.
        {"entry count past the table", [](Image& i) { i.Set32(i.DirRecord(0) + 8, 0xFFFFFFFF); }, "hello", B},
        {"first entry outside the table", [](Image& i) { i.Set32(i.DirRecord(0) + 12, 0xFFFFFF00); }, nullptr, nullptr},
        {"name offset outside the tables", [](Image& i) { i.Set32(i.Head(1), 0xFFFFFFF0); }, nullptr, B},
        {"name reaching past the tables", [](Image& i) { i.Name(1)[0] = 0xFF, i.Name(1)[1] = 0xFF; }, nullptr, B},
        {"name at the very end of the tables", [](Image& i) { i.Set32(i.Head(1), i.Header().tablesSize - 8); }, nullptr, B},
        {"directory record outside the table", [](Image& i) { i.Set32(i.Head(2) + 32, 0x7FFFFFF0); }, "hello", nullptr},
        {"directory entries outside the table", [](Image& i) { i.Set32(i.DirRecord(1) + 12, 0xFFFFFFF0); }, "hello", nullptr},
        {"file data past the end", [](Image& i) { i.Set32(i.Head(1) + 32, 0x7FFFFFF0); }, nullptr, B},
        {"file size past the end", [](Image& i) { i.Set32(i.Head(1) + 36, 0x7FFFFFF0); }, nullptr, B},
        {"compressed length past the end", [](Image& i) { i.Set32(i.Head(3) + 40, 0x7FFFFFF0); }, "hello", nullptr},
        {"decoded size disagrees with the table", [](Image& i) { i.Set32(i.Head(3) + 36, 1999); }, "hello", nullptr},
        {"decoded size no block can hold", [](Image& i) { i.Set32(i.Head(3) + 36, 0xFFFFFFF0); }, "hello", nullptr},
        {"block longer than its stored length", [](Image& i) { i.Set32(i.Data(3) + 4, archive::LoadU32(i.Data(3) + 4) + 5); }, "hello", nullptr},
        {"block shorter than its header", [](Image& i) { i.Set32(i.Head(3) + 40, 5); }, "hello", nullptr},
        {"distance-size field of 3", [](Image& i) { i.Data(3)[11] = static_cast<uint8_t>(i.Data(3)[8] + 4); }, "hello", nullptr},
    };
    // Every case starts from a fresh fixture, so no damage carries over to the next one.
    for (const Damage& c : cases) {
        SCOPED_TRACE(c.name);
        Image image = Fixture();
        c.apply(image);
        WriteScrambled(image);
        // A null expectation requires the open to fail. Otherwise the read must succeed and match
        // exactly.
        for (auto [path, expected] : {std::pair{"data/a.txt", c.a}, std::pair{"data/sub/b.txt", c.b}}) {
            bool ok = false;
            std::string got = ReadText(path, &ok);
            EXPECT_EQ(ok, expected != nullptr) << path;
            if (expected) {
                EXPECT_EQ(got, expected) << path;
            }
        }
        // Whatever the damage, a name absent from both the archive and the folder still fails to
        // open.
        EXPECT_EQ(FileRead_open("data/zzz"), 0);
        // The directory walk only runs the search code over each damaged image. Its records are
        // not checked.
        FindRecord r;
        intptr_t s = StreamTableFindFirst("data/*", &r);
        if (s != -1) {
            while (StreamTableFindNext(s, &r) == 0) {
            }
            StreamTableFindClose(s);
        }
        archive::PurgeUnusedArchives();  // the next case rewrites data.dat
    }
}

// Checks that an in-memory archive is read inside the caller's buffer, and that the buffer ends up
// as it was handed in.
TEST(ArchiveImage, OpeningFromMemoryGivesTheCallersBytesBack) {
    Image image = Fixture();
    // The buffer is scrambled as it would be on disk. stored keeps that form for the comparison
    // after closing.
    archive::XorWithArchiveKey(image.bytes.size(), image.bytes.data(), 0, archive::WriterKey(GameOptions()));
    std::vector<uint8_t> stored = image.bytes;

    ArchiveObject a;
    ASSERT_EQ(archive::OpenArchiveFromMemory(&a, image.bytes.data(), image.bytes.size(), "quvesta"), 0);
    uint64_t position = 0;
    uint32_t size = 0;
    ASSERT_EQ(archive::GetArchiveFileLocation(a, "A.TXT", &position, &size), 0);
    // The location points into a.image. Plain text there shows the image is unscrambled while the
    // archive is open.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(a.image + position), size), "hello");
    // Lookups accept another case and a backslash separator. b.txt goes through the compressed
    // path.
    for (auto [path, expected] : {std::pair{"a.txt", std::string("hello")}, std::pair{"sub\\b.txt", std::string(2000, 'b')}}) {
        ArchiveStream s;
        ASSERT_EQ(archive::OpenArchiveStream(&s, &a, path, 0), 0) << path;
        // The buffer is five bytes larger than the file, so the returned count proves the read
        // stops at the file's end.
        std::string got(expected.size() + 5, '\0');
        got.resize(archive::ReadArchiveStream(&s, got.data(), got.size()));
        EXPECT_EQ(got, expected);
        archive::CloseArchiveStream(&s);
    }
    // The archive keeps the caller's pointer, not a copy.
    EXPECT_EQ(archive::GetArchiveImage(&a), image.bytes.data());
    archive::CloseArchive(&a);
    EXPECT_EQ(image.bytes, stored) << "closing scrambles the buffer back";

    Image future = Fixture();
    // Byte 2 carries the version. 5 is above the highest accepted value, so opening must fail.
    future.bytes[2] = 5;
    archive::XorWithArchiveKey(future.bytes.size(), future.bytes.data(), 0, archive::WriterKey(GameOptions()));
    std::vector<uint8_t> before = future.bytes;
    EXPECT_EQ(archive::OpenArchiveFromMemory(&a, future.bytes.data(), future.bytes.size(), "quvesta"), -1);
    EXPECT_EQ(future.bytes, before) << "a refused image is left as it was";
}

// Opens the archive from a file with one damaged directory record, then checks how lookups and
// directory changes deal with it.
TEST(ArchiveImage, ImageFromFileAndDirectoryChanges) {
    testsupport::ScopedWorkDir dir;
    Image image = Fixture();
    image.Set32(image.DirRecord(1) + 4, 0x7FFFFFF0);  // sub's parent record is damaged
    WriteScrambled(image);
    ArchiveObject a;
    ASSERT_EQ(archive::OpenArchiveImageFromFile(&a, "data.dat", 0, "quvesta"), 0);
    // Null outputs are allowed when only existence is asked.
    EXPECT_EQ(archive::GetArchiveFileLocation(a, "sub/b.txt", nullptr, nullptr), 0);
    EXPECT_EQ(archive::GetArchiveFileLocation(a, "sub", nullptr, nullptr), -1) << "a directory is no file";
    EXPECT_EQ(archive::GetArchiveFileLocation(a, "a.txt/b.txt", nullptr, nullptr), -1) << "a file is no directory";

    struct Change {
        const char* path;
        bool restore;
        int result;
        uint32_t after;  // directory record offset
    };
    // Each change starts at the root (d = 0). A failed change without restore leaves d at the last
    // directory it reached, as sub/nope leaves 16. With restore set, d goes back to where it
    // began.
    for (Change c : {Change{".", false, 0, 0}, Change{"..", false, -1, 0}, Change{"sub", false, 0, 16},
                     Change{"SUB/", false, 0, 16}, Change{"/sub", false, 0, 16}, Change{"sub/nope", false, -1, 16},
                     Change{"sub/nope", true, -1, 0}, Change{"a.txt", false, -1, 0}}) {
        SCOPED_TRACE(c.path);
        uint32_t d = 0;
        EXPECT_EQ(archive::ChangeArchiveDirectory(a, &d, c.path, c.restore), c.result);
        EXPECT_EQ(d, c.after);
    }
    // From sub, '..' follows the damaged parent word and fails, while '/' still reaches the root.
    uint32_t d = 16;
    EXPECT_EQ(archive::ChangeArchiveDirectory(a, &d, "..", false), -1) << "the damaged parent";
    EXPECT_EQ(archive::ChangeArchiveDirectory(a, &d, "/", false), 0);
    EXPECT_EQ(d, 0u);
    archive::CloseArchive(&a);
}
