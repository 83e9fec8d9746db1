// Boss slaves: damage routes, death with their method or their master, and
// kind 1007's fire divisor.
#include "bosses/slave_base.h"
#include "bosses_test.h"

namespace {

using bosses_test::BossTest;

class SlaveTest : public BossTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(BossTest::SetUp());
        master = new CBoss(1, 1000, 1, 400.0f, 200.0f);
        ASSERT_NE(master, nullptr);
    }
    CSlaveBase* NewSlave(uint8_t route, int32_t hp = 100, int32_t kind = 4) {
        CSlaveBase* slave = new CSlaveBase(kind, master, master->methodsLeft, 300.0f, 200.0f, hp, 0, route);
        EXPECT_NE(slave, nullptr);
        return slave;
    }
    CBoss* master = nullptr;
};

struct RouteCase {
    uint8_t route;
    int32_t delta;
    int32_t ownLoss;
    int32_t masterLoss;
    int32_t result;
};

TEST_F(SlaveTest, DamageRoutes) {
    const RouteCase cases[] = {
        {CSlaveBase::ROUTE_SELF, -10, 10, 0, -10},
        {CSlaveBase::ROUTE_SELF_HALF, -11, 5, 0, -5},
        {CSlaveBase::ROUTE_SHARED_HALF, -11, 5, 5, -5},
        {CSlaveBase::ROUTE_SHARED_HALF, -1, 0, 0, 0},  // -1 / 2 is 0 for both
        {CSlaveBase::ROUTE_SHARED, -10, 10, 10, -10},
        {CSlaveBase::ROUTE_MASTER, -10, 0, 10, -10},
        {CSlaveBase::ROUTE_MASTER_HALF, -10, 0, 5, -5},
        {CSlaveBase::ROUTE_IMMUNE, -10, 0, 0, 0},
    };
    for (const RouteCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "route " << int(c.route) << " delta " << c.delta);
        master->hp = 1000;
        CSlaveBase* slave = NewSlave(c.route);
        EXPECT_EQ(slave->Damage(c.delta, 1.0f), c.result);
        EXPECT_EQ(100 - slave->hp, c.ownLoss);
        EXPECT_EQ(1000 - master->hp, c.masterLoss);
        delete slave;
    }
    EXPECT_EQ(Pending(), 0);
}

TEST_F(SlaveTest, ABreakPaysOnceAndTheMastersShareIsRefusedWhileItIsInvulnerable) {
    master->invulnerable = 10;
    Game().score.rate = 2.0f;
    CSlaveBase* slave = NewSlave(CSlaveBase::ROUTE_SHARED, 5);
    EXPECT_EQ(slave->Damage(-5, 1.5f), 0);  // the master's result: refused
    EXPECT_EQ(slave->hp, 0);
    EXPECT_EQ(master->hp, 1000);
    EXPECT_EQ(Pending(), 900);  // 300 × 1.5 × 2
    slave->Damage(-5, 1.5f);    // at 0: applied, not paid again
    EXPECT_EQ(Pending(), 900);
    EXPECT_EQ(LogLines().back(), "Score 900");
}

TEST_F(SlaveTest, ShotsAreCutByKindWithoutArmourOrInvulnerability) {
    CSlaveBase* slave = NewSlave(CSlaveBase::ROUTE_SELF, 1000);
    slave->OnShotHit(Shot(SHOT_SCISSOR, 10, 1.0f));
    EXPECT_EQ(slave->hp, 1000 - 2);  // 2.5 truncated
    slave->OnShotHit(Shot(SHOT_MISSILE, 10, 1.0f));
    EXPECT_EQ(slave->hp, 1000 - 2 - 3);
    slave->OnShotHit(Shot(SHOT_NORMAL, 10, 1.0f));
    EXPECT_EQ(slave->hp, 1000 - 2 - 3 - 10);
}

TEST_F(SlaveTest, DiesInTheUpdateAfterItsMethodEnds) {
    CSlaveBase* slave = NewSlave(CSlaveBase::ROUTE_SELF);
    EXPECT_TRUE(slave->Update());
    EXPECT_EQ(slave->frameCounter, 1);
    master->methodsLeft = 0;
    const int effects = Live(TaskPoolId::Effects);
    EXPECT_TRUE(slave->Update());  // the explosion frame
    EXPECT_EQ(slave->hp, 0);
    EXPECT_EQ(slave->alive, 0);
    EXPECT_EQ(Live(TaskPoolId::Effects), effects + 1);
    EXPECT_FALSE(slave->Update());
}

TEST_F(SlaveTest, ASlaveDoesNotOutliveItsMaster) {
    CSlaveBase* slave = NewSlave(CSlaveBase::ROUTE_MASTER);
    delete master;  // its node goes back to the pool
    master = new CBoss(1, 1000, 1, 0.0f, 0.0f);  // and is likely taken again
    EXPECT_EQ(slave->Master(), nullptr);
    EXPECT_EQ(slave->GetMethodRest(), -1);
    EXPECT_EQ(slave->Damage(-10, 1.0f), 0);
    EXPECT_EQ(master->hp, 1000);
    EXPECT_TRUE(slave->Update());
    EXPECT_EQ(slave->alive, 0);
    EXPECT_FALSE(slave->Update());
}

TEST_F(SlaveTest, StreamDivisorNeverReachesZero) {
    for (int32_t n = 0; n < 400; ++n) EXPECT_NE(CSlaveBase::StreamDivisor(n), 0) << n;
    EXPECT_EQ(CSlaveBase::StreamDivisor(100), 4);
    EXPECT_EQ(CSlaveBase::StreamDivisor(179), 1);
    EXPECT_EQ(CSlaveBase::StreamDivisor(180), 1);
}

TEST_F(SlaveTest, Kind1007FiresWithAMasterIntervalThatWouldDivideByZero) {
    master->bossId = 16;
    master->fireInterval = 185;
    CSlaveBase* slave = new CSlaveBase(1007, master, master->methodsLeft, 400.0f, 100.0f, 10, 1, 0);
    ASSERT_NE(slave, nullptr);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(slave->Update());
    EXPECT_EQ(Live(TaskPoolId::EnemyBullets), 6);  // two a frame
}

TEST_F(SlaveTest, Kind4CirclesItsMasterAndFiresRingsInTurn) {
    CSlaveBase* slave = new CSlaveBase(4, master, master->methodsLeft, 400.0f, 200.0f, 900, 1, 0);
    for (int i = 0; i < 11; ++i) slave->Update();
    // Index 1 fires at t mod 40 = 10: one ring of 18.
    EXPECT_EQ(Live(TaskPoolId::EnemyBullets), 18);
    EXPECT_GT(slave->y, 200.0f);  // on its way out to the ring below
}

}  // namespace
