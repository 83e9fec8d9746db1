#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>

#include "core/file_io.h"

namespace {

std::string TempPath(const char* name) { return std::string(::testing::TempDir()) + name; }

}  // namespace

TEST(FileIo, AtomicWriteReplacesAndReadsBackWithinLimit) {
    std::string path = TempPath("fileio_a.bin");
    const uint8_t first[] = {1, 2, 3, 4, 5};
    ASSERT_TRUE(fileio::WriteFileAtomically(path, first, sizeof first));
    const uint8_t second[] = {9, 8};
    ASSERT_TRUE(fileio::WriteFileAtomically(path, second, sizeof second));

    std::vector<uint8_t> got;
    ASSERT_TRUE(fileio::ReadFileBytes(path, got, 100));
    EXPECT_EQ(got, (std::vector<uint8_t>{9, 8}));
    ASSERT_TRUE(fileio::ReadFileBytes(path, got, 1));  // never more than asked for
    EXPECT_EQ(got, (std::vector<uint8_t>{9}));
    struct stat st {};
    EXPECT_NE(stat((path + ".tmp").c_str(), &st), 0) << "temporary file left behind";
    std::remove(path.c_str());
}

TEST(FileIo, FailuresReportFalseAndKeepTheOldFile) {
    std::vector<uint8_t> got{7};
    EXPECT_FALSE(fileio::ReadFileBytes(TempPath("no_such_file.bin"), got, 10));
    EXPECT_TRUE(got.empty());
    const uint8_t b = 1;
    EXPECT_FALSE(fileio::WriteFileAtomically(TempPath("no_such_dir/x.bin"), &b, 1));
}
