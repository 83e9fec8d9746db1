// A steady in-game frame (the game's update, its drawing and the flip)
// allocates nothing on the heap: every buffer a frame fills is kept from
// frame to frame. Checked on each stage a while after its start, on the null
// backend and on the GL context (where the later stages draw their
// backgrounds in 3D), and on stage 4's boss backdrops. Stage 4's count runs
// long enough for plants to come and go (one every 50 frames).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "backgrounds/stage4_boss_background.h"
#include "core/game_system.h"
#include "core/scene_id.h"
#include "harness/game_harness.h"
#include "support/allocation_count.h"

namespace {

constexpr int kNoBoss = -1;

struct StageCase {
    bool gl;
    int stage;
    int warmUp;   // frames after the stage start before counting
    int counted;  // frames counted
    // Stage 4's boss backdrop in this pattern from the warm-up on (kNoBoss:
    // the stage's own background).
    int bossPattern = kNoBoss;
};

std::string Name(const ::testing::TestParamInfo<StageCase>& info) {
    const int boss = info.param.bossPattern;
    const char* backdrop = boss == kNoBoss                                    ? ""
                           : boss == CStage4BossBackground::kSkyboxPattern ? "BossSkybox"
                                                                            : "BossTubes";
    return std::string(info.param.gl ? "Gl" : "Null") + "Stage" + std::to_string(info.param.stage) + backdrop;
}

class SteadyFrame : public ::testing::TestWithParam<StageCase> {};

TEST_P(SteadyFrame, AllocatesNothing) {
    harness::GameSetup setup;
    setup.glVideo = GetParam().gl;
    harness::GameHarness h(setup);
    ASSERT_TRUE(h.Started());
    CGameSystem& game = h.Game();
    game.stageNo = int8_t(GetParam().stage);
    game.sceneNo = SCENE_STAGE_START;
    h.RunFrames(1);
    ASSERT_EQ(game.sceneNo, SCENE_GAME);
    h.RunFrames(GetParam().warmUp);
    ASSERT_EQ(game.sceneNo, SCENE_GAME);
    if (GetParam().bossPattern != kNoBoss) {
        // As the stage-4 boss brings its backdrop in, then long enough for
        // its particles to fill.
        game.stagePhase = 1;
        game.stage4BossBackground.Reset();
        game.stage4BossBackground.SetMode(GetParam().bossPattern);
        h.RunFrames(GetParam().warmUp);
    }

    // The frames the harness ran may have skipped their drawing: a few
    // drawn ones first make what a first draw makes (programs, textures).
    const auto frame = [&game] {
        game.UpdateFrame();
        game.DrawFrame(0);
        FlipScreen();
    };
    for (int i = 0; i < 3; ++i) frame();

    const int kCounted = GetParam().counted;
    std::vector<uint64_t> news;
    news.reserve(kCounted);
    // ORBALUNE_ALLOC_TRACE=1 prints where the counted frames allocate.
    const bool trace = std::getenv("ORBALUNE_ALLOC_TRACE") != nullptr;
    for (int i = 0; i < kCounted; ++i) {
        alloccount::Scope scope(trace);
        frame();
        news.push_back(scope.Stop().news);
    }
    for (int i = 0; i < kCounted; ++i) EXPECT_EQ(news[size_t(i)], 0u) << "frame " << i << " of the count";
}

// The GL context draws in software here (slowly under the sanitizers): the
// stages with 3D backgrounds, after shorter warm-ups and counts. Stage 4's
// warm-up passes its first plants' discarding (about 190 frames in).
constexpr int kTubes = 1, kSkybox = CStage4BossBackground::kSkyboxPattern;
INSTANTIATE_TEST_SUITE_P(Stages, SteadyFrame,
                         ::testing::Values(StageCase{false, 1, 120, 20}, StageCase{false, 2, 120, 20},
                                           StageCase{false, 3, 120, 20}, StageCase{false, 4, 400, 160},
                                           StageCase{false, 4, 120, 20, kTubes}, StageCase{false, 4, 120, 20, kSkybox},
                                           StageCase{false, 5, 120, 20}, StageCase{true, 4, 400, 55},
                                           StageCase{true, 4, 60, 5, kTubes}, StageCase{true, 4, 60, 5, kSkybox},
                                           StageCase{true, 5, 20, 5}),
                         Name);

}  // namespace
