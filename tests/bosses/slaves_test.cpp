// Boss slaves: damage routes, death with their method or their master, and
// kind 1007's fire divisor.
#include <cmath>

#include "bosses/slave_base.h"
#include "bosses_test.h"
#include "effects/score_items.h"
#include "platform/null/recorder.h"
#include "platform/platform.h"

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
    // The pop-up stands on the slave itself, not below it.
    CIter it(&Game().Pool(TaskPoolId::Effects));
    auto* popUp = dynamic_cast<CScoreDraw*>(it.Next());
    ASSERT_NE(popUp, nullptr);
    EXPECT_EQ(popUp->score, 900);
    EXPECT_FLOAT_EQ(popUp->x, 300.0f);
    EXPECT_FLOAT_EQ(popUp->y, 200.0f);
}

// One step of a slave's movement by kind: the point it heads for, at 1/k of
// the way, around its master at (400, 200), from (sx, sy) at its frame t
// with the master at method frame m.
TEST_F(SlaveTest, MovementTableByKind) {
    struct Row {
        int32_t kind, index, t, m;
        float sx, sy;
        float vx, vy;
        float angle;       // NAN: not checked
        int32_t anchorY;   // -1: not checked
        int32_t hpAfter;
    };
    const Row rows[] = {
        // kind 4: radius 100 sin t + 200, turning 2° a frame, at 1/50
        {4, 0, 90, 0, 400.0f, 200.0f, -6.0f, 0.0f, NAN, -1, 100},   // 300 out at 180°
        {4, 1, 0, 0, 400.0f, 200.0f, 0.0f, 4.0f, NAN, -1, 100},     // 200 out at 90°
        {4, 0, 270, 0, 400.0f, 200.0f, -2.0f, 0.0f, NAN, -1, 100},  // 100 out at 540°
        // kind 5: 300 out at 90 × index + t, at 1/10, facing out from the master
        {5, 0, 0, 0, 400.0f, 300.0f, 30.0f, -10.0f, 3.1415927f / 2.0f, -1, 100},
        {5, 2, 90, 0, 400.0f, 300.0f, 0.0f, -40.0f, 3.1415927f / 2.0f, -1, 100},
        // kind 6: 40 out at (45 × index + t) × 2, at 1/10
        {6, 1, 0, 0, 400.0f, 300.0f, 0.0f, -6.0f, 3.1415927f / 2.0f, -1, 100},
        // kind 1000: 250 out at (t + 20 × index) × 3, at 1/40
        {1000, 0, 30, 0, 400.0f, 200.0f, 0.0f, 6.25f, NAN, -1, 100},
        // kind 1003: the orbit of 2 × 400 shrinks to 2 × (900 - m) from m 700
        {1003, 0, 0, 0, 1200.0f, 200.0f, 0.0f, 0.0f, NAN, 400, 100},
        {1003, 0, 0, 699, 1200.0f, 200.0f, 0.0f, 0.0f, NAN, 400, 100},
        {1003, 0, 0, 750, 1200.0f, 200.0f, 0.0f, 0.0f, NAN, 150, 100},
        {1003, 0, 0, 900, 1200.0f, 200.0f, 0.0f, 0.0f, NAN, 0, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "kind " << r.kind << " index " << r.index << " t " << r.t << " m " << r.m);
        master->methodFrames = r.m;
        CSlaveBase* slave = new CSlaveBase(r.kind, master, master->methodsLeft, r.sx, r.sy, 100, r.index, 0);
        ASSERT_NE(slave, nullptr);
        slave->x = r.sx;
        slave->y = r.sy;
        slave->frameCounter = r.t;
        slave->Move();
        EXPECT_NEAR(slave->vx, r.vx, 1e-3f);
        EXPECT_NEAR(slave->vy, r.vy, 1e-3f);
        EXPECT_NEAR(slave->x, r.sx + r.vx, 1e-3f);
        EXPECT_NEAR(slave->y, r.sy + r.vy, 1e-3f);
        if (!std::isnan(r.angle)) {
            EXPECT_NEAR(slave->angle, r.angle, 1e-4f);
        }
        if (r.anchorY >= 0) {
            EXPECT_EQ(slave->anchorY, r.anchorY);
        }
        EXPECT_EQ(slave->hp, r.hpAfter);
        delete slave;
    }
}

// A slave holds the ship on its circle of 10 + 2 = 12, strictly inside only.
TEST_F(SlaveTest, PushOutRadiusIsTwelve) {
    struct Row {
        float shipX, afterX;
    };
    for (const Row& r : {Row{411.0f, 412.0f}, Row{405.0f, 412.0f}, Row{412.0f, 412.0f}, Row{413.0f, 413.0f}}) {
        SCOPED_TRACE(r.shipX);
        // Kind 1001 stands still once its 100 frames of placing are over.
        CSlaveBase* slave = new CSlaveBase(1001, master, master->methodsLeft, 400.0f, 200.0f, 100, 0, 0);
        ASSERT_NE(slave, nullptr);
        slave->x = 400.0f;
        slave->y = 200.0f;
        slave->frameCounter = 155;
        ship->x = r.shipX;
        ship->y = 200.0f;
        EXPECT_TRUE(slave->Update());
        EXPECT_NEAR(ship->x, r.afterX, 1e-3f);
        EXPECT_NEAR(ship->y, 200.0f, 1e-3f);
        delete slave;
    }
}

// The slave's cell: (t / 15) mod 3, from the glowing row while its laser
// fires; the halo over it additive.
TEST_F(SlaveTest, DrawnCellTable) {
    struct Row {
        int32_t glow, t, cell;
    };
    TagCells(Game().images.bit, 7000);
    const Row rows[] = {{0, 0, 0}, {0, 15, 1}, {0, 44, 2}, {0, 45, 0}, {1, 0, 3}, {1, 16, 4}, {1, 30, 5}};
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "glow " << r.glow << " t " << r.t);
        CSlaveBase* slave = new CSlaveBase(5, master, master->methodsLeft, 300.0f, 200.0f, 100, 0, 0);
        slave->anchorX = r.glow;
        slave->frameCounter = r.t;
        slave->angle = 0.5f;
        platform::null::Recorder::Start();
        slave->Draw(0.0f);
        platform::null::Recorder::Stop();
        const auto draws = platform::null::Recorder::Find(platform::null::CallKind::DrawImageRotatedPivot);
        ASSERT_EQ(draws.size(), 2u);
        EXPECT_EQ(draws[0].image, 7000 + r.cell);
        EXPECT_EQ(draws[0].IntArg(0), 300);
        EXPECT_EQ(draws[0].IntArg(1), 200);
        EXPECT_EQ(draws[0].IntArg(2), 24);
        EXPECT_EQ(draws[0].IntArg(3), 24);
        EXPECT_DOUBLE_EQ(draws[0].Arg(5), 0.5);
        EXPECT_EQ(draws[1].image, 7006);
        EXPECT_EQ(draws[1].state.blendMode, BLEND_ADD);
        delete slave;
    }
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
