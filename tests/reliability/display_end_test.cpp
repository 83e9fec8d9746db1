// The display going away under the game (the X server ends, or drops the
// window's client) is one more way out: whenever it happens, mid-game or
// while the game is already closing after a SIGTERM, the game writes
// "score.dat" as a close does and exits 0, never hanging on the dead
// connection, whichever of its threads meets it first, and never writing
// beside a save the game is in the middle of. The real game runs with its
// data on the gl backend in a child process, on a virtual X server of its
// own that the test then ends; or a child reports the loss from threads of
// its own, as a driver's worker does.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "core/file_replace.h"
#include "harness/game_harness.h"
#include "menus/menu_flow.h"
#include "platform/gl/x11_connection.h"
#include "platform/internal.h"
#include "platform/system.h"
#include "platform/video.h"
#include "support/child_game.h"
#include "support/scoped_work_dir.h"

// Last: Xlib's macros (None, Bool, Status) must not meet the headers above.
#include <X11/Xlib.h>

extern char** environ;

namespace {

using namespace std::chrono_literals;

bool OnPath(const char* program) {
    const char* path = std::getenv("PATH");
    std::string folders = path ? path : "";
    for (size_t start = 0; start <= folders.size();) {
        size_t end = folders.find(':', start);
        if (end == std::string::npos) end = folders.size();
        const std::string file = folders.substr(start, end - start) + "/" + program;
        if (access(file.c_str(), X_OK) == 0) return true;
        start = end + 1;
    }
    return false;
}

// An Xvfb on a display number it picks itself; ended with the object, if
// the test has not ended it first.
class VirtualDisplay {
public:
    bool Start() {
        int fds[2];
        if (pipe(fds) != 0) return false;
        const std::string fd = std::to_string(fds[1]);
        // Without -noreset the server resets whenever its last client leaves
        // (the test's own look for the game's window), and the game's
        // connection can be refused while it does.
        const char* argv[] = {"Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24",
                              "-nolisten", "tcp", "-noreset", nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        const bool started =
            posix_spawnp(&pid_, "Xvfb", &actions, nullptr, const_cast<char* const*>(argv), environ) == 0;
        posix_spawn_file_actions_destroy(&actions);
        if (!started) pid_ = -1;
        close(fds[1]);
        // Xvfb writes its display number once it takes connections.
        std::string number;
        char c;
        while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        close(fds[0]);
        if (number.empty()) return false;
        name_ = ":" + number;
        return true;
    }

    const std::string& Name() const { return name_; }

    // Ends the server as a session's end does (TERM): it closes every
    // connection and leaves no lock behind for the next test's server.
    void End() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

    // Waits until a client (the game, the only one here) has a window on
    // the display: its connection is made. False after `limit`.
    bool WaitForWindow(std::chrono::seconds limit) {
        for (auto end = std::chrono::steady_clock::now() + limit; std::chrono::steady_clock::now() < end;) {
            if (ForEachWindow([](Display*, Window) {}) > 0) return true;
            std::this_thread::sleep_for(50ms);
        }
        return false;
    }

    // What a force-quit of a window does: the server drops the client that
    // owns each top-level window. False when there was none.
    bool KillWindowClients() { return ForEachWindow([](Display* d, Window w) { XKillClient(d, w); }) > 0; }

    ~VirtualDisplay() { End(); }

private:
    template <class Action>
    unsigned ForEachWindow(Action action) {
        Display* display = XOpenDisplay(name_.c_str());
        if (!display) return 0;
        Window root, parent, *children = nullptr;
        unsigned count = 0;
        XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count);
        for (unsigned i = 0; i < count; ++i) action(display, children[i]);
        if (children) XFree(children);
        XCloseDisplay(display);
        return count;
    }

    pid_t pid_ = -1;
    std::string name_;
};

int32_t LaunchCountOf(const char* path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    int32_t count = -1;
    if (bytes.size() >= sizeof count) std::memcpy(&count, bytes.data(), sizeof count);
    return count;
}

// A "score.dat" of an empty ranking whose launch count is `launches`.
void WriteScoreFileOfLaunches(int32_t launches) {
    std::vector<char> score(1048, 0);
    std::memcpy(score.data(), &launches, sizeof launches);
    testsupport::WriteTestFile("score.dat", std::string(score.begin(), score.end()));
}

std::string FileText(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

size_t CountOf(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
    return count;
}

// Waits for a forked child to end by itself: its wait status, or -1 when
// it has not within a minute (it is killed then).
int WaitForChild(pid_t child) {
    int status = 0;
    if (testsupport::WaitForExit(child, 60s, &status) == 0) return status;
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    return -1;
}

::testing::AssertionResult ExitedZero(int status) {
    if (status == -1) return ::testing::AssertionFailure() << "the game hung on the lost display";
    if (!WIFEXITED(status))
        return ::testing::AssertionFailure() << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    if (WEXITSTATUS(status) != 0) return ::testing::AssertionFailure() << "exit code " << WEXITSTATUS(status);
    return ::testing::AssertionSuccess();
}

constexpr const char* kDisplayEndLine = "orbalune: the display has gone away; the game saves and ends\n";

enum class Loss { ServerEnds, WindowClientKilled };

struct DisplayEndCase {
    const char* name;
    Loss loss;
    int runMs;         // how long the game runs once its window is there
    int termBeforeMs;  // SIGTERM to the game this long before the loss; -1: none
};

void PrintTo(const DisplayEndCase& c, std::ostream* out) { *out << c.name; }

class DisplayEnd : public ::testing::TestWithParam<DisplayEndCase> {};

TEST_P(DisplayEnd, SavesAndExitsZero) {
    if (!OnPath("Xvfb")) GTEST_SKIP() << "Xvfb is not installed";
    const DisplayEndCase c = GetParam();
    testsupport::ScopedWorkDir dir;
    const int32_t launches = 41;
    WriteScoreFileOfLaunches(launches);
    // With its data the game draws as for a player, and its close has every
    // picture to free: the loss can land in the middle of it.
    harness::LinkGameData(dir.path());

    VirtualDisplay x;
    ASSERT_TRUE(x.Start()) << "Xvfb did not start";
    testsupport::GameChild child(platform::VideoChoice::Gl);
    ASSERT_TRUE(child.Start([&x] {
        setenv("DISPLAY", x.Name().c_str(), 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }));
    if (!child.WaitUntilCatching(SIGTERM, 0ms) || !x.WaitForWindow(60s)) {
        child.WaitForEnd(0s);
        FAIL() << "the game did not open its window on the virtual display\n" << child.Log();
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(c.runMs));

    if (c.termBeforeMs >= 0) {
        child.Send(SIGTERM);
        std::this_thread::sleep_for(std::chrono::milliseconds(c.termBeforeMs));
    }
    if (c.loss == Loss::ServerEnds)
        x.End();
    else
        ASSERT_TRUE(x.KillWindowClients()) << "the game had no window";

    const int status = child.WaitForEnd(30s);
    ASSERT_NE(status, -1) << "the game hung on the lost display\n" << child.Log();
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0) << "\n"
                                   << child.Log();
    EXPECT_EQ(WEXITSTATUS(status), 0) << child.Log();
    EXPECT_EQ(LaunchCountOf("score.dat"), launches + 1) << "\"score.dat\" was not written\n" << child.Log();
}

// Mid-game, as the window appears, and around the close a SIGTERM starts.
constexpr DisplayEndCase kLosses[] = {
    {"ServerEndsMidGame", Loss::ServerEnds, 1000, -1},
    {"WindowClientKilledMidGame", Loss::WindowClientKilled, 1000, -1},
    {"ServerEndsAsTheWindowAppears", Loss::ServerEnds, 0, -1},
    {"ServerEndsAtTerm", Loss::ServerEnds, 1000, 0},
    {"ServerEnds50msAfterTerm", Loss::ServerEnds, 1000, 50},
    {"ServerEnds100msAfterTerm", Loss::ServerEnds, 1000, 100},
    {"ServerEnds200msAfterTerm", Loss::ServerEnds, 1000, 200},
};

INSTANTIATE_TEST_SUITE_P(Losses, DisplayEnd, ::testing::ValuesIn(kLosses),
                         [](const auto& info) { return std::string(info.param.name); });

// A loss met first by other threads that speak to the display (Mesa's GL
// worker) through the game's own Xlib handler, in a child process on an X
// server of its own. The game's thread waits on such a thread, as it waits
// on the GL worker in a swap, and can never see the report; or it runs
// frames and sees it at its next poll; or it is at work past the grace
// without polling (a long load), and is left to reach its poll and save
// there; or it spins without a poll for ever (a driver that spins or yields
// on it while it waits for the dead display), and the reporting thread
// stops waiting for it after a bound and saves. Each way the game saves
// once, says so once, and exits 0.
enum class GameThread {
    WaitsOnTheReportingThread,
    RunsFrames,
    WorksPastTheGraceThenRunsFrames,
    SpinsWithoutPolling,
};

struct ReportCase {
    const char* name;
    GameThread gameThread;
    int reportingThreads;  // each on a connection of its own: all meet the loss at once
    const char* saves;     // what the saver wrote: one line a save, naming its thread
};

void PrintTo(const ReportCase& c, std::ostream* out) { *out << c.name; }

// Takes a while, as the game's saves do (they write and sync files): a
// second thread let into the saver would write its line meanwhile.
void SaveSayingWhichThread() {
    const int fd = open("saves.txt", O_WRONLY | O_CREAT | O_APPEND, 0644);
    const char* line = gettid() == getpid() ? "the game's thread\n" : "another thread\n";
    (void)!write(fd, line, std::strlen(line));
    close(fd);
    std::this_thread::sleep_for(500ms);
}

// The game's handler, under one that first notes each report in
// "reports.txt": the test sees that every reporting thread reported.
XIOErrorHandler g_gamesHandler = nullptr;

int NoteTheReport(Display* display) {
    const int fd = open("reports.txt", O_WRONLY | O_CREAT | O_APPEND, 0644);
    (void)!write(fd, "report\n", 7);
    close(fd);
    return g_gamesHandler(display);
}

std::atomic<int> g_answered{0};

// Asks the server for the root window's size, over and over, as a driver's
// worker asks for its drawable's; writes a byte to `ready` after the first
// answer.
void AskTheDisplayForEver(Display* display, int ready) {
    for (bool first = true;; first = false) {
        Window root;
        int x, y;
        unsigned width, height, border, depth;
        XGetGeometry(display, DefaultRootWindow(display), &root, &x, &y, &width, &height, &border, &depth);
        XSync(display, False);
        if (first) {
            (void)!write(ready, "r", 1);
            ++g_answered;
        }
    }
}

// Keeps the processor busy for `time` without a poll, as a long load does.
void WorkWithoutPolling(std::chrono::milliseconds time) {
    volatile uint64_t sum = 0;
    for (auto end = std::chrono::steady_clock::now() + time; std::chrono::steady_clock::now() < end;)
        for (int i = 0; i < 10000; ++i) sum = sum + uint64_t(i);
}

[[noreturn]] void RunReportingChild(const std::string& displayName, const ReportCase& c, int ready) {
    dup2(open("stderr.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644), STDERR_FILENO);
    XInitThreads();
    std::vector<Display*> displays;
    for (int i = 0; i < c.reportingThreads; ++i) {
        displays.push_back(XOpenDisplay(displayName.c_str()));
        if (!displays.back()) _exit(3);
    }
    platform::sdl::WatchX11Connection();
    g_gamesHandler = XSetIOErrorHandler(NoteTheReport);
    platform::SetDisplayLostSaver(SaveSayingWhichThread);
    if (c.gameThread != GameThread::WaitsOnTheReportingThread) {
        platform::ChooseVideoBackend(platform::VideoChoice::Null);
        if (InitLibrary() != 0) _exit(4);
    }
    std::vector<std::thread> asking;
    for (Display* display : displays) asking.emplace_back(AskTheDisplayForEver, display, ready);
    if (c.gameThread == GameThread::WaitsOnTheReportingThread) asking.front().join();
    if (c.gameThread == GameThread::WorksPastTheGraceThenRunsFrames ||
        c.gameThread == GameThread::SpinsWithoutPolling) {
        // The test ends the server as soon as the answers are in: the work
        // lasts the two seconds' grace and more after the report, or far
        // longer than the test waits.
        while (g_answered < c.reportingThreads) std::this_thread::sleep_for(1ms);
        WorkWithoutPolling(c.gameThread == GameThread::SpinsWithoutPolling ? std::chrono::hours(1) : 4000ms);
    }
    for (;;) {
        ProcessWindowMessages();
        std::this_thread::sleep_for(1ms);
    }
}

class DisplayEndReport : public ::testing::TestWithParam<ReportCase> {};

TEST_P(DisplayEndReport, SavesOnceAndExitsZero) {
    if (!OnPath("Xvfb")) GTEST_SKIP() << "Xvfb is not installed";
    const ReportCase c = GetParam();
    testsupport::ScopedWorkDir dir;
    VirtualDisplay x;
    ASSERT_TRUE(x.Start()) << "Xvfb did not start";
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    std::fflush(nullptr);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(ready[0]);
        RunReportingChild(x.Name(), c, ready[1]);
    }
    close(ready[1]);
    int answers = 0;
    for (char byte; answers < c.reportingThreads && read(ready[0], &byte, 1) == 1;) ++answers;
    close(ready[0]);
    const bool asking = answers == c.reportingThreads;
    if (asking) x.End();

    const int status = WaitForChild(child);
    const std::string log = FileText("stderr.txt");
    ASSERT_TRUE(asking) << "the child never had an answer from the display\n" << log;
    ASSERT_TRUE(ExitedZero(status)) << log;
    EXPECT_EQ(FileText("saves.txt"), c.saves);
    EXPECT_EQ(CountOf(log, kDisplayEndLine), 1u) << log;
    EXPECT_EQ(CountOf(FileText("reports.txt"), "report\n"), size_t(c.reportingThreads));
}

constexpr ReportCase kReports[] = {
    {"GameThreadWaitsOnTheReportingThread", GameThread::WaitsOnTheReportingThread, 1, "another thread\n"},
    {"TwoThreadsReportWhileTheGameThreadWaits", GameThread::WaitsOnTheReportingThread, 2, "another thread\n"},
    {"GameThreadRunsFrames", GameThread::RunsFrames, 1, "the game's thread\n"},
    {"GameThreadWorksPastTheGraceThenRunsFrames", GameThread::WorksPastTheGraceThenRunsFrames, 1,
     "the game's thread\n"},
    {"GameThreadSpinsWithoutPolling", GameThread::SpinsWithoutPolling, 1, "another thread\n"},
};

INSTANTIATE_TEST_SUITE_P(Threads, DisplayEndReport, ::testing::ValuesIn(kReports),
                         [](const auto& info) { return std::string(info.param.name); });

// The game's thread is in the middle of a save of its own, held in the disk
// past the grace (a slow stick or a network home: a blocked sync uses no
// processor and polls nothing), when another thread finds the display gone,
// as a driver's worker meets it. The display's end waits until that save is
// finished and writes what is left to write after it, once: the files of a
// pair stay paired with nothing left for the next start to settle (which
// would put the pair's older "score.dat" back), and a name entry's row goes
// into the ranking once. The game runs in a child, on the harness.
enum class HeldSave { TheClose, APauseSave, AResume, ANameEntry };

struct HeldSaveCase {
    const char* name;
    HeldSave save;
    const char* heldAt;  // the step of the game's save the report comes in
    std::string steps;   // every step of the saves, in order: the game's save, then the display's end's
    bool heldStepFails = false;  // as a disk error would fail it, once held
};

void PrintTo(const HeldSaveCase& c, std::ostream* out) { *out << c.name; }

constexpr int32_t kLaunches = 41;
constexpr int32_t kSavedRunToken = 77;
constexpr const char* kEnteredName = "held";

// A temporary file is locked as soon as it is made, then written; a pair
// list's draft is a temporary file of the pair's first file.
std::string NewCopyOf(const std::string& file) { return "lock " + file + " temporary\nwrite " + file + " temporary\n"; }
const std::string kRankingSteps = NewCopyOf("score.dat") + "rename score.dat\n";
const std::string kPairSteps = NewCopyOf("saveint.sav") + NewCopyOf("score.dat") +
                               "lock saveint.sav temporary\nlock pair list\nfinish pair list\n"
                               "rename saveint.sav\nrename score.dat\nremove pair list\n";
const std::string kNameEntrySteps = NewCopyOf("save.txt") + "rename save.txt\n" + kRankingSteps;

int g_steps = -1;  // "steps.txt" of the test's folder
const char* g_heldAt = nullptr;
bool g_heldStepFails = false;

bool NoteTheStepAndHoldOne(const char* point) {
    const std::string line = std::string(point) + "\n";
    (void)!write(g_steps, line.data(), line.size());
    if (!g_heldAt || std::strcmp(point, g_heldAt) != 0) return true;
    g_heldAt = nullptr;
    std::thread(platform::EndOnLostDisplay).detach();
    std::this_thread::sleep_for(4s);
    return !g_heldStepFails;
}

// A run saved in stage 3 with two continues left, as "saveint.sav" holds it.
std::vector<uint8_t> SavedRun() {
    CScore run;
    run.saveToken = kSavedRunToken;
    run.continuesLeft = 2;
    run.MakeContinueRecord(3, 0);
    const auto bytes = run.continueRecord.FileBytes();
    return {bytes.begin(), bytes.end()};
}

// Puts the game where the save comes next.
void SetUpForTheSave(harness::GameHarness& h, HeldSave save) {
    using namespace menu_test;
    CGameSystem& game = h.Game();
    switch (save) {
        case HeldSave::TheClose: break;
        case HeldSave::APauseSave:  // a run of its own in stage 2
            h.EnterStage(2);
            game.score.NewSaveToken();
            game.score.continuesLeft = 3;
            game.score.MakeContinueRecord(2, 0);
            break;
        case HeldSave::AResume:
            EnterMenu(h, SCENE_CHANNELING, 0);
            Play(h, Taps({kShot}, 1));  // "Start": the saved run is offered
            break;
        case HeldSave::ANameEntry:
            h.EnterStage(5);
            std::memcpy(game.playerName, kEnteredName, std::strlen(kEnteredName) + 1);
            game.score.score = 5000;
            game.options.field[cfg::kScorePosting] = 0;
            game.sceneNo = SCENE_NAME_ENTRY;
            game.sceneFlags = 0;
            game.sceneCounter = 0;
            break;
    }
}

void MakeTheSave(harness::GameHarness& h, HeldSave save) {
    using namespace menu_test;
    switch (save) {
        case HeldSave::TheClose: h.ShutDown(); break;
        case HeldSave::APauseSave:
            Play(h, Then({{1, kPause}, {4, kNone}}, Then(Presses({kDown, kShot}), {{2, kNone}})));
            break;
        case HeldSave::AResume: Play(h, Taps({kShot}, 40)); break;  // "yes"
        case HeldSave::ANameEntry: Play(h, Presses({kPause})); break;
    }
}

[[noreturn]] void RunHeldSaveChild(const HeldSaveCase& c) {
    dup2(open("stderr.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644), STDERR_FILENO);
    g_steps = open("steps.txt", O_WRONLY | O_CREAT | O_TRUNC | O_APPEND, 0644);
    // The harness makes its folder here, where the test finds it.
    setenv("TMPDIR", std::filesystem::current_path().c_str(), 1);
    harness::GameSetup setup = harness::WithoutGameData();
    setup.files = {{"score.dat", ScoreFile(kLaunches, kSavedRunToken)}, {"saveint.sav", SavedRun()}};
    harness::GameHarness h(setup);
    if (!h.Started()) _exit(3);
    SetUpForTheSave(h, c.save);
    g_heldAt = c.heldAt;
    g_heldStepFails = c.heldStepFails;
    fileio::SetSaveStepHook(NoteTheStepAndHoldOne);
    MakeTheSave(h, c.save);
    // The game's thread goes on polling between frames until the display's
    // end ends the process.
    for (;;) {
        ProcessWindowMessages();
        std::this_thread::sleep_for(1ms);
    }
}

std::filesystem::path HarnessFolderIn(const std::filesystem::path& folder) {
    for (const auto& e : std::filesystem::directory_iterator(folder))
        if (e.is_directory() && e.path().filename().string().rfind("orbalune_game_", 0) == 0) return e.path();
    return {};
}

int RowsNamed(const CScore& s, const char* name) {
    int rows = 0;
    for (const CRankingRecord& row : s.rankings) rows += std::strcmp(row.name, name) == 0;
    return rows;
}

class DisplayEndDuringSave : public ::testing::TestWithParam<HeldSaveCase> {};

TEST_P(DisplayEndDuringSave, WaitsForTheSaveThenSavesOnce) {
    const HeldSaveCase c = GetParam();
    testsupport::ScopedWorkDir dir;
    std::fflush(nullptr);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) RunHeldSaveChild(c);
    const int status = WaitForChild(child);
    const std::string log = FileText("stderr.txt");
    ASSERT_TRUE(ExitedZero(status)) << log;
    // The display's end did come, in the middle of the save.
    EXPECT_EQ(CountOf(log, kDisplayEndLine), 1u) << log;
    EXPECT_EQ(FileText("steps.txt"), c.steps) << log;

    const std::filesystem::path folder = HarnessFolderIn(dir.path());
    ASSERT_FALSE(folder.empty());
    std::filesystem::current_path(folder);
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(".")) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    const std::vector<std::string> expected = c.save == HeldSave::ANameEntry
                                                  ? std::vector<std::string>{"save.txt", "saveint.sav", "score.dat"}
                                                  : std::vector<std::string>{"saveint.sav", "score.dat"};
    EXPECT_EQ(names, expected) << "something was left for the next start to settle";
    CScore saved;
    ASSERT_TRUE(saved.ReadScoreFile());
    ASSERT_TRUE(saved.continueRecord.Read());
    EXPECT_EQ(saved.launchCount, kLaunches + 1);
    // The saved run (the one read at the start, or the one just saved) is
    // offered: the two files still pair up.
    EXPECT_EQ(saved.continueRecord.saveToken, saved.saveToken);
    EXPECT_TRUE(saved.CanResume());
    EXPECT_EQ(RowsNamed(saved, kEnteredName), c.save == HeldSave::ANameEntry ? 1 : 0);
}

const HeldSaveCase kHeldSaves[] = {
    {"TheClosesRanking", HeldSave::TheClose, "rename score.dat", kRankingSteps},
    {"APauseSaveBeforeItsListIsWhole", HeldSave::APauseSave, "finish pair list", kPairSteps + kRankingSteps},
    {"APauseSaveBetweenItsRenames", HeldSave::APauseSave, "rename score.dat", kPairSteps + kRankingSteps},
    {"AResumeBetweenItsRenames", HeldSave::AResume, "rename score.dat", kPairSteps + kRankingSteps},
    // Nothing moved: the run goes on under the saved run's token, which the
    // display's end then writes.
    {"AResumeTheDiskRefuses", HeldSave::AResume, "rename saveint.sav",
     kPairSteps.substr(0, kPairSteps.find("rename score.dat")) + kRankingSteps, true},
    {"ANameEntrysRowBeforeTheSceneMovesOn", HeldSave::ANameEntry, "rename save.txt",
     kNameEntrySteps + kRankingSteps},
};

INSTANTIATE_TEST_SUITE_P(Saves, DisplayEndDuringSave, ::testing::ValuesIn(kHeldSaves),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
