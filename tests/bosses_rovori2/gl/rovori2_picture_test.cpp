// The stage-4 boss drawn on the off-screen OpenGL context with the generated
// pictures, over its own background: the winged figure, the mechanical body
// with its head, lower body and arms, the two cannons and a rolling bit each
// stand out where they are.
#include <gtest/gtest.h>

#include <memory>

#include "bosses/rovori2.h"
#include "bosses/rovori2_parts.h"
#include "core/game_system.h"
#include "harness/game_harness.h"
#include "platform/platform.h"
#include "platform/video.h"
#include "support/back_pixels.h"
#include "support/gl_stage.h"
#include "support/pin_libraries.h"

namespace {

using testsupport::Difference;
using testsupport::PixelAt;

class Rovori2Picture : public ::testing::Test {
protected:
    void SetUp() override {
        h = testsupport::StartStageOnGl(4, 2);
        ASSERT_TRUE(h->Started()) << "no OpenGL 3.3 context (SDL_VIDEODRIVER=offscreen needs Mesa)";
        CGameSystem& game = h->Game();
        game.Pool(TaskPoolId::Bosses).DeleteAll();
        game.Pool(TaskPoolId::Enemies).DeleteAll();
        game.Pool(TaskPoolId::EnemyBullets).DeleteAll();
        game.stagePhase = 1;
        game.stage4BossBackground.Reset();
        boss = new CRovori2;
        ASSERT_NE(boss, nullptr);
        boss->x = 400.0f;
        boss->y = 200.0f;
        boss->methodActive = 1;
    }
    // The difference at (px, py) between the frame drawn with the object
    // and with it moved off the field.
    int Contrast(CObject* object, int px, int py) {
        CGameSystem& game = h->Game();
        auto drawAndRead = [&] {
            ClearDrawTarget(0);
            game.DrawFrame(0);
            return PixelAt(px, py);
        };
        const testsupport::Colour with = drawAndRead();
        const float y = object->y;
        object->y = 3000.0f;
        const testsupport::Colour without = drawAndRead();
        object->y = y;
        EXPECT_GE(with.r, 0) << "no pixel at (" << px << ", " << py << ")";
        return Difference(with, without);
    }

    std::unique_ptr<harness::GameHarness> h;
    CRovori2* boss = nullptr;
};

// One test for the three looks: starting stage 4 on the GL context is most
// of its cost.
TEST_F(Rovori2Picture, TheFigureTheMechanicalBodyAndARollingBitEachStandOut) {
    boss->methodsLeft = 4;
    boss->invulnerable = 0;
    EXPECT_GT(Contrast(boss, 400, 200), 60) << "the body";
    EXPECT_GT(Contrast(boss, 300, 200), 60) << "the left wing";
    EXPECT_GT(Contrast(boss, 500, 200), 60) << "the right wing";

    boss->methodsLeft = 2;
    boss->transitionStep = 0;
    boss->MethodTransition();  // the cannons and regions
    boss->methodActive = 1;
    h->Game().Pool(TaskPoolId::Bosses).UpdateAll();
    boss->x = 400.0f;
    boss->y = 200.0f;
    for (int side : {CRovori2::kLeft, CRovori2::kRight}) {
        CRovori2_Cannon* cannon = boss->Cannon(side);
        ASSERT_NE(cannon, nullptr);
        cannon->x = 400.0f + cannon->m_offsetX;
        cannon->y = 200.0f;
    }
    EXPECT_GT(Contrast(boss, 400, 110), 60) << "the head";
    EXPECT_GT(Contrast(boss, 400, 250), 60) << "the lower body";
    EXPECT_GT(Contrast(boss, 322, 230), 40) << "the left arm";
    // Each cannon's barrel runs down from its pivot.
    EXPECT_GT(Contrast(boss->Cannon(CRovori2::kLeft), 200, 300), 60) << "the left barrel";
    EXPECT_GT(Contrast(boss->Cannon(CRovori2::kRight), 600, 300), 60) << "the right barrel";

    h->Game().Pool(TaskPoolId::Bosses).DeleteAll();
    boss = new CRovori2;
    ASSERT_NE(boss, nullptr);
    boss->methodsLeft = 1;
    boss->m_bitTimeLimit = 840;
    boss->m_bitTimer = 300;
    auto* bit = new CRovori2_RollingBit(boss, 0, 300.0f, 400.0f);
    ASSERT_NE(bit, nullptr);
    boss->y = -1000.0f;  // out of the way
    EXPECT_GT(Contrast(bit, 300, 400), 60) << "the hub";
    EXPECT_GT(Contrast(bit, 300 + 51, 400), 40) << "the toothed ring";
}

}  // namespace
