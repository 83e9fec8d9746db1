// The second family: lifetimes, the effects that follow an enemy, the
// transformation explosion, the part's burst and the kind reader of the
// effect pool.
#include "effects/effect2_base.h"

#include "effects/effect3_base.h"
#include "effects/effect_base.h"
#include "effects/effect_kinds.h"
#include "effects/particles.h"
#include "effects3_test.h"

namespace effects3_test {
namespace {

CEnemyBase* AnEnemy(float x = 300.0f, float y = 200.0f) { return new StillEnemy(x, y); }

struct LifeCase {
    int32_t kind;
    int32_t given;
    int32_t updates;
};

class Effect2Lifetimes : public SequenceTest, public ::testing::WithParamInterface<LifeCase> {};

TEST_P(Effect2Lifetimes, LiveTheirKindsFrames) {
    const LifeCase c = GetParam();
    EXPECT_EQ(UpdatesUntilEnd(new CEffect2Base(c.kind, 0, 400.0f, 300.0f, 0.0f, c.given)), c.updates);
}

INSTANTIATE_TEST_SUITE_P(Kinds, Effect2Lifetimes,
                         ::testing::Values(LifeCase{1000, 0, 6}, LifeCase{1001, 1, 40}, LifeCase{1002, 0, 25},
                                           LifeCase{1003, 0, 120}, LifeCase{5, 17, 17}),
                         [](const auto& info) { return std::to_string(info.param.kind); });

TEST_F(SequenceTest, ExplosionLifetimesByKind) {
    const int32_t expected[] = {12, 12, 24, 24, 30, 60, 210, 25, 10};
    for (int32_t kind = 0; kind <= 8; ++kind) EXPECT_EQ(CExplode2::LifetimeOf(kind), expected[kind]) << kind;
}

TEST_F(SequenceTest, ADependentEffectFollowsItsEnemyAndEndsWithItsHitPoints) {
    CEnemyBase* enemy = AnEnemy();
    auto* e = new CEffect_DependEnemy(enemy, 3, 10.0f, -5.0f, 0.0f, -1.0f);
    for (int i = 0; i < 100; ++i) ASSERT_TRUE(e->Update()) << "size -1 lives as long as its enemy";
    enemy->x = 500.0f;
    ASSERT_TRUE(e->Update());
    EXPECT_FLOAT_EQ(e->x, 510.0f);
    EXPECT_FLOAT_EQ(e->y, 195.0f);
    enemy->hp = 0;
    EXPECT_FALSE(e->Update());
    delete e;
    delete enemy;
}

// The enemy's node goes back to the pool and the next enemy takes it: the
// effect must not take the newcomer for its own.
TEST_F(SequenceTest, ADependentEffectEndsWhenItsEnemysNodeIsReused) {
    CEnemyBase* enemy = AnEnemy();
    auto* e = new CEffect_DependEnemy(enemy, 0, 0.0f, 0.0f, 4.712389f, -1.0f);
    ASSERT_TRUE(e->Update());
    delete enemy;
    CEnemyBase* newcomer = AnEnemy(600.0f, 100.0f);
    ASSERT_EQ(static_cast<void*>(newcomer), static_cast<void*>(enemy)) << "the pool hands out the freed node";
    EXPECT_FALSE(e->Update());
    delete e;
}

TEST_F(SequenceTest, SpinningRingsDropTheirOffsetAndLive60Frames) {
    CEnemyBase* enemy = AnEnemy();
    auto* e = new CEffect_DependEnemy(enemy, 1, 30.0f, 20.0f, 0.0f, 1.5f);
    EXPECT_GT(e->spin, 0.0f) << "offset y > 0 spins forward";
    EXPECT_EQ(UpdatesUntilEnd(e), 60);
}

TEST_F(SequenceTest, TheTransformationExplosionRestoresTheShipAndStartsTheSequenceOnce) {
    ASSERT_NE(Game().player, nullptr);
    auto* x = new CExplode2(6, 400.0f, 200.0f, 0.0f, 0.0f, 0.0f);
    Game().player->shieldEnergy = 10;
    for (int i = 0; i < 119; ++i) ASSERT_TRUE(x->Update());
    EXPECT_EQ(Game().player->shieldEnergy, 10);
    ASSERT_TRUE(x->Update());  // frame 120
    EXPECT_EQ(Game().player->shieldEnergy, CPlayer::kShieldFull);
    for (int i = 121; i < 210; ++i) ASSERT_TRUE(x->Update());
    EXPECT_EQ(Live(TaskPoolId::Effects3), 0);
    EXPECT_FALSE(x->Update());  // frame 210
    EXPECT_EQ(Live(TaskPoolId::Effects3), 1);
    delete x;
    CIter it(&Game().Pool(TaskPoolId::Effects3));
    EXPECT_EQ(static_cast<CEffect3Base*>(it.Next())->kind, CEffect3Base::kTransformation);
}

// The part's burst runs in the update: with no drawing at all it throws its
// explosions and debris.
TEST_F(SequenceTest, ThePartsBurstNeedsNoDrawing) {
    EXPECT_EQ(UpdatesUntilEnd(new CEffect2Base(CEffect2Base::kPartBurst, 0, 400.0f, 300.0f, 0.0f, 0)), 25);
    EXPECT_GT(Live(TaskPoolId::Effects2), 40);
    EXPECT_GT(Live(TaskPoolId::Particles), 0);
}

// An enemy that breaks a part on its first update, as a boss's part does
// during the enemies' pass.
class PartBreakingEnemy : public StillEnemy {
public:
    using StillEnemy::StillEnemy;
    bool Update() override {
        if (!broken) new CEffect2Base(CEffect2Base::kPartBurst, 0, x, y, 0.0f, 0);
        broken = true;
        return true;
    }
    bool broken = false;
};

// The burst's frame 0 comes in the frame the part broke: sound 31, one debris
// burst and four explosions.
TEST_F(SequenceTest, APartBrokenInTheEnemiesPassBurstsInThatFrame) {
    TagEffects();
    Game().Pool(TaskPoolId::Particles).DeleteAll();
    new PartBreakingEnemy(300.0f, 200.0f);
    const auto calls = RecordFrame();
    EXPECT_EQ(EffectsPlayed(calls), (std::vector<int>{31}));
    int explosions = 0;
    CIter it(&Game().Pool(TaskPoolId::Effects2));
    while (CObject* o = it.Next()) explosions += dynamic_cast<CExplode2*>(o) != nullptr;
    EXPECT_EQ(explosions, 4);
    EXPECT_GT(Live(TaskPoolId::Particles), 0);  // the debris
}

TEST_F(SequenceTest, PurgingByKindReadsEffectsAndParticlesAlike) {
    new CEffectBase(3, 100.0f, 100.0f, 0.0f);
    new CParticle(3001, 100.0f, 100.0f, 1.0f, 0.0f, 50);
    new CParticle(3002, 100.0f, 100.0f, 1.0f, 0.0f, 50);
    new CParticle2(4, 100.0f, 100.0f, 1.0f, 0.0f, 50, 255, 255);
    ASSERT_EQ(Live(TaskPoolId::Particles), 3);
    EXPECT_EQ(PurgeEffectKinds(3000, 4000), 2);
    CIter it(&Game().Pool(TaskPoolId::Effects));
    std::vector<int32_t> left;
    while (CObject* o = it.Next()) left.push_back(EffectKindOf(o));
    EXPECT_EQ(left, (std::vector<int32_t>{3, 4}));
    EXPECT_EQ(Live(TaskPoolId::Particles), 1);
}

}  // namespace
}  // namespace effects3_test
