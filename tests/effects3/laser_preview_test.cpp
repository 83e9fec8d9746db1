// Laser warning lines: how long they live, when they turn straight, that
// they follow their owner and end with it, and what they draw.
#include "effects/laser_preview.h"

#include "effects3_test.h"
#include "platform/null/recorder.h"

namespace effects3_test {
namespace {

using platform::null::CallKind;
using platform::null::Recorder;

// This enemy line has a lifetime of 50. It is wavy for 30 updates, straight on the 31st at frame
// 30, and ends after frame 60, ten past its lifetime.
TEST_F(SequenceTest, AnEnemyLineIsStraightFromFrame30AndGoneAfterFrame60) {
    auto* enemy = new StillEnemy(400.0f, 100.0f);
    auto* line = new CLaserPreview2E(enemy, 0.0f, 0.0f, 1.5707964f, 150.0f, 600, 50, 0.0f);
    for (int i = 0; i < 30; ++i) {
        ASSERT_TRUE(line->Update());
        EXPECT_GT(line->waveWidth, 0.0f) << "update " << i;
    }
    ASSERT_TRUE(line->Update());  // frame 30
    EXPECT_FLOAT_EQ(line->waveWidth, 0.0f);
    EXPECT_EQ(UpdatesUntilEnd(line), 60 - 31 + 1) << "updates up to frame 60 keep it";
}

TEST_F(SequenceTest, ABossLineIsStraightAfter47FramesAndLivesItsLifetimePlusTen) {
    auto* boss = new StillBoss(400.0f, 100.0f);
    auto* line = new CLaserPreview2B(boss, 0.0f, 0.0f, 1.0f, 700.0f, 15.0f, 500, 80, 0.0f, false, 0.0f);
    for (int i = 0; i < 46; ++i) ASSERT_TRUE(line->Update());
    EXPECT_GT(line->waveWidth, 0.0f);
    ASSERT_TRUE(line->Update());
    EXPECT_FLOAT_EQ(line->waveWidth, 0.0f);
    // 47 updates have already run, so the line ends on its 91st update overall, frames 0 to 90 for
    // a lifetime of 80.
    EXPECT_EQ(UpdatesUntilEnd(line) + 47, 91);
    delete boss;
}

// The line keeps its (10, 20) offset from the boss and, with following on, takes the boss angle
// plus 0.25. After the boss moves to x 300 and turns to 1.0, one update gives (310, 120) and 1.25.
TEST_F(SequenceTest, ABossLineFollowsItsOwnersPositionAndAngle) {
    auto* boss = new StillBoss(400.0f, 100.0f, 0.5f);
    auto* line = new CLaserPreview2B(boss, 10.0f, 20.0f, 0.0f, 700.0f, 15.0f, 500, 80, 0.0f, true, 0.25f);
    boss->x = 300.0f;
    boss->angle = 1.0f;
    ASSERT_TRUE(line->Update());
    EXPECT_FLOAT_EQ(line->x, 310.0f);
    EXPECT_FLOAT_EQ(line->y, 120.0f);
    EXPECT_FLOAT_EQ(line->angle, 1.25f);
    delete line;
    delete boss;
}

enum class Death { HitPoints, NotAlive, NodeReused };

class LineOwnerDeath : public SequenceTest, public ::testing::WithParamInterface<Death> {};

// Each way of dying must end the line on its next update. In the reuse case the assertion proves a
// new enemy sits at the old address, so an address check alone would still find an owner.
TEST_P(LineOwnerDeath, EnemyLinesEndWithTheirOwner) {
    CEnemyBase* enemy = new StillEnemy(400.0f, 100.0f);
    auto* line = new CLaserPreview2E(enemy, 0.0f, 0.0f, 1.5707964f, 150.0f, 600, 50, 0.0f);
    ASSERT_TRUE(line->Update());
    switch (GetParam()) {
        case Death::HitPoints: enemy->hp = 0; break;
        case Death::NotAlive: enemy->alive = 0; break;
        case Death::NodeReused:
            delete enemy;
            ASSERT_EQ(static_cast<void*>(new StillEnemy(100.0f, 100.0f)), static_cast<void*>(enemy));
            break;
    }
    EXPECT_FALSE(line->Update());
    delete line;
}

TEST_P(LineOwnerDeath, BossLinesEndWithTheirOwner) {
    CBossBase* boss = new StillBoss(400.0f, 100.0f);
    auto* line = new CLaserPreview2B(boss, 0.0f, 0.0f, 1.0f, 700.0f, 15.0f, 500, 80, 0.0f, false, 0.0f);
    ASSERT_TRUE(line->Update());
    switch (GetParam()) {
        case Death::HitPoints: boss->hp = 0; break;
        case Death::NotAlive: boss->alive = 0; break;
        case Death::NodeReused:
            delete boss;
            ASSERT_EQ(static_cast<void*>(new StillBoss(100.0f, 100.0f)), static_cast<void*>(boss));
            break;
    }
    EXPECT_FALSE(line->Update());
    delete line;
}

INSTANTIATE_TEST_SUITE_P(Ways, LineOwnerDeath,
                         ::testing::Values(Death::HitPoints, Death::NotAlive, Death::NodeReused));

// The sign at the muzzle keeps the blend in force (alpha 99 here); the line's
// sprites brighten in additively over the lifetime, fade over 10 frames more,
// and turn blue over the lifetime's last 20 frames.
TEST_F(SequenceTest, LinesBrightenInTurnBlueAndFadeOut) {
    struct Case {
        bool boss;
        int32_t lifetime, frame;
        int spriteBlend;
        int redGreen;  // of the sprites' brightness; blue stays 255
    };
    // The blend is 255 * frame / lifetime truncated: 25 / 50 gives 127, 29 / 50 gives 147, and it
    // is 0 by frame 60. Red and green are 255 * (lifetime - frame) / 20 over the last 20 frames:
    // frame 40 gives 127 and 49 gives 12. The boss line at 70 of 80 gives 223 and 127.
    const Case cases[] = {
        {false, 50, 0, 0, 255},    {false, 50, 25, 127, 255}, {false, 50, 29, 147, 255}, {false, 50, 30, 153, 255},
        {false, 50, 40, 204, 127}, {false, 50, 49, 249, 12},  {false, 50, 50, 255, 0},   {false, 50, 60, 0, 0},
        {true, 80, 0, 0, 255},     {true, 80, 40, 127, 255},  {true, 80, 70, 223, 127},  {true, 80, 80, 255, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.boss ? "boss" : "enemy") << " line at frame " << c.frame);
        CEffect2Base* line = nullptr;
        if (c.boss) {
            line = new CLaserPreview2B(new StillBoss(400.0f, 100.0f), 0.0f, 0.0f, 1.5707964f, 0.0f, 15.0f, 5,
                                       c.lifetime, 0.0f, false, 0.0f);
        } else {
            line = new CLaserPreview2E(new StillEnemy(400.0f, 100.0f), 0.0f, 0.0f, 1.5707964f, 0.0f, 5, c.lifetime,
                                       0.0f);
        }
        ASSERT_NE(line, nullptr);
        // The frame is set directly, so Draw sees it without any updates running.
        line->frame = c.frame;
        SetBlendMode(BLEND_ALPHA, 99);
        Recorder::Start();
        line->Draw(0.0f);
        Recorder::Stop();
        const auto& drawn = Recorder::Calls();
        ASSERT_EQ(drawn.size(), 6u);  // the sign, then five sprites
        EXPECT_EQ(drawn[0].state.blendMode, BLEND_ALPHA);
        EXPECT_EQ(drawn[0].state.blendParam, 99);
        for (size_t i = 1; i < drawn.size(); ++i) {
            EXPECT_EQ(drawn[i].state.blendMode, BLEND_ADD);
            EXPECT_EQ(drawn[i].state.blendParam, c.spriteBlend);
            EXPECT_EQ(drawn[i].state.brightR, c.redGreen);
            EXPECT_EQ(drawn[i].state.brightG, c.redGreen);
            EXPECT_EQ(drawn[i].state.brightB, 255);
        }
        int mode = -1, param = -1;
        GetBlendMode(&mode, &param);
        EXPECT_EQ(mode, BLEND_NONE);
        delete line;
        // The owners are never deleted one by one, so the pools are cleared for the next case.
        Game().Pool(TaskPoolId::Enemies).DeleteAll();
        Game().Pool(TaskPoolId::Bosses).DeleteAll();
    }
}

// Counts only rotated image draws, which are the line's sprites.
int SpritesDrawn(CObject* line) {
    Recorder::Start();
    line->Draw(0.0f);
    Recorder::Stop();
    int n = 0;
    for (const auto& call : Recorder::Calls()) n += call.kind == CallKind::DrawImageRotated;
    return n;
}

// Straight right from (100, 300) with 25 pixels between points: point 28
// lies on the edge at x 800. The enemy line draws it and stops at the
// first point past the edge; the boss line keeps only points strictly
// inside.
TEST_F(SequenceTest, LinesDrawOnlyTheirPointsOnScreen) {
    auto* enemy = new StillEnemy(100.0f, 300.0f);
    auto* e = new CLaserPreview2E(enemy, 0.0f, 0.0f, 0.0f, 0.0f, 600, 50, 0.0f);
    // The 29 sprites are points 0 to 28 at x 100 to 800; the boss line's 28 stop at x 775.
    EXPECT_EQ(SpritesDrawn(e), 29);
    auto* boss = new StillBoss(100.0f, 300.0f);
    auto* b = new CLaserPreview2B(boss, 0.0f, 0.0f, 0.0f, 0.0f, 15.0f, 600, 80, 0.0f, false, 0.0f);
    EXPECT_EQ(SpritesDrawn(b), 28);
    delete e;
    delete b;
    delete boss;
}

}  // namespace
}  // namespace effects3_test
