// A headless run of stage 4 through the stage start and the in-game frame,
// with the shot held and the ship swaying, from its first frame to the end
// of its coded events: the mid-boss comes and goes, the wall fields scroll
// through, the waves and the crossing drones fly, and the run never stops.
#include <set>

#include "support/stage_run.h"
#include "bosses/goki.h"
#include "core/game_system.h"
#include "scenes/stage_start.h"
#include "stage/enemy.h"
#include "stage/sp_enemy.h"
#include "stage/stage4_walls.h"
#include "stage_test.h"

namespace {

class Stage4Run : public ::testing::Test {
protected:
    uint32_t InputFor(int frame) const { return stage_run::SwayInput(h, frame, {70, 200, 2, BUTTON_UP}); }
    void ContinueAfterAMiss() {
        ++continues;
        stage_run::ContinueAfterAMiss(h);
    }

    harness::GameHarness h;
    int continues = 0;
};

TEST_F(Stage4Run, FromItsStartThroughTheCodedEvents) {
    ASSERT_TRUE(h.Started());
    CGameSystem& game = h.Game();
    game.stageNo = 4;
    game.sceneNo = SCENE_STAGE_START;
    h.RunFrames(1);
    ASSERT_EQ(game.sceneNo, SCENE_GAME);
    ASSERT_EQ(game.stageNo, 4);

    bool gokiSeen = false;
    int maxWalls = 0, maxSpecial = 0, maxSmall = 0;
    std::set<int32_t> specialKinds;
    // The coded events end at stage time 13800; the boss entry of the stage
    // file comes after them.
    constexpr int kEnd = 13900;
    int frames = 0;
    while (game.StageTime() < kEnd && game.bossApproach == 0 && frames < kEnd + 2000) {
        h.SetPadBits(InputFor(frames));
        ASSERT_EQ(h.RunFrames(1), 1);
        ++frames;
        if (game.sceneNo == SCENE_CONTINUE) ContinueAfterAMiss();
        ASSERT_EQ(game.sceneNo, SCENE_GAME) << "frame " << frames;
        if (frames % 10 != 0) continue;
        int walls = 0, special = 0, small = 0;
        CIter it(&game.Pool(TaskPoolId::Enemies));
        while (CObject* o = it.Next()) {
            if (dynamic_cast<C4Wall*>(o)) ++walls;
            if (auto* sp = dynamic_cast<CSpEnemy*>(o)) {
                ++special;
                specialKinds.insert(sp->kind);
            }
            if (dynamic_cast<CEnemy*>(o)) ++small;
        }
        maxWalls = std::max(maxWalls, walls);
        maxSpecial = std::max(maxSpecial, special);
        maxSmall = std::max(maxSmall, small);
        CIter bosses(&game.Pool(TaskPoolId::Bosses));
        while (CObject* o = bosses.Next()) gokiSeen |= dynamic_cast<CGoki*>(o) != nullptr;
    }
    EXPECT_GE(game.StageTime(), kEnd);
    EXPECT_TRUE(gokiSeen);
    EXPECT_GT(maxWalls, 60);
    EXPECT_GT(maxSpecial, 10);
    EXPECT_GT(maxSmall, 5);
    EXPECT_EQ(specialKinds, (std::set<int32_t>{11, 12, 13, 14}));
    RecordProperty("frames", frames);
    RecordProperty("continues", continues);
    RecordProperty("score", static_cast<int>(game.score.score + game.score.pendingPoints));
}

}  // namespace
