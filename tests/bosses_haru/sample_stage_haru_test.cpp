// Stage 5 headless: the music jump that sets the stage time back fires no
// script line twice, and a run of the sample stage from its start through
// the last boss (which a held normal shot cannot hurt, so the fight runs
// out of time) and the ending to name entry.
#include <gtest/gtest.h>

#include "bosses/haru.h"
#include "core/game_system.h"
#include "core/scene_id.h"
#include "effects/effect3_base.h"
#include "harness/game_harness.h"
#include "player/player.h"
#include "stage/stage_script2.h"

namespace {

CHaru* FindHaru(CGameSystem& game) {
    CIter it(&game.Pool(TaskPoolId::Bosses));
    while (CObject* o = it.Next()) {
        if (auto* boss = dynamic_cast<CHaru*>(o)) return boss;
    }
    return nullptr;
}

StageEntry2 Line(int32_t frame, int32_t kind, int32_t param) {
    StageEntry2 e;
    e.frame = frame;
    e.kind = kind;
    e.param = param;
    e.x = 400.0f;
    e.y = 300.0f;
    return e;
}

TEST(Stage5MusicJump, NoScriptLineFiresTwiceWhenTheStageTimeGoesBack) {
    harness::GameHarness h(harness::WithoutGameData());
    ASSERT_TRUE(h.Started());
    CGameSystem& game = h.Game();
    h.EnterStage(5);
    CStageScript2& script = game.stageScript2;
    script.Clear();
    // The boss comes after the frame the music jump sets (1848): the stage
    // time runs 1900 to 1950 a second time.
    script.entries = {Line(1900, ENEMY2_SMALL_GREEN, 10), Line(1950, STAGE2_BOSS, 5),
                      Line(1960, ENEMY2_SMALL_GREEN, 10), Line(2100, ENEMY2_SMALL_GREEN, 10)};
    game.fps.frameCount = 1890;
    int spawned = 0;
    bool jumped = false;
    for (int frame = 0; frame < 400; ++frame) {
        if (game.player) game.player->invulnerableFrames = 2;
        const int before = game.Pool(TaskPoolId::Enemies).LiveCount();
        const int32_t t = game.StageTime();
        ASSERT_EQ(h.RunFrames(1), 1);
        jumped |= game.StageTime() < t;
        spawned += std::max(0, game.Pool(TaskPoolId::Enemies).LiveCount() - before);
    }
    EXPECT_TRUE(jumped);
    EXPECT_NE(FindHaru(game), nullptr);
    EXPECT_EQ(spawned, 3) << "each enemy line once";
}

TEST(SampleStageHaru, FromTheStartThroughTheTimedOutFightAndTheEndingToNameEntry) {
    harness::GameHarness h;
    ASSERT_TRUE(h.Started());
    CGameSystem& game = h.Game();
    game.stageNo = 5;
    game.sceneNo = SCENE_STAGE_START;
    h.RunFrames(1);
    ASSERT_EQ(game.sceneNo, SCENE_GAME);

    const uint32_t shot = h.ButtonBit(BUTTON_SHOT);
    int frame = 0;
    auto step = [&](uint32_t bits) {
        h.SetPadBits(bits);
        if (game.player) game.player->invulnerableFrames = 2;  // the run must reach the end
        ASSERT_EQ(h.RunFrames(1), 1);
        ++frame;
    };
    while (!FindHaru(game) && frame < 4000) {
        ASSERT_NO_FATAL_FAILURE(step(shot));
        ASSERT_EQ(game.sceneNo, SCENE_GAME) << "frame " << frame;
    }
    ASSERT_NE(FindHaru(game), nullptr) << "no boss after " << frame << " frames";

    // The boss's own frame counter counts its updates.
    int32_t updates = 0;
    int32_t lowestHp = CHaru::kHitPoints;
    while (CHaru* boss = FindHaru(game)) {
        updates = boss->frameCounter;
        if (boss->methodActive) lowestHp = std::min(lowestHp, boss->hp);
        ASSERT_LT(frame, 20000);
        ASSERT_NO_FATAL_FAILURE(step(shot));
        ASSERT_EQ(game.sceneNo, SCENE_GAME) << "frame " << frame;
    }
    EXPECT_EQ(updates + 1, 6132) << "the update on which it timed out";
    EXPECT_EQ(lowestHp, CHaru::kHitPoints) << "the normal shot never hurts it";
    EXPECT_EQ(game.bgm.current, CBgmTable::kNone);
    int endings = 0;
    CIter it(&game.Pool(TaskPoolId::Effects3));
    while (CObject* o = it.Next()) endings += static_cast<CEffect3Base*>(o)->kind == CEffect3Base::kEnding;
    EXPECT_EQ(endings, 1);

    // The ending, the tally and on to name entry, the shot pressed afresh
    // now and then for what waits for a press.
    const int until = frame + 6000;
    while (game.sceneNo != SCENE_NAME_ENTRY && frame < until) {
        ASSERT_NO_FATAL_FAILURE(step(frame / 8 % 2 == 0 ? shot : 0));
    }
    EXPECT_EQ(game.sceneNo, SCENE_NAME_ENTRY);
}

}  // namespace
