// The form's beam: drawn out to its end point, contracted into it, held,
// launched; what it hits along its length.
#include "form_fixture.h"
#include "platform/null/recorder.h"

namespace form_test {
namespace {

class Beam : public FormTest {};

// The beam reaches its end point in its ten frames of draw-out: the step
// comes from the whole distance.
TEST_F(Beam, DrawsOutToItsEndPointContractsWaitsAndLaunches) {
    ClearPool(TaskPoolId::Enemies);
    CElimBeam* beam = new CElimBeam(100.0f, 300.0f, 190.0f, 420.0f, 30.0f, 3.1415927f);
    ASSERT_NE(beam, nullptr);
    EXPECT_FLOAT_EQ(beam->step, 7.5f);
    Run(beam, 10);
    EXPECT_EQ(beam->beamLength, 150);
    EXPECT_EQ(beam->x, 100.0f);
    Run(beam, 10);
    EXPECT_EQ(beam->beamLength, 0);
    EXPECT_NEAR(beam->x, 190.0f, 1e-3f);
    EXPECT_NEAR(beam->y, 420.0f, 1e-3f);
    Run(beam, 20);  // waits, then frame 40 turns it
    EXPECT_NEAR(beam->x, 190.0f, 1e-3f);
    beam->Update();
    EXPECT_FLOAT_EQ(beam->angle, 3.1415927f);
    EXPECT_EQ(beam->beamLength, 0);
    // 600 pixels 20 frames after the launch, standing; then it moves.
    Run(beam, 19);
    EXPECT_EQ(beam->beamLength, 570);
    beam->Update();
    EXPECT_EQ(beam->beamLength, 600);
    EXPECT_NEAR(beam->x, 190.0f, 1e-3f);
    beam->Update();
    EXPECT_NEAR(beam->x, 160.0f, 1e-3f);
    // Gone once it has left -350..1150.
    while (beam->Update()) {
    }
    EXPECT_LT(beam->x, -350.0f);
    EXPECT_GT(beam->x, -381.0f);
    delete beam;
}

// The beam and its muzzle flares glow additively at 255: the flares ride its
// head while it contracts, then its tail until it is 400 long.
TEST_F(Beam, DrawsAdditivelyWithItsFlaresAtTheHeadThenTheTail) {
    using platform::null::CallKind;
    using platform::null::Recorder;
    struct Case {
        int32_t frame;
        int32_t length;
        size_t flares;
        double flareScale;
        float flareX;  // the beam lies along +x from 100
    };
    const Case cases[] = {
        {5, 80, 0, 0.0, 0.0f},     {15, 80, 2, 0.1, 180.0f},  {19, 8, 2, 0.18, 108.0f},
        {25, 0, 2, 0.2, 100.0f},   {45, 200, 2, 0.1, 100.0f}, {50, 400, 0, 0.0, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        CElimBeam* beam = new CElimBeam(100.0f, 300.0f, 300.0f, 300.0f, 30.0f, 0.0f);
        ASSERT_NE(beam, nullptr);
        beam->frame = c.frame;
        beam->beamLength = c.length;
        Recorder::Start();
        beam->Draw(0.0f);
        Recorder::Stop();
        const auto& calls = Recorder::Calls();
        ASSERT_EQ(Recorder::Find(CallKind::DrawImageQuadF).size(), 1u);
        const auto flares = Recorder::Find(CallKind::DrawImageRotated);
        ASSERT_EQ(flares.size(), c.flares);
        for (const auto& flare : flares) {
            EXPECT_NEAR(flare.Arg(2), c.flareScale, 1e-6);
            EXPECT_EQ(flare.IntArg(0), static_cast<int>(c.flareX));
        }
        for (const auto& call : calls) {
            EXPECT_EQ(call.state.blendMode, BLEND_ADD);
            EXPECT_EQ(call.state.blendParam, 255);
        }
        int mode = -1, param = -1;
        GetBlendMode(&mode, &param);
        EXPECT_EQ(mode, BLEND_NONE);
        delete beam;
    }
}

// A beam of length 200 lying along +x from (100, 300).
TEST_F(Beam, HitsEveryEnemyInsideItsRectangleEveryFrame) {
    struct Case {
        float x, y;
        int32_t hp;
        bool hit;
    };
    const Case cases[] = {
        {83.0f, 300.0f, 1000, true},   {82.0f, 300.0f, 1000, false},  // 18 behind, strict
        {317.0f, 300.0f, 1000, true},  {318.0f, 300.0f, 1000, false}, // 18 past the head
        {200.0f, 329.0f, 1000, true},  {200.0f, 330.0f, 1000, false}, // 30 to the side
        {200.0f, 300.0f, 0, false},                                     // already brought down
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y << " hp " << c.hp);
        ClearPool(TaskPoolId::Enemies);
        ClearPool(TaskPoolId::PlayerShots);
        TestEnemy* enemy = new TestEnemy(c.x, c.y, 1000);
        enemy->hp = c.hp;
        CElimBeam* beam = new CElimBeam(100.0f, 300.0f, 250.0f, 300.0f, 30.0f, 0.0f);
        beam->beamLength = 200;
        const int32_t pending = Game().score.pendingPoints;
        beam->HitEnemies();
        beam->HitEnemies();
        EXPECT_EQ(enemy->hits, c.hit ? 2 : 0);
        if (c.hit) {
            EXPECT_EQ(enemy->hitX, c.x);  // the beam stood on the enemy for its hit
            EXPECT_EQ(beam->x, 100.0f);
        } else {
            EXPECT_EQ(Game().score.pendingPoints, pending);
        }
    }
}

// An enemy the beam brings down is not hit (and paid for) again by the next
// frame's pass while it is dying.
TEST_F(Beam, ADyingEnemyIsNotPaidTwice) {
    TestEnemy* enemy = new TestEnemy(200.0f, 300.0f, 1);
    CElimBeam* beam = new CElimBeam(100.0f, 300.0f, 250.0f, 300.0f, 30.0f, 0.0f);
    beam->beamLength = 200;
    beam->HitEnemies();
    EXPECT_LE(enemy->hp, 0);
    const int32_t pending = Game().score.pendingPoints;
    beam->HitEnemies();
    EXPECT_EQ(enemy->hits, 1);
    EXPECT_EQ(Game().score.pendingPoints, pending);
}

TEST_F(Beam, StrikesBossesOnEveryFourthFrame) {
    TestBoss* boss = new TestBoss(200.0f, 300.0f, 30);
    CElimBeam* beam = new CElimBeam(100.0f, 300.0f, 250.0f, 300.0f, 30.0f, 0.0f);
    beam->beamLength = 200;
    for (int f = 0; f < 9; ++f) {
        beam->frame = f;
        beam->HitEnemies();
    }
    EXPECT_EQ(boss->hits, 3);  // frames 0, 4 and 8
    EXPECT_EQ(boss->hitX, 200.0f);
}

// Boxed targets are tested from the beam's own position, with a margin of 30
// round the box.
TEST_F(Beam, ABoxedTargetCountsFromTheBeamsPosition) {
    struct Case {
        float beamX, beamY;
        bool hit;
    };
    // Box 100 wide and 40 high with its corner at (-50, -20), unturned, at (400, 300).
    const Case cases[] = {
        {400.0f, 300.0f, true}, {400.0f, 251.0f, true}, {400.0f, 250.0f, false},
        {479.0f, 300.0f, true}, {480.0f, 300.0f, false}, {321.0f, 300.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.beamX << ", " << c.beamY);
        ClearPool(TaskPoolId::Bosses);
        TestBoss* boss = new TestBoss(400.0f, 300.0f, 100, true, 40, -50, -20);
        CElimBeam beamAt(c.beamX, c.beamY, c.beamX + 150.0f, c.beamY, 30.0f, 0.0f);
        EXPECT_FALSE(beamAt.HitTest(boss));
        EXPECT_EQ(boss->hits, c.hit ? 1 : 0);
    }
}

}  // namespace
}  // namespace form_test
