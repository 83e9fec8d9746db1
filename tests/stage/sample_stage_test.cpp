// The sample stage 1 of the game folder: its files read without a complaint
// and use every word of the format, and a headless run of the whole stage
// with scripted input reaches the boss.
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "support/stage_run.h"
#include "core/game_system.h"
#include "platform/sound.h"
#include "scenes/stage_start.h"
#include "script_files.h"
#include "stage/enemy.h"
#include "stage/stage_script.h"
#include "stage_test.h"

using stage_test::DebugOutputOf;
using stage_test::Mentions;

namespace {

std::string ReadGameFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(SampleStage, FilesReadCleanlyAndUseEveryWordOfTheFormat) {
    harness::GameHarness h;
    ASSERT_TRUE(h.Started());
    CStageScript script;
    const std::string output = DebugOutputOf([&] {
        EXPECT_EQ(script.LoadBuyTimeGroups(), 0);
        EXPECT_EQ(script.Load("data2/stage1/stage1_boss.csv"), 0);
        EXPECT_EQ(script.Load("data2/stage1/stage1.csv"), 0);
    });
    EXPECT_FALSE(Mentions(output, "stage script:")) << output;

    std::set<int32_t> kinds, motions, shots;
    bool groupLoops = false;
    auto note = [&](const StageEntry& e) {
        if (e.kind <= 999) {
            kinds.insert(e.kind);
            motions.insert(e.motion);
            shots.insert(e.shot);
        } else {
            kinds.insert(e.kind);
        }
    };
    for (const StageEntry& e : script.entries) note(e);
    for (const BuyTimeGroup& g : script.groups) {
        for (int32_t i = 0; i < g.count; ++i) {
            note(g.entries[i]);
            groupLoops |= g.entries[i].kind == STAGE_LOOP;
        }
    }
    EXPECT_TRUE(groupLoops);
    EXPECT_EQ(kinds, (std::set<int32_t>{ENEMY_SMALL, ENEMY_SMALL2, ENEMY_SMALL3, ENEMY_FORT_SNAIL, ENEMY_MIDDLE,
                                        ENEMY_BIG, STAGE_BOSS, STAGE_MIDDLE_BOSS, STAGE_WAIT_ENEMY_ZERO,
                                        STAGE_ALL_DELETE, STAGE_BUYTIME, STAGE_LOOP}));
    std::set<int32_t> everyMotion, everyShot;
    for (int32_t m = MOTION_STRAIGHT; m <= MOTION_BEND4; ++m) everyMotion.insert(m);
    for (int32_t s = SHOT_CIRCLE; s <= SHOT_BIG_1_1; ++s) everyShot.insert(s);
    EXPECT_EQ(motions, everyMotion);
    EXPECT_EQ(shots, everyShot);
    // Both spellings of the aphids.
    const std::string text = ReadGameFile("data2/stage1/stage1.csv") + ReadGameFile("data2/stage1/ac_bt.csv");
    for (const char* word : {",small,", ",aphididae,", ",small2,", ",aphididae2,", ",small3,", ",aphididae3,"}) {
        EXPECT_TRUE(Mentions(text, word)) << word;
    }
}

// Shot held throughout; the ship sways left and right and now and then
// moves slowly. A miss goes on as a continue would.
class SampleStageRun : public ::testing::Test {
protected:
    uint32_t InputFor(int frame) const { return stage_run::SwayInput(h, frame, {90, 300, 3, BUTTON_SLOW}); }
    void ContinueAfterAMiss() {
        ++continues;
        stage_run::ContinueAfterAMiss(h);
    }

    harness::GameHarness h;
    int continues = 0;
};

TEST_F(SampleStageRun, TheWholeStageReachesTheBoss) {
    ASSERT_TRUE(h.Started());
    CGameSystem& game = h.Game();
    // What the boot scene does once before any run: the filler groups; then
    // stage 1 through the stage start, as the mode menu's "Start" hands over.
    ASSERT_EQ(game.stageScript.LoadBuyTimeGroups(), 0);
    game.stageNo = 1;
    game.sceneNo = SCENE_STAGE_START;
    h.RunFrames(1);
    ASSERT_EQ(game.sceneNo, SCENE_GAME);
    ASSERT_EQ(game.stageNo, 1);
    ASSERT_FALSE(game.stageScript.entries.empty());
    ASSERT_FALSE(game.stageScript.groups.empty());

    std::set<int32_t> kindsSeen;
    bool fillerPlayed = false;
    int maxBullets = 0;
    int frames = 0;
    constexpr int kLimit = 13000;
    while (game.bossApproach == 0 && frames < kLimit) {
        h.SetPadBits(InputFor(frames));
        ASSERT_EQ(h.RunFrames(1), 1);
        ++frames;
        if (game.sceneNo == SCENE_CONTINUE) ContinueAfterAMiss();
        ASSERT_EQ(game.sceneNo, SCENE_GAME) << "frame " << frames;
        fillerPlayed |= (game.stageScript.flags & CStageScript::kFillerPlaying) != 0;
        maxBullets = std::max(maxBullets, game.Pool(TaskPoolId::EnemyBullets).LiveCount());
        CIter it(&game.Pool(TaskPoolId::Enemies));
        while (CObject* o = it.Next()) kindsSeen.insert(static_cast<CEnemyBase*>(o)->kind);
    }
    ASSERT_EQ(game.bossApproach, 1) << "no boss after " << frames << " frames";
    EXPECT_EQ(game.bossToSummon, 1);
    EXPECT_GT(frames, 60 * 60 * 2) << "a stage of a few minutes";
    EXPECT_TRUE(fillerPlayed);
    EXPECT_GT(maxBullets, 50);
    for (int32_t kind : {ENEMY_SMALL, ENEMY_SMALL2, ENEMY_SMALL3, ENEMY_FORT_SNAIL, ENEMY_MIDDLE, ENEMY_BIG}) {
        EXPECT_TRUE(kindsSeen.count(kind)) << kind;
    }
    EXPECT_EQ(game.bgm.current, CBgmTable::kNone);  // the music stops for the approach
    h.RunFrames(350);
    EXPECT_EQ(game.approachCounter, 350);
    EXPECT_EQ(game.Pool(TaskPoolId::Bosses).LiveCount(), 8);  // the boss and its seven parts
    RecordProperty("frames", frames);
    RecordProperty("continues", continues);
    RecordProperty("score", static_cast<int>(game.score.score + game.score.pendingPoints));
}

}  // namespace
