// A suspend save that cannot be written (the disk takes no more) leaves
// the previous files whole, says so, and the game leaves the run as usual.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <string>
#include <thread>

#include "harness/game_harness.h"
#include "scenes/scene_script.h"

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
