// FileRead_* over loose files: the line reader the script and text readers
// rely on, reads, seeks, end of file, paths and handles.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/files.h"
#include "support/scoped_work_dir.h"

using testsupport::ScopedWorkDir;
using testsupport::WriteTestFile;

namespace {

struct LineCase {
    const char* name;
    std::string content;
    // The buffer size passed to getLine, terminator included.
    int size;
    std::vector<std::string> lines;  // every line getLine returns, in order
};

// Reads lines until -1; checks that the end is reported right after the last one.
std::vector<std::string> ReadAllLines(int handle, int size) {
    std::vector<std::string> lines;
    // Eight spare bytes filled with '#', so the terminator written at index n can be checked.
    std::vector<char> buffer(static_cast<size_t>(size) + 8, '#');
    // The guard ends the loop after 100 calls if -1 never comes.
    for (int guard = 0; guard < 100; ++guard) {
        int n = FileRead_getLine(buffer.data(), size, handle);
        if (n < 0) break;
        // At most size − 1 characters, leaving room for the terminator.
        EXPECT_LE(n, size - 1);
        EXPECT_EQ(buffer[static_cast<size_t>(n)], '\0');
        lines.emplace_back(buffer.data(), static_cast<size_t>(n));
    }
    // Once getLine has returned -1, eof must report 1.
    EXPECT_EQ(FileRead_eof(handle), 1);
    return lines;
}

}  // namespace

TEST(FileReadGetLine, SplitsLinesAsTheScriptReadersExpect) {
    // With size 4, at most 3 characters fit: "abcdefgh" comes back as abc, def, gh. A line that
    // exactly fills the buffer also takes its newline, instead of leaving an empty line. A lead
    // byte that would be cut from its trail byte waits for the next call.
    const std::vector<LineCase> cases = {
        {"CR LF", "ab\r\ncd\r\n", 100, {"ab", "cd"}},
        {"LF only", "ab\ncd\n", 100, {"ab", "cd"}},
        {"final line without newline", "ab\r\ncd", 100, {"ab", "cd"}},
        {"empty lines stay", "\r\n\nx", 100, {"", "", "x"}},
        {"lone CR is text", "a\rb\r\n", 100, {"a\rb"}},
        {"long line continues", "abcdefgh\r\nxy", 4, {"abc", "def", "gh", "xy"}},
        {"line filling the buffer consumes CR LF", "abc\r\nxy", 4, {"abc", "xy"}},
        {"line filling the buffer consumes LF", "abc\nxy", 4, {"abc", "xy"}},
        {"CR at the cut, LF after it", "abc\r\nd", 5, {"abc", "d"}},
        {"lead byte at the cut waits", "a\x82\xa0" "b\r\n", 3, {"a", "\x82\xa0", "b"}},
        {"trail byte like a backslash or letter", "\x95\x5c\x82\x61\r\nz", 100, {"\x95\x5c\x82\x61", "z"}},
        {"lead byte before LF is one byte", "a\x82\nb", 100, {"a\x82", "b"}},
        {"lone lead byte at the end", "ab\x82", 100, {"ab\x82"}},
        {"empty file", "", 100, {}},
    };
    ScopedWorkDir dir;
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.name);
        WriteTestFile("lines.txt", c.content);
        int h = FileRead_open("lines.txt");
        ASSERT_NE(h, 0);
        EXPECT_EQ(ReadAllLines(h, c.size), c.lines);
        // Past the end, even a null buffer gets -1.
        EXPECT_EQ(FileRead_getLine(nullptr, 10, h), -1);
        FileRead_close(h);
    }
}

TEST(FileReadGetLine, EndIsReportedAfterTheLastLineNotBefore) {
    ScopedWorkDir dir;
    WriteTestFile("t.txt", "one\r\ntwo\r\n");
    int h = FileRead_open("t.txt");
    char line[16];
    EXPECT_EQ(FileRead_eof(h), 0);
    // The length returned leaves out the CR LF.
    EXPECT_EQ(FileRead_getLine(line, sizeof line, h), 3);
    EXPECT_EQ(FileRead_eof(h), 0);
    EXPECT_EQ(FileRead_getLine(line, sizeof line, h), 3);
    EXPECT_STREQ(line, "two");
    // End is reported only once the last line has been read.
    EXPECT_EQ(FileRead_eof(h), 1);
    EXPECT_EQ(FileRead_getLine(line, sizeof line, h), -1);
    // A call at the end writes nothing into the buffer.
    EXPECT_STREQ(line, "two") << "the buffer is left alone at the end";
    FileRead_close(h);
}

TEST(FileRead, ReadsSeeksAndClampsLikeArchiveStreams) {
    ScopedWorkDir dir;
    WriteTestFile("d.bin", "0123456789");
    int h = FileRead_open("d.bin");
    ASSERT_NE(h, 0);
    char buf[16] = {};
    EXPECT_EQ(FileRead_read(buf, 4, h), 4);
    EXPECT_EQ(FileRead_tell(h), 4);
    // Only 6 of the 10 bytes are left after the first 4.
    EXPECT_EQ(FileRead_read(buf, 16, h), 6) << "a short read at the end";
    EXPECT_EQ(FileRead_eof(h), 1);
    EXPECT_EQ(FileRead_read(buf, 16, h), 0);

    struct Seek {
        int64_t offset;
        int origin;
        int64_t expected;
    };
    // Each seek starts from position 5 in the 10-byte file. Origin 0 counts from the start, 1 from
    // the current position, 2 from the end. Results are clamped to 0..10, so INT64_MAX from 5
    // stops at 10 instead of overflowing. The unknown origin 7 acts as from the start. Every seek
    // returns 0.
    for (Seek s : {Seek{3, 0, 3}, Seek{2, 1, 7}, Seek{-1, 2, 9}, Seek{-5, 0, 0}, Seek{50, 0, 10},
                   Seek{INT64_MAX, 1, 10}, Seek{INT64_MIN, 2, 0}, Seek{4, 7, 4}}) {
        SCOPED_TRACE(testing::Message() << s.offset << " from " << s.origin);
        FileRead_seek(h, 5, 0);
        EXPECT_EQ(FileRead_seek(h, s.offset, s.origin), 0);
        EXPECT_EQ(FileRead_tell(h), s.expected);
    }
    // Reading 3 bytes from position 7 gives "789".
    FileRead_seek(h, 7, 0);
    EXPECT_EQ(FileRead_read(buf, 3, h), 3);
    EXPECT_EQ(std::string(buf, 3), "789");
    FileRead_close(h);
}

TEST(FileRead, PathsTakeBackslashesAndLooseLetterCase) {
    ScopedWorkDir dir;
    WriteTestFile("data/Stage1/enemy.csv", "e");
    WriteTestFile("data/pair/\x95\x5c.txt", "hyo");  // CP932 "表": its trail byte is '\'
    // Two names differing only in case: the exact match wins.
    WriteTestFile("exact.txt", "lower");
    WriteTestFile("EXACT.txt", "upper");
    struct PathCase {
        const char* path;
        const char* content;  // null: must not open
    };
    // Separators may be backslashes and letter case is loose, but a directory, a missing file and
    // an empty path must not open.
    for (PathCase c : {PathCase{"data\\Stage1\\enemy.csv", "e"}, PathCase{"DATA/stage1/ENEMY.CSV", "e"},
                       PathCase{"data/stage1\\Enemy.Csv", "e"}, PathCase{"./data/x/../Stage1/enemy.csv", "e"},
                       PathCase{"data\\pair\\\x95\x5c.txt", "hyo"}, PathCase{"exact.txt", "lower"},
                       PathCase{"EXACT.txt", "upper"}, PathCase{"data/stage1/missing.csv", nullptr},
                       PathCase{"nowhere/enemy.csv", nullptr}, PathCase{"data/Stage1", nullptr},
                       PathCase{"", nullptr}}) {
        SCOPED_TRACE(c.path);
        std::vector<unsigned char> bytes;
        EXPECT_EQ(ReadWholeFile(c.path, bytes), c.content != nullptr);
        if (c.content) {
            EXPECT_EQ(std::string(bytes.begin(), bytes.end()), c.content);
            // The size by path equals the content's length; failed paths give -1.
            EXPECT_EQ(GetFileSizeByPath(c.path), static_cast<int64_t>(std::string(c.content).size()));
        } else {
            EXPECT_EQ(FileRead_open(c.path), 0);
            EXPECT_EQ(GetFileSizeByPath(c.path), -1);
        }
    }
    // A null path gives handle 0.
    EXPECT_EQ(FileRead_open(nullptr), 0);
}

TEST(FileRead, HandlesAreNeverSharedAndBadOnesAreRefused) {
    ScopedWorkDir dir;
    WriteTestFile("a.txt", "a");
    int a = FileRead_open("a.txt");
    int b = FileRead_open("a.txt");
    // Two opens of the same file give distinct positive handles.
    ASSERT_GT(a, 0);
    ASSERT_GT(b, 0);
    EXPECT_NE(a, b);
    EXPECT_EQ(FileRead_close(a), 0);
    int c = FileRead_open("a.txt");
    EXPECT_NE(c, b);
    EXPECT_NE(c, a) << "a closed handle is not handed out again at once";
    char buf[4];
    // Handle 0, -1, a closed handle and an unknown number are all refused with -1 by every call.
    for (int bad : {0, -1, a, 123456789}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(FileRead_read(buf, 1, bad), -1);
        EXPECT_EQ(FileRead_getLine(buf, 4, bad), -1);
        EXPECT_EQ(FileRead_eof(bad), -1);
        EXPECT_EQ(FileRead_tell(bad), -1);
        EXPECT_EQ(FileRead_seek(bad, 0, 0), -1);
        EXPECT_EQ(FileRead_close(bad), -1);
    }
    // A negative read size and a zero line size are also refused with -1.
    EXPECT_EQ(FileRead_read(buf, -1, b), -1);
    EXPECT_EQ(FileRead_getLine(buf, 0, b), -1);
    FileRead_close(b);
    FileRead_close(c);
}
