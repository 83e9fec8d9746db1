// SIGTERM, SIGINT and SIGHUP (the terminal closed) end a headless game the
// way a window close does: the loop ends, "score.dat" is written with the
// launch counter moved on, and the program exits 0. The game runs in a child process, started as the program
// starts it, in a folder of its own.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <climits>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "support/child_game.h"
#include "support/scoped_work_dir.h"

namespace {

std::vector<uint8_t> ReadAll(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

int32_t LaunchCountOf(const std::vector<uint8_t>& file) {
    int32_t count = 0;
    if (file.size() >= sizeof count) std::memcpy(&count, file.data(), sizeof count);
    return count;
}

struct SignalCase {
    int signal;
    int times;  // sent back to back, as timeout(1) sends to the program and its group
    int32_t launchCountBefore;
    int32_t launchCountAfter;  // the counter at its limit stays there
};

class SignalEnd : public ::testing::TestWithParam<SignalCase> {};

TEST_P(SignalEnd, EndsTheLoopSavesAndExitsZero) {
    const SignalCase c = GetParam();
    testsupport::ScopedWorkDir dir;
    std::vector<uint8_t> score(1048, 0);
    std::memcpy(score.data(), &c.launchCountBefore, sizeof c.launchCountBefore);
    score[8] = 'Q';  // a ranking name the save must keep
    testsupport::WriteTestFile("score.dat", std::string(score.begin(), score.end()));

    // The game without its data: every load fails, the loop runs on. Started
    // as from a terminal: whatever this test runs under, hang-up not ignored.
    testsupport::GameChild child;
    ASSERT_TRUE(child.Start([] { std::signal(SIGHUP, SIG_DFL); }));
    const int status = child.Stop(c.signal, c.times);
    ASSERT_NE(status, -1) << "the game never took over the signal, or did not end after it";
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), 0);

    const std::vector<uint8_t> saved = ReadAll("score.dat");
    ASSERT_EQ(saved.size(), 1048u);
    EXPECT_EQ(LaunchCountOf(saved), c.launchCountAfter);
    EXPECT_EQ(saved[8], 'Q');
    // Nothing but the save, its log and the files the game writes beside it.
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        EXPECT_EQ(entry.path().filename().string().find("score.dat."), std::string::npos)
            << "temporary file left: " << entry.path();
}

INSTANTIATE_TEST_SUITE_P(Signals, SignalEnd,
                         ::testing::Values(SignalCase{SIGTERM, 1, 41, 42}, SignalCase{SIGINT, 1, 0, 1},
                                           SignalCase{SIGTERM, 2, 7, 8}, SignalCase{SIGTERM, 1, INT_MAX, INT_MAX},
                                           SignalCase{SIGHUP, 1, 3, 4}, SignalCase{SIGHUP, 2, 0, 1}),
                         [](const ::testing::TestParamInfo<SignalCase>& info) {
                             std::ostringstream name;
                             name << (info.param.signal == SIGTERM  ? "Term"
                                      : info.param.signal == SIGINT ? "Int"
                                                                    : "Hup")
                                  << info.param.times << "_From"
                                  << (info.param.launchCountBefore == INT_MAX ? std::string("Limit")
                                                                              : std::to_string(info.param.launchCountBefore));
                             return name.str();
                         });

// Signals the game plays on after, and still ends and saves on SIGTERM: a
// hang-up when it was started with hang-up ignored (nohup), and a broken
// pipe (a write to a connection whose other end is gone, the display's when
// the X server ends, is left to fail and be handled).
struct PlayOnCase {
    const char* name;
    int signal;
    bool ignoredAtStart;
};

class SignalPlayOn : public ::testing::TestWithParam<PlayOnCase> {};

TEST_P(SignalPlayOn, TheGamePlaysOnAndStillEndsOnTerm) {
    const PlayOnCase c = GetParam();
    testsupport::ScopedWorkDir dir;
    testsupport::GameChild child;
    ASSERT_TRUE(child.Start([c] { std::signal(c.signal, c.ignoredAtStart ? SIG_IGN : SIG_DFL); }));
    ASSERT_TRUE(child.WaitUntilCatching(SIGTERM));
    EXPECT_TRUE(child.Ignores(c.signal));
    child.Send(c.signal);
    const int status = child.Stop(SIGTERM);
    ASSERT_NE(status, -1);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(LaunchCountOf(ReadAll("score.dat")), 1);
}

INSTANTIATE_TEST_SUITE_P(Signals, SignalPlayOn,
                         ::testing::Values(PlayOnCase{"HangUpUnderNohup", SIGHUP, true},
                                           PlayOnCase{"BrokenPipe", SIGPIPE, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
