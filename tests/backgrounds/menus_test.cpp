// The menus draw the title background behind them (not at background level
// 3), and the boot copies the background level into the backgrounds.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/scene_id.h"
#include "harness/game_harness.h"
#include "scenes/front_menus.h"

namespace {

using platform::null::RecordedCall;

// True when any recorded call drew one of the title background's pictures; a call must carry a
// positive handle, so a zero entry in the title's images never matches calls that used no picture.
bool DrawsTitle(const std::vector<RecordedCall>& calls, const CTitleBackground& title) {
    return std::any_of(calls.begin(), calls.end(), [&](const RecordedCall& c) {
        return c.image > 0 && std::find(std::begin(title.images), std::end(title.images), c.image) != std::end(title.images);
    });
}

// Each menu scene is entered fresh at levels 0 and 3 with its flags and counters cleared, then run
// for one frame: the title pictures are drawn only below level 3, but the first ring's frame
// changes at both levels, so the background keeps moving when it is not drawn.
TEST(MenuBackground, EveryMenuMovesAndDrawsTheTitleBackground) {
    harness::GameHarness h;
    ASSERT_TRUE(h.Started());
    CTitleBackground& title = h.Game().titleBackground;
    const int scenes[] = {SCENE_MAIN_MENU, SCENE_CHANNELING, SCENE_STAGE_SELECT, SCENE_OPTION};
    for (int scene : scenes) {
        for (int level : {0, 3}) {
            h.Game().options.field[cfg::kBackgroundLevel] = level;
            h.Game().sceneFlags = 0;
            h.Game().sceneCounter = 0;
            h.Game().fps.frameCount = 0;
            h.SetScene(scene);
            const int32_t ringFrame = title.rings[0].frame;
            h.Record();
            // RunFrames returns how many frames ran, so anything but 1 means the scene ended the
            // loop.
            ASSERT_EQ(h.RunFrames(1), 1) << "scene " << scene << " ended the loop";
            EXPECT_EQ(DrawsTitle(h.Calls(), title), level != 3) << "scene " << scene << " level " << level;
            EXPECT_NE(title.rings[0].frame, ringFrame) << "scene " << scene << " level " << level;
        }
    }
}

// Unlike the menus above, the key configuration frame draws the title background even at level 3.
TEST(MenuBackground, TheKeyConfigurationDrawsItWhateverTheLevel) {
    harness::GameHarness h;
    ASSERT_TRUE(h.Started());
    CTitleBackground& title = h.Game().titleBackground;
    h.Game().options.field[cfg::kBackgroundLevel] = 3;
    front::StartKeyConfig(h.Game());
    h.Record();
    front::KeyConfigFrame(h.Game());
    EXPECT_TRUE(DrawsTitle(h.Calls(), title));
}

// The level is set before the first frame, and that one frame is enough for every listed
// background to hold level 2.
TEST(MenuBackground, BootCopiesTheBackgroundLevelIntoTheBackgrounds) {
    harness::GameHarness h(harness::WithoutGameData());
    ASSERT_TRUE(h.Started());
    CGameSystem& game = h.Game();
    game.options.field[cfg::kBackgroundLevel] = 2;
    h.RunFrames(1);
    EXPECT_EQ(game.titleBackground.detailLevel, 2);
    EXPECT_EQ(game.stage1Background.detailLevel, 2);
    EXPECT_EQ(game.stage2Background.detailLevel, 2);
    EXPECT_EQ(game.stage2BossPlusBackground.detailLevel, 2);
}

}  // namespace
