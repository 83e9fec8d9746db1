// Particles take their nodes from the particle pool but live in the effect
// pool's live list: walks of either pool survive particles (and effects)
// being destroyed during them, and every node goes back to its own pool.
#include <gtest/gtest.h>

#include <vector>

#include "core/task_pools.h"
#include "effects/effect_base.h"
#include "effects/particles.h"

namespace {

// An effect that destroys another object in its update.
class Destroyer : public CEffectBase {
public:
    Destroyer(CObject* victim) : CEffectBase(4, 0, 0, 0), victim(victim) {}
    bool Update() override {
        if (victim) delete victim;
        victim = nullptr;
        ++updates;
        return true;
    }
    CObject* victim;
    int updates = 0;
};

class ParticlePools : public ::testing::Test {
protected:
    CTaskPools pools;
    CTaskPool& effects = pools[TaskPoolId::Effects];
    CTaskPool& particles = pools[TaskPoolId::Particles];

    static bool ListEmpty(CTaskPool& pool) { return pool.LiveSentinel()->next == pool.LiveSentinel(); }
    std::vector<CObject*> EffectList() {
        std::vector<CObject*> list;
        CIter it(&effects);
        while (CObject* o = it.Next()) list.push_back(o);
        return list;
    }
};

TEST_F(ParticlePools, AParticleTakesAParticleNodeButJoinsTheEffectsList) {
    auto* effect = new CEffectBase(4, 0, 0, 0);
    auto* particle = new CParticle(3000, 0, 0, 1, 0, 30);
    ASSERT_NE(particle, nullptr);
    EXPECT_TRUE(particles.Owns(particle));
    EXPECT_EQ(particles.FreeCount(), particles.Capacity() - 1);
    EXPECT_TRUE(ListEmpty(particles));
    EXPECT_EQ(EffectList(), (std::vector<CObject*>{effect, particle}));
    EXPECT_EQ(effects.FreeCount(), effects.Capacity() - 1);
}

TEST_F(ParticlePools, DestructionsDuringTheEffectsWalkFreeNodesToTheirOwnPools) {
    // A particle that ends by itself, one destroyed by an effect before the
    // walk reaches it, one destroyed by an effect after the walk passed it,
    // and particles made during the walk.
    auto* ending = new CParticle(3000, 0, 0, 1, 0, 1);
    auto* ahead = new CParticle(3000, 0, 0, 1, 0, 30);
    auto* behind = new CParticle(3000, 0, 0, 1, 0, 30);
    auto* killAhead = new Destroyer(ahead);
    // Put `ahead` after its destroyer in the list.
    delete ahead;
    ahead = new CParticle(3000, 0, 0, 1, 0, 30);
    killAhead->victim = ahead;
    auto* killBehind = new Destroyer(behind);
    (void)ending;
    effects.UpdateAll();
    EXPECT_EQ(killAhead->updates, 1);
    EXPECT_EQ(killBehind->updates, 1);
    EXPECT_EQ(EffectList(), (std::vector<CObject*>{killAhead, killBehind}));
    EXPECT_EQ(particles.FreeCount(), particles.Capacity());
    EXPECT_EQ(effects.FreeCount(), effects.Capacity() - 2);
}

TEST_F(ParticlePools, AParticleDestroyingTheNextEffectInItsOwnWalkStepKeepsTheWalkSound) {
    // The destroyer is the one being walked; its victim is the next node.
    auto* victim = new CEffectBase(4, 0, 0, 0);
    auto* destroyer = new Destroyer(nullptr);
    auto* nextParticle = new CParticle(3000, 0, 0, 1, 0, 30);
    destroyer->victim = nextParticle;
    (void)victim;
    effects.UpdateAll();
    EXPECT_EQ(EffectList().size(), 2u);
    EXPECT_EQ(particles.FreeCount(), particles.Capacity());
}

TEST_F(ParticlePools, TheParticlePoolsOwnPassesLeaveTheParticlesAlone) {
    new CParticle(3000, 0, 0, 1, 0, 1);
    particles.UpdateAll();
    particles.DeleteAll();
    EXPECT_EQ(particles.FreeCount(), particles.Capacity() - 1);
    EXPECT_EQ(EffectList().size(), 1u);
}

TEST_F(ParticlePools, EmptyingTheEffectPoolEndsEveryParticle) {
    for (int i = 0; i < 50; ++i) {
        new CParticle(3000, 0, 0, 1, 0, 30);
        new CEffectBase(4, 0, 0, 0);
    }
    effects.DeleteAll();
    EXPECT_EQ(particles.FreeCount(), particles.Capacity());
    EXPECT_EQ(effects.FreeCount(), effects.Capacity());
}

TEST_F(ParticlePools, AnIteratorOverTheEffectsMayDeleteAParticle) {
    auto* effect = new CEffectBase(4, 0, 0, 0);
    new CParticle(3000, 0, 0, 1, 0, 30);
    auto* last = new CEffectBase(4, 0, 0, 0);
    CIter it(&effects);
    while (CObject* o = it.Next()) {
        if (dynamic_cast<CParticle*>(o)) it.DeleteCurrent();
    }
    EXPECT_EQ(EffectList(), (std::vector<CObject*>{effect, last}));
    EXPECT_EQ(particles.FreeCount(), particles.Capacity());
}

TEST_F(ParticlePools, AFullParticlePoolMakesNothing) {
    while (particles.FreeCount() > 0) ASSERT_NE(new CStick(0, 0, 1, 0, 0, 1), nullptr);
    EXPECT_EQ(new CParticle(3000, 0, 0, 1, 0, 30), nullptr);
    EXPECT_EQ(static_cast<int>(EffectList().size()), particles.Capacity());
    effects.DeleteAll();
}

}  // namespace
