// The stage-5 cannon: its firing frames, the column's strict edges, what it
// does to enemies, bosses and enemy bullets, and its drawing phases.
#include "effects/explosions.h"
#include "effects/particles.h"
#include "effects/score_items.h"
#include "player/cannon.h"
#include "weapons_fixture.h"

namespace weapons_test {
namespace {

using platform::null::CallKind;
using platform::null::Recorder;

class Cannon : public WeaponsTest {
protected:
    static int RunToEnd(CHCannon* cannon) {
        for (int i = 1; i <= 1000; ++i) {
            if (!cannon->Update()) return i;
        }
        return -1;
    }
};

TEST_F(Cannon, FiresFromFrameNinetyToThreeSixtyThenEndsAtThreeNinety) {
    TestEnemy* enemy = new TestEnemy(400.0f, 100.0f, 1000000);
    CHCannon* cannon = new CHCannon(400.0f, 500.0f);
    std::vector<int> hitsAt;
    for (int f = 0; f < 390; ++f) {
        const int before = enemy->hits;
        const bool kept = cannon->Update();
        EXPECT_EQ(kept, f < 389) << f;
        if (enemy->hits != before) hitsAt.push_back(f);
    }
    ASSERT_EQ(hitsAt.size(), 271u);
    EXPECT_EQ(hitsAt.front(), 90);
    EXPECT_EQ(hitsAt.back(), 360);
    EXPECT_EQ(enemy->powers[0], 10);
    delete cannon;
}

TEST_F(Cannon, ColumnEdgesAreStrict) {
    struct EdgeCase {
        const char* name;
        float dx;  // from the cannon at (400, 500)
        float dy;
        bool entered;
        bool hit;
    };
    const EdgeCase cases[] = {
        {"61 above", 0.0f, -61.0f, true, true},
        {"60 above", 0.0f, -60.0f, true, false},
        {"below", 0.0f, 40.0f, true, false},
        {"249 to the left", -249.0f, -100.0f, true, true},
        {"250 to the left", -250.0f, -100.0f, true, false},
        {"249.5 to the right", 249.5f, -100.0f, true, true},
        {"250 to the right", 250.0f, -100.0f, true, false},
        {"not yet entered, off the top", 0.0f, -600.0f, false, true},
    };
    for (const EdgeCase& c : cases) {
        SCOPED_TRACE(c.name);
        ClearPool(TaskPoolId::Enemies);
        ClearPool(TaskPoolId::PlayerShots);
        TestEnemy* enemy = new TestEnemy(400.0f + c.dx, 500.0f + c.dy, 1000000);
        enemy->entered = c.entered ? 1 : 0;
        CHCannon* cannon = new CHCannon(400.0f, 500.0f);
        cannon->frame = 90;
        cannon->Update();
        cannon->Update();
        EXPECT_EQ(enemy->hits, c.hit ? 2 : 0);
    }
}

TEST_F(Cannon, EachHitBurstsThreeSpecksAndPaysNothingOfItsOwn) {
    CPlayer* ship = ReadyShip(400.0f, 500.0f);
    ship->gauge = 0;
    Game().score.rate = 3.0f;
    TestEnemy* enemy = new TestEnemy(300.0f, 100.0f, 1000000);
    TestBoss* boss = new TestBoss(500.0f, 200.0f, 40);
    TestBoss* beaten = new TestBoss(400.0f, 200.0f, 40);
    beaten->hp = 0;
    ClearPool(TaskPoolId::Effects);
    CHCannon* cannon = new CHCannon(400.0f, 500.0f);
    cannon->frame = 90;
    cannon->Update();
    EXPECT_EQ(enemy->hits, 1);
    EXPECT_EQ(boss->hits, 1);
    EXPECT_EQ(beaten->hits, 0);
    EXPECT_EQ(ObjectsOf<CParticle_St4>(TaskPoolId::Effects).size(), 6u);
    EXPECT_EQ(Game().score.pendingPoints, 0);
    EXPECT_EQ(ship->gaugePoints, 0);
}

TEST_F(Cannon, ADyingEnemyIsNotHitAgainSoItsKillIsPaidOnce) {
    TestEnemy* enemy = new TestEnemy(400.0f, 100.0f, 10);
    ClearPool(TaskPoolId::Effects);
    CHCannon* cannon = new CHCannon(400.0f, 500.0f);
    cannon->frame = 90;
    for (int i = 0; i < 5; ++i) cannon->Update();
    EXPECT_EQ(enemy->hits, 1);
    EXPECT_EQ(ObjectsOf<CScoreDraw>(TaskPoolId::Effects).size(), 1u);
}

TEST_F(Cannon, BulletsInTheColumnAreRemovedWithoutRemains) {
    CPlayer* ship = ReadyShip(400.0f, 500.0f);
    ASSERT_NE(ship, nullptr);
    ClearPool(TaskPoolId::EnemyBullets);
    // Bullets all over: in the column on every other row, outside it beside.
    std::vector<CTaskRef<CBulletC>> inside;
    std::vector<CTaskRef<CBulletC>> outside;
    for (int row = 0; row < 8; ++row) {
        const float y = 40.0f + 50.0f * static_cast<float>(row);
        inside.emplace_back(Bullet(400.0f, y));
        inside.emplace_back(Bullet(160.0f, y));
        outside.emplace_back(Bullet(140.0f, y));
        outside.emplace_back(Bullet(660.0f, y));
    }
    outside.emplace_back(Bullet(400.0f, 440.0f));  // 60 above: not in it
    ClearPool(TaskPoolId::Effects);
    const int bulletsBefore = Live(TaskPoolId::EnemyBullets);
    CHCannon* cannon = new CHCannon(400.0f, 500.0f);
    cannon->frame = 89;
    // Through the game's own frames: the bullet pool walks its list after
    // the cannon took nodes out of it.
    h->RunFrames(3);
    for (const auto& ref : inside) EXPECT_EQ(ref.Get(), nullptr);
    for (const auto& ref : outside) EXPECT_NE(ref.Get(), nullptr);
    EXPECT_EQ(Live(TaskPoolId::EnemyBullets), bulletsBefore - static_cast<int>(inside.size()));
    EXPECT_TRUE(ObjectsOf<CShotFadeout>(TaskPoolId::Effects).empty());
    EXPECT_TRUE(ObjectsOf<CExplode>(TaskPoolId::Effects).empty());
}

TEST_F(Cannon, SoundsAtItsStartAndWhenItFires) {
    TagEffects();
    harness::GameHarness::Record();
    CHCannon* cannon = new CHCannon(400.0f, 500.0f);
    for (int f = 0; f < 100; ++f) cannon->Update();
    // "music/se/decoy.wav" on its first frame, "music/se/superbeam.wav" on frame 90.
    EXPECT_EQ(EffectsPlayed(), (std::vector<int>{6, 54}));
    delete cannon;
}

TEST_F(Cannon, DrawsAssemblingSteadyWithItsBeamAndDissolving) {
    struct DrawCase {
        int32_t frame;
        int firstBlend;
        int firstParam;
        size_t parts;      // part and glow drawings, both halves, all passes
        bool beam;
        int glow = -1;     // the glows' additive parameter; -1: no glows
        int beamImage = -1;
    };
    // Each half: four turned parts and the barrel about its pivot. In the
    // steady frames every glow pulses with trunc(sin(4° × frame) × 127 + 128);
    // the beam shows start1 up to frame 90, then loop1 to loop4 by frame mod 4.
    const DrawCase cases[] = {
        {0, BLEND_INVERT_ALPHA, 255, 20, false},
        {20, BLEND_INVERT_ALPHA, 128, 20, false},
        {60, BLEND_NONE, 255, 20, false, 18},
        {85, BLEND_NONE, 255, 20, true, 84, 9101},
        {90, BLEND_NONE, 255, 20, true, -1, 9101},
        {91, BLEND_NONE, 255, 20, true, 136, 9114},
        {200, BLEND_NONE, 255, 20, true, 253, 9111},
        {380, BLEND_INVERT_ALPHA, 192, 20, false},
    };
    CImageTable& images = Game().images;
    images.start1 = 9101;
    images.loop1 = 9111;
    images.loop2 = 9112;
    images.loop3 = 9113;
    images.loop4 = 9114;
    for (const DrawCase& c : cases) {
        SCOPED_TRACE(c.frame);
        CHCannon* cannon = new CHCannon(400.0f, 500.0f);
        cannon->frame = c.frame;
        harness::GameHarness::Record();
        cannon->Draw(0.0f);
        const auto& calls = Recorder::Calls();
        ASSERT_FALSE(calls.empty());
        EXPECT_EQ(calls.front().state.blendMode, c.firstBlend);
        EXPECT_EQ(calls.front().state.blendParam, c.firstParam);
        const size_t turned = Recorder::Find(CallKind::DrawImageRotatedF).size();
        const auto pivoted = Recorder::Find(CallKind::DrawImageRotatedPivotF);
        EXPECT_EQ(turned + pivoted.size(), c.parts + (c.beam ? 1u : 0u));
        // The beam: the only drawing at scale 2, 150 above the cannon.
        size_t beams = 0;
        for (const auto& call : pivoted) {
            if (call.Arg(4) == 2.0) {
                ++beams;
                EXPECT_EQ(call.Arg(1), 350.0);
                EXPECT_EQ(call.image, c.beamImage);
                // After the last glow the blend is back to none.
                EXPECT_EQ(call.state.blendMode, BLEND_NONE);
                EXPECT_EQ(call.state.blendParam, 255);
            }
        }
        EXPECT_EQ(beams, c.beam ? 1u : 0u);
        if (c.glow >= 0) {
            int glows = 0;
            for (const auto& call : calls) {
                if (call.state.blendMode != BLEND_ADD) continue;
                ++glows;
                EXPECT_EQ(call.state.blendParam, c.glow);
            }
            EXPECT_EQ(glows, 10);
        }
        delete cannon;
    }
}

TEST_F(Cannon, EnteredAfterTheRejectorInStageFive) {
    h->EnterStage(5);
    CPlayer* ship = ReadyShip(400.0f, 500.0f);
    TestEnemy* enemy = new TestEnemy(400.0f, 100.0f, 1000000);
    // M.Rejector, then, once its short cooldown is over, the cannon while
    // the command key stays held.
    Keys({"c", "cd", "cr", "cs", "c*5", "cs"});
    ASSERT_EQ(ObjectsOf<CHCannon>(TaskPoolId::PlayerShots).size(), 1u);
    EXPECT_EQ(ship->stateFlags & player_flags::kRejector, 0u);
    Keys({".*100"});
    EXPECT_GT(enemy->hits, 0);
    Keys({".*300"});
    EXPECT_TRUE(ObjectsOf<CHCannon>(TaskPoolId::PlayerShots).empty());
}

}  // namespace
}  // namespace weapons_test
