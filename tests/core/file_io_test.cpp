#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/file_io.h"
#include "core/file_replace.h"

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

// Start-up removes only the temporary files the game's own saves left (named
// "<save>.orbalune-tmp-<process>-<six letters>", their process ended), only
// plain files and only in the game's folder: a player's backups beside each
// save, even one through a linked save, always survive.
class TidyUpAtStart : public AtomicWriteFailure {
protected:
    static constexpr const char* kGone = "99999999";  // no such process
    void Put(const std::filesystem::path& path) {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << "kept";
    }
};

TEST_F(TidyUpAtStart, OnlyTheGamesOwnLeftoversGoAndALineSaysWhich) {
    const std::string gone = kGone;
    const auto elsewhere = dir_ / "elsewhere";
    struct Row {
        std::string name;
        bool removed;
    };
    const Row rows[] = {
        {"score.dat", false},
        {"score.dat.backup", false},
        {"acconfig.cfg.backup", false},
        {"saveint.sav.backup", false},
        {"score.dat.bak123", false},
        {"save.txt.2026v1", false},
        {"score.dat.a1B2c3", false},  // named as older versions named theirs: a person may name a file so
        {"score.dat.orbalune-tmp-" + gone + "-a1B2c3", true},
        {"saveint.sav.orbalune-tmp-" + gone + "-ZZZZZZ", true},
        {"keyconfig.cfg.orbalune-tmp-" + gone + "-000000", true},
        {"saveint.sav.orbalune-pair-" + gone, true},      // a pair list cut off before its end line
        {"listing.txt.orbalune-tmp-" + gone + "-q1w2e3", true},  // "save.txt" leads to "listing.txt" here
        {"score.dat.orbalune-tmp-1-a1B2c3", false},        // its game is still running
        {"score.dat.orbalune-tmp-" + gone + "-a1B2c", false},
        {"score.dat.orbalune-tmp-" + gone + "-a1B2c3d", false},
        {"score.dat.orbalune-tmp--a1B2c3", false},
        {"notes.txt.orbalune-tmp-" + gone + "-a1B2c3", false},
    };
    for (const Row& r : rows) Put(dir_ / r.name);
    std::filesystem::create_directory(dir_ / ("save.txt.orbalune-tmp-" + gone + "-abcdef"));
    ASSERT_EQ(symlink("elsewhere/mine", (dir_ / ("acconfig.cfg.orbalune-tmp-" + gone + "-abcdef")).c_str()), 0);
    Put(elsewhere / "mine");
    // A save linked out of the folder: the link target's folder is not the
    // game's, whatever lies there.
    ASSERT_EQ(symlink("elsewhere/saved", (dir_ / "saveint.sav").c_str()), 0);
    const std::string outside[] = {"saved", "saved.backup", "saved.bak123", "saved.orbalune-tmp-" + gone + "-abcdef"};
    for (const std::string& name : outside) Put(elsewhere / name);
    ASSERT_EQ(symlink("listing.txt", (dir_ / "save.txt").c_str()), 0);
    Put(dir_ / "listing.txt");

    const std::vector<std::string> saves = {"acconfig.cfg", "keyconfig.cfg", "score.dat", "saveint.sav", "save.txt"};
    ::testing::internal::CaptureStderr();
    const int removed = fileio::TidyUpAfterCutOffSaves(dir_.string(), saves);
    const std::string said = ::testing::internal::GetCapturedStderr();

    int expected = 0;
    for (const Row& r : rows) {
        EXPECT_EQ(std::filesystem::exists(dir_ / r.name), !r.removed) << r.name;
        if (r.removed) {
            ++expected;
            EXPECT_NE(said.find(r.name), std::string::npos) << r.name << " not named in: " << said;
        }
    }
    EXPECT_EQ(removed, expected);
    EXPECT_TRUE(std::filesystem::is_directory(dir_ / ("save.txt.orbalune-tmp-" + gone + "-abcdef")));
    EXPECT_TRUE(std::filesystem::is_symlink(dir_ / ("acconfig.cfg.orbalune-tmp-" + gone + "-abcdef")));
    EXPECT_TRUE(std::filesystem::exists(elsewhere / "mine"));
    for (const std::string& name : outside) EXPECT_TRUE(std::filesystem::exists(elsewhere / name)) << name;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_EQ(said.rfind("start-up: removed ", 0), 0u) << said;

    // Nothing left to do: not a word.
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(fileio::TidyUpAfterCutOffSaves(dir_.string(), saves), 0);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

// A save's temporary file says whose it is and is one the start-up would
// remove after a kill; it is gone once the save is done.
TEST_F(TidyUpAtStart, TheTemporaryFileOfASaveIsNamedForTheGame) {
    const auto path = dir_ / "score.dat";
    static std::filesystem::path seen;
    static std::filesystem::path folder;
    folder = dir_;
    fileio::SetSaveStepHook([](const char*) {
        for (const auto& e : std::filesystem::directory_iterator(folder))
            if (e.path().filename() != "score.dat") seen = e.path().filename();
        return true;
    });
    const uint8_t b = 1;
    const bool wrote = fileio::WriteFileAtomically(path, &b, 1);
    fileio::SetSaveStepHook(nullptr);
    ASSERT_TRUE(wrote);
    const std::string name = seen.string();
    EXPECT_EQ(name.rfind("score.dat.orbalune-tmp-" + std::to_string(getpid()) + "-", 0), 0u) << name;
    EXPECT_EQ(Names(), std::vector<std::string>{"score.dat"});
    Put(dir_ / name);  // as a kill would have left it
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(fileio::TidyUpAfterCutOffSaves(dir_.string(), {"score.dat"}), 1);
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(Names(), std::vector<std::string>{"score.dat"});
}

// A pair list nobody holds is settled whatever number its name carries, the
// lines of older versions (no third field, or the device and inode of a new
// file) as before; one a running game holds locked is that game's to finish.
TEST_F(TidyUpAtStart, APairListIsSettledUnlessARunningGameHoldsIt) {
    const auto list = [](const std::string& save, const std::string& temp) {
        return "orbalune save pair\n" + save + "\t" + temp + "\nend\n";
    };
    for (const char* save : {"score.dat", "keyconfig.cfg"}) {
        std::ofstream(dir_ / save) << "old";
        std::ofstream(dir_ / (std::string(save) + ".orbalune-tmp-99999999-abcdef")) << "new";
    }
    std::ofstream(dir_ / "score.dat.orbalune-pair-99999999")
        << "orbalune save pair\nscore.dat\tscore.dat.orbalune-tmp-99999999-abcdef\n"
           "keyconfig.cfg\tkeyconfig.cfg.orbalune-tmp-99999999-abcdef\t2049:131077\nend\n";
    const auto held = dir_ / "saveint.sav.orbalune-pair-99999998";
    std::ofstream(held) << list("saveint.sav", "saveint.sav.orbalune-tmp-99999998-abcdef");
    const int holder = open(held.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(flock(holder, LOCK_EX), 0);

    ::testing::internal::CaptureStderr();
    fileio::TidyUpAfterCutOffSaves(dir_.string(), {"score.dat", "saveint.sav", "keyconfig.cfg"});
    const std::string said = ::testing::internal::GetCapturedStderr();
    close(holder);

    for (const char* save : {"score.dat", "keyconfig.cfg"}) {
        std::ifstream in(dir_ / save);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "new") << save;
    }
    EXPECT_EQ(Names(), (std::vector<std::string>{"keyconfig.cfg", "saveint.sav.orbalune-pair-99999998", "score.dat"}));
    EXPECT_EQ(said, "start-up: finished the save of score.dat and keyconfig.cfg that a kill cut off; removed what "
                    "saves cut off by a kill left: score.dat.orbalune-pair-99999999\n");
}
