// The large targets' fire, pinned from what the head, its turrets and the
// core are meant to do: the head's eight turning rings of ten in every 30
// frames, the turrets' alternating aimed bursts, the core's beam cycles,
// its sweep of small bullets and its eight-way rings once opened, and the
// drawing of the turret gauge and the beam.
#include <algorithm>
#include <cmath>
#include <set>

#include "bosses/sp_boss.h"
#include "platform/null/recorder.h"
#include "platform/system.h"
#include "st3_test.h"
#include "stage/edit_bullets.h"
#include "stage/standard_bullets.h"

namespace {

using platform::null::CallKind;

class SpBossAttackTest : public st3_test::Stage3TargetTest {
protected:
    // One update of the part standing at `frame`; the bullets it made.
    std::vector<CBulletBase*> FireAt(CSpBoss* boss, int32_t frame) {
        Game().Pool(TaskPoolId::EnemyBullets).DeleteAll();
        boss->frame = frame;
        UpdateBosses();
        return Bullets();
    }
    float AimFrom(float x, float y) { return std::atan2(ship->y - y, ship->x - x); }
};

// The head: a new muzzle pattern (0-5) every 30 frames; on the even frames
// of the first 16 a ring of 10 bullets (damage 10, type 3, colour 0, speed
// 6) from the pattern's muzzle, its first spoke at +f° (patterns 0-2) or
// −f° (3-5), the others 36° apart.
TEST_F(SpBossAttackTest, TheHeadFiresTurningRingsFromItsThreeMuzzles) {
    SetCamera(0.0f, -800.0f);
    auto* head = new CSpBoss(1009, 0);
    const CVector2 muzzles[3] = {{0.0f, -100.0f}, {40.0f, -50.0f}, {-40.0f, -50.0f}};
    std::set<int32_t> patterns;
    int rings = 0;
    for (int32_t f = 0; f < 1800; ++f) {
        const auto bullets = FireAt(head, f);
        patterns.insert(head->side);
        const bool fires = f % 30 <= 15 && f % 2 == 0;
        ASSERT_EQ(bullets.size(), fires ? 10u : 0u) << f;
        if (!fires) continue;
        ++rings;
        const CVector2 m = muzzles[head->side % 3];
        const float first = Deg(static_cast<float>(head->side < 3 ? f % 360 : -(f % 360)));
        for (size_t k = 0; k < bullets.size(); ++k) {
            const CBulletBase* b = bullets[k];
            EXPECT_FLOAT_EQ(b->x, head->x + m.x);
            EXPECT_FLOAT_EQ(b->y, head->y + m.y);
            EXPECT_FLOAT_EQ(b->speed, 6.0f);
            EXPECT_EQ(b->damage, 10);
            EXPECT_EQ(b->type, 3);
            EXPECT_EQ(b->color, 0);
            EXPECT_NEAR(Wrap(b->angle - first - Deg(36.0f * static_cast<float>(k))), 0.0f, 1e-4) << f;
        }
    }
    EXPECT_EQ(rings, 8 * 60);
    EXPECT_EQ(patterns, (std::set<int32_t>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(Game().bossHud.hp, 2500);
    EXPECT_EQ(Game().bossHud.timeLeft, 5999);
}

// The turrets: side 0 at the start of every 300 frames, side 1 half a
// period later; 16 frames of 5 bullets (damage 10, type 1, colour 1) within
// 40 of the turret, all at the ship, faster as the burst goes on; the call
// (sound 39) at the burst's first frame.
TEST_F(SpBossAttackTest, TheTurretsTakeTurnsWithAimedBursts) {
    TagEffects();
    SetCamera(0.0f, -800.0f);
    for (int32_t side : {0, 1}) {
        SCOPED_TRACE(side);
        Game().Pool(TaskPoolId::Bosses).DeleteAll();
        auto* turret = new CSpBoss(1010, side);
        const int32_t start = 150 * side;
        for (int32_t f = 0; f < 600; ++f) {
            harness::GameHarness::Record();
            const auto bullets = FireAt(turret, f);
            const int32_t t = f % 300;
            const bool fires = t >= start && t <= start + 15;
            ASSERT_EQ(bullets.size(), fires ? 5u : 0u) << f;
            EXPECT_EQ(EffectsPlayed(), t == start ? std::vector<int>{39} : std::vector<int>{}) << f;
            const float aim = AimFrom(turret->x, turret->y);
            const float low = 2.0f + static_cast<float>(t - start) / 3.0f;
            for (const CBulletBase* b : bullets) {
                EXPECT_GE(b->speed, low - 1e-4f);
                EXPECT_LE(b->speed, low + 5.0f + 1e-4f);
                EXPECT_LE(std::abs(b->x - turret->x), 40.0f);
                EXPECT_LE(std::abs(b->y - turret->y), 40.0f);
                EXPECT_FLOAT_EQ(b->angle, aim);
                EXPECT_EQ(b->damage, 10);
                EXPECT_EQ(b->type, 1);
                EXPECT_EQ(b->color, 1);
            }
        }
    }
}

// The core while closed: from its frame 300 to 1799, every 300 frames the
// charge flash (base effect 35 at the mouth, 100 below the core, with sound
// 12), then the beam (mode-8 edit bullets of type 8, damage 10, speed 30,
// straight down from the mouth) every 4 frames from 60 to 160 frames in.
TEST_F(SpBossAttackTest, TheClosedCoreFiresItsBeamInCycles) {
    TagEffects();
    struct Row {
        int32_t frame;
        bool flash, beam;
    };
    const Row rows[] = {
        {0, false, false},     {299, false, false},   {300, true, false},   {356, false, false},
        {360, false, true},    {361, false, false},   {364, false, true},   {460, false, true},
        {464, false, false},   {600, true, false},    {1500, true, false},  {1660, false, true},
        {1800, false, false},  {1860, false, false},  {2100, false, false},
    };
    auto* core = new CSpBoss(1011, 0);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.frame);
        Game().Pool(TaskPoolId::Effects).DeleteAll();
        harness::GameHarness::Record();
        const auto bullets = FireAt(core, r.frame);
        const std::vector<int32_t> flashes = EffectKinds();
        EXPECT_EQ(flashes, r.flash ? std::vector<int32_t>{35} : std::vector<int32_t>{});
        EXPECT_EQ(EffectsPlayed(), r.flash ? std::vector<int>{12} : std::vector<int>{});
        ASSERT_EQ(bullets.size(), r.beam ? 1u : 0u);
        if (r.flash) {
            const auto* flash = All<CEffectBase>(TaskPoolId::Effects).front();
            EXPECT_FLOAT_EQ(flash->x, core->x);
            EXPECT_FLOAT_EQ(flash->y, core->y + 100.0f);
        }
        if (!r.beam) continue;
        const auto* beam = dynamic_cast<CEditBulletC*>(bullets[0]);
        ASSERT_NE(beam, nullptr);
        EXPECT_EQ(beam->mode, edit_modes::kUnbreakable);
        EXPECT_EQ(beam->type, 8);
        EXPECT_EQ(beam->damage, 10);
        EXPECT_FLOAT_EQ(beam->x, core->x);
        EXPECT_FLOAT_EQ(beam->y, core->y + 100.0f);
        EXPECT_FLOAT_EQ(beam->angle, 3.1415927f / 2.0f);
        EXPECT_FLOAT_EQ(beam->speed, 30.0f);
    }
    // A whole run: five cycles of 26 beam bullets.
    Game().Pool(TaskPoolId::EnemyBullets).DeleteAll();
    core->frame = 0;
    for (int i = 0; i < 2000; ++i) UpdateBosses();
    EXPECT_EQ(All<CEditBulletC>(TaskPoolId::EnemyBullets).size(), 130u);
    // Opened, it fires no beam.
    Game().Pool(TaskPoolId::EnemyBullets).DeleteAll();
    Scenery().openCounter = 1;
    EXPECT_TRUE(FireAt(core, 360).empty());
}

// The beam's sweep: every 5 frames from 80 to 165 frames into a cycle,
// the type-1 bullets strictly within 200 of the core's x are switched off;
// other types, and bullets at exactly 200, are left.
TEST_F(SpBossAttackTest, TheBeamSweepsSmallBulletsOutOfItsColumn) {
    struct Row {
        int32_t frame, openCounter;
        bool sweeps;
    };
    const Row rows[] = {{380, 0, true},  {381, 0, false}, {375, 0, false}, {465, 0, true},
                        {470, 0, false}, {1580, 0, true}, {1880, 0, false}, {380, 1, false}};
    auto* core = new CSpBoss(1011, 0);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.frame);
        Game().Pool(TaskPoolId::EnemyBullets).DeleteAll();
        Scenery().openCounter = r.openCounter;
        const float cx = core->x;
        auto* inLeft = new CBulletC(cx - 199.0f, 500.0f, 0.0f, 0.0f, 10, 1, 0);
        auto* inRight = new CBulletC(cx + 199.5f, 100.0f, 0.0f, 0.0f, 10, 1, 0);
        auto* edge = new CBulletC(cx + 200.0f, 300.0f, 0.0f, 0.0f, 10, 1, 0);
        auto* big = new CBulletC(cx, 300.0f, 0.0f, 0.0f, 10, 3, 0);
        core->frame = r.frame;
        UpdateBosses();
        EXPECT_EQ(inLeft->alive, r.sweeps ? 0 : 1);
        EXPECT_EQ(inRight->alive, r.sweeps ? 0 : 1);
        EXPECT_EQ(edge->alive, 1);
        EXPECT_EQ(big->alive, 1);
    }
}

// Once its cap and both arms are gone the core fires 8 bullets (type 6,
// speed 6, damage 10) every 30 frames from its mouth, the first at the ship.
TEST_F(SpBossAttackTest, TheOpenedCoreFiresAimedRingsOfEight) {
    auto* core = new CSpBoss(1011, 0);
    Scenery().openCounter = 100;
    struct Row {
        uint32_t partsGone;
        int32_t frame;
        size_t bullets;
    };
    const Row rows[] = {{0x38u, 330, 8}, {0x38u, 331, 0}, {0x38u, 2400, 8},
                        {0x18u, 330, 0}, {0x30u, 330, 0}, {0x28u, 330, 0}};
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.partsGone << " at " << r.frame);
        Scenery().partsAlive = 0xFFFFu & ~r.partsGone;
        const auto bullets = FireAt(core, r.frame);
        ASSERT_EQ(bullets.size(), r.bullets);
        const float aim = AimFrom(core->x, core->y + 100.0f);
        for (size_t k = 0; k < bullets.size(); ++k) {
            EXPECT_FLOAT_EQ(bullets[k]->x, core->x);
            EXPECT_FLOAT_EQ(bullets[k]->y, core->y + 100.0f);
            EXPECT_EQ(bullets[k]->type, 6);
            EXPECT_EQ(bullets[k]->damage, 10);
            EXPECT_FLOAT_EQ(bullets[k]->speed, 6.0f);
            EXPECT_NEAR(Wrap(bullets[k]->angle - aim - Deg(45.0f * static_cast<float>(k))), 0.0f, 1e-5);
        }
    }
}

// Past frame 10260 of the game's counter nothing fires; the parts still
// move and can be shot.
TEST_F(SpBossAttackTest, NothingFiresAfterFrame10260) {
    SetCamera(0.0f, -800.0f);
    auto* head = new CSpBoss(1009, 0);
    auto* turret = new CSpBoss(1010, 0);
    for (int32_t frameCount : {10260, 10261}) {
        Game().fps.frameCount = frameCount;
        Game().Pool(TaskPoolId::EnemyBullets).DeleteAll();
        head->frame = 0;
        turret->frame = 0;
        UpdateBosses();
        EXPECT_EQ(Live(TaskPoolId::EnemyBullets), frameCount == 10260 ? 15 : 0) << frameCount;
    }
    head->invulnerable = 0;
    EXPECT_EQ(head->Damage(-10, 1.0f), -10);
}

// With no node free in the bullet pool a turret's burst makes nothing and
// draws none of its random numbers; the part carries on.
TEST_F(SpBossAttackTest, AFullBulletPoolSkipsTheBurstAndItsRandomNumbers) {
    SetCamera(0.0f, -800.0f);
    auto* turret = new CSpBoss(1010, 0);
    CTaskPool& pool = Game().Pool(TaskPoolId::EnemyBullets);
    while (pool.FreeCount() > 0) pool.Allocate();
    SeedRandom(77);
    turret->frame = 3;
    UpdateBosses();
    const int32_t next = GetRandom(100000);
    SeedRandom(77);
    EXPECT_EQ(next, GetRandom(100000));
    EXPECT_EQ(Live(TaskPoolId::Bosses), 1);
}

// The turret's gauge: a bar from
// (x − 25, y + 64) to (x − 27 + 56 r, y + 65); the beam's picture over the
// core while a cycle's beam runs and the core is closed, also after the
// firing has ended; nothing drawn by the other kinds.
TEST_F(SpBossAttackTest, TheTurretDrawsItsGaugeAndTheCoreItsBeam) {
    SetCamera(0.0f, -800.0f);
    Game().fps.frameCount = 20000;
    auto* turret = new CSpBoss(1010, 1);
    turret->hp = 350;
    harness::GameHarness::Record();
    turret->Draw(10.0f);
    auto boxes = platform::null::Recorder::Find(CallKind::DrawBox);
    ASSERT_EQ(boxes.size(), 1u);
    const int x = static_cast<int>(turret->x), y = static_cast<int>(turret->y);
    EXPECT_EQ(boxes[0].IntArg(0), x - 25 + 10);
    EXPECT_EQ(boxes[0].IntArg(1), y + 64);
    EXPECT_EQ(boxes[0].IntArg(2), x - 27 + 10 + 28);
    EXPECT_EQ(boxes[0].IntArg(3), y + 65);

    Game().images.stage3Beam3 = 4242;
    SetCamera(0.0f, 900.0f);
    auto* core = new CSpBoss(1011, 0);
    struct Row {
        int32_t frame, openCounter;
        bool drawn;
    };
    for (Row r : {Row{299, 0, false}, Row{360, 0, true}, Row{460, 0, true}, Row{461, 0, false},
                  Row{1900, 0, true}, Row{360, 1, false}}) {
        SCOPED_TRACE(r.frame);
        core->frame = r.frame;
        Scenery().openCounter = r.openCounter;
        harness::GameHarness::Record();
        core->Draw(0.0f);
        const auto draws = platform::null::Recorder::Find(CallKind::DrawImageRotated);
        ASSERT_EQ(draws.size(), r.drawn ? 1u : 0u);
        if (!r.drawn) continue;
        EXPECT_EQ(draws[0].image, 4242);
        EXPECT_EQ(draws[0].IntArg(0), 400);
        EXPECT_EQ(draws[0].IntArg(1), 250);
        EXPECT_NEAR(draws[0].Arg(2), 1.0 + 0.1 * std::sin(r.frame * 3.1415927 / 180.0), 1e-5);
    }
    harness::GameHarness::Record();
    for (int32_t kind : {1009, 1012, 1013}) (new CSpBoss(kind, 0))->Draw(0.0f);
    EXPECT_TRUE(harness::GameHarness::Calls().empty());
}

}  // namespace
