// A suspend save that cannot be written (the folder refuses the file) leaves
// the previous files whole, says so, and the game leaves the run as usual.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "harness/game_harness.h"
#include "scenes/scene_script.h"

using namespace scene_test;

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
    // The temporary files the writes go through cannot be made.
    std::filesystem::create_directory(h.WorkDir() / "saveint.sav.tmp");
    std::filesystem::create_directory(h.WorkDir() / "score.dat.tmp");

    testing::internal::CaptureStderr();
    Play(h, Then({{1, kPause}, {4, kNone}}, Presses({kDown, kShot})));
    const std::string err = testing::internal::GetCapturedStderr();

    EXPECT_EQ(game.sceneNo, SCENE_MAIN_MENU);
    EXPECT_EQ(h.ReadFile("saveint.sav"), oldSave);
    EXPECT_EQ(h.ReadFile("score.dat"), oldRanking);
    EXPECT_NE(err.find("saveint.sav"), std::string::npos);
    EXPECT_NE(err.find("score.dat"), std::string::npos);
}
