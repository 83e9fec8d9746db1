// A suspend save that cannot be written (the disk takes no more) leaves
// the previous files whole, says so, and the game leaves the run as usual.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "harness/game_harness.h"
#include "scenes/scene_script.h"
#include "support/child_game.h"
#include "support/scoped_work_dir.h"

using namespace scene_test;

namespace {

// Collects what is written to stderr through a pipe (gtest's capture writes
// to a file, which the size limit below would cut short).
class StderrPipe {
public:
    StderrPipe() {
        std::fflush(stderr);
        if (pipe(fds_) != 0) return;
        saved_ = dup(2);
        dup2(fds_[1], 2);
        reader_ = std::thread([this] {
            char buffer[4096];
            for (ssize_t n; (n = read(fds_[0], buffer, sizeof buffer)) > 0;) text_.append(buffer, size_t(n));
        });
    }
    std::string Finish() {
        std::fflush(stderr);
        dup2(saved_, 2);
        close(saved_);
        close(fds_[1]);
        if (reader_.joinable()) reader_.join();
        close(fds_[0]);
        return text_;
    }

private:
    int fds_[2] = {-1, -1};
    int saved_ = -1;
    std::thread reader_;
    std::string text_;
};

}  // namespace

TEST(FailedSave, TheOldFilesStayWholeAndTheGameGoesOn) {
    harness::GameSetup setup = harness::WithoutGameData();
    const std::vector<uint8_t> oldSave(72, 0xAB);
    const std::vector<uint8_t> oldRanking(1048, 0x11);
    setup.files = {{"saveint.sav", oldSave}, {"score.dat", oldRanking}};
    harness::GameHarness h(setup);
    ASSERT_TRUE(h.Started());
    CGameSystem& game = h.Game();
    h.EnterStage(3);
    game.score.MakeContinueRecord(3, 0);
    game.score.continueRecord.continuesLeft = 2;
    // No file may grow past 16 bytes while the run is saved, as on a full
    // disk (a read-only folder would not stop root, which runs the tests here).
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit tiny = old;
    tiny.rlim_cur = 16;
    auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tiny), 0);
    StderrPipe capture;
    Play(h, Then({{1, kPause}, {4, kNone}}, Presses({kDown, kShot})));
    setrlimit(RLIMIT_FSIZE, &old);
    const std::string err = capture.Finish();
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_EQ(game.sceneNo, SCENE_MAIN_MENU);
    EXPECT_EQ(h.ReadFile("saveint.sav"), oldSave);
    EXPECT_EQ(h.ReadFile("score.dat"), oldRanking);
    EXPECT_NE(err.find("saveint.sav"), std::string::npos);
    EXPECT_NE(err.find("score.dat"), std::string::npos);
}

// The saves of a whole game, started and ended as the program is (a child
// process ended by SIGTERM), when the file it finds or the limits it runs
// under stand in the way: each case ends with exit 0, the file it found as it
// was (or written where it should be), no temporary file anywhere, and the
// lines on stderr it calls for.
namespace {

std::vector<uint8_t> RankingBytes(int32_t launchCount, char name) {
    std::vector<uint8_t> bytes(1048, 0);
    std::memcpy(bytes.data(), &launchCount, sizeof launchCount);
    bytes[8] = uint8_t(name);
    return bytes;
}

void Put(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

std::vector<uint8_t> Get(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

size_t LinesWith(const std::string& log, const std::string& text) {
    size_t n = 0;
    for (size_t start = 0; start < log.size();) {
        size_t end = log.find('\n', start);
        if (end == std::string::npos) end = log.size();
        if (log.substr(start, end - start).find(text) != std::string::npos) ++n;
        start = end + 1;
    }
    return n;
}

// A temporary file of one of the game's own saves: the name, a dot and six
// letters or digits.
bool IsSaveTemporary(const std::string& name) {
    for (const char* own : {"score.dat", "saveint.sav", "save.txt", "acconfig.cfg", "keyconfig.cfg"}) {
        const size_t n = std::strlen(own);
        if (name.size() == n + 7 && name.compare(0, n, own) == 0 && name[n] == '.' &&
            std::all_of(name.begin() + long(n) + 1, name.end(), [](char ch) { return std::isalnum((unsigned char)ch); }))
            return true;
    }
    return false;
}

struct LimitCase {
    const char* what;
    std::function<void()> prepare;      // in the working directory, before the start
    std::function<void()> inChild;      // in the game's process, before WinMain
    std::function<void(const std::string& log)> check;
    const char* keptTemporary = nullptr;  // a temporary-looking name that is not the game's to remove
};

}  // namespace

TEST(FailedSave, EachLimitKeepsTheFileItFoundWithALineForIt) {
    const std::vector<uint8_t> ranking = RankingBytes(5, 'Q');
    const LimitCase cases[] = {
        {"a file-size limit of 1 KiB: the ranking does not fit",
         [&] { Put("score.dat", ranking); },
         [] {
             rlimit limit{1024, 1024};
             setrlimit(RLIMIT_FSIZE, &limit);
         },
         [&](const std::string& log) {
             EXPECT_EQ(Get("score.dat"), ranking);
             EXPECT_EQ(LinesWith(log, "save:"), 1u) << log;
             EXPECT_EQ(LinesWith(log, "save: cannot save score.dat (the old file is kept): File too large"), 1u) << log;
         }},
        {"a ranking that cannot be read (a link that leads to itself)",
         [] { ASSERT_EQ(symlink("score.dat", "score.dat"), 0); },
         {},
         [](const std::string& log) {
             EXPECT_TRUE(std::filesystem::is_symlink("score.dat"));
             EXPECT_EQ(std::filesystem::read_symlink("score.dat"), "score.dat");
             EXPECT_EQ(LinesWith(log, "score.dat"), 2u) << log;
             EXPECT_EQ(LinesWith(log, "file: cannot read score.dat: Too many levels of symbolic links; it is kept"), 1u)
                 << log;
             EXPECT_EQ(LinesWith(log, "save: cannot save score.dat (the old file is kept): it could not be read"), 1u)
                 << log;
         }},
        {"a ranking its player may not read",
         [&] {
             Put("score.dat", ranking);
             ASSERT_EQ(chmod("score.dat", 0200), 0);  // write only
             ASSERT_EQ(chmod(".", 0777), 0);          // the game's user may write beside it
         },
         [] {
             // Root reads anything: the game runs as nobody.
             if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(3);
         },
         [&](const std::string& log) {
             ASSERT_EQ(chmod("score.dat", 0600), 0);
             EXPECT_EQ(Get("score.dat"), ranking);
             EXPECT_EQ(LinesWith(log, "score.dat"), 2u) << log;
             EXPECT_EQ(LinesWith(log, "file: cannot read score.dat: Permission denied; it is kept"), 1u) << log;
             EXPECT_EQ(LinesWith(log, "save: cannot save score.dat (the old file is kept): it could not be read"), 1u)
                 << log;
         }},
        {"temporary files of saves killed half-way",
         [&] {
             Put("score.dat", ranking);
             for (const char* stale : {"score.dat.a1B2c3", "saveint.sav.ZZZZZZ", "acconfig.cfg.000000"}) Put(stale, {1});
             for (const char* other : {"score.dat.a1B2c", "score.dat.a1B2c3d", "score.dat.a1B-c3", "notes.txt.a1B2c3"})
                 Put(other, {2});
             std::filesystem::create_directory("save.txt.abcdef");
         },
         {},
         [](const std::string& log) {
             for (const char* stale : {"score.dat.a1B2c3", "saveint.sav.ZZZZZZ", "acconfig.cfg.000000"})
                 EXPECT_FALSE(std::filesystem::exists(stale)) << stale;
             for (const char* other :
                  {"score.dat.a1B2c", "score.dat.a1B2c3d", "score.dat.a1B-c3", "notes.txt.a1B2c3", "save.txt.abcdef"})
                 EXPECT_TRUE(std::filesystem::exists(other)) << other;
             EXPECT_EQ(LinesWith(log, "save:"), 0u) << log;
         },
         "save.txt.abcdef"},
        {"a ranking that is a link to a file elsewhere",
         [&] {
             std::filesystem::create_directory("elsewhere");
             Put("elsewhere/ranking", ranking);
             ASSERT_EQ(symlink("elsewhere/ranking", "score.dat"), 0);
         },
         {},
         [&](const std::string& log) {
             EXPECT_TRUE(std::filesystem::is_symlink("score.dat"));
             std::vector<uint8_t> expected = RankingBytes(6, 'Q');  // the launch counted
             EXPECT_EQ(Get("elsewhere/ranking"), expected);
             EXPECT_EQ(LinesWith(log, "save:"), 0u) << log;
         }},
    };
    for (const LimitCase& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::ScopedWorkDir dir;
        c.prepare();
        testsupport::GameChild child;
        ASSERT_TRUE(child.Start(c.inChild));
        const int status = child.Stop();
        ASSERT_NE(status, -1) << "the game did not end after SIGTERM";
        ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
        EXPECT_EQ(WEXITSTATUS(status), 0) << child.Log();
        c.check(child.Log());
        for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.path())) {
            const std::string name = entry.path().filename().string();
            if (c.keptTemporary && name == c.keptTemporary) continue;
            EXPECT_FALSE(IsSaveTemporary(name)) << "temporary file left: " << entry.path();
        }
    }
}
