// The stage-2 boss drawn on the off-screen OpenGL context with the generated
// pictures, over stage 2's own backgrounds: the body, each foot along its
// whole length from hip to claws, the blades past the claws, the eight legs
// of the last method and the second form with its wings all show where the
// game puts them. ORBALUNE_STAGE2_BOSS_PICTURES=<folder> also saves each
// moment as a PNG there, for looking at the fight without playing it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bosses/c2_boss.h"
#include "bosses/c2_boss_foot.h"
#include "bosses/c2_bossplus.h"
#include "core/game_system.h"
#include "core/math_helpers.h"
#include "harness/game_harness.h"
#include "platform/platform.h"
#include "platform/video.h"
#include "player/player.h"
#include "support/back_pixels.h"
#include "support/gl_stage.h"

namespace {

using testsupport::Colour;
using testsupport::Difference;
using testsupport::PixelAt;

class Stage2BossPicture : public ::testing::Test {
protected:
    void SetUp() override {
        h = testsupport::StartStageOnGl(2);
        ASSERT_TRUE(h->Started()) << "no OpenGL 3.3 context (SDL_VIDEODRIVER=offscreen needs Mesa)";
        CGameSystem& game = h->Game();
        game.Pool(TaskPoolId::Enemies).DeleteAll();
        // The ship stays out of the way and unhurt.
        if (game.player) game.player->y = 560.0f;
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            if (CPlayer* player = h->Game().player) player->invulnerableFrames = 2;
            ASSERT_EQ(h->RunFrames(1), 1);
        }
    }
    std::vector<C2BossFoot*> Parts() {
        std::vector<C2BossFoot*> found;
        CIter it(&h->Game().Pool(TaskPoolId::Bosses));
        while (CObject* o = it.Next()) {
            if (auto* foot = dynamic_cast<C2BossFoot*>(o)) found.push_back(foot);
        }
        return found;
    }
    // How much the pixel at (px, py) changes when the object is drawn.
    int Contrast(CObject* object, float px, float py) {
        const int sx = static_cast<int>(px + h->Game().viewOffset), sy = static_cast<int>(py);
        const int contrast = testsupport::DrawnContrast(h->Game(), *object, sx, sy);
        EXPECT_GE(contrast, 0) << "no pixel at (" << sx << ", " << sy << ")";
        return contrast;
    }
    // The same with the other feet or legs out of the way: two legs of one
    // hip cross as they walk.
    int ContrastAlone(C2BossFoot* limb, float px, float py) {
        std::vector<std::pair<C2BossFoot*, float>> others;
        for (C2BossFoot* other : Parts()) {
            if (other == limb) continue;
            others.emplace_back(other, other->y);
            other->y = 2000.0f;
        }
        const int contrast = Contrast(limb, px, py);
        for (auto& [other, y] : others) other->y = y;
        return contrast;
    }
    // A point along a foot or leg: `reach` pixels from its hip.
    static void AlongLimb(const C2BossFoot& limb, float reach, float& px, float& py) {
        px = limb.hipX + reach * std::cos(limb.angle);
        py = limb.hipY + reach * std::sin(limb.angle);
    }
    // Inside the field and below the boss gauge.
    static bool InView(float px, float py) { return px >= 205 && px < 595 && py >= 45 && py < 595; }
    // The thigh (of the feet: the legs' thighs lie over the body's armour),
    // the knee's stretch and the claws all lie along the line from the hip
    // through the foot's point.
    void ExpectLimbShows(C2BossFoot* limb) {
        SCOPED_TRACE("kind " + std::to_string(limb->kind) + " index " + std::to_string(limb->index));
        for (float reach : {60.0f, 120.0f, 225.0f}) {
            if (reach < 100 && limb->kind != C2BossFoot::kFoot) continue;
            float px = 0, py = 0;
            AlongLimb(*limb, reach, px, py);
            if (!InView(px, py)) continue;
            EXPECT_GE(ContrastAlone(limb, px, py), 30) << "at " << reach << " from the hip";
        }
    }
    // Nothing else in the way of the checks.
    void ClearField() {
        h->Game().Pool(TaskPoolId::EnemyBullets).DeleteAll();
        h->Game().Pool(TaskPoolId::Enemies).DeleteAll();
    }
    void Save(const char* name) {
        if (const char* folder = std::getenv("ORBALUNE_STAGE2_BOSS_PICTURES")) {
            ClearDrawTarget(0);
            h->Game().DrawFrame(0);
            platform::SaveDrawTargetPng(DRAW_TARGET_BACK, (std::string(folder) + "/" + name + ".png").c_str());
        }
    }

    std::unique_ptr<harness::GameHarness> h;
};

TEST_F(Stage2BossPicture, BodyFeetBladesLegsAndTheSecondFormShow) {
    CGameSystem& game = h->Game();
    auto* boss = new C2Boss;
    ASSERT_NE(boss, nullptr);
    // Method 5 running, the body standing where its first method holds it.
    boss->x = 400.0f;
    boss->y = 130.0f;
    boss->methodsLeft = 5;
    boss->methodActive = 1;
    boss->invulnerable = 0;
    boss->hp = boss->maxHp = 2500;
    boss->timeLimit = 2500;
    ASSERT_NO_FATAL_FAILURE(Frames(1));
    // The feet were made where the body came in, far above: set each back
    // on its home angle from its hip, as the glide down would have kept it.
    std::vector<C2BossFoot*> feet = Parts();
    ASSERT_EQ(feet.size(), 4u);
    for (C2BossFoot* foot : feet) {
        foot->angle = C2BossFoot::HomeAngle(foot->Slot());
        foot->x = foot->hipX + C2BossFoot::kReach * std::cos(foot->angle);
        foot->y = foot->hipY + C2BossFoot::kReach * std::sin(foot->angle);
    }
    ASSERT_NO_FATAL_FAILURE(Frames(30));
    ClearField();
    Save("feet");
    EXPECT_GE(Contrast(boss, boss->x, boss->y), 60);           // the head
    EXPECT_GE(Contrast(boss, boss->x, boss->y - 110.0f), 60);  // the abdomen
    for (C2BossFoot* foot : feet) ExpectLimbShows(foot);

    // The blades reach on past the claws, as far as their hit box: the two
    // front feet lowered straight down, as in the middle of a sweep.
    for (C2BossFoot* foot : feet) {
        foot->blade = 1;
        foot->bladeFrame = 30;
        if (foot->Slot() > 1) continue;
        foot->angle = kPi / 2.0f;
        foot->x = foot->hipX;
        foot->y = foot->hipY + C2BossFoot::kReach;
    }
    Save("blades");
    for (C2BossFoot* foot : feet) {
        if (foot->Slot() > 1) continue;
        SCOPED_TRACE(foot->index);
        for (float past : {40.0f, 120.0f}) {
            SCOPED_TRACE(past);
            const float px = foot->x, py = foot->y + C2BossFoot::kBladeReach + past;
            foot->blade = 1;
            ClearDrawTarget(0);
            game.DrawFrame(0);
            const Colour with = PixelAt(static_cast<int>(px), static_cast<int>(py));
            foot->blade = 0;
            ClearDrawTarget(0);
            game.DrawFrame(0);
            const Colour without = PixelAt(static_cast<int>(px), static_cast<int>(py));
            EXPECT_GE(Difference(with, without), 60);
        }
    }

    // The last method: every foot splits into two legs, which unfold and walk.
    boss->frameCounter = C2Boss::kForcedSwitchFrame;
    ASSERT_NO_FATAL_FAILURE(Frames(120));
    ASSERT_EQ(boss->methodsLeft, 1);
    ASSERT_EQ(boss->methodActive, 1);
    ClearField();
    Save("legs");
    const std::vector<C2BossFoot*> legs = Parts();
    ASSERT_EQ(legs.size(), 8u);
    for (C2BossFoot* leg : legs) ExpectLimbShows(leg);

    // The second form, straight from its constructor as the transformation
    // makes it, over its own background.
    game.Pool(TaskPoolId::Bosses).DeleteAll();
    game.Pool(TaskPoolId::EnemyBullets).DeleteAll();
    game.stagePhase = 2;
    auto* plus = new C2Bossplus;
    ASSERT_NE(plus, nullptr);
    ASSERT_NO_FATAL_FAILURE(Frames(40));
    Save("second_form_entry");  // closed, in its entry's shield
    ASSERT_NO_FATAL_FAILURE(Frames(22));
    ASSERT_EQ(plus->methodActive, 1);
    // Its first frames of the method, out of the entry's shield, held still.
    plus->invulnerable = 0;
    plus->x = 400.0f;
    plus->y = 240.0f;
    ClearField();
    Save("second_form");
    EXPECT_GE(Contrast(plus, plus->x, plus->y - 20.0f), 60);  // the figure's chest
    for (float side : {-1.0f, 1.0f}) {
        SCOPED_TRACE(side);
        EXPECT_GE(Contrast(plus, plus->x + side * 73.0f, plus->y - 49.0f), 45);  // the inner wings' arms
    }
}

}  // namespace
