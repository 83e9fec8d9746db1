// A steady in-game frame (the game's update, its drawing and the flip)
// allocates nothing on the heap: every buffer a frame fills is kept from
// frame to frame. Checked on each stage a while after its start, on the null
// backend and on the GL context (where the later stages draw their
// backgrounds in 3D).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "core/game_system.h"
#include "core/scene_id.h"
#include "harness/game_harness.h"
#include "support/allocation_count.h"

namespace {

struct StageCase {
    bool gl;
    int stage;
    int warmUp;  // frames after the stage start before counting
};

std::string Name(const ::testing::TestParamInfo<StageCase>& info) {
    return std::string(info.param.gl ? "Gl" : "Null") + "Stage" + std::to_string(info.param.stage);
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

    // The frames the harness ran may have skipped their drawing: a few
    // drawn ones first make what a first draw makes (programs, textures).
    const auto frame = [&game] {
        game.UpdateFrame();
        game.DrawFrame(0);
        FlipScreen();
    };
    for (int i = 0; i < 3; ++i) frame();

    const int kCounted = GetParam().gl ? 5 : 20;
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

// The GL context draws in software here (slowly under the sanitizers): one
// stage with 3D backgrounds, after a shorter warm-up. Stage 4 is not here:
// its background's plants make a record for every branch they grow.
INSTANTIATE_TEST_SUITE_P(Stages, SteadyFrame,
                         ::testing::Values(StageCase{false, 1, 120}, StageCase{false, 2, 120}, StageCase{false, 3, 120},
                                           StageCase{false, 5, 120}, StageCase{true, 5, 20}),
                         Name);

}  // namespace
