// The stage-3 large targets: where they stand and ride with the camera, how
// the core's four parts open together, what each kind's break pays and
// clears, and the fire of the head, its turrets and the core.
#include <algorithm>
#include <cmath>

#include "bosses/sp_boss.h"
#include "st3_test.h"
#include "stage/edit_bullets.h"
#include "stage/standard_bullets.h"

namespace {

class SpBossTest : public st3_test::Stage3TargetTest {
protected:
    CSpBoss* Make(int32_t kind, int32_t side) {
        auto* boss = new CSpBoss(kind, side);
        EXPECT_NE(boss, nullptr);
        return boss;
    }
    // A part past its opening shields, ready to be hurt.
    CSpBoss* MakeOpen(int32_t kind, int32_t side) {
        CSpBoss* boss = Make(kind, side);
        boss->frame = 400;
        boss->invulnerable = 0;
        return boss;
    }
};

// The table of kinds: world point, hit points, score, hit shape, bit and
// boss display. The camera stands on (100.5, 900.25), so a world point shows
// at (trunc(wx) + 299.5, trunc(wy) − 600.25).
TEST_F(SpBossTest, EachKindStandsWhereItsTableSays) {
    struct Row {
        int32_t kind, side;
        float wx, wy;
        int32_t hp, score;
        uint8_t box;
        int32_t radius, boxHeight, boxOffsetX, boxOffsetY;
        uint32_t bit;
        bool hud;
    };
    const Row rows[] = {
        {1009, 0, 0, -920, 2500, 3000, 1, 500, 120, -250, 0, 1u << 0, true},
        {1010, 0, -330, -975, 700, 1300, 0, 50, 0, 0, 0, 1u << 1, false},
        {1010, 1, 330, -975, 700, 1300, 0, 50, 0, 0, 0, 1u << 2, false},
        {1011, 0, 0, 850, 3000, 2500, 0, 100, 0, 0, 0, 1u << 6, true},
        {1012, 0, -208, 927, 1500, 1000, 1, 140, 320, -70, -250, 1u << 4, false},
        {1012, 1, 208, 927, 1500, 1000, 1, 140, 320, -70, -250, 1u << 5, false},
        {1013, 0, 0, 760, 2000, 800, 1, 200, 400, -100, -100, 1u << 3, false},
    };
    SetCamera(100.5f, 900.25f);
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.kind << " side " << r.side);
        Game().Pool(TaskPoolId::Bosses).DeleteAll();
        Game().bossHud = CBossHud{};
        CSpBoss* boss = Make(r.kind, r.side);
        EXPECT_EQ(boss->worldX, r.wx);
        EXPECT_EQ(boss->worldY, r.wy);
        EXPECT_FLOAT_EQ(boss->x, r.wx + 299.5f);
        EXPECT_FLOAT_EQ(boss->y, r.wy - 600.25f);
        EXPECT_FLOAT_EQ(boss->angle, 3.1415927f / 2.0f);
        EXPECT_EQ(boss->bossId, r.kind);
        EXPECT_EQ(boss->hp, r.hp);
        EXPECT_EQ(boss->maxHp, r.hp);
        EXPECT_EQ(boss->score, r.score);
        EXPECT_EQ(boss->methodsLeft, 1);
        EXPECT_EQ(boss->boxFlag, r.box);
        EXPECT_EQ(boss->radius, r.radius);
        EXPECT_EQ(boss->boxHeight, r.boxHeight);
        EXPECT_EQ(boss->boxOffsetX, r.boxOffsetX);
        EXPECT_EQ(boss->boxOffsetY, r.boxOffsetY);
        EXPECT_EQ(CSpBoss::PartBit(r.kind, r.side), r.bit);
        EXPECT_EQ(Game().bossHud.bossId, r.hud ? 4 : 0);
        EXPECT_EQ(Game().bossHud.maxHp, r.hud ? r.hp : 0);
        EXPECT_EQ(Game().bossHud.methodsLeft, r.hud ? 1 : 0);
    }
}

// The parts ride with the camera: each update puts them where the camera
// now shows their world point; one carried out of −50..850 × −250..650 goes
// silently and keeps its bit.
TEST_F(SpBossTest, ThePartsRideWithTheCameraAndLeaveSilently) {
    struct Row {
        float cameraY;
        float screenY;  // of the head, world y −920
    };
    const Row rows[] = {{-800.0f, 180.0f}, {-1270.0f, 650.0f}, {-1271.0f, 651.0f},
                        {-370.0f, -250.0f}, {-369.0f, -251.0f}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.cameraY);
        Game().Pool(TaskPoolId::Bosses).DeleteAll();
        Game().Pool(TaskPoolId::Effects).DeleteAll();
        SetCamera(0.0f, -800.0f);
        CSpBoss* head = Make(1009, 0);
        SetCamera(0.0f, r.cameraY);
        UpdateBosses();
        const bool stays = r.screenY <= 650.0f && r.screenY >= -250.0f;
        ASSERT_EQ(Live(TaskPoolId::Bosses), stays ? 1 : 0);
        if (stays) {
            EXPECT_FLOAT_EQ(head->y, r.screenY);
        }
        EXPECT_EQ(Scenery().partsAlive, 0xFFFFu);
        EXPECT_EQ(Pending(), 0);
        EXPECT_TRUE(EffectKinds().empty());
    }
    // Sideways too: the core at world x 0 leaves once the camera is 451 to
    // one side.
    Game().Pool(TaskPoolId::Bosses).DeleteAll();
    Make(1011, 0);
    SetCamera(-450.0f, 900.0f);
    UpdateBosses();
    EXPECT_EQ(Live(TaskPoolId::Bosses), 1);
    SetCamera(-451.0f, 900.0f);
    UpdateBosses();
    EXPECT_EQ(Live(TaskPoolId::Bosses), 0);
}

// The lower group by the opening counter c: the core rises 40 in 20 frames,
// the arms turn 23° outward and slide in to (±145, 855) by c = 70, the cap
// slides down 170 from c = 20 to 40.
TEST_F(SpBossTest, TheLowerGroupOpensByTheCounter) {
    struct Row {
        int32_t c;
        float coreY;
        float armX, armY, armTurn;  // the side-1 arm; side 0 mirrors it
        float capY;
    };
    const float turn = 0.4014257f;
    const Row rows[] = {
        {0, 850, 208, 970, 0, 760},
        {10, 830, 208, 950, turn / 2, 760},
        {19, 812, 208, 932, turn * 19 / 20, 760},
        {20, 810, 208, 927, turn, 760},
        {21, 810, 205, 924, turn, 768.5f},   // trunc(60.9), trunc(69.6)
        {35, 810, 176, 891, turn, 887.5f},   // trunc(31.5), trunc(36)
        {40, 810, 166, 879, turn, 930},
        {50, 810, 145, 875, turn, 930},
        {60, 810, 145, 865, turn, 930},
        {70, 810, 145, 855, turn, 930},
        {500, 810, 145, 855, turn, 930},
    };
    CSpBoss* core = Make(1011, 0);
    CSpBoss* left = Make(1012, 0);
    CSpBoss* right = Make(1012, 1);
    CSpBoss* cap = Make(1013, 0);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.c);
        Scenery().openCounter = r.c;
        UpdateBosses();
        EXPECT_FLOAT_EQ(core->worldY, r.coreY);
        EXPECT_FLOAT_EQ(right->worldX, r.armX);
        EXPECT_FLOAT_EQ(left->worldX, -r.armX);
        EXPECT_FLOAT_EQ(right->worldY, r.armY);
        EXPECT_FLOAT_EQ(left->worldY, r.armY);
        EXPECT_NEAR(right->angle, 3.1415927f / 2 + r.armTurn, 1e-6);
        EXPECT_NEAR(left->angle, 3.1415927f / 2 - r.armTurn, 1e-6);
        EXPECT_FLOAT_EQ(cap->worldY, r.capY);
        // Camera (0, 900): the field shows world (x + 400, y − 600).
        EXPECT_FLOAT_EQ(right->x, std::trunc(r.armX) + 400.0f);
        EXPECT_FLOAT_EQ(right->y, std::trunc(r.armY) - 600.0f);
        EXPECT_FLOAT_EQ(cap->y, std::trunc(r.capY) - 600.0f);
    }
    EXPECT_FLOAT_EQ(right->angle, 1.9722221f);
    EXPECT_FLOAT_EQ(left->angle, 1.1693707f);
}

// The core starts the opening in the first update below 40 % of its hit
// points, once: the counter is set to 1 then and never again, however long
// the core stays below.
TEST_F(SpBossTest, TheCoreStartsTheOpeningOnceBelowFortyPercent) {
    struct Row {
        int32_t blow;
        bool opens;
    };
    for (Row r : {Row{1799, false}, Row{1800, false}, Row{1801, true}, Row{2999, true}}) {
        SCOPED_TRACE(r.blow);
        Game().Pool(TaskPoolId::Bosses).DeleteAll();
        Scenery().openCounter = 0;
        CSpBoss* core = MakeOpen(1011, 0);
        EXPECT_EQ(core->Damage(-r.blow, 1.0f), -r.blow);
        UpdateBosses();
        EXPECT_EQ(Scenery().openCounter, r.opens ? 1 : 0);
        EXPECT_EQ(core->side, r.opens ? 1 : 0);
        // The timeline counts on; the core does not start it again.
        Scenery().openCounter = r.opens ? 37 : 0;
        UpdateBosses();
        UpdateBosses();
        EXPECT_EQ(Scenery().openCounter, r.opens ? 37 : 0);
        EXPECT_EQ(Game().bossHud.hp, 3000 - r.blow);
        EXPECT_EQ(Game().bossHud.timeLeft, 5999);
    }
}

// Who can be hurt when: the core for its first 320 frames, and below 40 %
// while its cap stands; the cap before the opening has run 20 frames.
TEST_F(SpBossTest, TheCoreAndItsCapShieldEachOther) {
    CSpBoss* core = Make(1011, 0);
    core->frame = 318;
    core->invulnerable = 0;
    UpdateBosses();  // frame 318: still shielded
    EXPECT_EQ(core->Damage(-10, 1.0f), 0);
    UpdateBosses();  // frame 319: the last shielded one
    UpdateBosses();  // frame 320: the countdown runs out
    EXPECT_EQ(core->Damage(-10, 1.0f), -10);

    // Below 40 % with the cap in place: refused, renewed every update.
    core->hp = 1000;
    Scenery().openCounter = 30;
    for (int i = 0; i < 3; ++i) UpdateBosses();
    EXPECT_EQ(core->Damage(-10, 1.0f), 0);
    // The cap goes (after the core in the pass that renewed the shield to
    // 2, now 1); the core's next update runs the shield out.
    Scenery().partsAlive &= ~(1u << 3);
    EXPECT_EQ(core->invulnerable, 1);
    UpdateBosses();
    EXPECT_EQ(core->Damage(-10, 1.0f), -10);

    // The cap: shielded while the counter is below 20, whatever it is hit with.
    CSpBoss* cap = Make(1013, 0);
    for (int32_t c : {0, 5, 19}) {
        Scenery().openCounter = c;
        UpdateBosses();
        EXPECT_EQ(cap->Damage(-500, 5.0f), 0) << c;
    }
    Scenery().openCounter = 20;
    UpdateBosses();
    EXPECT_EQ(cap->Damage(-500, 5.0f), -500);
    EXPECT_EQ(cap->hp, 1500);
}

// Each kind's break: its score × factor × rate paid once, its bit cleared
// (and no other), what it leaves behind, and what it does to the bullets.
TEST_F(SpBossTest, EachBreakPaysOnceAndClearsItsBit) {
    Game().fps.frameCount = 20000;  // nothing fires, so the bullets are the test's own
    struct Row {
        int32_t kind, side;
        uint32_t bit;
        int32_t points;  // at factor 2, rate 1.5
        std::vector<int32_t> leaves;  // base effects and particles, in order; 4000 stands for 4000-4008
        bool bulletsToItems, bulletsDestroyed;
    };
    const Row rows[] = {
        {1009, 0, 1u << 0, 9000, {4000, 4000, 4000, 4010}, true, false},
        {1010, 0, 1u << 1, 3900, {4009}, false, false},
        {1010, 1, 1u << 2, 3900, {4009}, false, false},
        {1011, 0, 1u << 6, 7500, {4009}, true, true},
        {1012, 0, 1u << 4, 3000, {3005, 4010}, false, false},
        {1012, 1, 1u << 5, 3000, {3006, 4010}, false, false},
        {1013, 0, 1u << 3, 2400, {4010, 3007}, false, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.kind << " side " << r.side);
        for (TaskPoolId id : {TaskPoolId::Bosses, TaskPoolId::Effects, TaskPoolId::EnemyBullets}) {
            Game().Pool(id).DeleteAll();
        }
        Game().log.Clear();
        Game().score.pendingPoints = 0;
        Game().score.rate = 1.5f;
        Scenery().partsAlive = 0xFFFFu;
        Scenery().openCounter = 100;  // the cap's shield is down
        new CBulletC(100.0f, 100.0f, 0.0f, 0.0f, 10, 1, 0);
        new CBulletC(120.0f, 100.0f, 0.0f, 0.0f, 10, 3, 0);
        CSpBoss* boss = MakeOpen(r.kind, r.side);
        // The blow that takes it to exactly 0 is paid; nothing after it is.
        EXPECT_EQ(boss->Damage(-boss->hp, 2.0f), -boss->maxHp);
        EXPECT_EQ(boss->hp, 0);
        EXPECT_EQ(boss->Damage(-100, 2.0f), 0);
        EXPECT_EQ(boss->Damage(-100, 2.0f), 0);
        EXPECT_EQ(Pending(), r.points);
        EXPECT_EQ(Items(), 30);
        const auto lines = LogLines();
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "Score\n" + std::to_string(r.points)), 1);
        EXPECT_EQ(All<CScoreDraw>(TaskPoolId::Effects).size(), 1u);
        EXPECT_EQ(Scenery().partsAlive, 0xFFFFu) << "the bit goes in the update";

        UpdateBosses();
        EXPECT_EQ(Live(TaskPoolId::Bosses), 0);
        EXPECT_EQ(Scenery().partsAlive, 0xFFFFu & ~r.bit);
        std::vector<int32_t> kinds = EffectKinds();
        for (int32_t& k : kinds) {
            if (k >= 4000 && k <= 4008) k = 4000;
        }
        EXPECT_EQ(kinds, r.leaves);
        EXPECT_EQ(Items(), 30 + (r.bulletsToItems ? 2 : 0));
        EXPECT_EQ(Live(TaskPoolId::EnemyBullets), r.bulletsDestroyed ? 0 : 2);
        for (CBulletBase* b : Bullets()) EXPECT_EQ(b->alive, r.bulletsToItems ? 0 : 1);
        EXPECT_EQ(Pending(), r.points) << "the update pays nothing more";
    }
}

// The head takes its side turrets with it: they go in the same pass, with
// their blasts, without payment; also once the firing has stopped.
TEST_F(SpBossTest, TheTurretsGoDownWithTheHead) {
    for (int32_t frameCount : {9500, 10300}) {
        SCOPED_TRACE(frameCount);
        for (TaskPoolId id : {TaskPoolId::Bosses, TaskPoolId::Effects, TaskPoolId::EnemyBullets}) {
            Game().Pool(id).DeleteAll();
        }
        Game().fps.frameCount = frameCount;
        Game().score.pendingPoints = 0;
        Game().log.Clear();
        Scenery().partsAlive = 0xFFFFu;
        SetCamera(0.0f, -800.0f);
        CSpBoss* head = MakeOpen(1009, 0);
        MakeOpen(1010, 0);
        MakeOpen(1010, 1);
        UpdateBosses();
        EXPECT_EQ(Live(TaskPoolId::Bosses), 3);
        head->Damage(-5000, 1.0f);
        UpdateBosses();
        EXPECT_EQ(Live(TaskPoolId::Bosses), 0);
        EXPECT_EQ(Scenery().partsAlive & 0x7u, 0u);
        EXPECT_EQ(Pending(), 3000);
        std::vector<int32_t> kinds = EffectKinds();
        EXPECT_EQ(std::count(kinds.begin(), kinds.end(), 4009), 2);
        EXPECT_EQ(LogLines().size(), 1u);
    }
}

// A shot: its power, unweighed, times nothing; the hit sound while it can be
// hurt; sparks always.
TEST_F(SpBossTest, AShotHurtsByItsPowerWhateverItsKind) {
    TagEffects();
    CSpBoss* arm = MakeOpen(1012, 1);
    Scenery().openCounter = 100;
    for (int32_t kind : {SHOT_NORMAL, SHOT_SCISSOR, SHOT_MISSILE, SHOT_DAMAGE_FIELD}) {
        const int32_t before = arm->hp;
        harness::GameHarness::Record();
        arm->OnShotHit(Shot(kind, 7, 1.0f, arm->x, arm->y));
        EXPECT_EQ(arm->hp, before - 7) << kind;
        EXPECT_EQ(EffectsPlayed(), std::vector<int>{30});
    }
    arm->invulnerable = 1;
    const int sparksBefore = Live(TaskPoolId::Effects) + Live(TaskPoolId::Particles);
    harness::GameHarness::Record();
    arm->OnShotHit(Shot(SHOT_NORMAL, 7, 1.0f, arm->x, arm->y));
    EXPECT_EQ(arm->hp, 1500 - 28);
    EXPECT_TRUE(EffectsPlayed().empty());
    EXPECT_GT(Live(TaskPoolId::Effects) + Live(TaskPoolId::Particles), sparksBefore);
}

// No node in the boss pool: nothing is made and nothing changes.
TEST_F(SpBossTest, AFullBossPoolMakesNothing) {
    CTaskPool& pool = Game().Pool(TaskPoolId::Bosses);
    while (pool.FreeCount() > 0) pool.Allocate();
    Game().bossHud = CBossHud{};
    EXPECT_EQ(new CSpBoss(1011, 0), nullptr);
    EXPECT_EQ(new CSpBoss(1009, 0), nullptr);
    EXPECT_EQ(Game().bossHud.bossId, 0);
    EXPECT_EQ(Scenery().partsAlive, 0xFFFFu);
}

// An unknown kind is nothing to hit and goes in its first update, quietly.
TEST_F(SpBossTest, AnUnknownKindGoesAtOnce) {
    CSpBoss* odd = Make(1014, 0);
    EXPECT_EQ(odd->hp, 0);
    EXPECT_EQ(CSpBoss::PartBit(1014, 0), 0u);
    UpdateBosses();
    EXPECT_EQ(Live(TaskPoolId::Bosses), 0);
    EXPECT_EQ(Scenery().partsAlive, 0xFFFFu);
    EXPECT_TRUE(EffectKinds().empty());
}

}  // namespace
