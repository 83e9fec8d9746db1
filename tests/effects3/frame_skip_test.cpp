// Whether a frame is drawn must not change the game: the same scripted run
// with every frame drawn and with every third drawn ends in the same state.
#include <tuple>

#include "core/game_config.h"
#include "effects/effect2_base.h"
#include "effects/effect3_base.h"
#include "effects/laser_preview.h"
#include "effects3_test.h"

namespace effects3_test {
namespace {

struct EndState {
    int effects2, particles, effects3;
    int stagePhase, frozenFrames, frameCount;
    float firstX, firstY;

    auto Tie() const { return std::tie(effects2, particles, effects3, stagePhase, frozenFrames, frameCount); }
};

EndState RunWithFrameSkip(int skip) {
    harness::GameHarness h(harness::WithoutGameData());
    EXPECT_TRUE(h.Started());
    h.EnterStage(1);
    CGameSystem& game = h.Game();
    game.options.field[cfg::kFrameSkip] = skip;
    for (TaskPoolId id : {TaskPoolId::Effects, TaskPoolId::Effects2, TaskPoolId::Effects3, TaskPoolId::EnemyBullets,
                          TaskPoolId::Enemies}) {
        game.Pool(id).DeleteAll();
    }
    if (game.player) game.player->invulnerableFrames = 100000;
    // A part's burst, the transformation explosion (which leads through the
    // frozen transformation into the second phase) and a warning line.
    new CEffect2Base(CEffect2Base::kPartBurst, 0, 400.0f, 300.0f, 0.0f, 0);
    new CExplode2(6, 400.0f, 200.0f, 0.0f, 0.0f, 0.0f);
    auto* enemy = new StillEnemy(300.0f, 100.0f);
    new CLaserPreview2E(enemy, 0.0f, 0.0f, 1.5707964f, 150.0f, 600, 50, 0.0f);
    for (int i = 0; i < 600; ++i) {
        h.RunFrames(1);
        if (i == 30) new CEffect2Base(CEffect2Base::kPartBurst, 0, 200.0f, 250.0f, 0.0f, 0);
    }
    EndState s{};
    s.effects2 = game.Pool(TaskPoolId::Effects2).LiveCount();
    s.particles = game.Pool(TaskPoolId::Particles).LiveCount();
    s.effects3 = game.Pool(TaskPoolId::Effects3).LiveCount();
    s.stagePhase = game.stagePhase;
    s.frozenFrames = game.frozenFrames;
    s.frameCount = game.fps.frameCount;
    CIter it(&game.Pool(TaskPoolId::Effects2));
    if (CObject* o = it.Next()) {
        s.firstX = o->x;
        s.firstY = o->y;
    }
    return s;
}

TEST(FrameSkip, TheSameRunEndsTheSameWithEveryThirdFrameDrawn) {
    const EndState all = RunWithFrameSkip(1);
    const EndState third = RunWithFrameSkip(3);
    EXPECT_EQ(all.Tie(), third.Tie());
    EXPECT_FLOAT_EQ(all.firstX, third.firstX);
    EXPECT_FLOAT_EQ(all.firstY, third.firstY);
    // The run did reach what it was meant to.
    EXPECT_EQ(all.stagePhase, 2);
    EXPECT_EQ(all.frozenFrames, 260);
}

}  // namespace
}  // namespace effects3_test
