// The stage-3 boss's second method (entry, loose chain, transformation at
// 70 % with its restarted clock, the rings), its chain (spacing, the dive's
// wrap, the roaming and the formation), its pilot, and the paths that run
// with a full pool: no chain head, no tail, no pilot, no sixth segment.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "bosses/volley_table.h"
#include "core/game_system.h"
#include "core/math_helpers.h"
#include "effects/effect2_base.h"
#include "stage/sp_enemy.h"
#include "stage/steered_bullets.h"
#include "tau_fixture.h"

namespace {

using tau_test::TauTest;

float Rad(float degrees) { return degrees / 180.0f * kPi; }

// Fills the boss pool but for `free` nodes.
void FillBossPool(CGameSystem& game, int free) {
    CTaskPool& pool = game.Pool(TaskPoolId::Bosses);
    while (pool.FreeCount() > free) ASSERT_NE(new CBossBase(0.0f, -5000.0f, 99, 1, 0, 1), nullptr);
}

TEST_F(TauTest, TheEntryRecallsThePilotAndThenLetsTheChainLoose) {
    boss->SendPilot(1);
    boss->charge = 1;
    boss->diveMode = 2;
    boss->methodsLeft = 1;
    boss->methodActive = 0;
    for (int n = 0; n < CTauElim::kEntryFrames; ++n) {
        Frame();
        if (n == 0) {
            ASSERT_NE(boss->Pilot(), nullptr);
            EXPECT_EQ(boss->Pilot()->kind, 0);
            EXPECT_EQ(boss->Pilot()->leave, 1);
            EXPECT_EQ(boss->charge, 0);
            EXPECT_EQ(boss->diveMode, 0);
        }
        if (n == 60) {
            EXPECT_GT(Chain()[0]->y, boss->y + 100.0f) << "hanging below";
        }
        if (n == 79) {
            EXPECT_NE(boss->Pilot(), nullptr);
        }
        if (n == 80) {
            EXPECT_EQ(boss->Pilot(), nullptr);
        }
        if (n < 179) {
            EXPECT_EQ(boss->chainReleased, 0) << n;
        }
    }
    // The 180th frame ran the attack's frame 0 at once.
    EXPECT_EQ(boss->chainReleased, 1);
    EXPECT_EQ(boss->methodFrames, 1);
    const std::vector<CTauElimParts*> chain = Chain();
    ASSERT_EQ(chain.size(), 6u);
    for (size_t k = 0; k < chain.size(); ++k) EXPECT_EQ(chain[k]->frameCounter, 40 * static_cast<int32_t>(k) + 1);
    for (int f = 1; f < 30; ++f) Frame();
    EXPECT_NEAR(boss->x, 400.0f, 0.01f);
    EXPECT_NEAR(boss->y, 200.0f, 0.01f);
    EXPECT_NEAR(chain.back()->x, CTauElimTail::kParkX, 0.01f);
    EXPECT_NEAR(chain.back()->y, CTauElimTail::kParkY, 0.01f);
}

TEST_F(TauTest, TheTransformationComesAt6300Of9000AndRestartsTheClock) {
    for (int32_t hp : {6301, 6300}) {
        SCOPED_TRACE(hp);
        SecondMethodAt(120);
        boss->chainReleased = 1;
        boss->hp = hp;
        Frame();
        const bool transformed = hp == 6300;
        EXPECT_EQ(boss->secondPhase, transformed ? 1 : 0);
        EXPECT_EQ(boss->methodFrames, transformed ? 1 : 121);
        EXPECT_EQ(boss->invulnerable, transformed ? 299 : 0);
    }
    // A sixth segment went in before the tail; every place is given.
    const std::vector<CTauElimParts*> chain = Chain();
    ASSERT_EQ(chain.size(), 7u);
    EXPECT_TRUE(chain[6]->IsTail());
    EXPECT_EQ(chain[6]->index, 6);
    EXPECT_EQ(chain[5]->Previous(), chain[4]);
    EXPECT_EQ(chain[6]->Previous(), chain[5]);
    struct Place {
        float x, y, deg;
    };
    const Place places[6] = {{250, 100, 110}, {150, 100, 125}, {50, 100, 140},
                             {550, 100, 85},  {650, 100, 70},  {750, 100, 55}};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(chain[i]->index, i);
        EXPECT_EQ(chain[i]->placed, 1);
        EXPECT_FLOAT_EQ(chain[i]->targetX, places[i].x);
        EXPECT_FLOAT_EQ(chain[i]->targetY, places[i].y);
    }
    // The segments fly there in 20 frames and keep the angle as their base.
    for (int f = 0; f < 40; ++f) Frame();
    for (int i = 0; i < 6; ++i) {
        EXPECT_NEAR(chain[i]->x, places[i].x, 12.0f);
        EXPECT_NEAR(chain[i]->baseAngle, Rad(places[i].deg), 1e-4);
    }
    // The tail rises to (400, 600) and opens its blades to 18°.
    for (int f = 0; f < 40; ++f) Frame();
    EXPECT_NEAR(chain[6]->x, 400.0f, 1.0f);
    EXPECT_NEAR(chain[6]->y, 600.0f, 8.0f);
    EXPECT_NEAR(static_cast<CTauElimTail*>(chain[6])->bladeAngle, Rad(18.0f), 1e-4);
}

// Scanned from the transformation on: rings at f = 360, 420, then every 30
// frames to 810, then every 15. A ring is eight bullets from the body 45°
// apart turned one degree a frame, at 12 slowing by 0.5 a frame to 3 at
// age 18 and keeping that.
TEST_F(TauTest, TheRingsAfterTheTransformation) {
    std::set<int32_t> rings;
    SecondMethodAt(120);
    boss->chainReleased = 1;
    boss->hp = 6000;
    Frame();  // the transformation: the clock starts again
    ASSERT_EQ(boss->secondPhase, 1);
    boss->invulnerable = 1000000;  // the scan is of the rings alone
    while (boss->methodFrames <= 870) {
        const int32_t f = boss->methodFrames;
        Frame();
        const volley::Row ring{&typeid(CAccelBulletC), 2, 0, 8, 10, boss->x, boss->y, 12, 12,
                               static_cast<float>(f), static_cast<float>(f + 315)};
        if (volley::Picked(ring).empty()) continue;
        rings.insert(f);
        SCOPED_TRACE(f);
        volley::Check(ring);
        if (f == 360) {
            volley::CheckLater(ring, {1, 11.5f, 11.5f, 0, 0});
            volley::CheckLater(ring, {24, 3.0f, 3.0f, 0, 0});  // 25 frames in all: steady at 3 since 18
        }
    }
    std::set<int32_t> expected = {360, 420};
    for (int32_t f = 450; f <= 810; f += 30) expected.insert(f);
    for (int32_t f = 825; f <= 870; f += 15) expected.insert(f);
    EXPECT_EQ(rings, expected);
}

TEST_F(TauTest, TheTransformationShowsItselfBetweenFrames40And50) {
    TagEffects();
    SecondMethodAt(39);
    boss->chainReleased = 1;
    for (int32_t f = 39; f <= 51; ++f) {
        harness::GameHarness::Record();
        Frame();
        const std::vector<int> sounds = EffectsPlayed();
        EXPECT_EQ(sounds, f == 40 ? std::vector<int>{37} : std::vector<int>{}) << f;
        const int32_t expected = f < 40 ? 0 : (std::min(f, 50) - 40) * 86 / 10;
        EXPECT_EQ(boss->bladeOffset, f <= 50 ? expected : 86) << f;
        if (f >= 40 && f <= 50) {
            EXPECT_EQ(Live(TaskPoolId::Effects2), 15) << f;
        }
    }
    EXPECT_EQ(boss->bladeOffset, 86);
    EXPECT_NEAR(boss->bladeSpread, Rad(-60.0f), 1e-4);
}

TEST_F(TauTest, AChainAtRestHangsAtItsSpacing) {
    boss->x = 400.0f;
    boss->y = 200.0f;
    boss->LayChain(Rad(60.0f));
    boss->x = 300.0f;  // the body has moved; the chain follows at speed 0
    boss->ChainHead()->FollowChain(0.0f);
    const std::vector<CTauElimParts*> chain = Chain();
    const float spacing[6] = {168, 120, 120, 120, 120, 144};
    CObject* leader = boss;
    for (size_t k = 0; k < chain.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_NEAR(std::hypot(chain[k]->x - leader->x, chain[k]->y - leader->y), spacing[k], 1e-2);
        EXPECT_NEAR(chain[k]->angle, std::atan2(leader->y - chain[k]->y, leader->x - chain[k]->x), 1e-4);
        leader = chain[k];
    }
}

TEST_F(TauTest, TheDivesWrapOnlyInModeOne) {
    for (int8_t mode : {1, 2}) {
        SCOPED_TRACE(static_cast<int>(mode));
        boss->x = 400.0f;
        boss->y = 200.0f;
        boss->LayChain(kPi * 1.5f);  // segments at y 80 down to -520
        for (CTauElimParts* s : Chain()) s->y += 600.0f;  // now 680 to 80
        boss->ChainHead()->FollowVertical(mode, 20.0f, 123.0f);
        const std::vector<CTauElimParts*> chain = Chain();
        EXPECT_FLOAT_EQ(chain[0]->y, mode == 1 ? -400.0f : 700.0f);
        EXPECT_FLOAT_EQ(chain[0]->x, mode == 1 ? 123.0f : 400.0f);
        EXPECT_FLOAT_EQ(chain[1]->y, 580.0f);
    }
}

TEST_F(TauTest, APilotsSortiesByKind) {
    struct Row {
        int32_t kind;
        int32_t frame;  // of the pilot
        int bullets;
        int enemies;
        int sound;
        uint8_t anim;
    };
    const Row rows[] = {
        {0, 70, 0, 0, -1, CTau::kCastingPose},  // k = 30
        {0, 80, 30, 0, 38, CTau::kCastingPose},  // the aimed spread
        {1, 144, 8, 0, -1, CTau::kSpinning},     // the flower every 8 frames
        {1, 150, 1, 0, -1, CTau::kSpinning},     // the aimed orb every 150
        {2, 80, 0, 0, -1, CTau::kAttackPose},    // k = 0
        {2, 85, 15, 0, -1, CTau::kAttackPose},   // a pinwheel
        {2, 140, 0, 0, -1, CTau::kCastingPose},  // k = 60
        {2, 145, 0, 1, -1, CTau::kCastingPose},  // the blade star
    };
    TagEffects();
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.kind << " " << row.frame);
        boss->DestroyPilot();
        boss->SendPilot(row.kind);
        CTau* pilot = boss->Pilot();
        ASSERT_NE(pilot, nullptr);
        for (int f = 0; f < row.frame; ++f) pilot->Update();
        for (TaskPoolId id : {TaskPoolId::EnemyBullets, TaskPoolId::Enemies}) Game().Pool(id).DeleteAll();
        harness::GameHarness::Record();
        pilot->Update();
        EXPECT_EQ(Live(TaskPoolId::EnemyBullets), row.bullets);
        EXPECT_EQ(Live(TaskPoolId::Enemies), row.enemies);
        EXPECT_EQ(pilot->anim, row.anim);
        EXPECT_EQ(pilot->core, 0);
        EXPECT_EQ(EffectsPlayed(), row.sound < 0 ? std::vector<int>{} : std::vector<int>{row.sound});
        if (row.enemies) {
            EXPECT_EQ(All<CSpEnemy>(TaskPoolId::Enemies)[0]->hp, 120);
        }
    }
    // Called back: a flash, a core again after 20 frames, then home.
    CTau* pilot = boss->Pilot();
    Game().Pool(TaskPoolId::Effects2).DeleteAll();
    pilot->leave = 1;
    pilot->Update();
    EXPECT_EQ(All<CEffect2Base>(TaskPoolId::Effects2).size(), 1u);
    for (int c = 1; c <= 20; ++c) pilot->Update();
    EXPECT_EQ(pilot->core, 1);
    for (int c = 0; c < 200; ++c) pilot->Update();
    EXPECT_NEAR(pilot->x, 400.0f, 0.5f);
    EXPECT_NEAR(pilot->y, 100.0f, 0.5f);
}

TEST_F(TauTest, PartsAndPilotWhoseBossIsGoneEndThemselves) {
    boss->SendPilot(2);
    const std::vector<CTauElimParts*> chain = Chain();
    CTau* pilot = boss->Pilot();
    delete boss;
    for (CTauElimParts* s : chain) EXPECT_FALSE(s->Update());
    EXPECT_FALSE(pilot->Update());
    EXPECT_EQ(chain[3]->Damage(-10, 1.0f), 0);
    Game().Pool(TaskPoolId::Bosses).UpdateAll();
    EXPECT_EQ(Live(TaskPoolId::Bosses), 0);
}

// With the boss pool full the boss runs without what it could not make.
TEST_F(TauTest, AFullPoolLeavesOutTheChainTheTailThePilotAndTheSixthSegment) {
    struct Row {
        int freeNodes;  // for the boss and what it makes
        size_t chain;
        bool tail;
    };
    for (const Row& row : {Row{1, 0, false}, Row{4, 3, false}, Row{7, 6, true}}) {
        SCOPED_TRACE(row.freeNodes);
        Game().Pool(TaskPoolId::Bosses).DeleteAll();
        FillBossPool(Game(), row.freeNodes);
        boss = new CTauElim;
        ASSERT_NE(boss, nullptr);
        EXPECT_EQ(Chain().size(), row.chain);
        EXPECT_EQ(boss->ChainTail() != nullptr, row.tail);
        // The whole first method, then the second's entry and transformation.
        for (int32_t c = 0; c < CTauElim::kCycle; ++c) {
            boss->methodFrames = c;
            Frame();
            ASSERT_EQ(boss->methodsLeft, 2);
        }
        EXPECT_EQ(boss->Pilot(), nullptr);
        boss->methodsLeft = 1;
        boss->methodActive = 0;
        for (int n = 0; n <= CTauElim::kEntryFrames; ++n) Frame();
        boss->hp = 100;
        Frame();
        EXPECT_EQ(boss->secondPhase, 1);
        EXPECT_EQ(Chain().size(), row.chain) << "no node for a sixth segment";
        if (row.tail) {
            EXPECT_EQ(boss->ChainTail()->index, 5);
        }
        for (int f = 0; f < 400; ++f) Frame();
        boss->hp = 0;
        Frame();
        EXPECT_TRUE(All<CTauElim>(TaskPoolId::Bosses).empty());
        EXPECT_TRUE(All<CTauElimParts>(TaskPoolId::Bosses).empty());
    }
}

}  // namespace

namespace {

using tau_test::TauTest;
using platform::null::CallKind;
using platform::null::RecordedCall;

std::vector<RecordedCall> ImageDraws() {
    std::vector<RecordedCall> draws;
    for (const RecordedCall& c : harness::GameHarness::Calls()) {
        if (c.image >= 0 && c.kind != CallKind::PlaySound) draws.push_back(c);
    }
    return draws;
}

// The tail's glow pulses with its own frame counter, which waits for the
// chain's release: steady through the first method (sin 0: 200), pulsing
// once the chain is loose.
TEST_F(TauTest, TheTailsGlowHoldsStillUntilTheChainIsLoose) {
    TagCells(Game().images.stage3Tail, 8300);
    CTauElimTail* tail = boss->ChainTail();
    ASSERT_NE(tail, nullptr);
    auto glow = [&] {
        harness::GameHarness::Record();
        tail->Draw(0.0f);
        for (const RecordedCall& c : ImageDraws()) {
            if (c.image == 8301) return c.state.blendParam;
        }
        return -1;
    };
    boss->Update();  // the first method starts
    for (int32_t c = 0; c < 40; ++c) {
        boss->methodFrames = c;
        Frame();
        ASSERT_EQ(glow(), 200) << c;
    }
    EXPECT_EQ(tail->frameCounter, 0);
    boss->chainReleased = 1;
    for (int i = 0; i < 10; ++i) tail->Update();
    EXPECT_EQ(tail->frameCounter, 10);
    EXPECT_EQ(glow(), static_cast<int>(std::sin(30.0 * 3.1415927 / 180.0) * 55.0 + 200.0));
}

// The two layers: the plain cell as the blend mode stands, then the glow
// cell added with a brightness pulsing with the frame; plain again after.
TEST_F(TauTest, GlowSpritesDrawTheirPlainCellThenTheirPulsingGlow) {
    int cells[2] = {7001, 7002};
    for (int32_t frame : {0, 30, 90}) {
        SCOPED_TRACE(frame);
        harness::GameHarness::Record();
        DrawGlowSprite(frame, 100.7f, 50.2f, 1.0f, 0.5f, cells);
        DrawGlowSpritePivot(frame, 10.9f, 20.9f, 128.6f, 234.2f, 1.0f, 0.0f, cells, true);
        const std::vector<RecordedCall> draws = ImageDraws();
        ASSERT_EQ(draws.size(), 4u);
        const int glow = static_cast<int>(std::sin(3.0 * frame * 3.1415927 / 180.0) * 55.0 + 200.0);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(draws[i].image, cells[i % 2]);
            EXPECT_EQ(draws[i].state.blendMode, i % 2 ? 2 : 0);
            if (i % 2) {
                EXPECT_NEAR(draws[i].state.blendParam, glow, 1);
            }
        }
        EXPECT_EQ(draws[0].IntArg(0), 100);  // truncated
        EXPECT_EQ(draws[2].IntArg(0), 10);
        EXPECT_EQ(draws[2].IntArg(2), 128);  // the pivot truncated too
        EXPECT_EQ(draws[2].IntArg(3), 234);
    }
}

// While the pilot is out the body draws no core of its own; the pilot draws
// the core until its frame 40 and then the figure with its shield.
TEST_F(TauTest, TheCoreIsDrawnByTheBodyOrByThePilot) {
    ImageHandles& img = Game().images;
    TagCells(img.stage3Core, 8100);
    TagCells(img.tau, 8200);
    auto coreDraws = [&] {
        int n = 0;
        for (const RecordedCall& c : ImageDraws()) n += c.image == 8100;
        return n;
    };
    harness::GameHarness::Record();
    boss->Draw(0.0f);
    EXPECT_EQ(coreDraws(), 1);
    boss->SendPilot(0);
    harness::GameHarness::Record();
    boss->Draw(0.0f);
    EXPECT_EQ(coreDraws(), 0);
    harness::GameHarness::Record();
    boss->Pilot()->Draw(0.0f);
    EXPECT_EQ(coreDraws(), 1);
    for (int f = 0; f <= 40; ++f) boss->Pilot()->Update();
    harness::GameHarness::Record();
    boss->Pilot()->Draw(0.0f);
    EXPECT_EQ(coreDraws(), 0);
    bool figure = false;
    for (const RecordedCall& c : ImageDraws()) figure |= c.image >= 8200 && c.image < 8210;
    EXPECT_TRUE(figure);
}

}  // namespace
