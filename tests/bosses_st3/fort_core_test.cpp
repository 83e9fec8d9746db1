// The fortress core and its batteries: where they stand under the held
// camera, the three gauges with their breaks, refills and the defeat that
// needs all three empty, what a shot on the core or a battery takes, the
// field turned into items after a break, and the batteries' guarded paths
// (a full pool, a core that is gone).
#include <algorithm>
#include <cmath>

#include "bosses/st3_fort_core.h"
#include "core/math_helpers.h"
#include "st3_test.h"
#include "stage/enemy_base.h"
#include "stage/ring_and_hornet.h"
#include "stage/standard_bullets.h"

namespace {

class FortCoreTest : public st3_test::Stage3TargetTest {
protected:
    void SetUp() override {
        Stage3TargetTest::SetUp();
        SetCamera(0.0f, 1500.0f);  // where the camera holds while the core fights
        Game().fps.frameCount = 12000;
    }
    // A core past its first 30 shielded updates.
    CSt3FortCore* MakeCore() {
        auto* core = new CSt3FortCore();
        EXPECT_NE(core, nullptr);
        core->invulnerable = 0;
        for (int i = 0; i < 4; ++i) {
            if (CSt3FortCore_Battery* b = core->Battery(i)) b->invulnerable = 0;
        }
        return core;
    }
    std::vector<std::string> ScoreLines() {
        std::vector<std::string> lines = LogLines();
        std::erase_if(lines, [](const std::string& l) { return l.rfind("Score\n", 0) != 0; });
        return lines;
    }
};

// Under the held camera (0, 1500) the core stands at (400, 200) and its
// batteries at (160, 240), (640, 240), (300, 100) and (500, 100), linked
// after it in that order; the display shows boss 5 with 7777.
TEST_F(FortCoreTest, TheCoreAndItsBatteriesTakeTheirPlaces) {
    Game().bossHud = CBossHud{};
    auto* core = new CSt3FortCore();
    EXPECT_FLOAT_EQ(core->x, 400.0f);
    EXPECT_FLOAT_EQ(core->y, 200.0f);
    EXPECT_EQ(core->hp, 7777);
    EXPECT_EQ(core->radius, 150);
    EXPECT_EQ(core->bossId, 0);
    EXPECT_EQ(core->GetMethodRest(), 0);
    EXPECT_EQ(core->invulnerable, 30);
    EXPECT_FLOAT_EQ(core->angle, 3.1415927f / 2.0f);
    EXPECT_EQ(Game().bossHud.bossId, 5);
    EXPECT_EQ(Game().bossHud.methodsLeft, 1);
    EXPECT_EQ(Game().bossHud.maxHp, 7777);
    const auto all = All<CBossBase>(TaskPoolId::Bosses);
    ASSERT_EQ(all.size(), 5u);
    EXPECT_EQ(all[0], core);
    struct Place {
        float x, y;
        bool outer, left;
    };
    const Place places[4] = {{160, 240, true, true}, {640, 240, true, false}, {300, 100, false, true},
                             {500, 100, false, false}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        auto* battery = core->Battery(i);
        ASSERT_EQ(all[i + 1], battery);
        EXPECT_FLOAT_EQ(battery->x, places[i].x);
        EXPECT_FLOAT_EQ(battery->y, places[i].y);
        EXPECT_EQ(battery->Outer(), places[i].outer);
        EXPECT_EQ(battery->Left(), places[i].left);
        EXPECT_EQ(battery->hp, 6000);
        EXPECT_EQ(battery->radius, 60);
        EXPECT_EQ(battery->invulnerable, 30);
        EXPECT_EQ(battery->Core(), core);
    }
    // They ride with the camera.
    SetCamera(10.5f, 1480.0f);
    UpdateBosses();
    EXPECT_FLOAT_EQ(core->x, 389.5f);
    EXPECT_FLOAT_EQ(core->y, 220.0f);
    EXPECT_FLOAT_EQ(core->Battery(3)->x, 489.5f);
    EXPECT_FLOAT_EQ(core->Battery(3)->y, 120.0f);
}

// A shot on the core weighs by its kind; one on a battery takes a third of
// its power (rounded up) from the core's gauge; both refused while the one
// hit is shielded, with sparks all the same.
TEST_F(FortCoreTest, ShotsOnTheCoreAndOnTheBatteriesHurtTheCurrentGauge) {
    TagEffects();
    struct Row {
        bool battery;
        int32_t kind, power, taken;
    };
    const Row rows[] = {
        {false, SHOT_NORMAL, 10, 10}, {false, SHOT_MISSILE, 10, 30}, {false, SHOT_SCISSOR, 10, 7},
        {false, SHOT_DAMAGE_FIELD, 10, 25}, {false, SHOT_SCISSOR, 1, 1}, {true, SHOT_NORMAL, 10, 4},
        {true, SHOT_MISSILE, 10, 4}, {true, SHOT_NORMAL, 9, 3},
    };
    auto* core = MakeCore();
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << (r.battery ? "battery " : "core ") << r.kind << " " << r.power);
        const int32_t before = core->gauges[0];
        CBossBase* target = r.battery ? static_cast<CBossBase*>(core->Battery(2)) : core;
        harness::GameHarness::Record();
        target->OnShotHit(Shot(r.kind, r.power, 1.0f, target->x, target->y));
        EXPECT_EQ(before - core->gauges[0], r.taken);
        EXPECT_EQ(EffectsPlayed(), std::vector<int>{30});
    }
    EXPECT_EQ(core->Battery(2)->hp, 6000);
    // A shielded battery passes nothing on; a shielded core takes nothing.
    for (CBossBase* target : {static_cast<CBossBase*>(core->Battery(1)), static_cast<CBossBase*>(core)}) {
        if (target == core) core->invulnerable = 5;
        core->Battery(1)->invulnerable = 5;
        const int32_t before = core->gauges[0];
        const int sparks = Live(TaskPoolId::Particles) + Live(TaskPoolId::Effects);
        harness::GameHarness::Record();
        target->OnShotHit(Shot(SHOT_NORMAL, 50, 1.0f, target->x, target->y));
        EXPECT_EQ(core->gauges[0], before);
        EXPECT_TRUE(EffectsPlayed().empty());
        EXPECT_GT(Live(TaskPoolId::Particles) + Live(TaskPoolId::Effects), sparks);
    }
    // The first 30 updates of a new core and its batteries are shielded.
    Game().Pool(TaskPoolId::Bosses).DeleteAll();
    auto* fresh = new CSt3FortCore();
    for (int i = 0; i < 29; ++i) UpdateBosses();
    EXPECT_EQ(fresh->Damage(-10, 1.0f), 0);
    EXPECT_EQ(fresh->Battery(0)->Damage(-10, 1.0f), 0);
    UpdateBosses();
    EXPECT_EQ(fresh->Battery(0)->Damage(-10, 1.0f), -10);
    EXPECT_EQ(fresh->gauges[0], 7767);
}

// The gauges: a break pays 3500 × factor × rate with its flash and 30 items,
// moves on to the next gauge, and is paid once whatever the overkill; a
// gauge that is not current refills by 50 an update; the display shows the
// current one.
TEST_F(FortCoreTest, EachGaugeBreaksOnceAndTheOthersRefill) {
    struct Row {
        int32_t g0, g1, g2;   // before the blow, gauge 0 current
        int32_t blow;
        int32_t after[3];     // after the blow
        int32_t current;
        int breaks;
    };
    const Row rows[] = {
        {100, 7777, 7777, -99, {1, 7777, 7777}, 0, 0},
        {100, 7777, 7777, -100, {0, 7777, 7777}, 1, 1},          // exactly 0 breaks, once
        {100, 7777, 7777, -5100, {-5000, 7777, 7777}, 1, 1},     // no overkill carried over
        {100, -10, 7777, -200, {-100, -10, 7777}, 2, 2},         // the next one empty too: two breaks
        {100, 0, 7777, -200, {-100, 0, 7777}, 2, 2},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.g0 << "/" << r.g1 << "/" << r.g2 << " " << r.blow);
        for (TaskPoolId id : {TaskPoolId::Bosses, TaskPoolId::Effects, TaskPoolId::Particles}) {
            Game().Pool(id).DeleteAll();
        }
        Game().log.Clear();
        Game().score.pendingPoints = 0;
        Game().score.rate = 2.0f;
        auto* core = MakeCore();
        core->gauges[0] = r.g0;
        core->gauges[1] = r.g1;
        core->gauges[2] = r.g2;
        EXPECT_EQ(core->Damage(r.blow, 1.5f), r.blow);
        EXPECT_EQ(std::vector<int32_t>(core->gauges, core->gauges + 3),
                  std::vector<int32_t>(r.after, r.after + 3));
        EXPECT_EQ(core->GetMethodRest(), r.current);
        EXPECT_EQ(core->defeated, 0);
        EXPECT_EQ(Pending(), r.breaks * 10500);
        EXPECT_EQ(ScoreLines().size(), static_cast<size_t>(r.breaks));
        EXPECT_EQ(Items(), 30 * r.breaks);
        const std::vector<int32_t> kinds = EffectKinds();
        EXPECT_EQ(std::count(kinds.begin(), kinds.end(), 42), r.breaks);
        EXPECT_EQ(core->clearField, r.breaks > 0 ? 1 : 0);
        // One update: the others refill by 50, up to the full 7777.
        UpdateBosses();
        for (int i = 0; i < 3; ++i) {
            const int32_t expected = i == r.current ? r.after[i] : std::min(r.after[i] + 50, 7777);
            EXPECT_EQ(core->gauges[i], expected) << i;
        }
        EXPECT_EQ(Game().bossHud.hp, core->gauges[r.current]);
        EXPECT_EQ(Game().bossHud.timeLeft, 5999);
    }
    // A gauge broken to −40 is back at 10 after one update.
    Game().Pool(TaskPoolId::Bosses).DeleteAll();
    auto* core = MakeCore();
    core->gauges[0] = 10;
    core->Damage(-50, 1.0f);
    EXPECT_EQ(core->gauges[0], -40);
    UpdateBosses();
    EXPECT_EQ(core->gauges[0], 10);
}

// The core is beaten only with all three gauges at or below 0 at once: the
// blow pays its break, later blows are refused, and the next update blows
// up the core and every battery and removes them all.
TEST_F(FortCoreTest, TheCoreFallsOnlyWithAllThreeGaugesEmpty) {
    struct Row {
        int32_t g1, g2;
        bool beaten;
    };
    for (Row r : {Row{-10, -10, true}, Row{0, 0, true}, Row{-10, 500, false}, Row{500, -10, false}}) {
        SCOPED_TRACE(testing::Message() << r.g1 << "/" << r.g2);
        for (TaskPoolId id : {TaskPoolId::Bosses, TaskPoolId::Effects, TaskPoolId::Particles}) {
            Game().Pool(id).DeleteAll();
        }
        Game().score.pendingPoints = 0;
        auto* core = MakeCore();
        core->gauges[1] = r.g1;
        core->gauges[2] = r.g2;
        EXPECT_EQ(core->Damage(-7777, 1.0f), -7777);
        EXPECT_EQ(core->defeated, r.beaten ? 1 : 0);
        const int32_t paid = Pending();
        EXPECT_EQ(core->Damage(-10, 1.0f), r.beaten ? 0 : -10);
        EXPECT_EQ(core->Battery(0)->Damage(-10, 1.0f), r.beaten ? 0 : -10);
        if (!r.beaten) continue;
        EXPECT_EQ(Pending(), paid);
        Game().Pool(TaskPoolId::Effects).DeleteAll();
        Game().Pool(TaskPoolId::Particles).DeleteAll();
        const CVector2 at[4] = {{160, 240}, {640, 240}, {300, 100}, {500, 100}};
        UpdateBosses();
        EXPECT_EQ(Live(TaskPoolId::Bosses), 0);
        const auto blasts = All<CEffectBase>(TaskPoolId::Effects);
        std::vector<CVector2> blastAt;
        for (const CEffectBase* e : blasts) {
            if (e->kind == 4010) blastAt.push_back({e->x, e->y});
        }
        ASSERT_EQ(blastAt.size(), 5u);
        EXPECT_FLOAT_EQ(blastAt[0].x, 400.0f);
        EXPECT_FLOAT_EQ(blastAt[0].y, 200.0f);
        for (int i = 0; i < 4; ++i) {
            EXPECT_FLOAT_EQ(blastAt[i + 1].x, at[i].x);
            EXPECT_FLOAT_EQ(blastAt[i + 1].y, at[i].y);
        }
    }
}

// After a break the core's next update turns every enemy (hit points 0) and
// every enemy bullet (switched off) into a score item where it stands.
TEST_F(FortCoreTest, ABreakTurnsTheFieldIntoItems) {
    Game().Pool(TaskPoolId::Enemies).DeleteAll();
    auto* core = MakeCore();
    auto* ring = new CRingBullet(20, 100.0f, 120.0f, 0.0f, 0.0f, 0.0f);
    auto* bullet = new CBulletC(300.0f, 320.0f, 0.0f, 1.0f, 10, 1, 0);
    core->Damage(-7777, 1.0f);
    Game().Pool(TaskPoolId::Effects).DeleteAll();
    // Only the core: its batteries would fire into the test's bullets.
    core->Update();
    EXPECT_EQ(ring->hp, 0);
    EXPECT_EQ(bullet->alive, 0);
    const auto items = All<CItem>(TaskPoolId::Effects);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(core->clearField, 0);
}

// The batteries' patterns by the core's gauge, from their description:
// how many bullets and ring bullets each battery makes on a given frame,
// of which kind, hit points, type, colour and speeds.
TEST_F(FortCoreTest, TheBatteriesFireThePatternOfTheCurrentGauge) {
    struct Row {
        int32_t gauge, battery, frame;
        size_t rings;
        int32_t ringHp;
        size_t bullets;
        int32_t type, colour;
        float slowest, fastest;
    };
    const Row rows[] = {
        // gauge 0: the inner pair's three rows of 8 (speeds 3-10) at 80 into each 100
        {0, 2, 80, 0, 0, 24, 1, 1, 3, 10},
        {0, 3, 180, 0, 0, 24, 1, 1, 3, 10},
        {0, 2, 81, 0, 0, 0, 0, 0, 0, 0},
        //         the outer pair's three rings of 5 every 5 frames
        {0, 0, 5, 3, 5, 0, 0, 0, 0, 0},
        {0, 1, 10, 3, 5, 0, 0, 0, 0, 0},
        {0, 0, 6, 0, 0, 0, 0, 0, 0, 0},
        {0, 0, 80, 3, 5, 0, 0, 0, 0, 0},
        // gauge 1: the outer pair's spokes of four speeds every 4 frames
        {1, 0, 8, 0, 0, 4, 1, 0, 1, 4},
        {1, 1, 9, 0, 0, 0, 0, 0, 0, 0},
        //         the inner pair's beam shot every 40
        {1, 2, 40, 0, 0, 1, 1005, 1, 3, 3},
        {1, 3, 41, 0, 0, 0, 0, 0, 0, 0},
        // gauge 2: a double ring of 72 (hit points 20), left inner at 0, right inner at 80 of 160
        {2, 2, 160, 72, 20, 0, 0, 0, 0, 0},
        {2, 3, 240, 72, 20, 0, 0, 0, 0, 0},
        {2, 2, 80, 0, 0, 0, 0, 0, 0, 0},
        {2, 3, 160, 0, 0, 0, 0, 0, 0, 0},
        //         the outer pair's rings of 8 every 5 frames, left in the first half, right in the second
        {2, 0, 0, 0, 0, 8, 1, 0, 2, 2},
        {2, 0, 45, 0, 0, 8, 1, 0, 4, 4},
        {2, 0, 80, 0, 0, 8, 1, 0, 6, 6},
        {2, 0, 85, 0, 0, 0, 0, 0, 0, 0},
        {2, 1, 80, 0, 0, 8, 1, 0, 2, 2},
        {2, 1, 155, 0, 0, 8, 1, 0, 5, 5},
        {2, 1, 75, 0, 0, 0, 0, 0, 0, 0},
        {2, 1, 81, 0, 0, 0, 0, 0, 0, 0},
    };
    auto* core = MakeCore();
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "gauge " << r.gauge << " battery " << r.battery << " frame " << r.frame);
        Game().Pool(TaskPoolId::EnemyBullets).DeleteAll();
        Game().Pool(TaskPoolId::Enemies).DeleteAll();
        core->methodsLeft = r.gauge;
        CSt3FortCore_Battery* battery = core->Battery(r.battery);
        battery->frame = r.frame;
        battery->Attack();
        const auto rings = All<CRingBullet>(TaskPoolId::Enemies);
        ASSERT_EQ(rings.size(), r.rings);
        for (const CRingBullet* ring : rings) {
            EXPECT_EQ(ring->hp, r.ringHp);
            EXPECT_FLOAT_EQ(std::hypot(ring->moveX, ring->moveY), 5.0f);
            EXPECT_FLOAT_EQ(ring->x, battery->x);
            EXPECT_FLOAT_EQ(ring->y, battery->y);
        }
        const auto bullets = Bullets();
        ASSERT_EQ(bullets.size(), r.bullets);
        float slowest = 1e9f, fastest = 0.0f;
        for (const CBulletBase* b : bullets) {
            EXPECT_EQ(b->type, r.type);
            EXPECT_EQ(b->color, r.colour);
            EXPECT_EQ(b->damage, 10);
            slowest = std::min(slowest, b->speed);
            fastest = std::max(fastest, b->speed);
        }
        if (!bullets.empty()) {
            EXPECT_FLOAT_EQ(slowest, r.slowest);
            EXPECT_FLOAT_EQ(fastest, r.fastest);
        }
    }
}

// The ring bullets' directions: the outer pair's gauge-0 arms at
// 360 sin(±f°) + 120k degrees (+ for the right battery), the inner pair's
// gauge-2 double ring from the ship's direction in steps of 10°.
TEST_F(FortCoreTest, TheRingBulletsGoWhereThePatternsSay) {
    auto* core = MakeCore();
    for (int32_t index : {0, 1}) {
        for (int32_t f : {5, 35, 100}) {
            SCOPED_TRACE(testing::Message() << index << " at " << f);
            Game().Pool(TaskPoolId::Enemies).DeleteAll();
            CSt3FortCore_Battery* battery = core->Battery(index);
            battery->frame = f;
            battery->Attack();
            const auto rings = All<CRingBullet>(TaskPoolId::Enemies);
            ASSERT_EQ(rings.size(), 3u);
            const float sigma = index == 1 ? 1.0f : -1.0f;
            const float swing = 360.0f * std::sin(Deg(sigma * static_cast<float>(f)));
            for (int k = 0; k < 3; ++k) {
                EXPECT_NEAR(Wrap(std::atan2(rings[k]->moveY, rings[k]->moveX) - Deg(swing + 120.0f * k)), 0.0f, 1e-4);
            }
        }
    }
    core->methodsLeft = 2;
    Game().Pool(TaskPoolId::Enemies).DeleteAll();
    CSt3FortCore_Battery* inner = core->Battery(2);
    inner->frame = 0;
    inner->Attack();
    const auto rings = All<CRingBullet>(TaskPoolId::Enemies);
    ASSERT_EQ(rings.size(), 72u);
    const float aim = std::atan2(ship->y - inner->y, ship->x - inner->x);
    for (int j = 0; j < 72; ++j) {
        EXPECT_NEAR(Wrap(std::atan2(rings[j]->moveY, rings[j]->moveX) - aim - Deg(10.0f * j)), 0.0f, 1e-4) << j;
    }
}

// The barrels: on gauge 0 they ease toward the aim taken every 100 frames,
// on gauge 1 the outer pair turn 3° a frame (the left one clockwise) and
// the inner pair ease toward the ship, on gauge 2 they ease down.
TEST_F(FortCoreTest, TheBarrelsTurnAsTheirPatternSays) {
    auto* core = MakeCore();
    CSt3FortCore_Battery* left = core->Battery(0);
    CSt3FortCore_Battery* right = core->Battery(1);
    CSt3FortCore_Battery* inner = core->Battery(2);
    const float down = 3.1415927f / 2.0f;
    const float aim = std::atan2(ship->y - inner->y, ship->x - inner->x);
    inner->frame = 0;
    inner->Attack();
    EXPECT_FLOAT_EQ(inner->storedAim, aim);
    EXPECT_FLOAT_EQ(inner->angle, down + (aim - down) / 10.0f);
    core->methodsLeft = 1;
    left->angle = right->angle = down;
    left->frame = right->frame = 1;
    left->Attack();
    right->Attack();
    EXPECT_FLOAT_EQ(left->angle, down + Deg(3.0f));
    EXPECT_FLOAT_EQ(right->angle, down - Deg(3.0f));
    core->methodsLeft = 2;
    left->angle = 0.0f;
    left->Attack();
    EXPECT_FLOAT_EQ(left->angle, down / 10.0f);
}

// A battery holds the ship off at 60 plus the ship's hit radius.
TEST_F(FortCoreTest, ABatteryPushesTheShipOut) {
    auto* core = MakeCore();
    CSt3FortCore_Battery* battery = core->Battery(0);
    ship->x = battery->x + 10.0f;
    ship->y = battery->y;
    UpdateBosses();
    EXPECT_NEAR(std::hypot(ship->x - battery->x, ship->y - battery->y), 60.0f + ship->hitRadius, 1e-3);
}

// A full boss pool: no core at all, or a core with only the batteries that
// found a node; the missing ones are skipped by everything, the defeat too.
TEST_F(FortCoreTest, AFullBossPoolLeavesBatteriesOut) {
    CTaskPool& pool = Game().Pool(TaskPoolId::Bosses);
    while (pool.FreeCount() > 3) pool.Allocate();
    auto* core = MakeCore();
    ASSERT_NE(core, nullptr);
    EXPECT_NE(core->Battery(0), nullptr);
    EXPECT_NE(core->Battery(1), nullptr);
    EXPECT_EQ(core->Battery(2), nullptr);
    EXPECT_EQ(core->Battery(3), nullptr);
    for (int i = 0; i < 200; ++i) UpdateBosses();
    core->gauges[1] = core->gauges[2] = -1;
    core->invulnerable = 0;
    core->Damage(-7777, 1.0f);
    UpdateBosses();
    EXPECT_EQ(pool.FreeCount(), 3);
    const std::vector<int32_t> kinds = EffectKinds();
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), 4010), 3);
    while (pool.FreeCount() > 0) pool.Allocate();
    EXPECT_EQ(new CSt3FortCore(), nullptr);
}

// A battery whose core has gone (scrolled away before it) never reads it:
// it goes up in a blast in its next update, and a shot on it passes
// nothing on. With the enemy pool full the ring bullets are skipped and the
// battery carries on.
TEST_F(FortCoreTest, ABatteryOutlivesItsCoreSafely) {
    auto* core = MakeCore();
    CSt3FortCore_Battery* battery = core->Battery(2);
    delete core;
    EXPECT_EQ(battery->Core(), nullptr);
    EXPECT_EQ(battery->Damage(-10, 1.0f), 0);
    battery->OnShotHit(Shot(SHOT_NORMAL, 10, 1.0f, battery->x, battery->y));
    EXPECT_TRUE(battery->Attack());
    Game().Pool(TaskPoolId::Effects).DeleteAll();
    Game().Pool(TaskPoolId::Particles).DeleteAll();
    UpdateBosses();
    EXPECT_EQ(Live(TaskPoolId::Bosses), 0);
    EXPECT_EQ(EffectKinds(), (std::vector<int32_t>{4010, 4010, 4010, 4010}));

    auto* fresh = MakeCore();
    CTaskPool& enemies = Game().Pool(TaskPoolId::Enemies);
    while (enemies.FreeCount() > 0) enemies.Allocate();
    fresh->methodsLeft = 2;
    fresh->Battery(2)->frame = 0;
    EXPECT_TRUE(fresh->Battery(2)->Attack());
    fresh->methodsLeft = 0;
    fresh->Battery(0)->frame = 5;
    EXPECT_TRUE(fresh->Battery(0)->Attack());
    UpdateBosses();
    EXPECT_EQ(Live(TaskPoolId::Bosses), 5);
}

}  // namespace
