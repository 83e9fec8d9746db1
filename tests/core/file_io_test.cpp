#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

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
    std::remove(path.c_str());
}

TEST(FileIo, FailuresReportFalseAndKeepTheOldFile) {
    std::vector<uint8_t> got{7};
    EXPECT_FALSE(fileio::ReadFileBytes(TempPath("no_such_file.bin"), got, 10));
    EXPECT_TRUE(got.empty());
    const uint8_t b = 1;
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(fileio::WriteFileAtomically(TempPath("no_such_dir/x.bin"), &b, 1));
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("save: cannot save " + TempPath("no_such_dir/x.bin")), std::string::npos) << said;
}

// Every way a save can fail leaves the folder as it was: the old file (or
// none), and no temporary file beside it.
class AtomicWriteFailure : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = TempPath("fileio_fail_XXXXXX");
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        chmod(dir_.c_str(), 0700);
        std::filesystem::remove_all(dir_);
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(dir_)) names.push_back(e.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }
    std::filesystem::path dir_;
};

TEST_F(AtomicWriteFailure, TargetIsADirectory) {
    std::filesystem::create_directory(dir_ / "score.dat");
    const uint8_t b = 1;
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(fileio::WriteFileAtomically(dir_ / "score.dat", &b, 1));
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("score.dat (the old file is kept): it is not a regular file"), std::string::npos) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1);
    EXPECT_EQ(Names(), std::vector<std::string>{"score.dat"});
    EXPECT_TRUE(std::filesystem::is_directory(dir_ / "score.dat"));
}

TEST_F(AtomicWriteFailure, RenameRefusedAfterTheWrite) {
    // The temporary file is written, then the rename fails (a non-empty
    // directory cannot be replaced): it must not stay behind.
    const std::string target = (dir_ / "save.txt").string();
    const uint8_t old[] = {1, 2, 3};
    ASSERT_TRUE(fileio::WriteFileAtomically(target, old, sizeof old));
    ASSERT_EQ(std::rename(target.c_str(), (dir_ / "kept").c_str()), 0);
    std::filesystem::create_directories(dir_ / "save.txt" / "inside");
    ::testing::internal::CaptureStderr();
    const bool wrote = fileio::WriteFileAtomically(target, old, sizeof old);
    ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(wrote);
    EXPECT_EQ(Names(), (std::vector<std::string>{"kept", "save.txt"}));
}

TEST_F(AtomicWriteFailure, ReadOnlyFolderKeepsTheOldFile) {
    if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
    const uint8_t old[] = {4, 5};
    ASSERT_TRUE(fileio::WriteFileAtomically(dir_ / "score.dat", old, sizeof old));
    ASSERT_EQ(chmod(dir_.c_str(), 0500), 0);
    const uint8_t fresh[] = {9};
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(fileio::WriteFileAtomically(dir_ / "score.dat", fresh, sizeof fresh));
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("Permission denied"), std::string::npos) << said;
    std::vector<uint8_t> got;
    ASSERT_TRUE(fileio::ReadFileBytes(dir_ / "score.dat", got, 10));
    EXPECT_EQ(got, (std::vector<uint8_t>{4, 5}));
    EXPECT_EQ(Names(), std::vector<std::string>{"score.dat"});
}

TEST(FileIo, ReplacedFileKeepsItsPermissions) {
    const std::string path = TempPath("fileio_mode.bin");
    const uint8_t b = 1;
    ASSERT_TRUE(fileio::WriteFileAtomically(path, &b, 1));
    ASSERT_EQ(chmod(path.c_str(), 0640), 0);
    ASSERT_TRUE(fileio::WriteFileAtomically(path, &b, 1));
    struct stat st {};
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    std::remove(path.c_str());
}
