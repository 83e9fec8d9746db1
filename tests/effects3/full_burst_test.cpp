// The full burst and the struck bullet of the third family.
#include "effects/full_burst.h"

#include "effects/struck_bullet.h"
#include "effects3_test.h"

namespace effects3_test {
namespace {

class FullBurstTest : public SequenceTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(SequenceTest::SetUp());
        ASSERT_NE(Game().player, nullptr);
        Game().player->objectKind = PLAYER_KIND_FORM;
    }

    StillEnemy* EnteredEnemy(float x, float y, int32_t invul = 0) {
        auto* e = new StillEnemy(x, y);
        e->entered = 1;
        e->invulFrames = invul;
        return e;
    }
};

struct BandCase {
    float dx, dy;
    bool hit;
};

class FullBurstBand : public FullBurstTest, public ::testing::WithParamInterface<BandCase> {};

TEST_P(FullBurstBand, DamagesEnemiesInTheBandOnly) {
    const BandCase c = GetParam();
    StillEnemy* enemy = EnteredEnemy(400.0f + c.dx, 500.0f + c.dy);
    auto* burst = new CFullBurst(210);
    ASSERT_TRUE(burst->Update());
    EXPECT_EQ(enemy->hp, c.hit ? 70 : 100);
    delete burst;
}

INSTANTIATE_TEST_SUITE_P(Edges, FullBurstBand,
                         ::testing::Values(BandCase{400.0f, 0.0f, true}, BandCase{-400.0f, 0.0f, true},
                                           BandCase{401.0f, 0.0f, false}, BandCase{0.0f, 69.0f, true},
                                           BandCase{0.0f, 70.0f, false}, BandCase{0.0f, -450.0f, true}));

TEST_F(FullBurstTest, AnInvulnerableEnemyTakesNoDamageButStillSparks) {
    StillEnemy* enemy = EnteredEnemy(400.0f, 300.0f, 5);
    auto* burst = new CFullBurst(210);
    ASSERT_TRUE(burst->Update());
    EXPECT_EQ(enemy->hp, 100);
    EXPECT_EQ(Live(TaskPoolId::Particles), 1);
    delete burst;
}

TEST_F(FullBurstTest, ClearsTheEnemyBulletsEveryThirdFrame) {
    auto* burst = new CFullBurst(210);
    for (int f = 0; f < 7; ++f) {
        CBulletBase* b = StillBullet();
        ASSERT_TRUE(burst->Update());
        EXPECT_EQ(b->alive, f % 3 == 0 ? 0 : 1) << "frame " << f;
    }
    delete burst;
}

TEST_F(FullBurstTest, EndsWithTheFormOrTheScreenOrItsLifetime) {
    EXPECT_EQ(UpdatesUntilEnd(new CFullBurst(210)), 210);
    auto* burst = new CFullBurst(210);
    ASSERT_TRUE(burst->Update());
    Game().player->objectKind = PLAYER_KIND_SHIP;
    EXPECT_FALSE(burst->Update());
    delete burst;
    Game().player->objectKind = PLAYER_KIND_FORM;
    burst = new CFullBurst(210);
    Game().player->x = 801.0f;
    EXPECT_FALSE(burst->Update());
    delete burst;
}

// A struck bullet's kind is its bullet type, whatever number that is: a type
// that is also a sequence kind must not start that sequence.
TEST_F(SequenceTest, AStruckBulletOfAnyTypeOnlyHoldsStillFor30Frames) {
    for (int32_t type : {1, 1004, 1005, 1009}) {
        auto* b = new CEffectBullet(type, 1, 200.0f, 150.0f, 0.5f, 0.0f);
        EXPECT_EQ(b->kind, type);
        EXPECT_EQ(b->lifetime, 30);
        for (int i = 0; i < 29; ++i) ASSERT_TRUE(b->Update());
        EXPECT_FLOAT_EQ(b->x, 200.0f);
        EXPECT_FALSE(Game().WorldFrozen()) << type;
        EXPECT_FALSE(b->Update());
        delete b;
    }
}

}  // namespace
}  // namespace effects3_test
