// The stage timeline around the scripts: the music before the first frame's
// lines, the scroll drift by stage, and the stage-4 wall spawns.
#include "core/game_system.h"
#include "platform/sound.h"
#include "stage/stage4_walls.h"
#include "stage/stage_script.h"
#include "stage/stage_timeline.h"
#include "stage_test.h"

namespace {

// Uses the base fixture's setup, so these tests run on a started stage 1 without game data and
// with an empty player side.
class TimelineTest : public stage_test::StageTest {};

// Drift depends on the stage and, for stage 4 only, on the frame. Stages 1 and 5 stay at zero even
// at frame 20000, stage 2 has a fixed downward drift of -1.5, stage 3 reports the scenery values
// set just below, and stage 4 moves from 0 to -4 between frames 10000 and 10001.
TEST_F(TimelineTest, ScrollDriftFollowsTheStage) {
    CGameSystem& game = Game();
    // These values are not defaults, so the stage-3 case can only pass if the drift is read from
    // the scenery.
    game.stage3Scenery.driftX = 1.25f;
    game.stage3Scenery.driftY = -2.5f;
    struct Case {
        int8_t stage;
        int32_t frame;
        float x, y;
    };
    for (Case c : {Case{1, 20000, 0, 0}, Case{2, 0, 0, -1.5f}, Case{3, 0, 1.25f, -2.5f}, Case{4, 10000, 0, 0},
                   Case{4, 10001, 0, -4.0f}, Case{5, 20000, 0, 0}, Case{0, 0, 0, 0}}) {
        game.stageNo = c.stage;
        game.fps.frameCount = c.frame;
        // The stage is printed as an int because an int8_t would be streamed as a character.
        EXPECT_FLOAT_EQ(GetScrollDriftX(), c.x) << int(c.stage) << " " << c.frame;
        EXPECT_FLOAT_EQ(GetScrollDriftY(), c.y) << int(c.stage) << " " << c.frame;
    }
}

// The four walls sit 32 from the block centre (300, 100), listed top left, top right, bottom left,
// bottom right. The pattern picks which corners get type 1 or 2 and turns every wall by pattern ×
// π/2; pattern 0 gives {1, 2, 1, 2}.
TEST_F(TimelineTest, AWallBlockPutsItsBatteriesByPattern) {
    struct Case {
        int32_t pattern;
        int32_t types[4];  // top left, top right, bottom left, bottom right
    };
    for (Case c : {Case{1, {1, 1, 2, 2}}, Case{2, {2, 1, 2, 1}}, Case{3, {2, 2, 1, 1}}, Case{0, {1, 2, 1, 2}}}) {
        SCOPED_TRACE(c.pattern);
        // The pool is emptied for each case so that only this block's four walls are counted.
        Game().Pool(TaskPoolId::Enemies).DeleteAll();
        SpawnWallBlock(300.0f, 100.0f, c.pattern);
        const auto walls = ObjectsOf<C4Wall>(TaskPoolId::Enemies);
        ASSERT_EQ(walls.size(), 4u);
        const float expectedX[] = {268, 332, 268, 332};
        const float expectedY[] = {68, 68, 132, 132};
        for (size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(walls[i]->wallType, c.types[i]) << i;
            EXPECT_FLOAT_EQ(walls[i]->x, expectedX[i]);
            EXPECT_FLOAT_EQ(walls[i]->y, expectedY[i]);
            EXPECT_FLOAT_EQ(walls[i]->facing, static_cast<float>(c.pattern) * 1.5707964f);
            EXPECT_EQ(walls[i]->kind, 18);
        }
    }
}

// Mask 0b1001 sets bits 0 and 3, so only the top-left cell (x 268) and the bottom-right cell (y
// 132) are placed, both as plain pieces.
TEST_F(TimelineTest, WallCellsFollowTheMaskAndAFullPoolLeavesSomeOut) {
    SpawnWallCells(300.0f, 100.0f, 0b1001);
    auto walls = ObjectsOf<C4Wall>(TaskPoolId::Enemies);
    ASSERT_EQ(walls.size(), 2u);
    EXPECT_FLOAT_EQ(walls[0]->x, 268.0f);
    EXPECT_FLOAT_EQ(walls[1]->y, 132.0f);
    EXPECT_EQ(walls[0]->wallType, C4Wall::kPiece);
    // Allocating until three slots are free leaves too little room for a four-wall block. The
    // spawn then fills the last three slots and stops, with no failure.
    CTaskPool& pool = Game().Pool(TaskPoolId::Enemies);
    while (pool.FreeCount() > 3) pool.Allocate();
    SpawnWallBlock(300.0f, 300.0f, 1);
    EXPECT_EQ(pool.FreeCount(), 0);
}

class TimelineMusicTest : public stage_test::StageTest {
protected:
    // This uses a default setup instead of the base fixture's WithoutGameData, so the music can be
    // loaded.
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(StartStage(harness::GameSetup{})); }
};

TEST_F(TimelineMusicTest, TheMusicStartsBeforeTheFirstFramesLines) {
    CGameSystem& game = Game();
    // The test needs a playable track; a zero result means the sample music is absent and the test
    // stops here.
    ASSERT_GT(game.bgm.LoadTrack(1), 0) << "no sample music";
    StageEntry boss;
    boss.kind = STAGE_BOSS;
    boss.x = 1.0f;
    // The script is replaced by a single boss entry, so that entry is the first frame's only line.
    game.stageScript.entries = {boss};
    h->RunFrames(1);
    // The track started, then the boss line stopped it in the same frame.
    EXPECT_EQ(game.bossApproach, 1);
    // No current track and a silent handle together show the boss line stopped a track that had
    // already started.
    EXPECT_EQ(game.bgm.current, CBgmTable::kNone);
    EXPECT_EQ(IsSoundPlaying(game.bgm.handles[1]), 0);
}

}  // namespace
