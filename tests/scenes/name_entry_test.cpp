// Name entry: key sequences to the name that reaches the ranking, and the
// grid cursor's moves.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/win_main.h"
#include "harness/game_harness.h"
#include "scenes/run_scenes.h"
#include "scenes/scene_script.h"

using namespace scene_test;

namespace {

class NameEntry : public ::testing::Test {
protected:
    void SetUp() override {
        h = std::make_unique<harness::GameHarness>(harness::WithoutGameData());
        ASSERT_TRUE(h->Started());
        Begin();
    }
    // As the tally leaves it: eight blanks, cursor and position 0.
    void Begin() {
        CGameSystem& game = h->Game();
        h->EnterStage(5);
        for (CRankingRecord& row : game.score.rankings) row = MakeDefaultRankingRecord();
        std::memcpy(game.playerName, "        ", 9);
        game.sceneNo = SCENE_NAME_ENTRY;
        game.sceneFlags = 0;
        game.sceneCounter = 0;
        game.score.score = 5000;
        game.options.field[cfg::kScorePosting] = 0;
        h->SetPadBits(0);
        h->RunFrames(1);
    }
    int Cursor() { return h->Game().sceneFlags; }

    std::unique_ptr<harness::GameHarness> h;
};

// Right n times.
Script Rights(int n) {
    Script s;
    for (int i = 0; i < n; ++i) s = Then(s, Presses({kRight}));
    return s;
}

TEST_F(NameEntry, KeySequencesGiveTheName) {
    struct Case {
        const char* what;
        Script keys;
        const char* name;
    };
    const Script abc = Then(Rights(10), Presses({kShot, kRight, kShot, kRight, kShot}));
    Script nine, eightThenErase;
    for (int i = 0; i < 9; ++i) nine = Then(nine, Presses({kShot, kRight}));
    for (int i = 0; i < 8; ++i) eightThenErase = Then(eightThenErase, Presses({kShot, kRight}));
    eightThenErase = Then(eightThenErase, Presses({kShield}));
    const Case cases[] = {
        {"abc", abc, "abc     "},
        {"the ninth overwrites the eighth", nine, "01234568"},
        {"erasing at 7 blanks the eighth", eightThenErase, "0123456 "},
        {"erase, then type at the place stepped back to",
         Then(Presses({kShot, kRight, kShot, kShield}), Presses({kRight, kShot})), "02      "},
        {"erase at 0 does nothing", Presses({kShield, kShield, kShot}), "0       "},
        {"untouched", {}, "        "},
        {"cell 38 types a blank", Then(Presses({kDown, kDown, kDown}), Then(Rights(2), Presses({kShot, kUp, kUp, kUp, kShot}))),
         " 2      "},
        {"punctuation row", Presses({kDown, kDown, kDown, kRight, kDown, kShot, kRight, kShot}), "]?      "},
        {"upper keys stay in the grid", Presses({kUp, kLeft, kShot}), "b       "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Begin();
        Play(*h, c.keys);
        Play(*h, Presses({kPause}));
        ASSERT_EQ(h->Game().sceneNo, SCENE_MAIN_MENU);  // by way of the leave-game scene
        EXPECT_EQ(std::string(h->Game().score.rankings[0].name), std::string(c.name));
    }
}

TEST_F(NameEntry, TheEndCellsStoreTheRun) {
    Play(*h, Presses({kShot, kLeft}));  // '0', then cell 11
    Play(*h, Presses({kDown, kDown, kDown, kDown, kLeft}));  // cell 58: inside the "end" field
    ASSERT_EQ(Cursor(), 58);
    Play(*h, Presses({kShot}));
    EXPECT_EQ(std::string(h->Game().score.rankings[0].name), "0       ");
    EXPECT_EQ(h->Game().score.rankings[0].total, 5000);
    EXPECT_TRUE(Exists(*h, "save.txt"));
}

// Closing the game (window, SIGTERM, the display gone) in the middle of name
// entry still stores the run that qualified, with the name typed so far, in
// "score.dat"; a run closed anywhere else adds no row. The display's end
// saves from inside a frame, with the loop still running.
TEST_F(NameEntry, ClosingTheGameStoresTheRunWithTheNameSoFar) {
    struct Case {
        const char* what;
        int scene;
        bool displayLost;
        const char* name;  // of the first row after the shut-down
        int64_t total;
    } cases[] = {
        {"closed in name entry after typing \"ab\"", SCENE_NAME_ENTRY, false, "ab      ", 5000},
        {"closed in the leave-game scene after name entry", SCENE_LEAVE_GAME, false, "--------", 0},
        {"the display lost in name entry after typing \"ab\"", SCENE_NAME_ENTRY, true, "ab      ", 5000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        h.reset();  // one harness at a time
        h = std::make_unique<harness::GameHarness>(harness::WithoutGameData());
        ASSERT_TRUE(h->Started());
        Begin();
        Play(*h, Then(Rights(10), Presses({kShot, kRight, kShot})));
        h->Game().sceneNo = c.scene;
        if (c.displayLost)
            SaveAtShutDown();
        else
            h->ShutDown();
        const std::vector<uint8_t> ranking = h->ReadFile("score.dat");
        ASSERT_EQ(ranking.size(), 1048u);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(ranking.data()) + 8), c.name);
        int64_t total = 0;
        std::memcpy(&total, ranking.data() + 8 + 16, sizeof total);
        EXPECT_EQ(total, c.total);
        EXPECT_EQ(Exists(*h, "save.txt"), c.scene == SCENE_NAME_ENTRY);
    }
}

// The row is in "score.dat" as soon as name entry stores it: a kill -9 (or a
// crash, a power cut, a lost display) before the shut-down keeps it.
TEST_F(NameEntry, AKillAfterTheRowIsStoredKeepsItInScoreDat) {
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        Play(*h, Then(Rights(10), Presses({kShot, kRight, kShot, kPause})));  // "ab", stored
        kill(getpid(), SIGKILL);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the run did not reach the kill";
    const std::vector<uint8_t> ranking = h->ReadFile("score.dat");
    ASSERT_EQ(ranking.size(), 1048u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(ranking.data()) + 8), "ab      ");
    int64_t total = 0;
    std::memcpy(&total, ranking.data() + 8 + 16, sizeof total);
    EXPECT_EQ(total, 5000);
}

TEST_F(NameEntry, TheCursorMoves) {
    struct Case {
        int from;
        uint32_t key;
        int to;
    } cases[] = {
        {0, kLeft, 11},  {12, kLeft, 11}, {59, kRight, 59}, {58, kRight, 59}, {48, kDown, 48}, {47, kDown, 59},
        {5, kUp, 5},     {12, kUp, 0},    {30, kDown, 42},  {30, kUp, 18},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from);
        Begin();
        h->Game().sceneFlags = c.from;
        Play(*h, Presses({c.key}));
        EXPECT_EQ(Cursor(), c.to);
    }
}

TEST_F(NameEntry, APositionOrCursorOutOfRangeIsBroughtBackBeforeAnyWrite) {
    h->Game().sceneCounter = 1000;
    h->Game().sceneFlags = -5;
    Play(*h, Presses({kShot}));
    EXPECT_EQ(std::string(h->Game().playerName), "       0");
    EXPECT_EQ(h->Game().playerName[8], '\0');
}

TEST(NameEntryCells, TheCharacterOfEachCell) {
    EXPECT_EQ(NameEntryCharOfCell(0), '0');
    EXPECT_EQ(NameEntryCharOfCell(9), '9');
    EXPECT_EQ(NameEntryCharOfCell(10), 'a');
    EXPECT_EQ(NameEntryCharOfCell(35), 'z');
    for (int cell = 36; cell <= 39; ++cell) EXPECT_EQ(NameEntryCharOfCell(cell), ' ');
    EXPECT_EQ(NameEntryCharOfCell(40), '.');
    EXPECT_EQ(NameEntryCharOfCell(53), '@');
    EXPECT_EQ(NameEntryCharOfCell(56), ':');
    for (int cell : {57, 58, 59, 60, -1}) EXPECT_EQ(NameEntryCharOfCell(cell), 0);
}

}  // namespace
