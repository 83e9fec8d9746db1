// The effects that belong to a boss: the flash on its owner, the stage-2
// boss's search rings and the stage-4 boss's flower halo: their schedules,
// their ends (their boss going included) and their drawing.
#include <cmath>
#include <vector>

#include "bosses/boss_base.h"
#include "bosses/c2_boss.h"
#include "core/game_config.h"
#include "effects/boss_effect.h"
#include "effects_test.h"

namespace {

using effects_test::CallKind;
using effects_test::EffectsTest;
using effects_test::RecordedCall;

// Degrees to radians; this pi literal is the same value passed as the blue ring's start angle
// below.
constexpr double kDeg = 3.1415927 / 180.0;

class BossEffectTest : public EffectsTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(EffectsTest::SetUp());
        // Empties the bosses pool so each test sees only the bosses it creates itself.
        Game().Pool(TaskPoolId::Bosses).DeleteAll();
    }
    void TearDown() override {
        // Effects are cleared first, then bosses, before the base tear-down.
        Game().Pool(TaskPoolId::Effects).DeleteAll();
        Game().Pool(TaskPoolId::Bosses).DeleteAll();
        EffectsTest::TearDown();
    }
    // Reads the blend mode in force, so a test can check that a draw left it back at BLEND_NONE.
    static int BlendModeNow() {
        int mode = -1, param = -1;
        GetBlendMode(&mode, &param);
        return mode;
    }
};

TEST_F(BossEffectTest, TheFlashSitsOnItsOwnerForItsLifetime) {
    CBoss* owner = new CBoss(1, 100, 1, 100.0f, 200.0f);
    CBossEffect* flash = new CBossEffect(CBossEffect::kFlash, owner, 100, 200, 5.0f, 50);
    ASSERT_NE(flash, nullptr);
    // Moving the owner after creation shows that one update carries the flash to the owner's new
    // point.
    owner->x = 150.0f;
    owner->y = 250.0f;
    ASSERT_TRUE(flash->Update());
    EXPECT_FLOAT_EQ(flash->x, 150.0f);
    EXPECT_FLOAT_EQ(flash->y, 250.0f);
    // UpdatesUntilEnd also counts the update that returns false, so 49 here plus the one above
    // make the 50 given as the last constructor argument.
    EXPECT_EQ(UpdatesUntilEnd(flash), 49);  // 50 updates in all
}

TEST_F(BossEffectTest, EveryBossEffectEndsWhenItsBossGoes) {
    CBoss* owner = new CBoss(3, 100, 1, 100.0f, 200.0f);
    C2Boss* body = new C2Boss;
    body->methodsLeft = 1;
    body->lastMethodPhase = 1;
    CEffectBase* effects[] = {
        new CBossEffect(CBossEffect::kFlash, owner, 100, 200, 5.0f, 50),
        new CBossEffect(CBossEffect::kSearchRing, body, 550, 400, 0.0f, 0),
        new C4RovoriGokoh(owner),
    };
    // Each effect is updated once while both bosses still exist, and each reports that it goes on.
    for (CEffectBase* e : effects) ASSERT_TRUE(e->Update());
    delete owner;
    delete body;
    // After both bosses are deleted, the flash and the search ring each end on their very next
    // update.
    EXPECT_EQ(UpdatesUntilEnd(effects[0]), 1);
    EXPECT_EQ(UpdatesUntilEnd(effects[1]), 1);
    // The halo does not vanish: it stays where it was and shrinks away.
    auto* halo = static_cast<C4RovoriGokoh*>(effects[2]);
    ASSERT_TRUE(halo->Update());
    // fadeCount 1 marks the first fade update; the remaining kFadeFrames - 1 updates include the
    // one that returns false.
    EXPECT_EQ(halo->fadeCount, 1);
    EXPECT_EQ(UpdatesUntilEnd(halo), C4RovoriGokoh::kFadeFrames - 1);
}

TEST_F(BossEffectTest, TheFlashDrawsShrinkingAndSpinningWithTheGameClock) {
    CBoss* owner = new CBoss(1, 100, 1, 100.7f, 200.0f);
    CBossEffect* flash = new CBossEffect(CBossEffect::kFlash, owner, 100, 200, 5.7f, 50);
    for (int i = 0; i < 10; ++i) flash->Update();
    // With the clock at 100, the spin is 5 * 100 mod 360 = 140 degrees; 5 is the whole part of
    // 5.7.
    Game().fps.frameCount = 100;
    const std::vector<RecordedCall> calls = DrawOf(flash, 20.0f);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].kind, CallKind::DrawImageRotated);
    EXPECT_EQ(calls[0].image, Game().images.effectBoss);
    EXPECT_EQ(calls[0].state.blendMode, BLEND_ADD);
    EXPECT_EQ(calls[0].state.blendParam, 160);
    EXPECT_EQ(calls[0].IntArg(0), 120);  // whole pixels of 100.7 + 20
    EXPECT_EQ(calls[0].IntArg(1), 200);
    // After 10 of 50 updates the scale is 3 - 3 * 10 / 50 = 2.4.
    EXPECT_NEAR(calls[0].Arg(2), 3.0 - 3.0 * 10 / 50, 1e-6);
    EXPECT_NEAR(calls[0].Arg(3), 5 * 100 % 360 * kDeg, 1e-6);  // the value's whole part times the clock
    EXPECT_EQ(BlendModeNow(), BLEND_NONE);
}

TEST_F(BossEffectTest, ASearchRingWidensDriftsAndReportsEveryTenFramesWhileThePlayerIsInside) {
    C2Boss* body = new C2Boss;
    body->methodsLeft = 1;
    body->lastMethodPhase = 1;
    CBossEffect* ring = new CBossEffect(CBossEffect::kSearchRing, body, 550, 400, 0.5f, 0);
    ASSERT_NE(ring, nullptr);
    // Colour argument 0 makes the red ring; its colour is kept in lifetime.
    EXPECT_EQ(ring->lifetime, CBossEffect::kRed);
    // The player stands on the ring's centre; the ring drifts f pixels out.
    ship->x = 550.0f;
    ship->y = 400.0f;
    std::vector<int> reports;
    for (int f = 0; f < 200; ++f) {
        // Cleared before each update, so a report shows up only on the frame that made it.
        body->shotTrigger = 0;
        ASSERT_TRUE(ring->Update());
        // The size grows by 10 each update and stops at 260, reached on the 26th update.
        EXPECT_FLOAT_EQ(ring->size, std::min(10.0f * (f + 1), 260.0f));
        // The drift direction turns 2 degrees a frame from the 0.5 rad start; at f = 10, theta =
        // 0.5 + 20 degrees.
        const double theta = 0.5 + (2 * f % 360) * kDeg;
        EXPECT_NEAR(ring->x, 550.0 + f * std::cos(theta), 1e-2);
        EXPECT_NEAR(ring->y, 400.0 + f * std::sin(theta), 1e-2);
        if (body->shotTrigger != 0) {
            EXPECT_EQ(body->shotTrigger, 1);
            reports.push_back(f);
        }
    }
    // Inside half the radius (130 once it is full grown) on every tenth frame.
    std::vector<int> expected;
    // The centre drifts f pixels from the player, who stays inside while f < 130. Of the tenth
    // frames, 0 to 120 qualify, which makes 13 reports.
    for (int f = 0; f < 130; f += 10) expected.push_back(f);
    EXPECT_EQ(reports, expected);
    // It lasts while its boss keeps the ring phase and has methods left.
    body->lastMethodPhase = 2;
    // Leaving phase 1 alone ends the ring; with phase 1 back, running out of methods ends it too.
    EXPECT_FALSE(ring->Update());
    body->lastMethodPhase = 1;
    body->methodsLeft = 0;
    EXPECT_FALSE(ring->Update());
    // Deleted here because no helper deleted it after its last update.
    delete ring;
}

TEST_F(BossEffectTest, ABlueRingReportsTwoAndDrawsInItsColour) {
    C2Boss* body = new C2Boss;
    body->methodsLeft = 1;
    body->lastMethodPhase = 1;
    CBossEffect* ring = new CBossEffect(CBossEffect::kSearchRing, body, 250, 400, 3.1415927f, 1);
    ship->x = 250.0f;
    ship->y = 400.0f;
    for (int i = 0; i < 5; ++i) ring->Update();
    // Colour 1, the blue ring, reports 2 where the red one reports 1.
    EXPECT_EQ(body->shotTrigger, 2);
    const std::vector<RecordedCall> calls = DrawOf(ring);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].image, Game().images.searchRing);
    EXPECT_EQ(calls[0].state.blendMode, BLEND_ADD);
    EXPECT_EQ(calls[0].state.blendParam, 255);
    EXPECT_EQ(calls[0].state.brightR, 85);
    EXPECT_EQ(calls[0].state.brightG, 85);
    EXPECT_EQ(calls[0].state.brightB, 255);
    // After five updates the size is 50, drawn at 50 / 512.
    EXPECT_NEAR(calls[0].Arg(2), 50.0 / 512.0, 1e-6);
    // The ring turns 4 degrees per update: 5 updates give 20 degrees.
    EXPECT_NEAR(calls[0].Arg(3), 4 * 5 * kDeg, 1e-6);
    int r = 0, g = 0, b = 0;
    GetDrawBrightness(&r, &g, &b);
    // The draw puts brightness back to 255 on each channel.
    EXPECT_EQ(r + g + b, 3 * 255);
    EXPECT_EQ(BlendModeNow(), BLEND_NONE);
}

// The four flowers' expected scales just after the update counted by frame.
struct HaloScales {
    int frame;  // the frame of the update
    float scale[4];
};

TEST_F(BossEffectTest, TheHaloFlowersOpenOneAfterAnotherOnTheirBoss) {
    CBoss* owner = new CBoss(3, 100, 16, 400.0f, 150.0f);
    C4RovoriGokoh* halo = new C4RovoriGokoh(owner);
    ASSERT_NE(halo, nullptr);
    const HaloScales rows[] = {
        {0, {0, 0, 0, 0}},       {5, {0.5f, 0, 0, 0}},     {10, {1, 0, 0, 0}},   {26, {1, 0, 0, 0}},
        {31, {1, 0.5f, 0, 0}},   {57, {1, 1, 0.5f, 0}},    {80, {1, 1, 1, 0.2f}}, {88, {1, 1, 1, 1}},
        {500, {1, 1, 1, 1}},
    };
    int frame = 0;
    for (const HaloScales& row : rows) {
        SCOPED_TRACE(row.frame);
        // Runs unchecked up to the row's frame; then the owner moves 3 pixels before the checked
        // update, so the halo can be seen to follow.
        for (; frame < row.frame; ++frame) ASSERT_TRUE(halo->Update());
        owner->x += 3.0f;
        ASSERT_TRUE(halo->Update());
        ++frame;
        // Each flower grows 0.1 a frame to 1. By the rows, the flowers open at frames 0, 26, 52
        // and 78: frame 80 gives flower 3 a scale of 0.2.
        for (int k = 0; k < 4; ++k) EXPECT_NEAR(halo->scale[k], row.scale[k], 1e-6f) << "flower " << k;
        EXPECT_FLOAT_EQ(halo->x, owner->x);
    }
    // Its method ends: the halo stands where it is and shrinks for 90 frames.
    owner->methodsLeft = 2;
    const float stoodAt = halo->x;
    ASSERT_TRUE(halo->Update());
    EXPECT_EQ(halo->fadeCount, 1);
    owner->x += 50.0f;
    ASSERT_TRUE(halo->Update());
    // One fade update later, the last flower has 89 of its 90 fade frames left.
    EXPECT_NEAR(halo->scale[3], 89.0f / 90.0f, 1e-6f);
    // While fading, the halo no longer follows its owner's 50-pixel move.
    EXPECT_FLOAT_EQ(halo->x, stoodAt);
    // Two fade updates are done, so kFadeFrames - 2 remain, the ending one included.
    EXPECT_EQ(UpdatesUntilEnd(halo), C4RovoriGokoh::kFadeFrames - 2);
}

TEST_F(BossEffectTest, TheHaloEndsAfterItsLifetimeEvenOnItsMethod) {
    CBoss* owner = new CBoss(3, 100, 16, 400.0f, 150.0f);
    C4RovoriGokoh* halo = new C4RovoriGokoh(owner);
    // Without any change to its owner, the halo still fades out after kLifetime: kLifetime +
    // kFadeFrames updates in all.
    EXPECT_EQ(UpdatesUntilEnd(halo), C4RovoriGokoh::kLifetime + C4RovoriGokoh::kFadeFrames - 1);
}

// One draw check: the background level, the frame set on the halo and the number of flower draws
// expected.
struct HaloLevel {
    int level;
    int frame;
    int flowers;
};

TEST_F(BossEffectTest, TheHaloShowsFewerFlowersAtLowerBackgroundLevels) {
    CBoss* owner = new CBoss(3, 100, 16, 400.0f, 150.0f);
    C4RovoriGokoh* halo = new C4RovoriGokoh(owner);
    const HaloLevel rows[] = {
        {0, 25, 1}, {0, 26, 2}, {0, 52, 3}, {0, 78, 4}, {1, 100, 3}, {2, 100, 2}, {3, 100, 2},
    };
    for (const HaloLevel& row : rows) {
        SCOPED_TRACE(testing::Message() << "level " << row.level << " frame " << row.frame);
        // At level 0, a flower is drawn once it has opened: one at 25, two at 26, three at 52,
        // four at 78. By frame 100, level 1 draws three flowers and levels 2 and 3 draw two.
        Game().options.field[cfg::kBackgroundLevel] = row.level;
        // frame is set directly with no updates, so only the drawing reads it.
        halo->frame = row.frame;
        const std::vector<RecordedCall> calls = DrawOf(halo);
        ASSERT_EQ(static_cast<int>(calls.size()), row.flowers);
        for (int k = 0; k < row.flowers; ++k) {
            EXPECT_EQ(calls[k].kind, CallKind::DrawPrimitive2D);
            EXPECT_EQ(calls[k].image, C4RovoriGokoh::FlowerImage(k));
            EXPECT_EQ(calls[k].IntArg(1), PRIM_TRIANGLE_STRIP);
            EXPECT_EQ(calls[k].state.blendMode, BLEND_ADD);
            EXPECT_EQ(calls[k].state.blendParam, 200);
        }
    }
    EXPECT_EQ(BlendModeNow(), BLEND_NONE);
}

TEST_F(BossEffectTest, TheFirstFlowerTurnsInDepthAndThenOnTheScreen) {
    CBoss* owner = new CBoss(3, 100, 16, 400.0f, 150.0f);
    C4RovoriGokoh* halo = new C4RovoriGokoh(owner);
    // At frame 30 the expected corners use a -30 degree tilt about x and a +30 degree turn about
    // z.
    halo->frame = 30;
    halo->width[0] = 100;
    halo->height[0] = 60;
    halo->scale[0] = 0.5f;
    const std::vector<RecordedCall> calls = DrawOf(halo, 10.0f);
    ASSERT_FALSE(calls.empty());
    const std::vector<Vertex2D>& v = calls[0].vertices;
    ASSERT_EQ(v.size(), 4u);
    // About x by -30°, then about z by +30°, a row vector at a time.
    const double a = -30 * kDeg, b = 30 * kDeg;
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const double u = i % 2, w = i / 2;
        // The corners come in the order (0,0), (1,0), (0,1), (1,1). The half-extents are 100 * 0.5
        // / 2 = 25 and 60 * 0.5 / 2 = 15.
        const double lx = (u - 0.5) * 100 * 0.5, ly = (w - 0.5) * 60 * 0.5;
        // The turn about x keeps x and shortens y by cos(a); depth is dropped.
        const double ty = ly * std::cos(a);
        // The centre x is 410: the owner's 400 plus the view offset of 10.
        EXPECT_NEAR(v[i].x, lx * std::cos(b) - ty * std::sin(b) + 410.0, 1e-3);
        EXPECT_NEAR(v[i].y, lx * std::sin(b) + ty * std::cos(b) + 150.0, 1e-3);
        EXPECT_FLOAT_EQ(v[i].u, static_cast<float>(u));
        EXPECT_FLOAT_EQ(v[i].v, static_cast<float>(w));
        EXPECT_EQ(v[i].color.a, 255);
    }
}

}  // namespace
