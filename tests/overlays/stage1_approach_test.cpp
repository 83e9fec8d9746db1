// The approach warning and the welcome inside the in-game frame of stage 1,
// with the sample pictures: which frames show them.
#include <gtest/gtest.h>

#include "core/game_config.h"
#include "harness/game_test.h"
#include "scenes/scenes.h"

namespace {

class Stage1Overlays : public harness::GameTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(Start(harness::GameSetup{}, 1));
        // Through the boot scene, which loads the overlay's pictures, into stage 1.
        h->StartStageOneFromTheMenus();
        ASSERT_EQ(Game().sceneNo, SCENE_GAME);
        h->EnterStage(1);
        Game().options.field[cfg::kFrameSkip] = 1;  // every frame drawn
    }
    // How many draws of an image the frame made.
    int DrawsOfImage(int image) {
        const auto calls = RecordFrame();
        int n = 0;
        for (const auto& c : calls) n += c.image == image ? 1 : 0;
        return n;
    }
};

TEST_F(Stage1Overlays, WelcomeCaptionShowsFromFrame41To80) {
    const int caption = Game().approachOverlay.ImageOf(48);
    ASSERT_GE(caption, 0) << "the boot scene loads the overlay's pictures";
    for (int frame = 0; frame < 125; ++frame) {
        SCOPED_TRACE(frame);
        ASSERT_EQ(Game().fps.frameCount, frame);
        const int draws = DrawsOfImage(caption);
        // Pulse copy and plain copy while visible (frames 41..80).
        EXPECT_EQ(draws, frame >= 41 && frame <= 80 ? 2 : 0);
    }
}

TEST_F(Stage1Overlays, WarningShowsWhileTheApproachCounterIsBelow280) {
    h->RunFrames(130);  // past the welcome
    const int banner = Game().approachOverlay.ImageOf(31);
    ASSERT_GE(banner, 0);
    Game().bossApproach = 1;
    Game().bossToSummon = 1;
    for (int frame = 0; frame < 290; ++frame) {
        SCOPED_TRACE(frame);
        const int draws = DrawsOfImage(banner);
        // The frame's draw follows the counter's advance: it sees frame + 1.
        EXPECT_EQ(Game().approachCounter, frame + 1);
        EXPECT_EQ(draws, frame + 1 < 280 ? 4 : 0);
    }
}

}  // namespace
