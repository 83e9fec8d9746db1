// A suspend save that cannot be written (the disk takes no more) leaves
// the previous files whole, says so, and the game leaves the run as usual.
#include <gtest/gtest.h>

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
#include <vector>

#include "core/file_replace.h"
#include "core/score.h"
#include "core/win_main.h"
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
        {"temporary files of saves killed half-way, beside a player's backups",
         [&] {
             Put("score.dat", ranking);
             for (const char* stale : {"score.dat.orbalune-tmp-99999999-a1B2c3", "saveint.sav.orbalune-tmp-99999999-ZZZZZZ",
                                       "acconfig.cfg.orbalune-tmp-99999999-000000"})
                 Put(stale, {1});
             for (const char* backup : kBackups) Put(backup, {2});
             std::filesystem::create_directory("save.txt.orbalune-tmp-99999999-abcdef");
         },
         {},
         [](const std::string& log) {
             for (const char* stale : {"score.dat.orbalune-tmp-99999999-a1B2c3", "saveint.sav.orbalune-tmp-99999999-ZZZZZZ",
                                       "acconfig.cfg.orbalune-tmp-99999999-000000"}) {
                 EXPECT_FALSE(std::filesystem::exists(stale)) << stale;
                 EXPECT_NE(log.find(stale), std::string::npos) << log;
             }
             for (const char* backup : kBackups) EXPECT_EQ(Get(backup), std::vector<uint8_t>{2}) << backup;
             EXPECT_TRUE(std::filesystem::is_directory("save.txt.orbalune-tmp-99999999-abcdef"));
             EXPECT_EQ(LinesWith(log, "start-up: removed "), 1u) << log;
             EXPECT_EQ(LinesWith(log, "save:"), 0u) << log;
         },
         "save.txt.orbalune-tmp-99999999-abcdef"},
        {"no ranking at all in a folder the game may not write",
         [] { ASSERT_EQ(chmod(".", 0555), 0); },
         [] {
             // Root writes anywhere: the game runs as nobody.
             if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(3);
         },
         [](const std::string& log) {
             ASSERT_EQ(chmod(".", 0700), 0);
             EXPECT_FALSE(std::filesystem::exists("score.dat"));
             EXPECT_EQ(LinesWith(log, "save:"), 1u) << log;
             EXPECT_EQ(LinesWith(log, "save: cannot save score.dat (there is no old file to keep): Permission denied"),
                       1u)
                 << log;
             EXPECT_EQ(LinesWith(log, "old file is kept"), 0u) << log;
         }},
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

// A suspend save cut off at each instant of its writing, for the pause
// menu's Save and for a resume (which rewrites both files with a new token
// and one continue fewer): after the next start the player resumes the old
// saved run or the new one (or a newer one saved after the cut), never
// neither, and no file is older than the last one written. The cut comes in
// a child process at a named point of the save: a kill (the child ends
// there, as kill -9 would end it) or a disk error at that step (once; the
// game may go on and save again). The next start runs in a child of its own,
// as a new process would, and must end within a minute.
namespace {

enum class Cut { Kill, Fail };
enum class Gives { Old, New, Newer };

struct CutCase {
    const char* point;
    Cut cut;
    Gives save, resume;
    std::function<void(CScore&)> thenInGame = {};  // the cut game goes on after its failed step
    std::function<void()> beforeNextStart = {};    // in the folder the cut left
    std::vector<const char*> startUpSays = {};     // lines the next start prints
    int32_t launches = 0;                          // the launch counter the ranking then holds
    std::vector<std::string> leftAlone = {};       // files beside the saves that stay
};

const char* g_cutPoint = "";
Cut g_cut = Cut::Kill;
bool g_cutReached = false;

bool CutAtPoint(const char* point) {
    if (std::strcmp(point, g_cutPoint) != 0) return true;
    g_cutReached = true;
    if (g_cut == Cut::Kill) _exit(0);
    g_cutPoint = "";
    return false;
}

void CutAt(const char* point, Cut cut) {
    g_cutPoint = point;
    g_cut = cut;
    fileio::SetSaveStepHook(CutAtPoint);
}

// Runs body in a child process, its stderr into *log: its exit code, or -1
// when it did not end within a minute (it is killed then).
int InChild(const std::function<int()>& body, std::string* log = nullptr) {
    FILE* err = std::tmpfile();
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        if (err) dup2(fileno(err), STDERR_FILENO);
        _exit(body());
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

}  // namespace

TEST(FailedSave, ASuspendSaveCutOffAnywhereResumesTheOldRunOrTheNew) {
    const CutCase cases[] = {
        {"write saveint.sav temporary", Cut::Kill, Gives::Old, Gives::Old},
        {"write score.dat temporary", Cut::Kill, Gives::Old, Gives::Old},
        {"finish pair list", Cut::Kill, Gives::Old, Gives::Old},
        {"rename saveint.sav", Cut::Kill, Gives::New, Gives::New},
        {"rename score.dat", Cut::Kill, Gives::New, Gives::New},
        {"remove pair list", Cut::Kill, Gives::New, Gives::New},
        {"write saveint.sav temporary", Cut::Fail, Gives::Old, Gives::Old},
        {"write score.dat temporary", Cut::Fail, Gives::Old, Gives::Old},
        {"finish pair list", Cut::Fail, Gives::Old, Gives::Old},
        {"rename saveint.sav", Cut::Fail, Gives::Old, Gives::Old},  // nothing moved yet: undone
        {"rename score.dat", Cut::Fail, Gives::New, Gives::New},    // finished at the next start
        {"remove pair list", Cut::Fail, Gives::New, Gives::New},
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
                         "of saveint.sav is missing"}},
        // A named pipe and a huge file under pair lists' names: start-up neither
        // waits on them nor reads them, and leaves them alone.
        {.point = "finish pair list", .cut = Cut::Kill, .save = Gives::Old, .resume = Gives::Old,
         .beforeNextStart =
             [] {
                 ASSERT_EQ(mkfifo("saveint.sav.orbalune-pair-99999998", 0600), 0);
                 Put("saveint.sav.orbalune-pair-99999999", {});
                 std::filesystem::resize_file("saveint.sav.orbalune-pair-99999999", 1 << 20);
             },
         .startUpSays = {"start-up: saveint.sav.orbalune-pair-99999998 is not a regular file; it is left alone",
                         "start-up: saveint.sav.orbalune-pair-99999999 is larger than"},
         .leftAlone = {"saveint.sav.orbalune-pair-99999998", "saveint.sav.orbalune-pair-99999999"}},
    };
    for (const CutCase& c : cases) {
        for (const bool resume : {false, true}) {
            SCOPED_TRACE(std::string("row ") + std::to_string(&c - cases + 1) + ": " + (resume ? "resume" : "Save") +
                         (c.cut == Cut::Kill ? ", killed at " : ", failing at ") + c.point);
            testsupport::ScopedWorkDir dir;
            WriteOldPair();
            std::string cutLog;
            ASSERT_EQ(InChild(
                          [&] {
                              CutAt(c.point, c.cut);
                              CScore s = SaveOrResume(resume);
                              if (!g_cutReached) return 7;
                              if (c.thenInGame) c.thenInGame(s);
                              return 0;
                          },
                          &cutLog),
                      0)
                << "the save never came to the point";
            if (c.beforeNextStart) c.beforeNextStart();

            std::string log;
            ASSERT_EQ(InChild(
                          [] {
                              TidyUpAfterKilledSaves();  // the next start
                              return 0;
                          },
                          &log),
                      0)
                << "the next start did not end";
            SCOPED_TRACE("the cut game said: " + cutLog + "the next start said: " + log);
            for (const char* line : c.startUpSays) EXPECT_EQ(LinesWith(log, line), 1u);
            CScore next;
            ASSERT_TRUE(next.ReadScoreFile());
            ASSERT_TRUE(next.continueRecord.Read());
            ASSERT_TRUE(next.CanResume()) << "neither the old run nor the new one can be resumed";
            EXPECT_EQ(next.launchCount, c.launches);
            const CContinueRecord& r = next.continueRecord;
            const Gives gives = resume ? c.resume : c.save;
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
            std::vector<std::string> names;
            for (const auto& e : std::filesystem::directory_iterator(dir.path())) names.push_back(e.path().filename());
            std::vector<std::string> expected = {"saveint.sav", "score.dat"};
            expected.insert(expected.end(), c.leftAlone.begin(), c.leftAlone.end());
            std::sort(names.begin(), names.end());
            std::sort(expected.begin(), expected.end());
            EXPECT_EQ(names, expected) << "something was left behind";
        }
    }
}
