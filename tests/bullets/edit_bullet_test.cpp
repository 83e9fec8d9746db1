// Edit bullets: how every mode moves, the music-timed modes against a
// scripted music position (and with no track at all), the shell's fuse and
// beams, the bullets that revive, the ring burst, the drift and the sweeping
// figure (and its blows on bosses).
#include <cmath>
#include <memory>
#include <set>
#include <utility>

#include "bosses/boss_base.h"
#include "effects/effect_base.h"
#include "music_track.h"
#include "platform/null/recorder.h"
#include "stage/edit_bullets.h"
#include "stage/enemy.h"
#include "stage/stage_test.h"
#include "stage/steered_bullets.h"

using stage_test::TestTarget;

namespace {

class EditBulletTest : public stage_test::StageTest {
protected:
    void UpdateBullets() { Game().Pool(TaskPoolId::EnemyBullets).UpdateAll(); }
    void ClearBullets() { Game().Pool(TaskPoolId::EnemyBullets).DeleteAll(); }
};

struct ModeCase {
    const char* name;
    bool needle;     // CEditBulletR
    int32_t mode;
    float param;
    int64_t position;
    bool cleared;    // alive set to 0 before the update
    int updates;
    float movedX;    // after the updates
    bool lives;
};

TEST_F(EditBulletTest, MusicTimedModesFollowTheMusicPosition) {
    bullet_test::ScriptedMusic music(Game().bgm, 4800000);
    ASSERT_TRUE(music.Loaded());
    const ModeCase cases[] = {
        {"0 outside every window", false, 0, 0, 100000, false, 1, 1, true},
        {"0 held", false, 0, 0, 2190000, false, 1, 0, true},
        {"0 rushing", false, 0, 0, 2150000, false, 1, 2, true},
        {"0 hold wins at a shared bound", false, 0, 0, 2208500, false, 1, 0, true},
        {"0 last rush sample", false, 0, 0, 2254000, false, 1, 2, true},
        {"0 past the rush", false, 0, 0, 2254001, false, 1, 1, true},
        {"5 held", false, 5, 0, 531000, false, 1, 0, true},
        {"5 moving", false, 5, 0, 500000, false, 1, 1, true},
        {"5 fuse ran out", false, 5, 0, 604800, false, 1, 0, false},
        {"9 held and revived", false, 9, 0, 4600000, true, 1, 0, true},
        {"9 held from the window's first sample", false, 9, 0, 4585000, true, 1, 0, true},
        {"9 held to its last sample", false, 9, 0, 4688000, true, 1, 0, true},
        {"9 just past the window", false, 9, 0, 4688001, true, 1, 1, false},
        {"9 early: moves and revives", false, 9, 0, 100000, true, 1, 1, true},
        {"9 late: moves, not revived", false, 9, 0, 4700000, true, 1, 1, false},
        {"R 0 waits its frames first", true, 0, 2, 100000, false, 3, 1, true},
        {"R 0 does not wait while held", true, 0, 2, 2190000, false, 3, 0, true},
        {"R 5 fuse ran out", true, 5, 0, 700000, false, 1, 0, false},
        // The shell's drag: its velocity divided by 1.05 before each step.
        {"10 drags by 1.05 a frame", false, 10, 100, 100000, false, 2, 1.0f / 1.05f + 1.0f / (1.05f * 1.05f), true},
    };
    for (const ModeCase& c : cases) {
        SCOPED_TRACE(c.name);
        ClearBullets();
        music.SetPosition(c.position);
        ASSERT_EQ(Game().bgm.GetPosition(), c.position);
        CBulletBase* bullet = c.needle
                                  ? static_cast<CBulletBase*>(new CEditBulletR(c.mode, 100, 100, 1, 0, 0, 0, c.param,
                                                                               10, 1001, 0))
                                  : new CEditBulletC(c.mode, 100, 100, 1, 0, 0, 0, c.param, 10, 1, 0);
        if (c.cleared) bullet->alive = 0;
        for (int i = 0; i < c.updates; ++i) UpdateBullets();
        ASSERT_EQ(Live(TaskPoolId::EnemyBullets), c.lives ? 1 : 0);
        if (c.lives) {
            EXPECT_NEAR(bullet->x - 100.0f, c.movedX, 1e-4f);
        }
    }
}

// How each mode moves over its first two updates, the first slowed by half
// (slow divisor 2): straight on with an acceleration of 0.5 from speed 2, or
// turning a quarter a frame with an acceleration of 1. The course move
// divides the velocity's gain and the step; the music-timed modes take the
// whole gain and divide the step (twice as far in a rush window); the
// carrier divides neither; the drift pushes along its parameter; the shell
// loses speed by 1.05 and ignores its acceleration and turn.
TEST_F(EditBulletTest, EveryModeMovesByItsSpeedsDragsAndTurns) {
    bullet_test::ScriptedMusic music(Game().bgm, 4800000);
    ASSERT_TRUE(music.Loaded());
    struct Step {
        float dx, dy;
    };
    struct Case {
        const char* name;
        bool needle;
        int32_t mode;
        float param;
        int64_t position;
        bool turning;
        int32_t firstDivisor;
        Step first, second;  // how far from the start after each update
    };
    constexpr float kDown = 1.5707964f;
    const Case cases[] = {
        {"0 outside its windows", false, 0, 0, 100000, false, 2, {1.25f, 0}, {4.25f, 0}},
        {"0 turning", false, 0, 0, 100000, true, 2, {0, 1.5f}, {-4.0f, 1.5f}},
        {"0 rushing", false, 0, 0, 2150000, false, 2, {2.5f, 0}, {8.5f, 0}},
        {"1 carrier", false, 1, 0, 100000, false, 2, {2.5f, 0}, {5.5f, 0}},
        {"1 carrier turning", false, 1, 0, 100000, true, 2, {0, 3.0f}, {-4.0f, 3.0f}},
        {"2 ring burst", false, 2, 0, 100000, false, 2, {1.125f, 0}, {3.875f, 0}},
        {"2 ring burst turning", false, 2, 0, 100000, true, 2, {0, 1.25f}, {-3.5f, 1.25f}},
        {"3 stands still", false, 3, 0, 100000, true, 2, {0, 0}, {0, 0}},
        {"4 drift", false, 4, kDown, 100000, false, 2, {1.0f, 0.125f}, {3.0f, 0.875f}},
        {"4 drift along its course", false, 4, 0, 100000, false, 2, {1.125f, 0}, {3.875f, 0}},
        {"5 fuse", false, 5, 0, 100000, false, 2, {1.25f, 0}, {4.25f, 0}},
        {"6 sweeping figure", false, 6, 0, 100000, false, 2, {1.125f, 0}, {3.875f, 0}},
        {"6 sweeping figure turning", false, 6, 0, 100000, true, 2, {0, 1.25f}, {-3.5f, 1.25f}},
        {"7 never slowed", false, 7, 0, 100000, false, 1, {2.5f, 0}, {5.5f, 0}},
        {"8 unbreakable", false, 8, 0, 100000, true, 2, {0, 1.25f}, {-3.5f, 1.25f}},
        {"9 early", false, 9, 0, 100000, false, 2, {1.25f, 0}, {4.25f, 0}},
        {"10 shell", false, 10, 100, 100000, true, 2, {1.0f / 1.05f, 0}, {1.0f / 1.05f + 2.0f / (1.05f * 1.05f), 0}},
        {"R 0", true, 0, 0, 100000, true, 2, {0, 1.5f}, {-4.0f, 1.5f}},
        {"R 1 carrier", true, 1, 0, 100000, false, 2, {2.5f, 0}, {5.5f, 0}},
        {"R 2 stands still", true, 2, 0, 100000, false, 2, {0, 0}, {0, 0}},
        {"R 3 before it stops", true, 3, 0, 100000, false, 2, {1.125f, 0}, {3.875f, 0}},
        {"R 4 drift", true, 4, kDown, 100000, false, 2, {1.0f, 0.125f}, {3.0f, 0.875f}},
        {"R 5 fuse", true, 5, 0, 100000, true, 2, {0, 1.5f}, {-4.0f, 1.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearBullets();
        music.SetPosition(c.position);
        const float accel = c.turning ? 1.0f : 0.5f;
        const float turn = c.turning ? kDown : 0.0f;
        CBulletBase* bullet =
            c.needle ? static_cast<CBulletBase*>(new CEditBulletR(c.mode, 100, 300, 2, accel, 0, turn, c.param, 10, 1001, 0))
                     : new CEditBulletC(c.mode, 100, 300, 2, accel, 0, turn, c.param, 10, 1, 0);
        bullet->slowDivisor = c.firstDivisor;
        for (const Step& step : {c.first, c.second}) {
            bullet->Update();
            EXPECT_NEAR(bullet->x - 100.0f, step.dx, 1e-4f);
            EXPECT_NEAR(bullet->y - 300.0f, step.dy, 1e-4f);
        }
        delete bullet;
    }
}

// A needle of mode 0 waits its frames only outside the hold windows: held
// first, it has waited nothing when the hold ends, and then waits its two
// frames before it moves.
TEST_F(EditBulletTest, ANeedleWaitsItsFramesOnlyOutsideTheHold) {
    bullet_test::ScriptedMusic music(Game().bgm, 4800000);
    ASSERT_TRUE(music.Loaded());
    auto* needle = new CEditBulletR(0, 100, 100, 1, 0, 0, 0, 2, 10, 1001, 0);
    struct Step {
        int64_t position;
        float counter, movedX;  // after the update
    };
    const Step steps[] = {{2190000, 0, 0}, {2190000, 0, 0}, {2190000, 0, 0}, {100000, 1, 0}, {100000, 2, 0},
                          {100000, 2, 1},  {2190000, 2, 1}, {2150000, 2, 3}};
    for (const Step& step : steps) {
        music.SetPosition(step.position);
        UpdateBullets();
        ASSERT_EQ(Live(TaskPoolId::EnemyBullets), 1);
        EXPECT_FLOAT_EQ(needle->counter, step.counter) << step.position;
        EXPECT_NEAR(needle->x - 100.0f, step.movedX, 1e-4f) << step.position;
    }
}

TEST_F(EditBulletTest, WithNoTrackTheMusicModesActAsAtTheStart) {
    Game().bgm.current = CBgmTable::kNone;
    ASSERT_EQ(EditMusicPosition(), 0);
    auto* rush = new CEditBulletC(0, 100, 100, 1, 0, 0, 0, 0, 10, 1, 0);
    auto* fuse = new CEditBulletC(5, 100, 200, 1, 0, 0, 0, 0, 10, 1, 0);
    auto* late = new CEditBulletC(9, 100, 300, 1, 0, 0, 0, 0, 10, 1, 0);
    late->alive = 0;
    UpdateBullets();
    ASSERT_EQ(Live(TaskPoolId::EnemyBullets), 3);
    EXPECT_FLOAT_EQ(rush->x, 101);
    EXPECT_FLOAT_EQ(fuse->x, 101);
    EXPECT_EQ(late->alive, 1);
}

TEST_F(EditBulletTest, AShellBurstsAtItsFuseIntoThirtyBeams) {
    struct Case {
        float param;
        int burstAge;
    };
    for (Case c : {Case{40.7f, 40}, Case{-1.0f, 501}}) {
        SCOPED_TRACE(c.param);
        ClearBullets();
        new CEditBulletC(10, 400, 300, 0, 0, 0, 0, c.param, 10, 1, 0);
        for (int age = 0; age < c.burstAge; ++age) UpdateBullets();
        ASSERT_EQ(ObjectsOf<CEditBulletC>(TaskPoolId::EnemyBullets).size(), 1u);
        UpdateBullets();
        EXPECT_TRUE(ObjectsOf<CEditBulletC>(TaskPoolId::EnemyBullets).empty());
        EXPECT_EQ(ObjectsOf<CBulletR>(TaskPoolId::EnemyBullets).size(), 30u);
    }
}

// The thirty beams: offsets of −30°, −15°, 0°, 15° and 30° from the aim at
// the ship, each at the speeds 6 to 11.
TEST_F(EditBulletTest, TheShellsBeamsFanAroundTheAimInSixSpeeds) {
    PutShip(400, 500);  // straight below the shell
    new CEditBulletC(10, 400, 300, 0, 0, 0, 0, 0, 10, 1, 0);
    UpdateBullets();
    std::multiset<std::pair<int, int>> beams;  // (degrees off the aim, speed)
    for (CBulletR* b : ObjectsOf<CBulletR>(TaskPoolId::EnemyBullets)) {
        beams.insert({static_cast<int>(std::lround(b->angle / 3.1415927f * 180.0f)) - 90,
                      static_cast<int>(std::lround(b->speed))});
        EXPECT_EQ(b->type, 1005);
        EXPECT_EQ(b->color, 1);
        EXPECT_EQ(b->damage, 10);
    }
    std::multiset<std::pair<int, int>> expected;
    for (int offset = -30; offset <= 30; offset += 15) {
        for (int speed = 6; speed <= 11; ++speed) expected.insert({offset, speed});
    }
    EXPECT_EQ(beams, expected);
}

TEST_F(EditBulletTest, AnUnbreakableBulletHitsTheShipOnEveryFrameAndFliesOn) {
    auto* ship = new TestTarget(195, 100, 2);
    new CEditBulletC(8, 190, 100, 1, 0, 0, 0, 0, 10, 1, 0);
    // Within 6 pixels (radius 4 + 2) of the ship from x 190 to 199.
    for (int i = 0; i < 10; ++i) UpdateBullets();
    EXPECT_EQ(ship->hits, 10);
    EXPECT_EQ(Live(TaskPoolId::EnemyBullets), 1);
}

TEST_F(EditBulletTest, ASlowedNoSlowingBulletBlowsUp) {
    auto* bullet = new CEditBulletC(7, 100, 100, 1, 0, 0, 0, 0, 10, 1, 0);
    UpdateBullets();
    EXPECT_EQ(Live(TaskPoolId::EnemyBullets), 1);
    bullet->slowDivisor = 4;
    UpdateBullets();
    EXPECT_EQ(Live(TaskPoolId::EnemyBullets), 0);
}

TEST_F(EditBulletTest, TheRingBurstLeavesTenBulletsAtAge35) {
    new CEditBulletC(2, 400, 300, 1, 0, 0, 0, 0, 10, 1, 1);
    for (int i = 0; i < 35; ++i) UpdateBullets();
    EXPECT_EQ(Live(TaskPoolId::EnemyBullets), 1);
    const auto* carrier = ObjectsOf<CEditBulletC>(TaskPoolId::EnemyBullets).at(0);
    const float x = carrier->x, y = carrier->y;
    UpdateBullets();
    const auto plain = ObjectsOf<CBulletC>(TaskPoolId::EnemyBullets);
    ASSERT_EQ(plain.size(), 11u);  // the carrier is a round bullet too
    for (CBulletC* b : plain) EXPECT_EQ(b->color, 1);
    // Ten on a circle of 50 around it, 36° apart, flying on beside it (made
    // during the pool's pass, they have taken their first step of 1 to the
    // right in it).
    for (size_t k = 1; k < plain.size(); ++k) {
        const float a = static_cast<float>(k - 1) * 36.0f / 180.0f * 3.1415927f;
        EXPECT_NEAR(plain[k]->x, x + 50.0f * std::cos(a) + 1.0f, 1e-3) << k;
        EXPECT_NEAR(plain[k]->y, y + 50.0f * std::sin(a), 1e-3) << k;
        EXPECT_FLOAT_EQ(plain[k]->speed, 1.0f);
        EXPECT_FLOAT_EQ(plain[k]->angle, 0.0f);
        EXPECT_EQ(plain[k]->type, 1);
        EXPECT_EQ(plain[k]->damage, 10);
    }
}

// A carrier leaves two dormant bullets abeam at ages ending in 0 (waking at
// age 100) and in 5 (waking at 200), round or needle alike.
TEST_F(EditBulletTest, ACarrierLeavesDormantBulletsAbeamThatWakeAt100Or200) {
    struct WakeCase {
        bool needle;
        int32_t age;
        int32_t wakeFrame;
    };
    const WakeCase cases[] = {{false, 0, 100}, {false, 5, 200}, {false, 10, 100},
                              {true, 0, 100},  {true, 5, 200},  {true, 10, 100}};
    for (const WakeCase& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.needle ? "needle " : "round ") << c.age);
        ClearBullets();
        CBulletBase* carrier =
            c.needle ? static_cast<CBulletBase*>(new CEditBulletR(1, 400, 300, 0, 0, 0.5f, 0, 0, 10, 1001, 0))
                     : new CEditBulletC(1, 400, 300, 0, 0, 0.5f, 0, 0, 10, 1, 0);
        carrier->age = c.age;
        UpdateBullets();
        const auto side = ObjectsOf<CAccelBulletC>(TaskPoolId::EnemyBullets);
        ASSERT_EQ(side.size(), 2u);
        for (CAccelBulletC* b : side) {
            EXPECT_EQ(b->accel1Frame, c.wakeFrame);
            EXPECT_FLOAT_EQ(b->accel1, 0.05f);
            EXPECT_EQ(b->accel2Frame, 0);
            EXPECT_EQ(b->stopAtZero, 1);
            EXPECT_EQ(b->type, 1);
            EXPECT_EQ(b->color, 0);
        }
        // Abeam: a quarter turn to either side of the carrier's heading.
        EXPECT_NEAR(std::fabs(side[0]->angle - side[1]->angle), 3.1415927f, 1e-4f);
    }
}

// The ring of ten warning images is drawn from age 10 to 35, at radius
// 2 × age - 20 around the carrier.
TEST_F(EditBulletTest, TheRingBurstsWarningRingGrowsFromAge10To35) {
    using platform::null::CallKind;
    using platform::null::Recorder;
    auto* carrier = new CEditBulletC(2, 400, 300, 1, 0, 0, 0, 0, 10, 1, 1);
    auto draws = [&](int32_t age) {
        carrier->age = age;
        Recorder::Start();
        carrier->Draw(0.0f);
        Recorder::Stop();
        return Recorder::Find(CallKind::DrawImageRotatedF);
    };
    const size_t own = draws(40).size();
    struct RingCase {
        int32_t age;
        size_t ring;
        float radius;
    };
    for (const RingCase& c : {RingCase{9, 0, 0}, RingCase{10, 10, 0}, RingCase{11, 10, 2}, RingCase{35, 10, 50},
                              RingCase{36, 0, 0}}) {
        SCOPED_TRACE(c.age);
        const auto calls = draws(c.age);
        ASSERT_EQ(calls.size() - own, c.ring);
        if (c.ring == 0 || c.radius == 0) continue;
        size_t onRing = 0;
        for (const auto& call : calls) {
            if (std::fabs(std::hypot(call.Arg(0) - 400.0, call.Arg(1) - 300.0) - c.radius) < 1e-3) ++onRing;
        }
        EXPECT_EQ(onRing, 10u);
    }
}

// A needle of mode 3 stops at age 50, turns from age 80 to face the aim point
// over 20 frames, and leaves at speed 6 at age 100.
TEST_F(EditBulletTest, AnAimedRestartTurnsOverTwentyFramesThenLeavesAtSix) {
    PutShip(400, 500);
    auto* needle = new CEditBulletR(3, 400, 300, 0, 0, 0, 0, 0, 10, 1001, 0);
    struct TurnCase {
        int32_t age;  // the update run at this age
        float angle;
    };
    const float quarter = 1.5707964f;
    const TurnCase cases[] = {{79, 0}, {80, 0}, {85, quarter / 4}, {90, quarter / 2}, {99, quarter * 19 / 20},
                              {100, quarter}};
    int32_t age = 0;
    for (const TurnCase& c : cases) {
        while (age <= c.age) {
            UpdateBullets();
            ++age;
        }
        EXPECT_NEAR(needle->angle, c.angle, 1e-5f) << c.age;
    }
    EXPECT_NEAR(needle->vx, 0.0f, 1e-5f);
    EXPECT_NEAR(needle->vy, 6.0f, 1e-5f);

    // Aimed off the vertical, both parts of the velocity carry the 6.
    ClearBullets();
    PutShip(500, 400);
    auto* slanted = new CEditBulletR(3, 400, 300, 0, 0, 0, 0, 0, 10, 1001, 0);
    for (int32_t a = 0; a <= 100; ++a) UpdateBullets();
    EXPECT_NEAR(slanted->angle, quarter / 2, 1e-5f);
    EXPECT_NEAR(slanted->vx, 6.0f * std::cos(quarter / 2), 1e-4f);
    EXPECT_NEAR(slanted->vy, 6.0f * std::sin(quarter / 2), 1e-4f);
}

TEST_F(EditBulletTest, ADriftingBulletFacesItsVelocity) {
    auto* bullet = new CEditBulletR(4, 400, 300, 4, 0.5f, 0, 0, 1.5707964f, 10, 1001, 0);
    for (int i = 0; i < 8; ++i) UpdateBullets();
    EXPECT_NEAR(bullet->vx, 4.0f, 1e-3f);
    EXPECT_NEAR(bullet->vy, 4.0f, 1e-3f);
    EXPECT_NEAR(bullet->angle, 0.7853982f, 1e-4f);
}

TEST_F(EditBulletTest, TheSweepingFigureDestroysEnemiesAndCannotBeCleared) {
    CEnemy* nearby = new CEnemy(ENEMY_SMALL, 480, 300, 50, 0, 0, 0, 0, SHOT_NO, 1, 0, 0, 0);
    CEnemy* far = new CEnemy(ENEMY_SMALL, 400, 500, 50, 0, 0, 0, 0, SHOT_NO, 1, 0, 0, 0);
    auto* figure = new CEditBulletC(6, 400, 300, 0, 0, 0, 0, 0, 10, 1, 0);
    UpdateBullets();
    EXPECT_EQ(figure->radius, 100);
    EXPECT_LE(nearby->hp, 0);
    EXPECT_EQ(far->hp, 50);
    figure->SetAlive(0);
    UpdateBullets();
    EXPECT_EQ(figure->alive, 1);
    EXPECT_EQ(Live(TaskPoolId::EnemyBullets), 1);
}

TEST_F(EditBulletTest, TheSweepingFigureHurtsBossesByTheBossRules) {
    struct Case {
        const char* name;
        bool mainBoss;  // a bare boss-pool object has no rules of its own
        uint8_t armour;
        int32_t invulnerable;
        int32_t hp;
        int32_t hpAfter;
        int breaks;
    };
    const Case cases[] = {
        {"open boss", true, 1, 0, 5000, 5000 - 9999, 1},
        {"armour stops shots, not the figure", true, 0, 0, 5000, 5000 - 9999, 1},
        {"invulnerable", true, 1, 100, 5000, 5000, 0},
        {"already broken", true, 1, 0, 0, 0, 0},
        {"a part that takes no damage", false, 1, 0, 5000, 5000, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearBullets();
        Game().Pool(TaskPoolId::Bosses).DeleteAll();
        Game().Pool(TaskPoolId::Effects).DeleteAll();
        CBossBase* target = nullptr;
        if (c.mainBoss) {
            auto* boss = new CBoss(3, c.hp, 7, 450, 300);
            boss->armour = c.armour;
            boss->invulnerable = c.invulnerable;
            target = boss;
        } else {
            target = new CBossBase(450, 300, 0, c.hp, 3, 20);
        }
        new CEditBulletC(6, 400, 300, 0, 0, 0, 0, 0, 10, 1, 0);
        // Three frames of contact: the break is paid on the first only.
        for (int i = 0; i < 3; ++i) UpdateBullets();
        EXPECT_EQ(target->hp, c.hpAfter);
        int breaks = 0;
        for (CEffectBase* e : ObjectsOf<CEffectBase>(TaskPoolId::Effects)) breaks += e->kind == CBoss::kBreakFlashKind;
        EXPECT_EQ(breaks, c.breaks);
    }
}

}  // namespace
