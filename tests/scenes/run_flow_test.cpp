// The flow of a run through the scenes after a stage: one table over the
// stage, the stage-select mode, how the scene is reached (a clear, a miss or
// the pause key), a resumed run, the Autocontinue and score-posting options,
// the score against the ranking's tenth row and the scripted input, to the
// scene the run stands in afterwards and what it left behind: files, the
// stage, the rate, the Diruvirode stock and the save token.
#include <gtest/gtest.h>

#include <string>

#include "harness/game_harness.h"
#include "scenes/scene_script.h"

using namespace scene_test;

namespace {

enum class Start { Cleared, Miss, Pause };

constexpr int kNoFile = -1;
constexpr int32_t kToken = 777;
constexpr float kRate = 3.0f;
constexpr int32_t kStock = 1;

struct FlowCase {
    const char* name;
    int stage;
    uint8_t selectMode;
    Start start;
    uint8_t resumed;
    int32_t recordContinues;  // continues left in the suspend-save record
    int option14;
    int option15;
    int scoreVsTenth;         // the score minus the tenth row's total
    Script script;
    // What follows.
    int scene;
    int stageAfter;
    int saveContinues;        // continues left in "saveint.sav", or kNoFile
    bool scoreFile;           // "score.dat" written before shut-down
    bool saveText;            // "save.txt" written
    float rate;
    int32_t stock;
    bool newToken;
};

const Script kTallyWithAKeyHeld = {{300, kSlow}};
const Script kTallyThenNameByPause = Then(kTallyWithAKeyHeld, Then(Presses({kPause}), {{2, kNone}}));
const Script kIdle70 = {{70, kNone}};
const Script kPauseOpen = {{1, kPause}, {4, kNone}};  // the press, then the four fade frames
const Script kPauseSave = Then(kPauseOpen, Then(Presses({kDown, kShot}), {{2, kNone}}));
const Script kPauseRestart = Then(kPauseOpen, Then(Presses({kDown, kDown, kShot}), {{2, kNone}}));
const Script kPauseResume = Then(kPauseOpen, Presses({kShot}));

// Every case starts with rate 3.0, one Diruvirode stock, token 777 and a
// ranking whose tenth row holds 1000.
const FlowCase kCases[] = {
    // name                            stage sel start          res rec o14 o15 vs  script
    {"ClearStage2GoesToStage3",          2, 0, Start::Cleared, 0, 3, 1, 0, 1, kTallyWithAKeyHeld,
     SCENE_GAME, 3, kNoFile, false, false, 1.0f, kStock, false},
    {"ClearStage5AboveTenthNameEntry",   5, 0, Start::Cleared, 0, 3, 1, 0, 1, kTallyWithAKeyHeld,
     SCENE_NAME_ENTRY, 5, 0, false, false, kRate, kStock, false},
    {"ClearStage5TyingTenthLeaves",      5, 0, Start::Cleared, 0, 3, 1, 0, 0, kTallyWithAKeyHeld,
     SCENE_MAIN_MENU, 5, 0, false, false, 1.0f, 0, false},
    {"SelectStage3AboveTenthNameEntry",  3, 1, Start::Cleared, 0, 3, 1, 0, 1, kTallyWithAKeyHeld,
     SCENE_NAME_ENTRY, 3, 0, false, false, kRate, kStock, false},
    {"SelectStage3BelowTenthLeaves",     3, 1, Start::Cleared, 0, 3, 1, 0, -1, kTallyWithAKeyHeld,
     SCENE_MAIN_MENU, 3, 0, false, false, 1.0f, 0, false},
    {"NameEntryWithoutPostingLeaves",    5, 0, Start::Cleared, 0, 3, 1, 0, 1, kTallyThenNameByPause,
     SCENE_MAIN_MENU, 5, 0, true, true, 1.0f, 0, false},
    {"NameEntryWithPostingAsks",         5, 0, Start::Cleared, 0, 3, 1, 1, 1, kTallyThenNameByPause,
     SCENE_TWEET, 5, 0, true, true, kRate, kStock, false},
    {"MissAutoContinueGoesOn",           2, 0, Start::Miss, 0, 3, 1, 0, 0, kIdle70,
     SCENE_GAME, 2, kNoFile, false, false, 1.5f, kStock, false},
    {"MissAutoRestartStage1",            1, 0, Start::Miss, 0, 3, 2, 0, 0, kIdle70,
     SCENE_GAME, 1, kNoFile, false, false, 1.0f, 0, false},
    {"MissAutoRestartStage3FromStage1",  3, 0, Start::Miss, 0, 3, 2, 0, 0, kIdle70,
     SCENE_GAME, 1, kNoFile, false, false, 1.0f, 0, false},
    {"MissAutoRestartSelectStage3",      3, 1, Start::Miss, 0, 3, 2, 0, 0, kIdle70,
     SCENE_GAME, 3, kNoFile, false, false, 1.0f, 0, false},
    {"MissPromptShotHeldContinuesAt70",  2, 0, Start::Miss, 0, 3, 0, 0, 0, {{80, kShot}},
     SCENE_GAME, 2, kNoFile, false, false, 1.5f, kStock, false},
    {"MissPromptLeaveFades",             2, 0, Start::Miss, 0, 3, 0, 0, 0,
     Then({{71, kNone}}, Then(Presses({kDown, kShot}), {{20, kNone}})),
     SCENE_MAIN_MENU, 2, kNoFile, false, false, 1.0f, 0, false},
    {"PauseSaveWritesBothFiles",         2, 0, Start::Pause, 0, 3, 1, 0, 0, kPauseSave,
     SCENE_MAIN_MENU, 2, 3, true, false, 1.0f, 0, false},
    {"PauseSaveRefusedInStage1",         1, 0, Start::Pause, 0, 3, 1, 0, 0, kPauseSave,
     SCENE_PAUSE, 1, kNoFile, false, false, kRate, kStock, false},
    {"PauseSaveRefusedInSelectMode",     3, 1, Start::Pause, 0, 3, 1, 0, 0, kPauseSave,
     SCENE_PAUSE, 3, kNoFile, false, false, kRate, kStock, false},
    {"PauseSaveRefusedResumedNoneLeft",  3, 0, Start::Pause, 1, 0, 1, 0, 0, kPauseSave,
     SCENE_PAUSE, 3, kNoFile, false, false, kRate, kStock, false},
    {"PauseSaveRefusedNoneLeft",         3, 0, Start::Pause, 0, 0, 1, 0, 0, kPauseSave,
     SCENE_PAUSE, 3, kNoFile, false, false, kRate, kStock, false},
    {"PauseSaveResumedWithOneLeft",      3, 0, Start::Pause, 1, 1, 1, 0, 0, kPauseSave,
     SCENE_MAIN_MENU, 3, 1, true, false, 1.0f, 0, false},
    {"PauseRestartStage4FromStage1",     4, 0, Start::Pause, 0, 3, 1, 0, 0, kPauseRestart,
     SCENE_GAME, 1, kNoFile, false, false, 1.0f, 0, true},
    {"PauseRestartSelectStage4",         4, 1, Start::Pause, 0, 3, 1, 0, 0, kPauseRestart,
     SCENE_GAME, 4, kNoFile, false, false, 1.0f, 1, true},
    {"PauseResumeGoesBack",              2, 0, Start::Pause, 0, 3, 1, 0, 0, kPauseResume,
     SCENE_GAME, 2, kNoFile, false, false, kRate, kStock, false},
};

class RunFlow : public ::testing::TestWithParam<FlowCase> {};

TEST_P(RunFlow, NextSceneAndSideEffects) {
    const FlowCase& c = GetParam();
    harness::GameHarness h(harness::WithoutGameData());
    ASSERT_TRUE(h.Started());
    CGameSystem& game = h.Game();
    h.EnterStage(c.stage);
    game.stageSelectMode = c.selectMode;
    game.options.field[cfg::kAutoContinue] = c.option14;
    game.options.field[cfg::kScorePosting] = c.option15;
    FillRanking(game);
    game.score.score = 1000 + c.scoreVsTenth;
    game.score.rate = kRate;
    game.score.eliminatorStock = kStock;
    game.score.saveToken = kToken;
    game.score.MakeContinueRecord(c.stage, 0);
    game.score.continueRecord.continuesLeft = c.recordContinues;
    game.score.resumedRun = c.resumed;
    if (c.start == Start::Cleared) game.stageCleared = 1;
    if (c.start == Start::Miss) game.gameOver = 1;

    Play(h, c.script);

    EXPECT_EQ(game.sceneNo, c.scene);
    EXPECT_EQ(game.stageNo, c.stageAfter);
    EXPECT_FLOAT_EQ(game.score.rate, c.rate);
    EXPECT_EQ(game.score.eliminatorStock, c.stock);
    EXPECT_EQ(game.score.saveToken != kToken, c.newToken);
    if (c.saveContinues == kNoFile) {
        EXPECT_FALSE(Exists(h, "saveint.sav"));
    } else {
        const auto save = h.ReadFile("saveint.sav");
        ASSERT_EQ(save.size(), 72u);
        EXPECT_EQ(Int32At(save, 0), c.stage);
        EXPECT_EQ(Int32At(save, 24), c.saveContinues);
    }
    EXPECT_EQ(Exists(h, "score.dat"), c.scoreFile);
    EXPECT_EQ(Exists(h, "save.txt"), c.saveText);
    if (c.scoreFile) {
        // The two files pair up through the token.
        const auto ranking = h.ReadFile("score.dat");
        ASSERT_EQ(ranking.size(), 1048u);
        EXPECT_EQ(Int32At(ranking, 4), kToken);
        EXPECT_EQ(uint32_t(Int32At(h.ReadFile("saveint.sav"), 12)) ^ kSaveTokenMask, uint32_t(kToken));
    }
}

INSTANTIATE_TEST_SUITE_P(Table, RunFlow, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<FlowCase>& info) { return std::string(info.param.name); });

}  // namespace
