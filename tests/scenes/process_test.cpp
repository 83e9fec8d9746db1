// Starting the score-posting program: found only in the game folder, with or
// without ".exe", one argument and no shell, never waited for, never left
// a zombie.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>

#include "platform/process.h"

namespace fs = std::filesystem;

namespace {

// A program that writes its first argument, then how many it got.
constexpr char kRecorder[] = "#!/bin/sh\nprintf '%s|%s' \"$1\" \"$#\" > posted.tmp && mv posted.tmp posted.txt\n";

class StartProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        old = fs::current_path();
        std::string pattern = (fs::temp_directory_path() / "orbalune_process_XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        fs::current_path(dir);
    }
    void TearDown() override {
        fs::current_path(old);
        std::error_code e;
        fs::remove_all(dir, e);
    }
    void WriteProgram(const std::string& name, const std::string& text = kRecorder) {
        std::ofstream(dir / name) << text;
        chmod((dir / name).c_str(), 0755);
    }
    // What the program recorded, once it has (a few seconds at most).
    std::string Posted() {
        for (int i = 0; i < 500 && !fs::exists(dir / "posted.txt"); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(dir / "posted.txt");
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    static bool Reaped(int pid) {
        const fs::path proc = "/proc/" + std::to_string(pid);
        for (int i = 0; i < 500 && fs::exists(proc); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return !fs::exists(proc);
    }

    fs::path old, dir;
};

TEST_F(StartProgramTest, TheProgramGetsTheWholeTextAsOneArgument) {
    WriteProgram("sharescore");
    const std::string text = "Score:123 Dead:4 \"quoted\" $(touch hacked) ; *";
    const int pid = StartProgram("sharescore.exe", text.c_str());
    ASSERT_GT(pid, 0);
    EXPECT_EQ(Posted(), text + "|1");
    EXPECT_TRUE(Reaped(pid)) << "the program stayed a zombie";
    EXPECT_FALSE(fs::exists(dir / "hacked"));
}

TEST_F(StartProgramTest, TheExeSpellingIsFoundAsWell) {
    WriteProgram("sharescore.exe");
    const int pid = StartProgram("sharescore.exe", "a b");
    ASSERT_GT(pid, 0);
    EXPECT_EQ(Posted(), "a b|1");
    EXPECT_TRUE(Reaped(pid));
}

// The game ignores broken pipes and the file-size limit's signal while it
// runs; the program it starts gets the defaults back (a broken pipe ends it,
// as any program expects).
TEST_F(StartProgramTest, TheProgramStartsWithTheSignalsTheGameIgnoresAtTheirDefaults) {
    WriteProgram("sharescore", "#!/bin/sh\ngrep '^SigIgn:' /proc/$$/status > posted.tmp && mv posted.tmp posted.txt\n");
    constexpr int kIgnored[] = {SIGPIPE, SIGXFSZ};
    struct sigaction ignore {}, previous[std::size(kIgnored)] {};
    ignore.sa_handler = SIG_IGN;
    for (size_t i = 0; i < std::size(kIgnored); ++i) sigaction(kIgnored[i], &ignore, &previous[i]);
    const int pid = StartProgram("sharescore.exe", "x");
    for (size_t i = 0; i < std::size(kIgnored); ++i) sigaction(kIgnored[i], &previous[i], nullptr);
    ASSERT_GT(pid, 0);
    const std::string line = Posted();
    ASSERT_EQ(line.rfind("SigIgn:", 0), 0u) << line;
    const unsigned long long ignored = std::stoull(line.substr(7), nullptr, 16);
    for (const int signal : kIgnored) EXPECT_EQ((ignored >> (signal - 1)) & 1, 0u) << strsignal(signal);
    EXPECT_TRUE(Reaped(pid));
}

TEST_F(StartProgramTest, AMissingProgramIsOneDebugLineAndMinusOne) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(StartProgram("sharescore.exe", "x"), -1);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("sharescore.exe"), std::string::npos);
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1);
}

TEST_F(StartProgramTest, NothingOutsideTheGameFolderOrNotRunnable) {
    fs::create_directory(dir / "sub");
    WriteProgram("sub/sharescore");
    std::ofstream(dir / "plain") << "#!/bin/sh\ntouch ran\n";  // not executable
    testing::internal::CaptureStderr();
    EXPECT_EQ(StartProgram("sub/sharescore", "x"), -1);
    EXPECT_EQ(StartProgram("../sharescore", "x"), -1);
    EXPECT_EQ(StartProgram("plain", "x"), -1);
    EXPECT_EQ(StartProgram("sh", "-c"), -1);  // on PATH, not in the folder
    EXPECT_EQ(StartProgram("", "x"), -1);
    testing::internal::GetCapturedStderr();
}

// A program file that is a link is followed only while it stays in the game
// folder: a link out of it starts nothing, with one line saying so.
TEST_F(StartProgramTest, ALinkIsFollowedOnlyInsideTheGameFolder) {
    const fs::path outside = dir.parent_path() / (dir.filename().string() + "_outside");
    fs::create_directory(outside);
    std::ofstream(outside / "poster") << kRecorder;
    chmod((outside / "poster").c_str(), 0755);
    fs::create_directory(dir / "tools");
    WriteProgram("tools/poster");
    const struct {
        const char* what;
        fs::path target;
        bool started;
    } rows[] = {
        {"a link to a program outside the folder", outside / "poster", false},
        {"a relative link that climbs out", fs::path("..") / outside.filename() / "poster", false},
        {"a link to a program inside the folder", "tools/poster", true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        fs::remove(dir / "sharescore");
        fs::remove(dir / "posted.txt");
        fs::create_symlink(row.target, dir / "sharescore");
        testing::internal::CaptureStderr();
        const int pid = StartProgram("sharescore.exe", "x");
        const std::string err = testing::internal::GetCapturedStderr();
        if (row.started) {
            ASSERT_GT(pid, 0);
            EXPECT_EQ(Posted(), "x|1");
            EXPECT_TRUE(Reaped(pid));
        } else {
            EXPECT_EQ(pid, -1);
            EXPECT_NE(err.find("program: ./sharescore leads out of the game folder"), std::string::npos) << err;
        }
    }
    fs::remove_all(outside);
}

}  // namespace
