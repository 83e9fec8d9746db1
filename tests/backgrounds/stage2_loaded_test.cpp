// The stage-2 backgrounds as the stage loader, the restart and the in-game
// frame use them: live pictures, what each detail level leaves out, the wall
// over the road, and nothing drawn with a freed picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "backgrounds/stage2_background.h"
#include "backgrounds/stage2_boss_background.h"
#include "harness/game_harness.h"
#include "live_image.h"
#include "platform/platform.h"
#include "scenes/stage_start.h"

namespace {

using platform::null::CallKind;
using platform::null::RecordedCall;
using platform::null::Recorder;

// True when any recorded call names the given picture handle; an empty record gives false, which
// is how a left-out layer shows.
bool Uses(const std::vector<RecordedCall>& calls, int image) {
    return std::any_of(calls.begin(), calls.end(), [&](const RecordedCall& c) { return c.image == image; });
}

// Every test starts with the harness running, detail level 0 in the options, stage 2 entered and
// its pictures loaded. TearDown frees them again, so a test that frees early has to load before it
// ends.
struct Stage2Loaded : ::testing::Test {
    harness::GameHarness h;
    CStage2Background& bg() { return h.Game().stage2Background; }
    CStage2BossPlusBackground& plus() { return h.Game().stage2BossPlusBackground; }
    void SetUp() override {
        ASSERT_TRUE(h.Started());
        h.Game().options.field[cfg::kBackgroundLevel] = 0;
        h.EnterStage(2);
        LoadStage(2);
    }
    void TearDown() override { FreeStageResources(2); }
    // Only the one Draw at stage frame t runs between the recorder's Start and Stop, and what the
    // recorder kept is returned.
    std::vector<RecordedCall> DrawRecorded(int32_t t) {
        Recorder::Start();
        bg().Draw(t);
        Recorder::Stop();
        return Recorder::Calls();
    }
};

TEST_F(Stage2Loaded, EveryPictureIsLiveAndHandedOn) {
    // Gathers all 34 handles in a fixed order: 12 scenery, 8 flower, 6 petal, glow, lettering, 5
    // beat-layer and the wall picture. The index in the failure message counts through that order.
    std::vector<int> handles(bg().sceneryImages, bg().sceneryImages + 12);
    handles.insert(handles.end(), bg().flowerImages, bg().flowerImages + 8);
    handles.insert(handles.end(), bg().petalImages, bg().petalImages + 6);
    handles.push_back(bg().glowImage);
    handles.push_back(bg().letteringImage);
    handles.insert(handles.end(), plus().images, plus().images + 5);
    handles.push_back(h.Game().stage2BossBackground.image);
    for (size_t i = 0; i < handles.size(); ++i) EXPECT_TRUE(Live(handles[i])) << "picture " << i;
    // The parts keep copies of the handles, so each copy is compared with the picture it should
    // carry.
    EXPECT_EQ(bg().waving.image, bg().sceneryImages[0]);
    EXPECT_EQ(bg().scroll[4].image, bg().letteringImage);
    EXPECT_EQ(bg().ivy[0].image, bg().sceneryImages[10]);  // T1 shows bg_tsuta05
    EXPECT_EQ(bg().flowers.glowImage, bg().glowImage);
    EXPECT_EQ(bg().petals.petalImages[5], bg().petalImages[5]);
    for (int k = 0; k < 5; ++k) EXPECT_EQ(plus().layers[k].image, plus().images[k]);
    EXPECT_GT(bg().scroll[2].tileWidth, 0);  // sizes read once the pictures are there
}

TEST_F(Stage2Loaded, DetailLevelsLeaveOutIvyThenPetalsAndTheTurningLayers) {
    // At frame 2010 the ivy grows in, petals fall and S1 has appeared.
    for (int t = 0; t <= 2010; ++t) bg().Update(t);
    // Without a live petal the table could not tell a petal left out from none falling.
    ASSERT_FALSE(bg().petals.petals.empty());
    // Handles are read once, before the level changes, so every level is checked against the same
    // pictures.
    const int ivy = bg().ivy[0].image, s3 = bg().scroll[2].image, curtain = bg().flowing.image;
    const struct {
        int level;
        bool ivy, petals, s3, curtain;
    } levels[] = {{0, true, true, true, true}, {1, false, true, true, true}, {2, false, false, false, true}};
    for (const auto& l : levels) {
        bg().detailLevel = l.level;
        const auto calls = DrawRecorded(2010);
        bool petal = false;
        // Any of the six petal pictures counts, since the test does not fix which kinds are
        // falling.
        for (int k = 0; k < 6; ++k) petal = petal || Uses(calls, bg().petalImages[k]);
        EXPECT_EQ(Uses(calls, ivy), l.ivy) << "level " << l.level;
        EXPECT_EQ(petal, l.petals) << "level " << l.level;
        EXPECT_EQ(Uses(calls, s3), l.s3) << "level " << l.level;
        EXPECT_EQ(Uses(calls, curtain), l.curtain) << "level " << l.level;
    }
    // The beat layers: B2 to B4 all show at 1308300.
    plus().Update(1308300);
    const struct {
        int level;
        bool b3, b4;
    } beat[] = {{0, true, true}, {1, true, false}, {2, false, false}};
    for (const auto& l : beat) {
        plus().detailLevel = l.level;
        Recorder::Start();
        plus().Draw(7);
        Recorder::Stop();
        const auto& calls = Recorder::Calls();
        EXPECT_TRUE(Uses(calls, plus().images[2])) << "level " << l.level;
        EXPECT_EQ(Uses(calls, plus().images[3]), l.b3) << "level " << l.level;
        EXPECT_EQ(Uses(calls, plus().images[4]), l.b4) << "level " << l.level;
    }
}

TEST_F(Stage2Loaded, TheInGameFrameDrawsTheRoadAndTheWallCoversItAfterAHundredUpdates) {
    h.Record();
    // One in-game frame with the wall idle must draw the road layer S3.
    h.RunFrames(1);
    EXPECT_TRUE(Uses(h.Calls(), bg().scroll[2].image)) << "stage 2 no longer plays on black";
    CStage2BossBackground& wall = h.Game().stage2BossBackground;
    h.Game().stagePhase = 1;
    wall.Start();
    // Each frame updates the wall before it draws: the road shows under the
    // first hundred updates.
    const struct {
        int frames;  // run before the recorded one
        bool road;
    } steps[] = {{0, true}, {98, true}, {0, false}};
    for (const auto& s : steps) {
        h.RunFrames(s.frames);
        h.Record();
        h.RunFrames(1);
        const auto& calls = h.Calls();
        EXPECT_TRUE(Uses(calls, wall.image)) << "counter " << wall.counter;
        EXPECT_EQ(Uses(calls, bg().scroll[2].image), s.road) << "counter " << wall.counter;
        // The wall's tiles reach the recorder as quads drawn with the wall picture, and at least
        // one is expected each frame.
        const auto quads = std::count_if(calls.begin(), calls.end(), [&](const RecordedCall& c) {
            return c.kind == CallKind::DrawImageQuad && c.image == wall.image;
        });
        EXPECT_GT(quads, 0);
    }
    // The fold shows the road again underneath.
    wall.BeginEnding();
    h.Record();
    h.RunFrames(1);
    EXPECT_TRUE(Uses(h.Calls(), bg().scroll[2].image));
    h.Game().stagePhase = 0;
}

TEST_F(Stage2Loaded, RestartStartsTheRoadAgainAndLeavingDrawsNoFreedPicture) {
    // By frame 6400 small flowers (from 5560) and the first large one (6300) exist, so the restart
    // has something to clear.
    for (int t = 0; t <= 6400; ++t) bg().Update(t);
    bg().Draw(6400);
    ASSERT_FALSE(bg().flowers.flowers.empty());
    RestartStage(kShortEntry);
    EXPECT_TRUE(bg().petals.petals.empty());
    EXPECT_TRUE(bg().flowers.flowers.empty());
    for (const CScrollLayer& l : bg().scroll) {
        EXPECT_EQ(l.frame, 0);
        EXPECT_TRUE(Live(l.image)) << "a restart keeps the pictures, kind " << l.kind;
    }
    // The restart puts S1's blend back to 140 and the blue tint to 255, the values a fresh reset
    // gives.
    EXPECT_EQ(bg().scroll[0].blendParam, 140);
    EXPECT_EQ(bg().tintBlue, 255);
    // Petals and flowers carry handle copies: leaving must not keep them.
    for (int t = 0; t <= 5600; ++t) bg().Update(t);
    plus().Update(1308300);
    FreeStageResources(2);
    EXPECT_TRUE(bg().petals.petals.empty());
    EXPECT_TRUE(bg().flowers.flowers.empty());
    for (int k = 0; k < 5; ++k) EXPECT_EQ(plus().layers[k].image, 0);
    Recorder::Start();
    for (int t = 5601; t <= 5700; ++t) {
        bg().Update(t);
        bg().Draw(t);
    }
    plus().Update(1308301);
    plus().Draw(1);
    Recorder::Stop();
    // A handle of 1 or more names a picture, so any such call after the free would use a freed
    // one.
    for (const RecordedCall& c : Recorder::Calls()) EXPECT_LT(c.image, 1) << c.Name() << " drew a freed picture";
    LoadStage(2);  // TearDown frees again
}

}  // namespace
