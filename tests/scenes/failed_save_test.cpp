// A suspend save that cannot be written leaves the previous files whole,
// says so on the screen and on the terminal, and the run goes on; and the
// saves of a whole game when its folder, its limits or a cut-off save stand
// in the way.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "core/file_io.h"
#include "core/file_replace.h"
#include "core/game_folder_lock.h"
#include "core/score.h"
#include "core/win_main.h"
#include "harness/game_harness.h"
#include "scenes/scene_script.h"
#include "support/bitmap_text.h"
#include "support/child_game.h"
#include "support/refused_writes.h"
#include "support/scoped_work_dir.h"
#include "support/stderr_pipe.h"

using namespace scene_test;
using testsupport::LinesWith;

namespace {

// The pause menu as drawn in one more frame: the notice's words under its
// rows, each line under the one above it and across the screen; empty when
// none is drawn.
std::string PauseNotice(harness::GameHarness& h) {
    constexpr int kRowSheet = 1, kRowSize = 3, kRowHeight = 20;  // the pause rows' face
    harness::GameHarness::Record();
    h.RunFrames(1);
    const auto lines = testsupport::LargeTextLines(h.Game().font, kRowSheet, kRowSize, harness::GameHarness::Calls());
    const auto exitRow = std::find_if(lines.begin(), lines.end(), [](const auto& l) { return l.second.text == "exit"; });
    EXPECT_NE(exitRow, lines.end()) << "no pause menu drawn";
    std::string notice;
    for (auto l = exitRow == lines.end() ? exitRow : std::next(exitRow); l != lines.end(); ++l) {
        EXPECT_GE(l->first, std::prev(l)->first + kRowHeight) << l->second.text << " covers the line above it";
        EXPECT_GE(l->second.left, 0);
        EXPECT_LE(l->second.right, 800);
        notice += l->second.text;
    }
    return notice;
}

}  // namespace

// A Save the game cannot make never ends the run as one that worked would:
// the pause menu stays, the cursor on Save, with a notice under its rows that
// says why; the files on disk, and what memory could carry to them later,
// stay as they were; the terminal has the file layer's one line. Where what
// refused it goes away, Save works and leaves; where it cannot (a cut-off
// save stands to the end of the run), Resume and Exit work as ever, and the
// next pause has no notice.
TEST(FailedSave, ARefusedSaveStaysInThePauseMenuWithANotice) {
    for (const testsupport::RefusalCase& c : testsupport::kRefusals) {
        SCOPED_TRACE(c.what);
        harness::GameSetup setup = harness::WithoutGameData();
        setup.files = {{"saveint.sav", std::vector<uint8_t>(72, 0xAB)}, {"score.dat", std::vector<uint8_t>(1048, 0x11)}};
        harness::GameHarness h(setup);
        ASSERT_TRUE(h.Started());
        CGameSystem& game = h.Game();
        h.EnterStage(3);
        game.score.MakeContinueRecord(3, 0);
        game.score.continueRecord.continuesLeft = 2;
        CScore& score = game.score;
        const auto record = score.continueRecord.FileBytes();
        const int32_t token = score.saveToken, continues = score.continuesLeft;

        testsupport::RefusedWrites refusal(c.how);
        const testsupport::FolderFiles before = testsupport::FilesHere();
        testsupport::StderrPipe capture;
        Play(h, Then({{1, kPause}, {4, kNone}}, Presses({kDown, kShot})));
        const std::string err = capture.Finish();

        ASSERT_EQ(game.sceneNo, SCENE_PAUSE);
        EXPECT_EQ(game.sceneFlags, 1) << "the cursor left Save";
        EXPECT_EQ(testsupport::FilesHere(), before);
        EXPECT_EQ(score.continueRecord.FileBytes(), record);
        EXPECT_EQ(score.saveToken, token);
        EXPECT_EQ(score.continuesLeft, continues);
        EXPECT_EQ(LinesWith(err, "saveint.sav"), 1u) << err;
        EXPECT_EQ(LinesWith(err, "save: cannot save saveint.sav and score.dat together"), 1u) << err;
        EXPECT_EQ(PauseNotice(h), testsupport::AsDrawn(c.words));

        if (c.liftable) {
            refusal.Lift();
            Play(h, Presses({kShot}));
            EXPECT_EQ(game.sceneNo, SCENE_MAIN_MENU);
            EXPECT_EQ(h.ReadFile("saveint.sav"), std::vector<uint8_t>(record.begin(), record.end()));
            EXPECT_EQ(Int32At(h.ReadFile("score.dat"), 4), token);
            continue;
        }
        Play(h, Presses({kUp, kShot}));  // Resume
        EXPECT_EQ(game.sceneNo, SCENE_GAME);
        Play(h, {{1, kPause}, {4, kNone}});
        ASSERT_EQ(game.sceneNo, SCENE_PAUSE);
        EXPECT_EQ(PauseNotice(h), "");
        Play(h, Presses({kUp, kShot}));  // Exit
        EXPECT_EQ(game.sceneNo, SCENE_MAIN_MENU);
        EXPECT_EQ(testsupport::FilesHere(), before);
    }
}

// The saves of a whole game, started and ended as the program is (a child
// process ended by SIGTERM), when the file it finds, the limits it runs
// under or another game (in its folder, or in another whose ranking leads
// here) stand in the way: each case ends with its exit code (0 but for the
// second game), the file it found as it was (or written where it should be),
// no temporary file anywhere, and the lines on stderr it calls for.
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

// A temporary file (or pair list) of one of the game's own saves.
bool IsSaveTemporary(const std::string& name) { return name.find(".orbalune-") != std::string::npos; }

// Files a player may keep beside the saves: none is the game's to remove.
constexpr const char* kBackups[] = {"score.dat.backup", "acconfig.cfg.backup", "saveint.sav.backup",
                                    "score.dat.bak123", "save.txt.2026v1",     "score.dat.a1B2c3"};

struct LimitCase {
    const char* what;
    std::function<void()> prepare;      // in the working directory, before the start
    std::function<void()> inChild;      // in the game's process, before WinMain
    std::function<void(const std::string& log)> check;
    std::vector<std::string> keptTemporaries = {};  // temporary-looking names that are not the game's to remove
    int exitCode = 0;
};

// The folder's lock, as a game running there holds it.
int g_otherGame = -1;

// A game in the folder "linked" whose ranking is a link to this folder's, so
// that it writes the ranking's temporary files here. It runs its saves in a
// child process, stops at a point of them (PauseForTheTest) while the game
// of the row starts and runs here, and goes on once the test lets it.
class LinkedGame {
public:
    // False when the child never came to its pause.
    bool Start(bool (*saves)()) {
        std::filesystem::create_directory("linked");
        if (symlink("../score.dat", "linked/score.dat") != 0 || pipe(toTest_) != 0 || pipe(toChild_) != 0) return false;
        log_ = std::tmpfile();
        std::fflush(nullptr);
        pid_ = fork();
        if (pid_ == 0) {
            if (log_) dup2(fileno(log_), STDERR_FILENO);
            childEnds_ = {toTest_[1], toChild_[0]};
            if (chdir("linked") != 0 || !LockGameFolder()) _exit(4);
            _exit(saves() ? 0 : 1);
        }
        for (int* fd : {&toTest_[1], &toChild_[0]}) close(std::exchange(*fd, -1));
        pollfd paused{toTest_[0], POLLIN, 0};
        char byte;
        return pid_ > 0 && poll(&paused, 1, 60'000) == 1 && read(toTest_[0], &byte, 1) == 1;
    }
    // Lets it go on: its exit code (-1 when it did not end within a minute),
    // and what it said.
    int Finish(std::string* said) {
        (void)!write(toChild_[1], "g", 1);
        int status = 0;
        const bool ended = pid_ > 0 && testsupport::WaitForExit(pid_, std::chrono::seconds(60), &status) == 0;
        if (pid_ > 0 && !ended) {
            kill(pid_, SIGKILL);
            waitpid(pid_, &status, 0);
        }
        for (int* fd : {&toTest_[0], &toChild_[1]}) close(std::exchange(*fd, -1));
        if (log_) {
            std::rewind(log_);
            for (int ch; (ch = std::fgetc(log_)) != EOF;) said->push_back(char(ch));
            std::fclose(std::exchange(log_, nullptr));
        }
        return ended && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // In the child: tells the test, and waits until it lets the game go on.
    static void PauseForTheTest() {
        char byte = 'p';
        if (write(childEnds_.first, &byte, 1) != 1 || read(childEnds_.second, &byte, 1) != 1) _exit(6);
    }

private:
    static inline std::pair<int, int> childEnds_{-1, -1};  // in the child: to the test, from the test
    int toTest_[2] = {-1, -1}, toChild_[2] = {-1, -1};
    pid_t pid_ = -1;
    FILE* log_ = nullptr;
};

LinkedGame g_linkedGame;

const std::vector<uint8_t> kLinkedSuspendSave(72, 0x5A);

// Its rankings, told apart by their launch counts.
std::vector<uint8_t> LinkedRanking(int32_t launchCount) { return RankingBytes(launchCount, 'L'); }

// Its saves, stopping in the middle of writing the ranking (its temporary
// file here is whole, not yet renamed).
bool LinkedSaveStoppedBeforeItsRename() {
    fileio::SetSaveStepHook([](const char* point) {
        if (std::strcmp(point, "rename score.dat") == 0) LinkedGame::PauseForTheTest();
        return true;
    });
    const std::vector<uint8_t> ranking = LinkedRanking(50);
    return fileio::WriteFileAtomically("score.dat", ranking.data(), ranking.size());
}

// Its saves, stopping once the ranking's rename failed in a suspend save:
// the save stands, its new ranking waiting here, until the ranking is
// written again.
bool LinkedSaveStoppedWithACutOffSave() {
    fileio::SetSaveStepHook([](const char* point) { return std::strcmp(point, "rename score.dat") != 0; });
    const std::vector<uint8_t> ranking = LinkedRanking(60), newer = LinkedRanking(61);
    if (!fileio::WriteFilesTogether({{"saveint.sav", kLinkedSuspendSave.data(), kLinkedSuspendSave.size()},
                                     {"score.dat", ranking.data(), ranking.size()}}))
        return false;
    fileio::SetSaveStepHook(nullptr);
    LinkedGame::PauseForTheTest();
    return fileio::WriteFileAtomically("score.dat", newer.data(), newer.size());
}

// The row's game leaves the linked game's files alone, without a word of
// them; the linked game, let go once the row's game has ended, finishes
// every save saying no more than it did of its own, and its ranking ends as
// it wrote it last.
void ExpectTheLinkedGameSaved(const std::string& log, const std::vector<uint8_t>& ranking,
                              const std::string& itsOwn = "") {
    EXPECT_EQ(LinesWith(log, "start-up:"), 0u) << log;
    std::string said;
    EXPECT_EQ(g_linkedGame.Finish(&said), 0) << said;
    EXPECT_EQ(said, itsOwn);
    EXPECT_EQ(Get("score.dat"), ranking);
}

}  // namespace

TEST(FailedSave, EachLimitKeepsTheFileItFoundWithALineForIt) {
    const std::vector<uint8_t> ranking = RankingBytes(5, 'Q');
    // The game runs in a child: this process's number is a running one's.
    const std::string running = std::to_string(getpid());
    const std::string killedSaves[] = {"score.dat.orbalune-tmp-99999999-a1B2c3", "saveint.sav.orbalune-tmp-99999999-ZZZZZZ",
                                       "acconfig.cfg.orbalune-tmp-99999999-000000",
                                       "score.dat.orbalune-tmp-" + running + "-b2C3d4",
                                       "keyconfig.cfg.orbalune-tmp-" + running + "-e5F6g7",
                                       "score.dat.orbalune-tmp-1-c3D4e5"};
    const auto startLinkedGame = [&](bool (*saves)()) {
        return [&, saves] {
            Put("score.dat", ranking);
            ASSERT_TRUE(g_linkedGame.Start(saves));
        };
    };
    // A read-only folder's: nobody holds them, but they cannot be removed.
    const std::vector<std::string> stuck = {"score.dat.orbalune-tmp-99999999-d4E5f6",
                                            "saveint.sav.orbalune-tmp-99999999-g7H8i9"};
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
        {"temporary files of saves killed half-way, beside a player's backups; some carry the number of a process "
         "that runs now but is no game (this test, process 1), as after a reboot",
         [&] {
             Put("score.dat", ranking);
             for (const std::string& stale : killedSaves) Put(stale, {1});
             for (const char* backup : kBackups) Put(backup, {2});
             std::filesystem::create_directory("save.txt.orbalune-tmp-99999999-abcdef");
         },
         {},
         [&](const std::string& log) {
             for (const std::string& stale : killedSaves) {
                 EXPECT_FALSE(std::filesystem::exists(stale)) << stale;
                 EXPECT_NE(log.find(stale), std::string::npos) << log;
             }
             for (const char* backup : kBackups) EXPECT_EQ(Get(backup), std::vector<uint8_t>{2}) << backup;
             EXPECT_TRUE(std::filesystem::is_directory("save.txt.orbalune-tmp-99999999-abcdef"));
             EXPECT_EQ(LinesWith(log, "start-up: removed "), 1u) << log;
             EXPECT_EQ(LinesWith(log, "save:"), 0u) << log;
         },
         {"save.txt.orbalune-tmp-99999999-abcdef"}},
        {"no ranking at all in a folder the game may not write, beside temporary files of saves killed half-way",
         [&] {
             for (const std::string& name : stuck) Put(name, {1});
             ASSERT_EQ(chmod(".", 0555), 0);
         },
         [] {
             // Root writes anywhere: the game runs as nobody.
             if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(3);
         },
         [&](const std::string& log) {
             ASSERT_EQ(chmod(".", 0700), 0);
             EXPECT_FALSE(std::filesystem::exists("score.dat"));
             EXPECT_EQ(LinesWith(log, "save:"), 1u) << log;
             EXPECT_EQ(LinesWith(log, "save: cannot save score.dat (there is no old file to keep): Permission denied"),
                       1u)
                 << log;
             EXPECT_EQ(LinesWith(log, "old file is kept"), 0u) << log;
             // One line for all that stays.
             EXPECT_EQ(LinesWith(log, "start-up:"), 1u) << log;
             EXPECT_EQ(LinesWith(log, "start-up: cannot remove what cut-off saves left (Permission denied): "), 1u)
                 << log;
             for (const std::string& name : stuck) {
                 EXPECT_TRUE(std::filesystem::exists(name)) << name;
                 EXPECT_EQ(LinesWith(log, name), 1u) << log;
             }
         },
         stuck},
        {"a ranking that is a link to a file elsewhere, with backups beside it there",
         [&] {
             std::filesystem::create_directory("elsewhere");
             Put("elsewhere/ranking", ranking);
             ASSERT_EQ(symlink("elsewhere/ranking", "score.dat"), 0);
             for (const char* backup : {"ranking.backup", "ranking.bak123", "ranking.a1B2c3"})
                 Put(std::string("elsewhere/") + backup, {2});
         },
         {},
         [&](const std::string& log) {
             EXPECT_TRUE(std::filesystem::is_symlink("score.dat"));
             std::vector<uint8_t> expected = RankingBytes(6, 'Q');  // the launch counted
             EXPECT_EQ(Get("elsewhere/ranking"), expected);
             for (const char* backup : {"ranking.backup", "ranking.bak123", "ranking.a1B2c3"})
                 EXPECT_EQ(Get(std::string("elsewhere/") + backup), std::vector<uint8_t>{2}) << backup;
             EXPECT_EQ(LinesWith(log, "save:"), 0u) << log;
             EXPECT_EQ(LinesWith(log, "start-up:"), 0u) << log;
         }},
        {"another game running in this folder: this one ends at once, having touched nothing",
         [&] {
             Put("score.dat", ranking);
             Put("score.dat.orbalune-tmp-99999999-a1B2c3", {1});  // a killed save's, for the game that runs
             g_otherGame = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
             ASSERT_EQ(flock(g_otherGame, LOCK_EX), 0);
         },
         {},
         [&](const std::string& log) {
             close(g_otherGame);
             EXPECT_EQ(Get("score.dat"), ranking);
             EXPECT_EQ(log, "orbalune: another game is running in this folder; close it first\n");
         },
         {"score.dat.orbalune-tmp-99999999-a1B2c3"}, 1},
        // A game runs in another folder whose ranking is a link to this one's:
        // its temporary file here is its own while it runs, and stays.
        {"a game of another folder in the middle of saving the ranking it shares through a link",
         startLinkedGame(LinkedSaveStoppedBeforeItsRename), {},
         [](const std::string& log) { ExpectTheLinkedGameSaved(log, LinkedRanking(50)); }},
        {"a game of another folder whose save of the ranking it shares through a link stands after a failed rename",
         startLinkedGame(LinkedSaveStoppedWithACutOffSave), {},
         [](const std::string& log) {
             ExpectTheLinkedGameSaved(log, LinkedRanking(61),
                                      "save: cannot finish saving score.dat: Input/output error; the game finishes "
                                      "the save before it next writes that file, or when it next starts\n");
             EXPECT_EQ(Get("linked/saveint.sav"), kLinkedSuspendSave);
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
        EXPECT_EQ(WEXITSTATUS(status), c.exitCode) << child.Log();
        c.check(child.Log());
        for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.path())) {
            const std::string name = entry.path().filename().string();
            const auto& kept = c.keptTemporaries;
            if (std::find(kept.begin(), kept.end(), name) != kept.end()) continue;
            EXPECT_FALSE(IsSaveTemporary(name)) << "temporary file left: " << entry.path();
        }
    }
}

// A suspend save cut off at each instant of its writing, for the pause
// menu's Save and for a resume (which rewrites both files with a new token
// and one continue fewer), then whatever comes after the cut: after the
// starts that follow, the player resumes the old saved run or the new one
// (or a newer one saved after the cut), never neither, and no file ever goes
// back to content it held before. The cut comes in a child process at a
// named point of the save: a kill (the child ends there, as kill -9 would end
// it) or a disk error at that step (once; the game may go on and save
// again). Each start runs in a child of its own, as a new process would, and
// must end within a minute.
namespace {

enum class Cut { Kill, Fail };
enum class Gives { Old, New, Newer };

struct CutCase {
    const char* point;
    Cut cut;
    Gives save, resume;
    const char* startAt = nullptr;                 // another game starts at this point of the save meanwhile
    bool onlyResume = false;
    // Rows with either of these two are played as they say, with nothing
    // else after the cut; the others after each of kAfters.
    std::function<void(CScore&)> thenInGame = {};  // the cut game goes on after its failed step
    std::function<void()> beforeNextStart = {};    // in the folder the cut left
    std::vector<const char*> startUpSays = {};     // lines the next start prints
    std::vector<const char*> cutGameSays = {};     // lines the cut game prints
    int32_t launches = 0;                          // the launch counter the ranking then holds
    std::vector<std::string> leftAlone = {};       // files beside the saves that stay
};

enum class Renames { Work, FirstFails, FailUntilTheClose };

// What happens after the cut, before the starts that follow.
struct After {
    const char* what;
    // In the game that goes on (the cut one after a failed step, or the next
    // one after a kill), which then closes: its ranking is written.
    Renames renames = Renames::Work;
    void (*before)() = nullptr;  // in the folder the cut left, before the next start
    void (*after)() = nullptr;   // once the next start has run
    // Whether the next game's close writes the ranking: it does where it may
    // settle the list first, and skips it, with one line, where the list
    // stands (g_listStands), or either, as its renames fail.
    enum class Close { Writes, Either } close = Close::Writes;
    bool secondGame = false;     // another game is started in the folder while the next one runs
    // While the next game runs, between its reads and its close: what stood
    // in the way at its start clears.
    void (*whileItRuns)() = nullptr;
};

const char* g_cutPoint = "";
Cut g_cut = Cut::Kill;
bool g_cutReached = false;
const char* g_startAt = nullptr;
Renames g_renames = Renames::Work;
bool g_startAsNobody = false;

// A child's pause (WaitForTheTest): it tells the test on one pipe and waits
// on the other for the test to have done what it does meanwhile.
int g_toTest[2] = {-1, -1};
int g_toChild[2] = {-1, -1};

void WaitForTheTest() {
    char byte = 'p';
    if (g_toTest[1] < 0 || write(g_toTest[1], &byte, 1) != 1 || read(g_toChild[0], &byte, 1) != 1) _exit(6);
}

void ClosePipes() {
    for (int* fd : {&g_toTest[0], &g_toTest[1], &g_toChild[0], &g_toChild[1]}) {
        if (*fd >= 0) close(*fd);
        *fd = -1;
    }
}

// Runs body in a child process, its stderr into *log: its exit code, or -1
// when it did not end within a minute (it is killed then). Where body calls
// WaitForTheTest, meanwhile runs in this process before it goes on.
int InChild(const std::function<int()>& body, std::string* log = nullptr, void (*meanwhile)() = nullptr) {
    FILE* err = std::tmpfile();
    std::fflush(nullptr);
    if (meanwhile && (pipe(g_toTest) != 0 || pipe(g_toChild) != 0)) return -1;
    const pid_t child = fork();
    if (child == 0) {
        if (err) dup2(fileno(err), STDERR_FILENO);
        _exit(body());
    }
    if (meanwhile) {
        close(g_toTest[1]);
        g_toTest[1] = -1;
        pollfd paused{g_toTest[0], POLLIN, 0};
        char byte;
        if (poll(&paused, 1, 60'000) == 1 && read(g_toTest[0], &byte, 1) == 1) {
            meanwhile();
            (void)!write(g_toChild[1], &byte, 1);
        }
        ClosePipes();
    }
    int status = 0;
    const bool ended = child > 0 && testsupport::WaitForExit(child, std::chrono::seconds(60), &status) == 0;
    if (child > 0 && !ended) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
    }
    if (err && log) {
        std::rewind(err);
        for (int ch; (ch = std::fgetc(err)) != EOF;) log->push_back(char(ch));
    }
    if (err) std::fclose(err);
    return ended && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool IsRename(const char* point) {
    return std::strncmp(point, "rename ", 7) == 0 || std::strncmp(point, "finish cut-off ", 15) == 0;
}

bool CutAtPoint(const char* point) {
    if (g_startAt && std::strcmp(point, g_startAt) == 0) {
        g_startAt = nullptr;
        InChild([] {
            TidyUpAfterKilledSaves();
            return 0;
        });
    }
    if (std::strcmp(point, g_cutPoint) == 0) {
        g_cutReached = true;
        if (g_cut == Cut::Kill) _exit(0);
        g_cutPoint = "";
        return false;
    }
    if (!IsRename(point) || g_renames == Renames::Work) return true;
    if (g_renames == Renames::FirstFails) g_renames = Renames::Work;
    return false;
}

void CutAt(const char* point, Cut cut, const char* startAt = nullptr) {
    g_cutPoint = point;
    g_cut = cut;
    g_startAt = startAt;
    fileio::SetSaveStepHook(CutAtPoint);
}

constexpr int32_t kOldToken = 1111, kNewToken = 2222, kNewerToken = 3333;

// What a run saved in stage 3 with two continues left wrote.
void WriteOldPair() {
    CScore run;
    run.saveToken = kOldToken;
    run.stageStartScore = 300;
    run.continuesLeft = 2;
    run.MakeContinueRecord(3, 4);
    ASSERT_EQ(run.continueRecord.Write(), 0);
    ASSERT_EQ(run.WriteScoreFile(), 0);
}

CScore ReadSaves() {
    CScore s;
    s.ReadScoreFile();
    s.continueRecord.Read();
    return s;
}

// The game as it saves a new run in stage 4 (three continues, token 2222),
// or resumes the old one.
CScore SaveOrResume(bool resume) {
    CScore s = ReadSaves();
    if (resume) {
        int32_t misses = 0;
        s.ResumeFromContinue(&misses);
        return s;
    }
    s.saveToken = kNewToken;
    s.stageStartScore = 400;
    s.continuesLeft = 3;
    s.MakeContinueRecord(4, 1);
    s.WriteSuspendPair();
    return s;
}

// A later run of the same game saved in stage 5 (one continue, token 3333).
void SaveNewerRun(CScore& s) {
    s.saveToken = kNewerToken;
    s.stageStartScore = 500;
    s.continuesLeft = 1;
    s.MakeContinueRecord(5, 2);
    s.WriteSuspendPair();
}

// The shut-down's write of the ranking, one launch later.
void WriteRankingAtShutDown(CScore& s) {
    s.launchCount = 99;
    s.WriteScoreFile();
}

std::string OnlyFileWith(const std::string& mark) {
    for (const auto& e : std::filesystem::directory_iterator("."))
        if (e.path().filename().string().find(mark) != std::string::npos) return e.path().filename();
    return {};
}

// The cut save's pair list, renamed to carry the number of a running process
// (this test's: the next start is its child), as after a reboot.
void GiveListANumberInUse() {
    const std::string list = OnlyFileWith(".orbalune-pair-");
    ASSERT_FALSE(list.empty());
    ASSERT_EQ(std::rename(list.c_str(), ("saveint.sav.orbalune-pair-" + std::to_string(getpid())).c_str()), 0);
}

// A start whose disk fails as it puts the cut save's ranking in place (the
// list is kept); the player then saves a newer run before the game ends.
void StartThatKeepsTheListThenSaves() {
    ASSERT_EQ(InChild([] {
                  CutAt("finish cut-off score.dat", Cut::Fail);
                  TidyUpAfterKilledSaves();
                  CScore s = ReadSaves();
                  SaveNewerRun(s);
                  return g_cutReached ? 0 : 7;
              }),
              0)
        << "start-up never came to the cut-off save";
}

void DamageBothNewCopies() {
    for (const char* save : {"saveint.sav", "score.dat"}) {
        const std::string copy = OnlyFileWith(std::string(save) + ".orbalune-tmp-");
        std::vector<uint8_t> bytes = Get(copy);
        ASSERT_FALSE(bytes.empty());
        bytes[0] ^= 0xFF;
        Put(copy, bytes);
    }
}

// Every file copied to a new folder (new inode numbers all through), where
// the game then starts.
void CopyTheFolder() {
    std::filesystem::create_directory("copy");
    for (const auto& e : std::filesystem::directory_iterator("."))
        if (e.is_regular_file()) std::filesystem::copy_file(e.path(), "copy" / e.path().filename());
    std::filesystem::current_path("copy");
}

int g_heldList = -1;

// Set where the list must stand at the next start.
bool g_listStands = false;

void HoldTheList() {
    const std::string list = OnlyFileWith(".orbalune-pair-");
    ASSERT_FALSE(list.empty());
    g_heldList = open(list.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(flock(g_heldList, LOCK_EX), 0);
    g_listStands = true;
}

// Unlocked, not only closed: a game started meanwhile shares the lock
// through the descriptor it was handed down.
void LetGoOfTheList() {
    if (g_heldList >= 0) {
        flock(g_heldList, LOCK_UN);
        close(g_heldList);
    }
    g_heldList = -1;
}

// Root reads anything: a start that must not read something runs as nobody,
// who may write in the folder.
void StartAsAnotherPlayer() {
    ASSERT_EQ(chmod(".", 0777), 0);
    g_startAsNobody = geteuid() == 0;
}

void StartAsThisPlayer() {
    ASSERT_EQ(chmod(".", 0700), 0);
    g_startAsNobody = false;
}

// Every file of the cut save whose name holds mark, to the mode; whether
// there was one.
bool ChangeModes(const char* mark, mode_t mode) {
    bool any = false;
    for (const auto& e : std::filesystem::directory_iterator("."))
        if (e.path().filename().string().find(mark) != std::string::npos)
            any = chmod(e.path().c_str(), mode) == 0 || any;
    return any;
}

void MakeTheListUnreadable() {
    g_listStands = ChangeModes(".orbalune-pair-", 0);
    StartAsAnotherPlayer();
}

void MakeTheListReadable() {
    ChangeModes(".orbalune-pair-", 0600);
    StartAsThisPlayer();
}

// Where every copy was put in place before the cut, the list stands not.
void MakeTheCopiesUnreadable() {
    g_listStands = ChangeModes(".orbalune-tmp-", 0);
    StartAsAnotherPlayer();
}

void MakeTheCopiesReadable() {
    ChangeModes(".orbalune-tmp-", 0644);
    StartAsThisPlayer();
}

// The player fixes the permissions, as start-up's line asks, while the game
// started as the other player runs on.
void LetTheOtherPlayerReadTheList() { ChangeModes(".orbalune-pair-", 0644); }
void LetTheOtherPlayerReadTheCopies() { ChangeModes(".orbalune-tmp-", 0644); }

using Close = After::Close;

const After kAfters[] = {
    {"nothing"},
    {"the folder copied to a new one", Renames::Work, CopyTheFolder},
    {"the list held by another process at the next start", Renames::Work, HoldTheList, LetGoOfTheList},
    {"the list unreadable at the next start", Renames::Work, MakeTheListUnreadable, MakeTheListReadable},
    // The saves are the player's and readable to all (umask 022); the cut
    // game was another player's.
    {"the next start by another player", Renames::Work, StartAsAnotherPlayer, StartAsThisPlayer},
    {"the new copies unreadable for the next start", Renames::Work, MakeTheCopiesUnreadable, MakeTheCopiesReadable},
    {"the next write's first rename failing", Renames::FirstFails, nullptr, nullptr, Close::Either},
    {"renames failing until the close", Renames::FailUntilTheClose, nullptr, nullptr, Close::Either},
    {"a second game started while the next one runs", Renames::Work, nullptr, nullptr, Close::Writes, true},
    // What held the list back clears between the next game's reads and its
    // close: the list still stands for it to its end.
    {.what = "the list held at the next start, let go while it runs", .before = HoldTheList,
     .whileItRuns = LetGoOfTheList},
    {.what = "the list unreadable at the next start, readable while it runs", .before = MakeTheListUnreadable,
     .after = MakeTheListReadable, .whileItRuns = LetTheOtherPlayerReadTheList},
    {.what = "the new copies unreadable at the next start, readable while it runs", .before = MakeTheCopiesUnreadable,
     .after = MakeTheCopiesReadable, .whileItRuns = LetTheOtherPlayerReadTheCopies},
};

// A second game started in the folder of a running one: it says so in one
// line and ends with 1, having read, written and removed nothing.
bool ASecondGameEndsTouchingNothing() {
    const auto before = testsupport::FilesHere();
    std::string said;
    const int status = InChild(
        [] {
            if (!LockGameFolder()) return 1;
            TidyUpAfterKilledSaves();
            CScore s = ReadSaves();
            WriteRankingAtShutDown(s);
            return 0;
        },
        &said);
    return status == 1 && said == "orbalune: another game is running in this folder; close it first\n" &&
           testsupport::FilesHere() == before;
}

constexpr const char* kNextPlayer = "NEXT";

// A game started after the cut (the next one), played until it closes: a
// ranking row stored, every rename failing as the after says, then the
// ranking written as a close writes it, one launch counted.
int PlayTheNextGame(const After& after, Renames renames) {
    if (!LockGameFolder()) return 4;
    g_renames = renames;
    TidyUpAfterKilledSaves();
    CScore s = ReadSaves();
    s.score = 1'000'000'000;
    s.AddRanking(kNextPlayer, 0);
    if (after.secondGame && !ASecondGameEndsTouchingNothing()) return 5;
    if (after.whileItRuns) WaitForTheTest();
    s.WriteCountingThisLaunch();
    return 0;
}

// The game going on after a failed step until it closes: every rename
// failing as the after says, then the ranking written.
void PlayOnAndClose(CScore* s, Renames renames) {
    g_renames = renames;
    WriteRankingAtShutDown(*s);
}

// What each save file held, or might yet hold (a new copy waiting beside
// it), in the order it was written: a file never goes back to content
// written before what it holds already, nor to a save whose token it has
// left; and once no cut-off save stands, the two pair up (a file written
// from its old content over a new copy just put in place leaves them apart).
class Contents {
public:
    void Look(const char* when) {
        const CScore now = ReadSaves();
        const char* saves[] = {"saveint.sav", "score.dat"};
        const int32_t tokens[] = {now.continueRecord.saveToken, now.saveToken};
        if (OnlyFileWith(".orbalune-pair-").empty()) {
            EXPECT_EQ(tokens[0], tokens[1]) << "the saves no longer pair up, " << when;
        }
        for (size_t i = 0; i < std::size(saves); ++i) {
            for (const auto& e : std::filesystem::directory_iterator("."))
                if (e.path().filename().string().rfind(std::string(saves[i]) + ".orbalune-tmp-", 0) == 0)
                    IndexOf(written_[i], Get(e.path()));
            const size_t at = IndexOf(written_[i], Get(saves[i]));
            EXPECT_GE(at, latest_[i]) << saves[i] << " went back to older content, " << when;
            latest_[i] = std::max(latest_[i], at);
            if (!tokens_[i].empty() && tokens_[i].back() == tokens[i]) continue;
            EXPECT_EQ(std::find(tokens_[i].begin(), tokens_[i].end(), tokens[i]), tokens_[i].end())
                << saves[i] << " went back to a save it held before, " << when;
            tokens_[i].push_back(tokens[i]);
        }
    }

private:
    // Where the bytes stand in the order of writing (noted last when new).
    static size_t IndexOf(std::vector<std::vector<uint8_t>>& written, const std::vector<uint8_t>& bytes) {
        const auto it = std::find(written.begin(), written.end(), bytes);
        if (it != written.end()) return size_t(it - written.begin());
        written.push_back(bytes);
        return written.size() - 1;
    }
    std::vector<std::vector<uint8_t>> written_[2];
    size_t latest_[2] = {0, 0};
    std::vector<int32_t> tokens_[2];
};

void ExpectResumes(Gives gives, bool resume) {
    CScore next;
    ASSERT_TRUE(next.ReadScoreFile());
    ASSERT_TRUE(next.continueRecord.Read());
    ASSERT_TRUE(next.CanResume()) << "neither the old run nor the new one can be resumed";
    const CContinueRecord& r = next.continueRecord;
    if (gives == Gives::Old) {
        EXPECT_EQ(r.saveToken, kOldToken);
        EXPECT_EQ(r.stage, 3);
        EXPECT_EQ(r.continuesLeft, 2);
    } else if (gives == Gives::Newer) {
        EXPECT_EQ(r.saveToken, kNewerToken);
        EXPECT_EQ(r.stage, 5);
        EXPECT_EQ(r.continuesLeft, 1);
    } else if (resume) {
        EXPECT_NE(r.saveToken, kOldToken);
        EXPECT_EQ(r.stage, 3);
        EXPECT_EQ(r.continuesLeft, 1);
    } else {
        EXPECT_EQ(r.saveToken, kNewToken);
        EXPECT_EQ(r.stage, 4);
        EXPECT_EQ(r.continuesLeft, 3);
    }
}

// How a child of the cell ended, for its assertion.
std::string Ended(int code) {
    switch (code) {
        case -1: return "it did not end within a minute";
        case 3: return "it could not become nobody";
        case 4: return "it found another game in the folder";
        case 5: return "a second game started beside it ran, or touched the folder";
        case 7: return "the save never came to the point";
        case 8: return "the other game never started at its point";
        case 6: return "it never heard back from the test while it ran";
        case 9: return "the refused resume did not leave the run under the old save";
        default: return "it ended with " + std::to_string(code);
    }
}

// Plays one cell; true when a pair list survived the cut.
bool PlayCell(const CutCase& c, const After& after, bool resume) {
    testsupport::ScopedWorkDir dir;
    g_listStands = false;
    WriteOldPair();
    Contents contents;
    contents.Look("at the start");
    std::string cutLog;
    const int cut = InChild(
        [&] {
            if (!LockGameFolder()) return 4;
            CutAt(c.point, c.cut, c.startAt);
            CScore s = SaveOrResume(resume);
            if (!g_cutReached) return 7;
            if (g_startAt) return 8;
            if (c.thenInGame) c.thenInGame(s);
            if (after.renames != Renames::Work && c.cut == Cut::Fail) PlayOnAndClose(&s, after.renames);
            return 0;
        },
        &cutLog);
    EXPECT_EQ(cut, 0) << "the cut game: " << Ended(cut) << "\n" << cutLog;
    if (cut != 0) return false;
    const bool listSurvives = !OnlyFileWith(".orbalune-pair-").empty();
    contents.Look("after the cut");
    if (after.before) after.before();
    if (c.beforeNextStart) c.beforeNextStart();

    std::string log;
    const int next = InChild(
        [&] {
            if (g_startAsNobody && (setgid(65534) != 0 || setuid(65534) != 0)) return 3;
            fileio::SetSaveStepHook(CutAtPoint);
            return PlayTheNextGame(after, c.cut == Cut::Kill ? after.renames : Renames::Work);
        },
        &log, after.whileItRuns);
    if (after.after) after.after();
    EXPECT_EQ(next, 0) << "the next game: " << Ended(next) << "\n" << log;
    contents.Look("after the next game");
    if (after.close != Close::Either) {
        const bool writes = !g_listStands;
        CScore saved;
        saved.ReadScoreFile();
        EXPECT_EQ(std::string(saved.rankings[0].name) == kNextPlayer, writes) << "the next game's close\n" << log;
        EXPECT_EQ(LinesWith(log, "save: cannot save score.dat"), writes ? 0u : 1u) << log;
    }
    std::string lastLog;
    const int last = InChild(
        [] {
            if (!LockGameFolder()) return 4;
            TidyUpAfterKilledSaves();
            return 0;
        },
        &lastLog);
    EXPECT_EQ(last, 0) << "the start after it: " << Ended(last) << "\n" << lastLog;
    contents.Look("after the start that follows");
    SCOPED_TRACE("the cut game said: " + cutLog + "the next game said: " + log + "the start after it said: " + lastLog);

    ExpectResumes(resume ? c.resume : c.save, resume);
    if (&after == &kAfters[0]) {  // nothing after the cut
        for (const char* line : c.startUpSays) EXPECT_EQ(LinesWith(log, line), 1u) << line;
        for (const char* line : c.cutGameSays) EXPECT_EQ(LinesWith(cutLog, line), 1u) << line;
        CScore saved;
        saved.ReadScoreFile();
        EXPECT_EQ(saved.launchCount, c.launches + 1) << "the next game's close was not written";
    }
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(".")) names.push_back(e.path().filename());
    std::vector<std::string> expected = {"saveint.sav", "score.dat"};
    expected.insert(expected.end(), c.leftAlone.begin(), c.leftAlone.end());
    std::sort(names.begin(), names.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names, expected) << "something was left behind";
    return listSurvives;
}

// A resume the disk refuses: the run plays on under the old save, its
// continue unspent (as the README says), and the ranking is written at the
// close.
void RefusedResumeThenClose(CScore& s) {
    if (s.saveToken != kOldToken || s.continuesLeft != 2 || s.continueRecord.continuesLeft != 2) _exit(9);
    WriteRankingAtShutDown(s);
}

}  // namespace

TEST(FailedSave, ASuspendSaveCutOffAnywhereResumesTheOldRunOrTheNew) {
    // The saves readable to every player, as a usual umask leaves them.
    const mode_t umaskBefore = umask(022);
    const CutCase cases[] = {
        {"write saveint.sav temporary", Cut::Kill, Gives::Old, Gives::Old},
        {"write score.dat temporary", Cut::Kill, Gives::Old, Gives::Old},
        {"lock pair list", Cut::Kill, Gives::Old, Gives::Old},
        {"finish pair list", Cut::Kill, Gives::Old, Gives::Old},
        {"rename saveint.sav", Cut::Kill, Gives::New, Gives::New},
        {"rename score.dat", Cut::Kill, Gives::New, Gives::New},
        {"remove pair list", Cut::Kill, Gives::New, Gives::New},
        {"write saveint.sav temporary", Cut::Fail, Gives::Old, Gives::Old},
        {"write score.dat temporary", Cut::Fail, Gives::Old, Gives::Old},
        // The list never came to be: the line names the save, not the list.
        {.point = "finish pair list", .cut = Cut::Fail, .save = Gives::Old, .resume = Gives::Old,
         .cutGameSays = {"save: cannot save saveint.sav and score.dat together (each stays as it was): Input/output "
                         "error"}},
        {"rename saveint.sav", Cut::Fail, Gives::Old, Gives::Old},  // nothing moved yet: undone
        // Finished at the next start: cut off, though nothing was killed.
        {.point = "rename score.dat", .cut = Cut::Fail, .save = Gives::New, .resume = Gives::New,
         .startUpSays = {"start-up: finished the cut-off save of score.dat"}},
        {"remove pair list", Cut::Fail, Gives::New, Gives::New},
        // Another process settles the folder the instant the list's draft is
        // made, before its first byte (only the draft exists then, under a
        // temporary name): it must leave it to its running maker, whose save
        // is then killed between its renames.
        {.point = "rename score.dat", .cut = Cut::Kill, .save = Gives::New, .resume = Gives::New,
         .startAt = "lock pair list"},
        // ... or the instant a new copy is made, before its maker has locked
        // it: the start removes it, and the maker, finding it gone once its
        // lock comes, writes another.
        {.point = "rename score.dat", .cut = Cut::Kill, .save = Gives::New, .resume = Gives::New,
         .startAt = "lock score.dat temporary"},
        // A resume whose files cannot be written, then the ranking written at
        // the close: the run went on under the old token, which still pairs.
        {.point = "rename saveint.sav", .cut = Cut::Fail, .save = Gives::Old, .resume = Gives::Old,
         .onlyResume = true, .thenInGame = RefusedResumeThenClose, .launches = 99},
        // The list's number is a running process's at the next start (as after
        // a reboot): its maker is gone all the same, and the save is finished.
        {.point = "rename saveint.sav", .cut = Cut::Kill, .save = Gives::New, .resume = Gives::New,
         .beforeNextStart = GiveListANumberInUse},
        // The list kept after a failed rename, then the ranking written again at
        // shut-down: the newer ranking stays.
        {.point = "rename score.dat", .cut = Cut::Fail, .save = Gives::New, .resume = Gives::New,
         .thenInGame = WriteRankingAtShutDown, .launches = 99},
        // The list kept, then a newer run saved in the same game: it is saved.
        {.point = "rename score.dat", .cut = Cut::Fail, .save = Gives::Newer, .resume = Gives::Newer,
         .thenInGame = SaveNewerRun},
        // The list kept by a start that cannot finish it, then a newer run saved
        // in that game: the newer run stays.
        {.point = "rename score.dat", .cut = Cut::Kill, .save = Gives::Newer, .resume = Gives::Newer,
         .beforeNextStart = StartThatKeepsTheListThenSaves},
        // A new file gone without being renamed (its folder unavailable for a
        // while): the other is not put in place either.
        {.point = "rename saveint.sav", .cut = Cut::Kill, .save = Gives::Old, .resume = Gives::Old,
         .beforeNextStart = [] { ASSERT_EQ(std::remove(OnlyFileWith("saveint.sav.orbalune-tmp-").c_str()), 0); },
         .startUpSays = {"start-up: the cut-off save of saveint.sav and score.dat is not put in place: the new copy "
                         "of saveint.sav is missing; the old files stay as they were"}},
        // New copies that no longer hold what was saved are never put in place.
        {.point = "rename saveint.sav", .cut = Cut::Kill, .save = Gives::Old, .resume = Gives::Old,
         .beforeNextStart = DamageBothNewCopies,
         .startUpSays = {"start-up: the cut-off save of saveint.sav and score.dat is not put in place: the new copies "
                         "of saveint.sav and score.dat are damaged; the old files stay as they were"}},
        // The ranking linked elsewhere since the save: neither new copy is put
        // in place where the link now leads, nor anywhere else.
        {.point = "rename saveint.sav", .cut = Cut::Kill, .save = Gives::Old, .resume = Gives::Old,
         .beforeNextStart =
             [] {
                 ASSERT_EQ(std::rename("score.dat", "ranking"), 0);
                 ASSERT_EQ(symlink("ranking", "score.dat"), 0);
             },
         .startUpSays = {"start-up: the cut-off save of saveint.sav and score.dat is not put in place: score.dat no "
                         "longer leads to where its new copy was written; the old files stay as they were"},
         .leftAlone = {"ranking"}},
        // A named pipe and a huge file under pair lists' names: start-up neither
        // waits on them nor reads them, and leaves them alone; they name
        // nothing, and the cut save's temporary files go.
        {.point = "finish pair list", .cut = Cut::Kill, .save = Gives::Old, .resume = Gives::Old,
         .beforeNextStart =
             [] {
                 ASSERT_EQ(mkfifo("saveint.sav.orbalune-pair-99999998", 0600), 0);
                 Put("saveint.sav.orbalune-pair-99999999", {});
                 std::filesystem::resize_file("saveint.sav.orbalune-pair-99999999", 1 << 20);
             },
         .startUpSays = {"start-up: saveint.sav.orbalune-pair-99999998 is not a regular file, so it is no list of the "
                         "game's and names nothing; it is left alone: remove it",
                         "start-up: saveint.sav.orbalune-pair-99999999 is larger than",
                         "start-up: removed what cut-off saves left: "},
         .leftAlone = {"saveint.sav.orbalune-pair-99999998", "saveint.sav.orbalune-pair-99999999"}},
    };
    for (const CutCase& c : cases) {
        const bool playedAsItSays = c.thenInGame || c.beforeNextStart;
        for (const bool resume : {false, true}) {
            if (c.onlyResume && !resume) continue;
            // What follows the cut matters only where a list survives it.
            bool listSurvives = false;
            for (const After& after : kAfters) {
                if (&after != &kAfters[0] && (playedAsItSays || !listSurvives)) continue;
                SCOPED_TRACE(std::string("row ") + std::to_string(&c - cases + 1) + ": " + (resume ? "resume" : "Save") +
                             (c.cut == Cut::Kill ? ", killed at " : ", failing at ") + c.point + "; then " +
                             after.what);
                const bool survived = PlayCell(c, after, resume);
                if (&after == &kAfters[0]) listSurvives = survived;
            }
        }
    }
    umask(umaskBefore);
}
