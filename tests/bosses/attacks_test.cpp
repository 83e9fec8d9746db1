// The lasers and aimed-restart bullets of the slaves, the tutorial boss and
// the mid-boss: what each fires at its frames (count, kind of object, type,
// heading), and the mid-boss's troop firing its warned lasers in a real fight.
#include <cmath>
#include <string>
#include <typeinfo>
#include <vector>

#include "bosses/boss_tutorial.h"
#include "bosses/middle_boss.h"
#include "bosses/slave_base.h"
#include "bosses_test.h"
#include "effects/boss_effect.h"
#include "effects/laser_preview.h"
#include "stage/edit_bullets.h"
#include "stage/elastic_lasers.h"
#include "stage/enemy_lasers.h"
#include "stage/standard_bullets.h"

namespace {

using bosses_test::BossTest;

constexpr float kDeg = 3.1415927f / 180.0f;

enum class Fired { Elastic, Preview, BossLaser, BossLaser2, EditR, Flash, BulletC, LineR };

const char* Name(Fired f) {
    switch (f) {
        case Fired::Elastic: return "CElasticLaser";
        case Fired::Preview: return "CLaserPreview2B";
        case Fired::BossLaser: return "CBossLaser";
        case Fired::BossLaser2: return "CBossLaser2";
        case Fired::EditR: return "CEditBulletR";
        case Fired::Flash: return "CBossEffect";
        case Fired::BulletC: return "CBulletC";
        case Fired::LineR: return "CBulletR";
    }
    return "";
}

class AttackTest : public BossTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(BossTest::SetUp());
        Game().Pool(TaskPoolId::Effects2).DeleteAll();
    }

    // Exactly this class, not what derives from it.
    template <class T>
    std::vector<T*> Exactly(TaskPoolId id) {
        std::vector<T*> found;
        for (T* t : All<T>(id)) {
            if (typeid(*t) == typeid(T)) found.push_back(t);
        }
        return found;
    }

    // The headings of every object of one class that was fired, with the
    // damage of the bullets among them (-1 for what does no damage).
    std::vector<float> Headings(Fired f, std::vector<int32_t>* damages = nullptr) {
        std::vector<float> out;
        auto collect = [&out, damages](auto objects) {
            for (auto* o : objects) {
                out.push_back(o->angle);
                if (damages) damages->push_back(DamageOf(o));
            }
        };
        switch (f) {
            case Fired::Elastic: collect(All<CElasticLaser>(TaskPoolId::EnemyBullets)); break;
            case Fired::Preview: collect(All<CLaserPreview2B>(TaskPoolId::Effects2)); break;
            case Fired::BossLaser: collect(All<CBossLaser>(TaskPoolId::EnemyBullets)); break;
            case Fired::BossLaser2: collect(All<CBossLaser2>(TaskPoolId::EnemyBullets)); break;
            case Fired::EditR: collect(All<CEditBulletR>(TaskPoolId::EnemyBullets)); break;
            case Fired::Flash: collect(All<CBossEffect>(TaskPoolId::Effects)); break;
            case Fired::BulletC: collect(Exactly<CBulletC>(TaskPoolId::EnemyBullets)); break;
            case Fired::LineR: collect(Exactly<CBulletR>(TaskPoolId::EnemyBullets)); break;
        }
        return out;
    }
    static int32_t DamageOf(const CBulletBase* b) { return b->damage; }
    static int32_t DamageOf(const CObject*) { return -1; }
};

// One volley: a slave of `kind` and `index` facing `facing`, at its frame t
// with its master at method frame m, fires `count` objects of one class,
// all with `heading` (NAN: not checked), and leaves its glow flag at `glow`
// (-1: the field still holds the slave's anchor), every one doing `damage`
// (-1: not checked), and the slave's hit points after it at `hpAfter`.
struct SlaveVolley {
    int32_t kind, index, t, m;
    Fired fired;
    int count;
    float heading;
    int32_t glow;
    int32_t damage = -1;
    int32_t hpAfter = 100;
};

TEST_F(AttackTest, SlavesFireTheirLasersAndStreamsAtTheirFrames) {
    const float facing = 0.3f;
    const SlaveVolley volleys[] = {
        // Tutorial slaves: an inch-worm laser straight down every 50 frames.
        {4, 0, 49, 0, Fired::Elastic, 1, 3.1415927f / 2.0f, 0, 30},
        {4, 0, 50, 0, Fired::Elastic, 0, NAN, 0},
        // ... and a ring of 18 in its turn: index 1 at t mod 40 = 10.
        {4, 1, 50, 0, Fired::BulletC, 18, NAN, 0, 10},
        {4, 1, 40, 0, Fired::BulletC, 0, NAN, 0},
        // Mid-boss far pair: the wave warning at 150 (mod 500), the laser at 250.
        {5, 0, 7, 149, Fired::Preview, 0, NAN, 0},
        {5, 0, 7, 150, Fired::Preview, 1, facing, 0},
        {5, 0, 7, 650, Fired::Preview, 1, facing, 0},
        {5, 0, 7, 250, Fired::BossLaser, 1, facing, 1, 10},
        {5, 0, 7, 750, Fired::BossLaser, 1, facing, 1, 10},
        {5, 0, 7, 600, Fired::BossLaser, 0, NAN, 0},
        // ... and at the troop's turn the pair explodes, firing nothing.
        {5, 0, 7, 849, Fired::BossLaser, 0, NAN, 0, -1, 100},
        {5, 0, 7, 850, Fired::BossLaser, 0, NAN, 0, -1, 0},
        // Mid-boss close pair: a line of five every 25 frames before the turn.
        {6, 1, 25, 849, Fired::LineR, 5, facing, 0, 15},
        {6, 1, 26, 100, Fired::LineR, 0, NAN, 0},
        {6, 1, 25, 850, Fired::LineR, 0, NAN, 0},
        // Mid-boss close pair: the aimed-restart stream only after the turn.
        {6, 1, 8, 849, Fired::EditR, 0, NAN, 0},
        {6, 1, 8, 850, Fired::EditR, 1, facing, 0, 10},
        {6, 1, 9, 850, Fired::EditR, 0, NAN, 0},
        // Stage-4 orbiting slaves: flash on the master (index 0 only), the
        // warning along their facing, the beam 50 frames later.
        {1000, 0, 200, 0, Fired::Flash, 1, NAN, 0},
        {1000, 1, 200, 0, Fired::Flash, 0, NAN, 0},
        {1000, 1, 200, 0, Fired::Preview, 1, NAN, 0},
        {1000, 1, 250, 0, Fired::BossLaser, 1, NAN, 1},
        // Stage-4 cross slaves: warning at 80, turning beam at 130.
        {1001, 1, 80, 0, Fired::Preview, 1, 270 * kDeg, -1},
        {1001, 1, 130, 0, Fired::BossLaser, 1, 270 * kDeg, 1},
        {1002, 1, 130, 0, Fired::BossLaser, 1, 225 * kDeg, 1},
        // Stage-4 line slave: the thick beam after its warning signs.
        {1008, 0, 60, 0, Fired::BossLaser2, 1, NAN, -1},
        {1008, 0, 61, 0, Fired::BossLaser2, 0, NAN, -1},
    };
    CBoss* master = new CBoss(1, 1000, 1, 400.0f, 200.0f);
    ASSERT_NE(master, nullptr);
    for (const SlaveVolley& v : volleys) {
        SCOPED_TRACE(testing::Message() << "kind " << v.kind << " index " << v.index << " t " << v.t << " m " << v.m
                                        << " " << Name(v.fired));
        for (TaskPoolId id : {TaskPoolId::EnemyBullets, TaskPoolId::Effects, TaskPoolId::Effects2}) {
            Game().Pool(id).DeleteAll();
        }
        CSlaveBase* slave = new CSlaveBase(v.kind, master, 1, 300.0f, 300.0f, 100, v.index, CSlaveBase::ROUTE_SELF);
        ASSERT_NE(slave, nullptr);
        if (v.kind == 5 || v.kind == 6) slave->angle = facing;
        slave->frameCounter = v.t;
        master->methodFrames = v.m;
        slave->Attack();
        std::vector<int32_t> damages;
        const std::vector<float> headings = Headings(v.fired, &damages);
        EXPECT_EQ(static_cast<int>(headings.size()), v.count);
        if (!std::isnan(v.heading)) {
            for (float h : headings) EXPECT_NEAR(h, v.heading, 1e-4f);
        }
        if (v.glow >= 0) {
            EXPECT_EQ(slave->anchorX, v.glow);
        }
        if (v.damage >= 0) {
            for (int32_t d : damages) EXPECT_EQ(d, v.damage);
        }
        EXPECT_EQ(slave->hp, v.hpAfter);
        delete slave;
    }
}

TEST_F(AttackTest, TheOrbitingSlavesAllAimAtThePointSetLast) {
    CBoss* master = new CBoss(1, 1000, 1, 400.0f, 200.0f);
    ship->x = 400.0f;
    ship->y = 550.0f;
    CSlaveBase* a = new CSlaveBase(1000, master, 1, 100.0f, 300.0f, 100, 0, CSlaveBase::ROUTE_SELF);
    CSlaveBase* b = new CSlaveBase(1000, master, 1, 700.0f, 300.0f, 100, 1, CSlaveBase::ROUTE_SELF);
    a->frameCounter = b->frameCounter = 200;
    a->Attack();
    b->Attack();  // the later slave's point wins
    const float px = CSlaveBase::s_sweepTargetX, py = CSlaveBase::s_sweepTargetY;
    EXPECT_NEAR(std::hypot(px - 700.0f, py - 300.0f), 600.0f, 1e-2f);
    a->frameCounter = b->frameCounter = 250;
    a->Attack();
    b->Attack();
    const std::vector<CBossLaser*> lasers = All<CBossLaser>(TaskPoolId::EnemyBullets);
    ASSERT_EQ(lasers.size(), 2u);
    EXPECT_NEAR(lasers[0]->angle, std::atan2(py - 300.0f, px - 100.0f), 1e-4f);
    EXPECT_NEAR(lasers[1]->angle, std::atan2(py - 300.0f, px - 700.0f), 1e-4f);
    EXPECT_EQ(lasers[0]->lock, 1);
}

TEST_F(AttackTest, TheTutorialBossesMiddleMethodRingStopsAndAimsAtFifty) {
    CBoss_Tutorial* boss = new CBoss_Tutorial;
    ASSERT_NE(boss, nullptr);
    boss->methodsLeft = 1;
    for (int32_t t : {49, 50, 150}) {
        SCOPED_TRACE(t);
        Game().Pool(TaskPoolId::EnemyBullets).DeleteAll();
        boss->methodFrames = t;
        boss->Attack();
        const std::vector<CEditBulletR*> ring = All<CEditBulletR>(TaskPoolId::EnemyBullets);
        if (t == 49) {
            EXPECT_TRUE(ring.empty());
            continue;
        }
        ASSERT_EQ(ring.size(), 36u);
        for (size_t i = 0; i < ring.size(); ++i) {
            EXPECT_EQ(ring[i]->mode, 3);
            EXPECT_EQ(ring[i]->type, 1001);
            EXPECT_EQ(ring[i]->color, 1);
            EXPECT_NEAR(ring[i]->angle, static_cast<float>(t / 30 + 10 * static_cast<int>(i)) * kDeg, 1e-4f);
        }
    }
}

class MidBossFightTest : public AttackTest {
protected:
    void UntilFrame(CMiddleBoss* boss, int32_t m) {
        while (boss->methodFrames < m) Game().Pool(TaskPoolId::Bosses).UpdateAll();
    }
};

TEST_F(MidBossFightTest, TheInvolutionLineLaserFollowsItsWarningRow) {
    CMiddleBoss* boss = static_cast<CMiddleBoss*>(NewMiddleBoss(1));
    ASSERT_NE(boss, nullptr);
    UntilFrame(boss, 40);
    EXPECT_TRUE(All<CEnemyLaser>(TaskPoolId::EnemyBullets).empty());
    UntilFrame(boss, 41);
    const std::vector<CEnemyLaser*> lasers = All<CEnemyLaser>(TaskPoolId::EnemyBullets);
    ASSERT_EQ(lasers.size(), 1u);
    const CEnemyLaser& laser = *lasers[0];
    EXPECT_EQ(laser.type, laser_types::kSweeper);
    EXPECT_EQ(laser.damage, 99);
    EXPECT_EQ(laser.lock, 1);
    EXPECT_NEAR(laser.angle, 20 * kDeg, 1e-5f);
    // Placed once, from the corner where the warning row starts.
    EXPECT_FLOAT_EQ(laser.x, -20.0f);
    EXPECT_FLOAT_EQ(laser.y, -20.0f);
}

TEST_F(MidBossFightTest, TheFarPairWarnsThenFiresAndTheCloseStreamStartsAtTheTurn) {
    CMiddleBoss* boss = static_cast<CMiddleBoss*>(NewMiddleBoss(1));
    ASSERT_NE(boss, nullptr);
    UntilFrame(boss, 152);
    EXPECT_EQ(All<CLaserPreview2B>(TaskPoolId::Effects2).size(), 2u);
    EXPECT_TRUE(All<CBossLaser>(TaskPoolId::EnemyBullets).empty());
    UntilFrame(boss, 252);
    const std::vector<CBossLaser*> lasers = All<CBossLaser>(TaskPoolId::EnemyBullets);
    ASSERT_EQ(lasers.size(), 2u);
    int glowing = 0;
    for (CSlaveBase* s : All<CSlaveBase>(TaskPoolId::Bosses)) glowing += s->bossId == 5 && s->anchorX == 1;
    EXPECT_EQ(glowing, 2);
    EXPECT_TRUE(All<CEditBulletR>(TaskPoolId::EnemyBullets).empty());
    UntilFrame(boss, 880);
    const std::vector<CEditBulletR*> stream = All<CEditBulletR>(TaskPoolId::EnemyBullets);
    // Two close slaves, one bullet every 8 of their frames since the turn.
    EXPECT_GE(stream.size(), 6u);
    EXPECT_LE(stream.size(), 8u);
}

}  // namespace
