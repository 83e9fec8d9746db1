// SIGTERM and SIGINT end a headless game the way a window close does: the
// loop ends, "score.dat" is written with the launch counter moved on, and the
// program exits 0. The game runs in a child process, started as the program
// starts it, in a folder of its own.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "core/win_main.h"
#include "platform/video.h"
#include "support/scoped_work_dir.h"

namespace {

using namespace std::chrono_literals;

std::vector<uint8_t> ReadAll(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

int32_t LaunchCountOf(const std::vector<uint8_t>& file) {
    int32_t count = 0;
    if (file.size() >= sizeof count) std::memcpy(&count, file.data(), sizeof count);
    return count;
}

// Whether the process has a handler of its own for the signal (the game
// installs one when its library opens).
bool Catches(pid_t pid, int signal) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("SigCgt:", 0) != 0) continue;
        const unsigned long long mask = std::stoull(line.substr(7), nullptr, 16);
        return (mask >> (signal - 1)) & 1;
    }
    return false;
}

// Waits for the child to end; -1 when it has not within the time.
int WaitForExit(pid_t pid, std::chrono::seconds limit, int* status) {
    for (auto end = std::chrono::steady_clock::now() + limit; std::chrono::steady_clock::now() < end;) {
        if (waitpid(pid, status, WNOHANG) == pid) return 0;
        std::this_thread::sleep_for(20ms);
    }
    return -1;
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

    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The game without its data: every load fails, the loop runs on.
        const int quiet = open("game.log", O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (quiet >= 0) dup2(quiet, STDERR_FILENO);
        platform::ChooseVideoBackend(platform::VideoChoice::Null);
        _exit(WinMain());
    }
    bool ready = false;
    for (auto end = std::chrono::steady_clock::now() + 120s; !ready && std::chrono::steady_clock::now() < end;) {
        ready = Catches(child, c.signal);
        if (!ready) std::this_thread::sleep_for(20ms);
    }
    EXPECT_TRUE(ready) << "the game never took over the signal";
    // Let it run some passes of the loop first.
    std::this_thread::sleep_for(200ms);
    for (int i = 0; i < c.times; ++i) ASSERT_EQ(kill(child, c.signal), 0);
    int status = 0;
    if (WaitForExit(child, 120s, &status) != 0) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
        FAIL() << "the game did not end after the signal";
    }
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
                                           SignalCase{SIGTERM, 2, 7, 8}, SignalCase{SIGTERM, 1, INT_MAX, INT_MAX}),
                         [](const ::testing::TestParamInfo<SignalCase>& info) {
                             std::ostringstream name;
                             name << (info.param.signal == SIGTERM ? "Term" : "Int") << info.param.times << "_From"
                                  << (info.param.launchCountBefore == INT_MAX ? std::string("Limit")
                                                                              : std::to_string(info.param.launchCountBefore));
                             return name.str();
                         });

}  // namespace
