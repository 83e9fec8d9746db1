#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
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

// A replaced file keeps its permissions; the list of files written together
// takes only the permission bits they share, never a set-user, set-group or
// sticky bit (nor a set-user list another player could run).
TEST(FileIo, ReplacedFilesKeepTheirPermissionsAndTheirListTakesTheBitsTheyShare) {
    const std::string path = TempPath("fileio_mode.bin");
    const uint8_t b = 1;
    ASSERT_TRUE(fileio::WriteFileAtomically(path, &b, 1));
    ASSERT_EQ(chmod(path.c_str(), 0640), 0);
    ASSERT_TRUE(fileio::WriteFileAtomically(path, &b, 1));
    struct stat st {};
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    std::remove(path.c_str());

    static std::string first, list;
    first = TempPath("fileio_mode_first.bin");
    const std::string second = TempPath("fileio_mode_second.bin");
    list = first + ".orbalune-pair-" + std::to_string(getpid());
    for (const auto& [file, mode] : {std::pair{first, 06775}, std::pair{second, 07755}}) {
        ASSERT_TRUE(fileio::WriteFileAtomically(file, &b, 1));
        ASSERT_EQ(chmod(file.c_str(), mode_t(mode)), 0);
    }
    static mode_t listMode;
    listMode = 0;
    fileio::SetSaveStepHook([](const char* point) {
        struct stat at {};
        if (point == "rename " + fileio::NameOf(first) && stat(list.c_str(), &at) == 0) listMode = at.st_mode & 07777;
        return true;
    });
    const bool wrote = fileio::WriteFilesTogether({{first, &b, 1}, {second, &b, 1}});
    fileio::SetSaveStepHook(nullptr);
    EXPECT_TRUE(wrote);
    EXPECT_EQ(listMode, 0644u);
    for (const std::string& file : {first, second}) std::remove(file.c_str());
}

// Start-up removes only the temporary files the game's own saves left (named
// "<save>.orbalune-tmp-<process>-<six letters>", their maker ended: nobody
// holds their lock, whatever process their number is now), only plain files
// and only in the game's folder: a player's backups beside each save, even
// one through a linked save, and a running game's temporary file always
// survive.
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
        bool locked = false;  // its maker runs: a game here, or in a folder whose save leads here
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
        {"score.dat.orbalune-tmp-1-a1B2c3", true},         // process 1 runs, but no game holds the file
        {"score.dat.orbalune-tmp-" + gone + "-h0Ld3r", false, true},
        {"score.dat.orbalune-tmp-" + gone + "-a1B2c", false},
        {"score.dat.orbalune-tmp-" + gone + "-a1B2c3d", false},
        {"score.dat.orbalune-tmp--a1B2c3", false},
        {"notes.txt.orbalune-tmp-" + gone + "-a1B2c3", false},
    };
    std::vector<int> holds;
    for (const Row& r : rows) {
        Put(dir_ / r.name);
        if (!r.locked) continue;
        holds.push_back(open((dir_ / r.name).c_str(), O_RDONLY | O_CLOEXEC));
        ASSERT_EQ(flock(holds.back(), LOCK_EX), 0) << r.name;
    }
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
    for (const int fd : holds) close(fd);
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
// file) as before; one another program holds stands, and so does anything
// else under a list's name; a complete list is put in place whole or not at
// all, with a line that says which file is new and which old.
namespace {

constexpr const char* kCopy = ".orbalune-tmp-99999999-abcdef";
constexpr const char* kList = "orbalune save pair\n";

std::string NewOf(const std::string& save) { return "new " + save; }

// Start-up's lines, and the names of its "removed" line, sorted: the order
// is the folder's.
std::vector<std::string> InAnyOrder(const std::string& said) {
    constexpr std::string_view kRemoved = "removed what cut-off saves left: ";
    std::vector<std::string> lines;
    for (std::istringstream in(said); lines.emplace_back(), std::getline(in, lines.back());) {
        std::string& line = lines.back();
        const size_t at = line.find(kRemoved);
        if (at == std::string::npos) continue;
        std::vector<std::string> names;
        for (std::istringstream list(line.substr(at + kRemoved.size())); names.emplace_back(),
             std::getline(list >> std::ws, names.back(), ',');) {
        }
        names.pop_back();
        std::sort(names.begin(), names.end());
        line.resize(at + kRemoved.size());
        for (const std::string& n : names) line += n + ",";
    }
    lines.pop_back();
    std::sort(lines.begin(), lines.end());
    return lines;
}

// A list line as the game writes it, for the new copy NewOf(save).
std::string ByContent(const std::string& save) {
    const std::string bytes = NewOf(save);
    char crc[9];
    std::snprintf(crc, sizeof crc, "%08x", static_cast<unsigned>(fileio::Crc32(bytes.data(), bytes.size())));
    return save + "\t" + save + kCopy + "\t" + std::to_string(bytes.size()) + "\t" + crc + "\n";
}

std::string InodeOf(const std::filesystem::path& file) {
    struct stat st {};
    EXPECT_EQ(stat(file.c_str(), &st), 0) << file;
    return std::to_string(st.st_dev) + ":" + std::to_string(st.st_ino);
}

struct ListCase {
    const char* what;
    std::vector<std::string> newCopies;  // saves whose new copy waits beside them
    std::vector<std::string> inPlace;    // saves already holding their new bytes
    // The list "<first>.orbalune-pair-99999999"'s name and text, made once the files are there.
    std::function<std::pair<std::string, std::string>(const std::filesystem::path&)> list;
    std::vector<std::string> nowNew;     // saves that hold their new bytes after start-up
    std::vector<std::string> left;       // every name in the folder after start-up besides the saves
    std::string said;                    // every line start-up says
    std::function<void(const std::filesystem::path&)> prepare = {};
};

}  // namespace

TEST_F(TidyUpAtStart, APairListIsPutInPlaceWholeOrNotAtAll) {
    const std::vector<std::string> saves = {"saveint.sav", "score.dat", "keyconfig.cfg", "acconfig.cfg"};
    const auto list = [](const std::string& first, std::string text) {
        return [first, text](const std::filesystem::path&) {
            return std::pair{first + ".orbalune-pair-99999999", std::string(kList) + text + "end\n"};
        };
    };
    const std::string pair = ByContent("saveint.sav") + ByContent("score.dat");
    const std::string tmp = kCopy;
    // score.dat by its content, keyconfig.cfg by its file's device and inode
    // (another file's where tail makes the number another).
    const auto byInode = [&](const char* tail) {
        return [&, tail](const std::filesystem::path& dir) {
            return std::pair{std::string("score.dat.orbalune-pair-99999999"),
                             std::string(kList) + ByContent("score.dat") + "keyconfig.cfg\tkeyconfig.cfg" + tmp + "\t" +
                                 InodeOf(dir / "keyconfig.cfg") + tail + "\nend\n"};
        };
    };
    int holder = -1;  // the other program's hold on a list
    const ListCase cases[] = {
        {"the first lists' lines, without a third field",
         {"score.dat", "keyconfig.cfg"},
         {},
         list("score.dat", "score.dat\tscore.dat" + tmp + "\nkeyconfig.cfg\tkeyconfig.cfg" + tmp + "\n"),
         {"score.dat", "keyconfig.cfg"},
         {},
         "start-up: finished the cut-off save of score.dat and keyconfig.cfg; removed what cut-off saves left: "
         "score.dat.orbalune-pair-99999999\n"},
        {"a device and inode line whose copy was renamed over its file",
         {"score.dat"},
         {"keyconfig.cfg"},
         byInode(""),
         {"score.dat", "keyconfig.cfg"},
         {},
         "start-up: finished the cut-off save of score.dat; removed what cut-off saves left: "
         "score.dat.orbalune-pair-99999999\n"},
        {"a device and inode line whose copy is gone and whose file is another",
         {"score.dat"},
         {},
         byInode("1"),
         {},
         {},
         "start-up: the cut-off save of score.dat and keyconfig.cfg is not put in place: the new copy of "
         "keyconfig.cfg is missing; the old files stay as they were\n"
         "start-up: removed what cut-off saves left: score.dat" + tmp + ", score.dat.orbalune-pair-99999999\n"},
        {"a list another program holds",
         {"saveint.sav", "score.dat"},
         {},
         list("saveint.sav", pair),
         {},
         {"saveint.sav" + tmp, "saveint.sav.orbalune-pair-99999999", "score.dat" + tmp},
         "start-up: saveint.sav.orbalune-pair-99999999 is held by another program; it is left to it, and no file it "
         "names is written until the game ends: the next start settles it\n",
         [&](const std::filesystem::path& dir) {
             holder = open((dir / "saveint.sav.orbalune-pair-99999999").c_str(), O_RDONLY | O_CLOEXEC);
             ASSERT_EQ(flock(holder, LOCK_EX), 0);
         }},
        {"a bad number in a complete list whose first file was renamed",
         {"score.dat"},
         {"saveint.sav"},
         list("saveint.sav", ByContent("saveint.sav") + "score.dat\tscore.dat" + tmp + "\t1x\t00000000\n"),
         {"saveint.sav"},
         {},
         "start-up: the cut-off save of saveint.sav and score.dat cannot be finished: line 3 of "
         "saveint.sav.orbalune-pair-99999999 is damaged; saveint.sav is new and score.dat is old; they no longer pair "
         "up\n"
         "start-up: removed what cut-off saves left: saveint.sav.orbalune-pair-99999999, score.dat" + tmp + "\n"},
        {"a complete list with a line that names no file, whose first file was renamed",
         {"score.dat"},
         {"saveint.sav"},
         list("saveint.sav", ByContent("saveint.sav") + "score.dat\n"),
         {"saveint.sav"},
         {},
         "start-up: the cut-off save of saveint.sav cannot be finished: line 3 of saveint.sav.orbalune-pair-99999999 "
         "is damaged; saveint.sav is new and what line 3 names is not known; they may no longer pair up\n"
         "start-up: removed what cut-off saves left: saveint.sav.orbalune-pair-99999999, score.dat" + tmp + "\n"},
        {"a complete list with a line that names no file, after a file whose copy still waits",
         {"saveint.sav", "score.dat"},
         {},
         list("saveint.sav", ByContent("saveint.sav") + "score.dat\n"),
         {},
         {},
         "start-up: the cut-off save of saveint.sav is not put in place: line 3 of "
         "saveint.sav.orbalune-pair-99999999 is damaged; the old files stay as they were\n"
         "start-up: removed what cut-off saves left: saveint.sav" + tmp + ", saveint.sav.orbalune-pair-99999999, "
         "score.dat" + tmp + "\n"},
        {"a complete list whose line ends were turned into CRLF, whose first file was renamed",
         {"score.dat"},
         {"saveint.sav"},
         [&](const std::filesystem::path&) {
             std::string text;
             for (const char ch : std::string(kList) + pair + "end\n") text += ch == '\n' ? "\r\n" : std::string(1, ch);
             return std::pair{std::string("saveint.sav.orbalune-pair-99999999"), text};
         },
         {"saveint.sav"},
         {},
         "start-up: the cut-off save of saveint.sav and score.dat cannot be finished: line 1 of "
         "saveint.sav.orbalune-pair-99999999 is damaged; saveint.sav is new and score.dat is old; they no longer pair "
         "up\n"
         "start-up: removed what cut-off saves left: saveint.sav.orbalune-pair-99999999, score.dat" + tmp + "\n"},
        {"a save linked elsewhere since its new copy was written",
         {"saveint.sav", "score.dat"},
         {},
         list("saveint.sav", pair),
         {},
         {"ranking"},
         "start-up: the cut-off save of saveint.sav and score.dat is not put in place: score.dat no longer leads to "
         "where its new copy was written; the old files stay as they were\n"
         "start-up: removed what cut-off saves left: saveint.sav" + tmp + ", saveint.sav.orbalune-pair-99999999, "
         "score.dat" + tmp + "\n",
         [](const std::filesystem::path& dir) {
             std::filesystem::rename(dir / "score.dat", dir / "ranking");
             std::filesystem::create_symlink("ranking", dir / "score.dat");
         }},
        {"a save linked to a file of its name in another folder since its new copy was written",
         {"saveint.sav", "score.dat"},
         {},
         list("saveint.sav", pair),
         {},
         {"moved"},
         "start-up: the cut-off save of saveint.sav and score.dat is not put in place: score.dat no longer leads to "
         "where its new copy was written; the old files stay as they were\n"
         "start-up: removed what cut-off saves left: saveint.sav" + tmp + ", saveint.sav.orbalune-pair-99999999, "
         "score.dat" + tmp + "\n",
         [](const std::filesystem::path& dir) {
             std::filesystem::create_directory(dir / "moved");
             std::filesystem::rename(dir / "score.dat", dir / "moved/score.dat");
             std::filesystem::create_symlink("moved/score.dat", dir / "score.dat");
         }},
        {"a linked save repointed to a file of its name in another folder since its new copy was written",
         {"saveint.sav"},
         {},
         list("saveint.sav", pair),
         {},
         {"a", "b"},
         "start-up: the cut-off save of saveint.sav and score.dat is not put in place: score.dat no longer leads to "
         "where its new copy was written; the old files stay as they were\n"
         "start-up: removed what cut-off saves left: saveint.sav" + tmp + ", saveint.sav.orbalune-pair-99999999\n",
         [](const std::filesystem::path& dir) {
             // It led into a/ when it was saved, its copy written there; now into b/.
             for (const char* folder : {"a", "b"}) {
                 std::filesystem::create_directory(dir / folder);
                 std::ofstream(dir / folder / "score.dat") << "old";
             }
             std::ofstream(dir / "a" / ("score.dat" + std::string(kCopy))) << NewOf("score.dat");
             std::filesystem::remove(dir / "score.dat");
             std::filesystem::create_symlink("b/score.dat", dir / "score.dat");
             const auto list = dir / "saveint.sav.orbalune-pair-99999999";
             std::filesystem::last_write_time(list, std::filesystem::last_write_time(list) - std::chrono::hours(1));
         }},
        {"a named pipe, a folder and a link under lists' names, beside a dead game's temporary file",
         {},
         {},
         [&](const std::filesystem::path& dir) {
             EXPECT_EQ(mkfifo((dir / "saveint.sav.orbalune-pair-99999997").c_str(), 0600), 0);
             std::filesystem::create_directory(dir / "saveint.sav.orbalune-pair-99999998");
             std::ofstream(dir / "acconfig.cfg" += tmp) << "half";
             return std::pair{std::string("score.dat.orbalune-pair-99999999"), std::string("ranking")};
         },
         {},
         {"saveint.sav.orbalune-pair-99999997", "saveint.sav.orbalune-pair-99999998", "score.dat.orbalune-pair-99999999"},
         "start-up: saveint.sav.orbalune-pair-99999997 is not a regular file, so it is no list of the game's and "
         "names nothing; it is left alone: remove it\n"
         "start-up: saveint.sav.orbalune-pair-99999998 is not a regular file, so it is no list of the game's and "
         "names nothing; it is left alone: remove it\n"
         "start-up: score.dat.orbalune-pair-99999999 is not a regular file, so it is no list of the game's and "
         "names nothing; it is left alone: remove it\n"
         "start-up: removed what cut-off saves left: acconfig.cfg" + tmp + "\n",
         [](const std::filesystem::path& dir) {
             std::filesystem::remove(dir / "score.dat.orbalune-pair-99999999");
             std::filesystem::create_symlink("score.dat", dir / "score.dat.orbalune-pair-99999999");
         }},
    };
    for (const ListCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A folder of its own: a list left standing is known for the rest of the process.
        const std::filesystem::path dir = dir_ / std::to_string(&c - cases);
        std::filesystem::create_directory(dir);
        const auto isIn = [](const std::vector<std::string>& names, const std::string& name) {
            return std::find(names.begin(), names.end(), name) != names.end();
        };
        for (const std::string& save : saves) std::ofstream(dir / save) << (isIn(c.inPlace, save) ? NewOf(save) : "old");
        for (const std::string& save : c.newCopies) std::ofstream(dir / (save + kCopy)) << NewOf(save);
        const auto [name, text] = c.list(dir);
        std::ofstream(dir / name) << text;
        if (c.prepare) c.prepare(dir);

        ::testing::internal::CaptureStderr();
        fileio::TidyUpAfterCutOffSaves(dir.string(), saves);
        const std::string said = ::testing::internal::GetCapturedStderr();

        for (const std::string& save : saves) {
            std::ifstream in(dir / save);
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), isIn(c.nowNew, save) ? NewOf(save) : "old")
                << save;
        }
        std::vector<std::string> left;
        for (const auto& e : std::filesystem::directory_iterator(dir)) left.push_back(e.path().filename());
        std::vector<std::string> expected = c.left;
        expected.insert(expected.end(), {"acconfig.cfg", "keyconfig.cfg", "saveint.sav", "score.dat"});
        std::sort(left.begin(), left.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(left, expected);
        EXPECT_EQ(InAnyOrder(said), InAnyOrder(c.said)) << said;
    }
    if (holder >= 0) close(holder);
}

// A list start-up took but could not finish (a rename failed) stands until
// its files are next written. Where the game's read of a file it names went
// through its new copy, that write settles it first and goes on; where the
// read could not (the copy damaged for the moment), the game built on the
// old file, so the list keeps its files unwritten to the end of the run,
// even once its copy is whole again. A list the game built on whose copy is
// lost before the write is never undone by it: it stands to the end too.
TEST_F(TidyUpAtStart, AListStartUpTookIsSettledBeforeAWriteOnlyWhereTheReadsWentThroughIt) {
    enum class Copy { Whole, Damaged, Removed };
    struct Row {
        const char* what;
        bool copyDamagedAtTheRead;
        Copy atTheWrite;
        bool written;
    };
    const Row rows[] = {
        {"read through its new copy", false, Copy::Whole, true},
        {"read while its new copy was damaged", true, Copy::Whole, false},
        {"read through its new copy, damaged before the write", false, Copy::Damaged, false},
        {"read through its new copy, removed before the write", false, Copy::Removed, false},
    };
    const std::vector<std::string> saves = {"saveint.sav", "score.dat"};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        const std::filesystem::path dir = dir_ / std::to_string(&r - rows);
        std::filesystem::create_directory(dir);
        std::string text = kList;
        for (const std::string& save : saves) {
            std::ofstream(dir / save) << "old";
            std::ofstream(dir / (save + kCopy)) << NewOf(save);
            text += ByContent(save);
        }
        std::ofstream(dir / "saveint.sav.orbalune-pair-99999999") << text << "end\n";
        fileio::SetSaveStepHook([](const char* point) { return std::string(point) != "finish cut-off saveint.sav"; });
        ::testing::internal::CaptureStderr();
        fileio::TidyUpAfterCutOffSaves(dir.string(), saves);
        fileio::SetSaveStepHook(nullptr);
        const std::string copy = (dir / ("saveint.sav" + std::string(kCopy))).string();
        if (r.copyDamagedAtTheRead) std::ofstream(copy) << "new saveint.saW";
        std::vector<uint8_t> read;
        ASSERT_TRUE(fileio::ReadFileBytes((dir / "saveint.sav").string(), read, 100));
        EXPECT_EQ(std::string(read.begin(), read.end()), r.copyDamagedAtTheRead ? "old" : NewOf("saveint.sav"));
        switch (r.atTheWrite) {
            case Copy::Whole: std::ofstream(copy) << NewOf("saveint.sav"); break;
            case Copy::Damaged: std::ofstream(copy) << "new saveint.saW"; break;
            case Copy::Removed: std::filesystem::remove(copy); break;
        }
        const std::string built = std::string(read.begin(), read.end()) + " and more";
        EXPECT_EQ(fileio::WriteFileAtomically((dir / "saveint.sav").string(), built.data(), built.size()), r.written);
        const std::string said = ::testing::internal::GetCapturedStderr();
        std::ifstream saveint(dir / "saveint.sav"), score(dir / "score.dat");
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(saveint), {}), r.written ? built : "old");
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(score), {}), r.written ? NewOf("score.dat") : "old");
        EXPECT_EQ(said.find("save: cannot save") != std::string::npos, !r.written) << said;
        EXPECT_EQ(said.find("old files stay"), std::string::npos) << said;
        // Held back, the list and score.dat's new copy wait for the next start.
        EXPECT_EQ(std::filesystem::exists(dir / ("score.dat" + std::string(kCopy))), !r.written);
        EXPECT_EQ(std::filesystem::exists(dir / "saveint.sav.orbalune-pair-99999999"), !r.written);
    }
}
