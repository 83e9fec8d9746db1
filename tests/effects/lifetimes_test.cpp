// How long each effect and particle lives, and what ends it.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "core/game_config.h"
#include "effects/explosions.h"
#include "effects/particles.h"
#include "effects/score_items.h"
#include "effects/scripted_explosions.h"
#include "effects/signs_and_fields.h"
#include "effects_test.h"
#include "stage/standard_bullets.h"

namespace effects_test {
namespace {

// Uses the shared effects fixture unchanged.
class Lifetimes : public EffectsTest {};

TEST_F(Lifetimes, EveryClassAndKindEndsAfterItsUpdates) {
    // The stage-3 camera on (400, 300), where world and field coincide.
    Game().stage3Scenery.cameraX = 400.0f;
    Game().stage3Scenery.cameraY = 300.0f;
    struct Case {
        std::string name;
        // make builds a fresh object for each case; endsBy only labels the trace and is not
        // checked.
        std::function<CObject*()> make;
        int updates;
        std::string endsBy;
    };
    // The table pins some boundaries: kind 1007 at x −100 ends on update 1001, while the same kind
    // on screen runs its full 9999; a fade-out of negative kind ends on its first update; effects
    // 4001 and 4003 end at once. 4013 is given an angle of one degree in radians.
    const Case cases[] = {
        {"base 3", [] { return new CEffectBase(3, 0, 0, 0); }, 64, "lifetime"},
        {"base 4", [] { return new CEffectBase(4, 0, 0, 0); }, 12, "lifetime"},
        {"base 2 in control", [] { return new CEffectBase(2, 0, 0, 0); }, 80, "lifetime"},
        {"base 15", [] { return new CEffectBase(15, 0, 0, 0); }, 20, "lifetime"},
        {"base 24", [] { return new CEffectBase(24, 0, 0, 0); }, 60, "lifetime"},
        {"base 29", [] { return new CEffectBase(29, 0, 0, 0); }, 24, "lifetime"},
        {"base 44", [] { return new CEffectBase(44, 0, 0, 0); }, 30, "lifetime"},
        {"explode 1000", [] { return new CExplode(1000, 0, 0, 0, 0, 0); }, 12, "lifetime"},
        {"explode 1004", [] { return new CExplode(1004, 0, 0, 0, 0, 0); }, 24, "lifetime"},
        {"explode 1005", [] { return new CExplode(1005, 0, 0, 0, 0, 0); }, 30, "lifetime"},
        {"explode 1006", [] { return new CExplode(1006, 0, 0, 0, 0, 0); }, 60, "lifetime"},
        {"explode 1007 off screen", [] { return new CExplode(1007, -100, 300, 0, 0, 0); }, 1001, "off screen at 1000"},
        {"explode 1007 on screen", [] { return new CExplode(1007, 400, 300, 0, 0, 0); }, 9999, "lifetime"},
        {"ray", [] { return new CExplode_Ray(0, 0, 0, 0.05f); }, 60, "lifetime"},
        {"effect 4000", [] { return new CEffect(4000, 0, 0, 0); }, 16, "frame > lifetime"},
        {"effect 4001", [] { return new CEffect(4001, 0, 0, 0); }, 1, "at once"},
        {"effect 4003", [] { return new CEffect(4003, 0, 0, 0); }, 1, "at once"},
        {"effect 4007", [] { return new CEffect(4007, 0, 0, 0); }, 26, "frame > lifetime"},
        {"effect 4009", [] { return new CEffect(4009, 0, 0, 0); }, 26, "frame > lifetime"},
        {"effect 4010", [] { return new CEffect(4010, 0, 0, 0); }, 101, "frame > lifetime"},
        {"effect 4013", [] { return new CEffect(4013, 0, 0, 0.0174533f); }, 61, "frame > lifetime"},
        {"score pop-up", [] { return new CScoreDraw(0, 0, 100); }, 80, "lifetime"},
        {"rate pop-up", [] { return new CRateDraw(0, 0, 0.1f); }, 40, "lifetime"},
        {"caution", [] { return new CCaution(0, 0, 0, 30, 150, 0); }, 30, "lifetime"},
        {"after-image", [] { return new CEliminatorAfterImage(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0); }, 30,
         "lifetime"},
        {"prognosis, flag clear", [] { return new CPredictEffect(); }, 20, "20 frames after the flag"},
        {"particle", [] { return new CParticle(3000, 0, 0, 1, 0, 30); }, 30, "lifetime"},
        {"glow", [] { return new CParticleA(3001, 25, 0, 0, 5, 0, -0.4f); }, 25, "lifetime"},
        {"spark", [] { return new CParticle2(4, 0, 0, 8, 0, 12, 100, 100); }, 12, "lifetime"},
        {"stick", [] { return new CStick(0, 0, 2, 0, 0.1f, 1); }, 100, "lifetime"},
        {"smoke", [] { return new CSmoke(0, 0, 1, 0); }, 100, "lifetime"},
        {"fade-out", [] { return new CShotFadeout(1, 0, 0, 0, 0, 1); }, 30, "lifetime"},
        {"fade-out of a negative kind", [] { return new CShotFadeout(-1, 0, 0, 0, 0, 1); }, 1, "kind < 0"},
        {"absorb glint", [] { return new CPBulletAbsorb(0, 0, 1); }, 15, "lifetime"},
        {"stage-4 speck, falling", [] { return new CParticle_St4(0, 0, 90, 1, 0, -1); }, 90, "lifetime"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + ", ends by " + c.endsBy);
        CObject* object = c.make();
        ASSERT_NE(object, nullptr);
        // Each object is counted from its first update to the one that ends it.
        EXPECT_EQ(UpdatesUntilEnd(object), c.updates);
    }
}

TEST_F(Lifetimes, TheParticleSwitchEndsTheDecorationsButNotTheRemains) {
    // With the particle option at 1, the decorations end on their first update, while the fade-out
    // and the absorb glint keep the 30 and 15 updates they have in the table.
    Game().options.field[cfg::kParticles] = 1;
    EXPECT_EQ(UpdatesUntilEnd(new CParticle(3000, 0, 0, 1, 0, 30)), 1);
    EXPECT_EQ(UpdatesUntilEnd(new CParticleA(3000, 30, 0, 0, 1, 0, 0)), 1);
    EXPECT_EQ(UpdatesUntilEnd(new CStick(0, 0, 1, 0, 0, 1)), 1);
    EXPECT_EQ(UpdatesUntilEnd(new CSmoke(0, 0, 1, 0)), 1);
    EXPECT_EQ(UpdatesUntilEnd(new CShotFadeout(1, 0, 0, 0, 0, 1)), 30);
    EXPECT_EQ(UpdatesUntilEnd(new CPBulletAbsorb(0, 0, 0)), 15);
    auto* particle = new CParticle(3000, 0, 0, 1, 0, 30);
    // Under the same option, a live particle records no draw calls.
    EXPECT_TRUE(DrawOf(particle).empty());
    delete particle;
}

TEST_F(Lifetimes, TheBulletFieldHoldsUntilEightyFramesInControl) {
    // While control has not started, the field does not age: 50 updates all return true, and once
    // control starts it still runs its full 80.
    ship->controlStarted = 0;
    auto* field = new CEffectBase(2, 0, 0, 0);
    for (int i = 0; i < 50; ++i) ASSERT_TRUE(field->Update());
    ship->controlStarted = 1;
    EXPECT_EQ(UpdatesUntilEnd(field), 80);
}

TEST_F(Lifetimes, TheBulletFieldClearsEveryFourthFrameAndLeavesRemains) {
    auto* field = new CEffectBase(2, 0, 0, 0);
    // An enemy bullet for the field to clear.
    auto* bullet = new CBulletC(100, 100, 1.0f, 0.0f, 10, 1, 0);
    // The remains a cleared bullet leaves are counted as new live particles.
    const int particlesBefore = Live(TaskPoolId::Particles);
    field->Update();  // frame 0
    EXPECT_EQ(bullet->alive, 0);
    EXPECT_EQ(Live(TaskPoolId::Particles), particlesBefore + 1);
    // The bullet is revived to show that frames 1 to 3 leave it alone.
    bullet->alive = 1;
    for (int i = 1; i < 4; ++i) field->Update();
    EXPECT_EQ(bullet->alive, 1);
    field->Update();  // frame 4
    EXPECT_EQ(bullet->alive, 0);
}

TEST_F(Lifetimes, TheSpinningClearExplodesBulletsFirstThenLeavesRemains) {
    auto* clear = new CEffectBase(15, 0, 0, 1.0f);
    // The angle starts at 0 even though 1.0 is passed in.
    EXPECT_EQ(clear->angle, 0.0f);
    new CBulletC(100, 100, 1.0f, 0.0f, 10, 1, 0);
    new CBulletC(200, 100, 1.0f, 0.0f, 10, 1, 0);
    clear->Update();
    // Frame 0 turns each of the two bullets into a CExplode.
    EXPECT_EQ(Count<CExplode>(), 2);
    // The exploded bullets are removed; the bullet made next is cleared on frame 3 into one
    // remains particle, with no new explosion.
    Game().Pool(TaskPoolId::EnemyBullets).DeleteAll();
    new CBulletC(100, 100, 1.0f, 0.0f, 10, 1, 0);
    const int particlesBefore = Live(TaskPoolId::Particles);
    clear->Update();
    clear->Update();
    clear->Update();  // frame 3
    EXPECT_EQ(Live(TaskPoolId::Particles), particlesBefore + 1);
    EXPECT_EQ(Count<CExplode>(), 2);
}

TEST_F(Lifetimes, TheLevelTextReleasesTheShipsFlagOnItsFrame58) {
    auto* text = new CEffectBase(24, 0, 0, 0);
    ship->gaugeEffectShown = 1;
    // Fifty-eight updates cover frames 0 to 57, so the 59th update is frame 58.
    for (int i = 0; i < 58; ++i) text->Update();
    EXPECT_EQ(ship->gaugeEffectShown, 1);
    text->Update();  // frame 58
    EXPECT_EQ(ship->gaugeEffectShown, 0);
    delete text;
}

TEST_F(Lifetimes, ExplosionsDriftByTheirVelocityBeforeAccelerating) {
    auto* blast = new CExplode(1003, 100, 100, 0.0f, 2.0f, 0.5f);
    blast->Update();
    // The first update moves by the velocity 2 alone; the second adds the acceleration 0.5 first,
    // moving by 2.5 to 104.5.
    EXPECT_FLOAT_EQ(blast->x, 102.0f);
    blast->Update();
    EXPECT_FLOAT_EQ(blast->x, 104.5f);
    delete blast;
}

TEST_F(Lifetimes, TheMediumAndLargeBlastsMakeTheirFansOnTheirBigFrame) {
    struct Case {
        int32_t kind;
        int bigFrame;
        int explodes, rays;
    };
    // 4010's frame 80 also makes its ring blast and starts its closing rain
    // (one 1004, one 1003 and one 1005 each frame).
    for (Case c : {Case{4009, 20, 35, 0}, Case{4010, 80, 42 + 1 + 3, 3}}) {
        SCOPED_TRACE(c.kind);
        // Emptying the pool before each kind lets the ray count be checked as a total.
        Game().Pool(TaskPoolId::Effects).DeleteAll();
        auto* blast = new CEffect(c.kind, 400, 300, 0);
        // After bigFrame updates, the next update runs the big frame itself.
        for (int i = 0; i < c.bigFrame; ++i) blast->Update();
        const int explodesBefore = Count<CExplode>();
        const int particlesBefore = Live(TaskPoolId::Particles);
        blast->Update();
        EXPECT_EQ(Count<CExplode>() - explodesBefore, c.explodes);
        EXPECT_EQ(Count<CExplode_Ray>(), c.rays);
        EXPECT_GT(Live(TaskPoolId::Particles), particlesBefore);
    }
}

TEST_F(Lifetimes, AFullEffectPoolMakesNothingAndTheScriptGoesOn) {
    auto* blast = new CEffect(4009, 400, 300, 0);
    CTaskPool& effects = Game().Pool(TaskPoolId::Effects);
    while (effects.FreeCount() > 0) new CEffectBase(4, 0, 0, 0);
    EXPECT_EQ(new CExplode(1000, 0, 0, 0, 0, 0), nullptr);
    // Even though it can make nothing, the 4009 blast still ends after the 26 updates it has in
    // the table.
    EXPECT_EQ(UpdatesUntilEnd(blast), 26);
}

TEST_F(Lifetimes, TheEntryRingSpinsDownByAFactorOfOnePointOne) {
    auto* ring = new CEffect(4013, 0, 0, 0.0174533f);
    // The starting spin lies between 20 and 30 degrees in radians and is divided by 1.1 on each
    // update.
    const float spin = ring->spin;
    EXPECT_GE(spin, 20.0f * 3.1415927f / 180.0f - 1e-6f);
    EXPECT_LE(spin, 30.0f * 3.1415927f / 180.0f + 1e-6f);
    ring->Update();
    EXPECT_FLOAT_EQ(ring->spin, spin / 1.1f);
    // An angle of 0 gives a negative spin.
    auto* left = new CEffect(4013, 0, 0, 0.0f);
    EXPECT_LT(left->spin, 0.0f);
}

TEST_F(Lifetimes, AHomingStage4SpeckEndsWithinTwentyPixelsOfThePlayer) {
    // A speck at (400, 100) with a lifetime of 500, speed 1, homing from frame 5.
    auto* near = new CParticle_St4(400, 100, 500, 1, 0, 5);
    int n = 0;
    while (near->Update()) ++n;
    const float dx = near->x - ship->x, dy = near->y - ship->y;
    // A squared distance under 400 means it ended within 20 pixels.
    EXPECT_LT(dx * dx + dy * dy, 400.0f);
    delete near;
}

// Homing, a speck doubles its speed while below 14 and adds 0.02 every
// frame; it steps that far each frame, turned away from the line to the ship
// by (frame / 30 + 10) degrees.
TEST_F(Lifetimes, AHomingStage4SpeckSpeedsUpAndTurnsByItsFrame) {
    // Each case gives the starting speed, the frame from which it homes, the expected length of
    // each step and the expected turn on the first step.
    struct Case {
        float speed;
        int32_t homingFrame;
        std::vector<float> steps;  // the length of each homing step
        float turnDeg;             // on the homing frame
    };
    // Speed 1 runs 2·1 + 0.02 = 2.02, then 4.06, 8.14 and 16.30; at 16.30 it is no longer below
    // 14, so the next step only adds 0.02, giving 16.32. Speed 13.5 doubles to 27.02, and speed 14
    // only adds 0.02. The turn is frame / 30 + 10, truncated: 10, 12 and 13 degrees for frames 1,
    // 60 and 90.
    const Case cases[] = {
        {1.0f, 1, {2.02f, 4.06f, 8.14f, 16.30f, 16.32f}, 10.0f},
        {13.5f, 1, {27.02f}, 10.0f},
        {14.0f, 1, {14.02f, 14.04f}, 10.0f},
        {1.0f, 60, {2.02f}, 12.0f},
        {1.0f, 90, {2.02f}, 13.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "speed " << c.speed << ", homing from " << c.homingFrame);
        auto* speck = new CParticle_St4(100.0f, -300.0f, 500, c.speed, 0.0f, c.homingFrame);
        speck->frame = c.homingFrame;  // it homes from its first update
        for (size_t i = 0; i < c.steps.size(); ++i) {
            const float x = speck->x, y = speck->y;
            ASSERT_TRUE(speck->Update());
            const float dx = speck->x - x, dy = speck->y - y;
            EXPECT_NEAR(std::hypot(dx, dy), c.steps[i], 1e-3f) << "step " << i;
            if (i == 0) {
                const float toShip = std::atan2(ship->y - y, ship->x - x);
                // remainder wraps the angle difference into −π..π, and fabs accepts a turn to
                // either side.
                const float turn = std::fabs(std::remainder(std::atan2(dy, dx) - toShip, 2.0f * 3.1415927f));
                EXPECT_NEAR(turn / 3.1415927f * 180.0f, c.turnDeg, 1e-3f);
            }
        }
        delete speck;
    }
}

// It ends on the update whose step brings it within 20 pixels of the ship.
// Straight above the ship, a step of 2.02 turned by 10 degrees leaves it at
// the distance sqrt(d² + 2.02² − 2 · d · 2.02 · cos 10°).
TEST_F(Lifetimes, AHomingStage4SpeckEndsOnceWithinTwentyPixels) {
    // At 21 pixels, sqrt(441 + 4.08 − 83.55) ≈ 19.01 is under 20, so the speck ends; at 22.6,
    // sqrt(510.76 + 4.08 − 89.92) ≈ 20.61 is not, so it lives on.
    for (const auto& [above, ends] : {std::pair{21.0f, true}, std::pair{22.6f, false}}) {
        auto* speck = new CParticle_St4(ship->x, ship->y - above, 500, 1.0f, 0.0f, 1);
        speck->frame = 1;
        // Update returns false on the update that ends the speck.
        EXPECT_EQ(speck->Update(), !ends) << above;
        delete speck;
    }
}

}  // namespace
}  // namespace effects_test
