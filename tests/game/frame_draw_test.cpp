// What the frame draw shows besides the pools: the free-mode grid and when
// the background is hidden, the hitbox sign, and the stage-5 sprite record.
#include <gtest/gtest.h>


#include "core/stage_background_dispatch.h"
#include "game/markers.h"
#include "harness/game_test.h"
#include "player/player.h"

using platform::null::CallKind;
using platform::null::RecordedCall;

namespace {

// A CPlayer of kind 0 whose only change is a fixed position, so any drawn position can be checked
// against known numbers.
class StillShip : public CPlayer {
public:
    StillShip(float px, float py) : CPlayer(0) {
        x = px;
        y = py;
    }
};

class FrameDrawTest : public harness::GameTest {
protected:
    // The start is wrapped in ASSERT_NO_FATAL_FAILURE, so a failed start stops the test before any
    // frame is drawn. Stage 0 is the free mode.
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(Start(harness::WithoutGameData(), 0)); }
    // Clears the recorder, draws one frame with the given pause view, and returns just that
    // frame's calls.
    std::vector<RecordedCall> Draw(uint8_t pauseView = 0) {
        harness::GameHarness::Record();
        Game().DrawFrame(pauseView);
        return harness::GameHarness::Calls();
    }
    // The grid's dark box is the only full-screen box of the frame.
    static bool GridDrawn(const std::vector<RecordedCall>& calls) {
        // Tells the grid apart by a DrawBox whose third and fourth integer arguments are 800 and
        // 600.
        for (const RecordedCall& call : calls) {
            if (call.kind == CallKind::DrawBox && call.IntArg(2) == 800 && call.IntArg(3) == 600) return true;
        }
        return false;
    }
};

TEST_F(FrameDrawTest, FreeModeGridScrollsWithTheFrameCounter) {
    // With the grid offset 9, the horizontal lines fall at y = 9, 39, …, 579.
    Game().fps.frameCount = 40;  // 40 mod 31 = 9
    auto calls = Draw();
    ASSERT_TRUE(GridDrawn(calls));
    int vertical = 0;
    std::vector<int> rows;
    for (const RecordedCall& call : calls) {
        if (call.kind != CallKind::DrawLine) continue;
        // A line with equal x at both ends counts as vertical. These must come in order at 0, 30,
        // 60 and so on, and every other line is taken as a row.
        if (call.IntArg(0) == call.IntArg(2)) {
            EXPECT_EQ(call.IntArg(0), vertical * 30);
            ++vertical;
        } else {
            rows.push_back(call.IntArg(1));
        }
    }
    EXPECT_EQ(vertical, 30);  // x = 0 .. 870
    ASSERT_EQ(rows.size(), 20u);
    EXPECT_EQ(rows.front(), 9);
    EXPECT_EQ(rows.back(), 19 * 30 + 9);
}

// Run with default options, the frame draws the grid. Pause view 1 hides it.
TEST_F(FrameDrawTest, BackgroundHiddenByLevelThreePauseViewAndApproachWarning) {
    EXPECT_TRUE(GridDrawn(Draw()));
    EXPECT_FALSE(GridDrawn(Draw(1)));

    // While a boss approach is on, the background stays hidden up to counter value 279 and shows
    // again from 280.
    Game().bossApproach = 1;
    Game().approachCounter = 279;
    EXPECT_FALSE(GridDrawn(Draw()));
    Game().approachCounter = 280;
    EXPECT_TRUE(GridDrawn(Draw()));

    // Background level 3 hides the grid, and DrawStageBackground still returns 0 for that level.
    Game().options.field[cfg::kBackgroundLevel] = 3;
    EXPECT_FALSE(GridDrawn(Draw()));
    EXPECT_EQ(DrawStageBackground(&Game()), 0);
}

TEST_F(FrameDrawTest, HitboxSignFollowsThePlayerAndItsCells) {
    // The start-up ship is swapped for a StillShip, so the sign's position comes only from the
    // values set here.
    h->RemovePlayer();
    CPlayer* ship = new StillShip(100.0f, 200.0f);
    ASSERT_NE(ship, nullptr);
    Game().player = ship;
    // The view offset shifts only the first argument: 100 + 12.5 = 112.5, while y stays 200.
    Game().viewOffset = 12.5f;
    Game().images.hitbox[4] = 777;  // a handle the recorder shows as given
    Game().fps.frameCount = 53;     // cell 53 / 5 mod 6 = 4
    std::vector<RecordedCall> signs;
    for (const RecordedCall& call : Draw()) {
        // Only rotated draws of handle 777 are kept, so other rotated draws in the frame cannot
        // match.
        if (call.kind == CallKind::DrawImageRotatedPivotF && call.image == 777) signs.push_back(call);
    }
    // Exactly one sign is drawn per frame. The two 10.0 arguments and the 0.5 are checked as
    // given.
    ASSERT_EQ(signs.size(), 1u);
    EXPECT_EQ(signs[0].image, 777);
    EXPECT_FLOAT_EQ(signs[0].Arg(0), 112.5f);
    EXPECT_FLOAT_EQ(signs[0].Arg(1), 200.0f);
    EXPECT_FLOAT_EQ(signs[0].Arg(2), 10.0f);
    EXPECT_FLOAT_EQ(signs[0].Arg(3), 10.0f);
    EXPECT_DOUBLE_EQ(signs[0].Arg(4), 0.5);
}

TEST_F(FrameDrawTest, NoPlayerMeansNoHitboxSignAndTheFrameStillDraws) {
    // With no player, no rotated image is drawn at all, and the frame still runs as far as the
    // HUD.
    h->RemovePlayer();
    auto calls = Draw();
    EXPECT_EQ(CountCalls(calls, CallKind::DrawImageRotatedPivotF), 0u);
    EXPECT_EQ(CountCalls(calls, CallKind::DrawImageSector), 1u);  // the HUD's gauge ring
}

TEST_F(FrameDrawTest, Stage5UpdateCyclesTheFlashImageAndCountsFinaleFrames) {
    // On stage 5, each UpdateStageBackground call steps the flash index 1, 2, then wraps to 0,
    // then 1. The four calls leave finaleFrame at 4 and the interval at 26.
    h->EnterStage(5);
    CStage5Sprites& sprites = Game().stage5Sprites;
    const int seen[] = {1, 2, 0, 1};
    for (int expected : seen) {
        UpdateStageBackground(&Game());
        EXPECT_EQ(sprites.flashImageIndex, expected);
    }
    EXPECT_EQ(sprites.finaleFrame, 4);
    EXPECT_EQ(sprites.flashInterval, 26);
}

}  // namespace
