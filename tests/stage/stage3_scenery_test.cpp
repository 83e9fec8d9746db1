// The stage-3 scenery's timeline: the camera path and its rest, the wall
// sectors in view, what the event steps make and when, the music's fade, the
// sweep of frame 11200, full pools, and the state before any load.
#include <cmath>
#include <limits>

#include "bosses/sp_boss.h"
#include "bosses/st3_fort_core.h"
#include "core/math_helpers.h"
#include "effects/explosions.h"
#include "effects/particles.h"
#include "effects/scripted_explosions.h"
#include "effects/signs_and_fields.h"
#include "core/sound_volume.h"
#include "stage/edit_bullets.h"
#include "stage/sp_enemy.h"
#include "stage/stage3_scenery.h"
#include "stage/standard_bullets.h"
#include "stage_test.h"

namespace {

using platform::null::CallKind;
using platform::null::Recorder;

class Stage3SceneryTest : public stage_test::StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        Game().stageNo = 3;
        scenery().Reset();
    }
    CStage3Scenery& scenery() { return Game().stage3Scenery; }
    // Runs the timeline for every frame from first to last.
    void RunFrames(int32_t first, int32_t last) {
        for (int32_t t = first; t <= last; ++t) scenery().RunTimeline(t, 0);
    }
    void ClearPools() {
        for (TaskPoolId id : {TaskPoolId::Enemies, TaskPoolId::Bosses, TaskPoolId::EnemyBullets,
                              TaskPoolId::Effects, TaskPoolId::Particles, TaskPoolId::Effects3}) {
            Game().Pool(id).DeleteAll();
        }
    }
    // Particles take nodes of their own pool but live in the effect list.
    template <class T>
    int Count(TaskPoolId id) {
        return static_cast<int>(ObjectsOf<T>(id).size());
    }
    int Blasts() {
        int n = 0;
        for (CExplode* e : ObjectsOf<CExplode>(TaskPoolId::Effects)) n += e->kind == 1004;
        return n;
    }
};

// --- the camera -----------------------------------------------------------------

TEST_F(Stage3SceneryTest, TheCameraStandsOnEachKeyframeAtItsFrameAndGlidesBetween) {
    struct Stop {
        int32_t t;
        float x, y;
    };
    constexpr Stop kStops[] = {
        {0, 0, 2000},     {780, 0, 1500},      {1590, 0, 1300},     {2400, 0, 1100},   {3900, 0, 900},
        {4200, 1500, 350}, {4800, 1500, 100},  {5700, 2400, 200},   {6540, 2400, -900}, {6840, -1750, 500},
        {7680, -1750, 250}, {8040, -2690, 100}, {8220, 0, 100},     {8520, -300, -100}, {8820, 300, -300},
        {8940, 0, -600},  {9000, 0, -800},     {9450, 0, -800},     {9900, 0, -800},   {10200, 0, -1500},
        {10500, 0, -400}, {11400, 0, 1500},    {13320, 0, 1500},    {13800, 0, -2000}, {14220, 0, -2000},
    };
    int32_t t = 0;
    for (const Stop& s : kStops) {
        RunFrames(t, s.t);
        t = s.t + 1;
        EXPECT_FLOAT_EQ(scenery().cameraX, s.x) << "frame " << s.t;
        EXPECT_FLOAT_EQ(scenery().cameraY, s.y) << "frame " << s.t;
        ClearPools();
    }
    // Half-way up the second stretch the camera climbs 400 pixels in 1620 frames.
    scenery().Reset();
    RunFrames(0, 1590);
    EXPECT_NEAR(scenery().driftY, -0.2469f, 1e-4f);
    EXPECT_EQ(scenery().driftX, 0.0f);
}

TEST_F(Stage3SceneryTest, FromFrame14220TheCameraRestsAtTheTopWithoutReadingPastItsPath) {
    for (int32_t t = 0; t <= 14400; ++t) {
        scenery().RunTimeline(t, 0);
        if (t % 500 == 0) ClearPools();
    }
    EXPECT_EQ(scenery().keyframeIndex, CStage3Scenery::kKeyframeCount);
    EXPECT_EQ(scenery().cameraX, 0.0f);
    EXPECT_EQ(scenery().cameraY, -2000.0f);
    EXPECT_EQ(scenery().driftX, 0.0f);
    EXPECT_EQ(scenery().driftY, 0.0f);
    scenery().RunTimeline(100000, 0);
    EXPECT_EQ(scenery().keyframeIndex, CStage3Scenery::kKeyframeCount);
    EXPECT_EQ(scenery().cameraY, -2000.0f);
    ClearPools();
}

// A restart with a later stage time: one keyframe a call, extrapolating
// along the current stretch until it has caught up.
TEST_F(Stage3SceneryTest, AJumpForwardCatchesUpOneKeyframeAFrame) {
    scenery().RunTimeline(1000, 0);
    EXPECT_EQ(scenery().keyframeIndex, 2);
    EXPECT_FLOAT_EQ(scenery().cameraY, 1500.0f - 400.0f * 220.0f / 1620.0f);
    scenery().Reset();
    scenery().RunTimeline(5000, 0);
    EXPECT_EQ(scenery().keyframeIndex, 2);
    EXPECT_FLOAT_EQ(scenery().cameraY, 1500.0f - 400.0f * 4220.0f / 1620.0f);
    scenery().RunTimeline(5001, 0);
    EXPECT_EQ(scenery().keyframeIndex, 3);
    ClearPools();
}

// --- the wall sectors -----------------------------------------------------------

TEST_F(Stage3SceneryTest, APointMarksBitOneNearTheMiddleAndItsOwnSector) {
    struct Case {
        float x, y;
        uint8_t left, right;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case kCases[] = {
        {250, 100, 0, 0x12},    // right, column 0, lower row, and bit 1
        {50, -100, 0x03, 0},    // left, column 0, upper row
        {150, 0, 0, 0x12},      // x1 = 0 counts as the right half
        {849.5f, 0, 0, 0x12},   // still near the middle: |x1| below 700
        {850, 0, 0, 0x10},      // |x1| = 700: no longer
        {-550, 10, 0x10, 0},
        {949.9f, -949, 0, 0x01}, // column 0, no longer near the middle
        {950, 0, 0, 0x20},      // column 1
        {1050, 500, 0, 0x20},
        {1750, 0, 0, 0x40},     // column 2 from 1600
        {1850, -10, 0, 0x04},
        {2500, 10, 0, 0x80},    // column 3 from 2350
        {3249, 0, 0, 0x80},
        {3250, 0, 0, 0},        // beyond the wall: nothing
        {150 - 3200, 0, 0, 0},
        {450, 950, 0, 0x02},    // below the wall: bit 1 alone
        {-150, -950, 0x02, 0},  // above it
        {450, nan, 0, 0x02},
        {nan, 0, 0, 0},         // not comparable: the right half, no bit
    };
    for (const Case& c : kCases) {
        scenery().sectorsLeft = scenery().sectorsRight = 0;
        scenery().SetSectorBit(c.x, c.y);
        EXPECT_EQ(scenery().sectorsLeft, c.left) << c.x << ", " << c.y;
        EXPECT_EQ(scenery().sectorsRight, c.right) << c.x << ", " << c.y;
    }
}

TEST_F(Stage3SceneryTest, EachFrameMarksTheSectorsAroundTheCamera) {
    // At frame 3900 the camera stands on (0, 900): the corners 250 either
    // side of the middle fall in the lower row and below the wall.
    RunFrames(0, 3899);
    ClearPools();
    scenery().sectorsLeft = scenery().sectorsRight = 0;
    scenery().RunTimeline(3900, 0);
    EXPECT_EQ(scenery().sectorsLeft, 0x12);
    EXPECT_EQ(scenery().sectorsRight, 0x12);
    // Far out to the right, on (1500, 100), with the view offset widening
    // the look by 300: columns 1 and 2, both rows.
    RunFrames(3901, 4799);
    ClearPools();
    scenery().sectorsLeft = scenery().sectorsRight = 0;
    scenery().RunTimeline(4800, 300);
    EXPECT_EQ(scenery().sectorsLeft, 0);
    EXPECT_EQ(scenery().sectorsRight, (1 << 1) | (1 << 2) | (1 << 5) | (1 << 6));
    ClearPools();
}

// --- the event steps --------------------------------------------------------------

TEST_F(Stage3SceneryTest, TheCorePartsAndTheirGuardsComeAt2160) {
    scenery().RunTimeline(2160, 0);
    const auto parts = ObjectsOf<CSpBoss>(TaskPoolId::Bosses);
    EXPECT_EQ(parts.size(), 4u);
    const auto guards = ObjectsOf<CSpEnemy>(TaskPoolId::Enemies);
    ASSERT_EQ(guards.size(), 4u);
    for (CSpEnemy* g : guards) EXPECT_EQ(g->kind, 3);
    EXPECT_FLOAT_EQ(guards[0]->anchorX, 300.0f);
    EXPECT_FLOAT_EQ(guards[3]->anchorY, 700.0f);
}

TEST_F(Stage3SceneryTest, TheBatteryFieldsHaveTheirCounts) {
    struct Field {
        int32_t t;
        int enemies;
    };
    for (const Field& f : {Field{4080, 27}, Field{4800, 5}, Field{6600, 19}, Field{10500, 16}}) {
        scenery().RunTimeline(f.t, 0);
        EXPECT_EQ(Count<CSpEnemy>(TaskPoolId::Enemies), f.enemies) << f.t;
        ClearPools();
    }
}

// Ten signs first, then the snail of that frame; the figure comes at 7560.
TEST_F(Stage3SceneryTest, SnailsAndTheFirstSweepCrossAt7470To7560) {
    for (int32_t t : {7470, 7500, 7530, 7560}) scenery().RunTimeline(t, 0);
    const auto snails = ObjectsOf<CSpEnemy>(TaskPoolId::Enemies);
    ASSERT_EQ(snails.size(), 3u);
    for (CSpEnemy* s : snails) EXPECT_EQ(s->kind, 7);
    EXPECT_EQ(Count<CCaution>(TaskPoolId::Effects), 10);
    EXPECT_EQ(Count<CEditBulletC>(TaskPoolId::EnemyBullets), 1);
}

TEST_F(Stage3SceneryTest, TheHeadOpensThenCollapsesOnceItsPartsAreBroken) {
    RunFrames(9120, 9120);
    EXPECT_FLOAT_EQ(scenery().eyeAngle, DegToRad(30.0f));
    RunFrames(9121, 9150);
    EXPECT_EQ(scenery().eyeAngle, 0.0f);
    EXPECT_EQ(scenery().generatorShiftX, -200);
    RunFrames(9151, 9160);
    EXPECT_EQ(scenery().generatorShiftX, -100);
    RunFrames(9161, 9180);
    EXPECT_EQ(scenery().generatorShiftX, 0);
    EXPECT_EQ(scenery().generatorShiftY, 15);
    RunFrames(9181, 9220);
    EXPECT_EQ(scenery().generatorShiftY, 0);
    EXPECT_EQ(Count<CSpBoss>(TaskPoolId::Bosses), 3);
    RunFrames(9221, 9300);
    EXPECT_EQ(scenery().collapseCounter, 0);
    // The three parts break: the collapse counts from the next frame.
    scenery().partsAlive &= ~0x7u;
    Game().Pool(TaskPoolId::Bosses).DeleteAll();
    RunFrames(9301, 9301);
    EXPECT_EQ(scenery().collapseCounter, 2);
    Game().Pool(TaskPoolId::Effects).DeleteAll();
    RunFrames(9302, 9400);
    EXPECT_EQ(scenery().collapseCounter, 101);
    // A blast every 12 counts, and blade stars every 50 frames now that the
    // boss pool is empty.
    EXPECT_EQ(Count<CEffect>(TaskPoolId::Effects), 8);
    EXPECT_EQ(Count<CSpEnemy>(TaskPoolId::Enemies), 2);
    ClearPools();
    RunFrames(9401, 10300);
    EXPECT_EQ(scenery().collapseCounter, 841);  // it stops at 10140
}

// The head collapses only once all three of its parts are broken.
TEST_F(Stage3SceneryTest, TwoBrokenHeadPartsOfThreeDoNotBringTheHeadDown) {
    for (const auto& [broken, collapses] : {std::pair{0x3u, false}, std::pair{0x5u, false}, std::pair{0x6u, false},
                                            std::pair{0x7u, true}}) {
        SCOPED_TRACE(broken);
        scenery().Reset();
        ClearPools();
        RunFrames(9120, 9300);
        ClearPools();
        scenery().partsAlive &= ~broken;
        RunFrames(9301, 9310);
        EXPECT_EQ(scenery().collapseCounter > 0, collapses);
    }
}

// The blade stars that come down the screen: after the head's fall one a
// 50 frames while no boss-pool object is left, then from 10560 one every 100
// frames in a cycle of three.
TEST_F(Stage3SceneryTest, TheFallingBladeStarsHaveTheirPlacesSpeedsAndHitPoints) {
    struct Case {
        int32_t t;
        int32_t shot;
        float x;  // < 0: anywhere from 100 to 700
        int32_t hp;
        float speed, spinDeg;
        int32_t invulnerable, items;
    };
    const Case cases[] = {
        {9350, 0, -1, 80, 4, 0, 0, 20},      {10600, 2, 650, 200, 2, -3, 10, 10},
        {10700, 1, 400, 300, 2, 3, 20, 10},  {10800, 2, 150, 200, 2, 3, 10, 10},
        {11100, 2, 150, 200, 2, 3, 10, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        scenery().Reset();
        ClearPools();
        scenery().RunTimeline(c.t, 0);
        const auto stars = ObjectsOf<CSpEnemy>(TaskPoolId::Enemies);
        ASSERT_EQ(stars.size(), 1u);
        const CSpEnemy* s = stars[0];
        EXPECT_EQ(s->kind, 1);
        EXPECT_EQ(s->shot, c.shot);
        EXPECT_EQ(s->motion, 0);
        if (c.x < 0) {
            EXPECT_GE(s->x, 100.0f);
            EXPECT_LE(s->x, 700.0f);
        } else {
            EXPECT_FLOAT_EQ(s->x, c.x);
        }
        EXPECT_FLOAT_EQ(s->y, -80.0f);
        EXPECT_EQ(s->hp, c.hp);
        EXPECT_NEAR(s->vx, 0.0f, 1e-5);
        EXPECT_NEAR(s->vy, c.speed, 1e-5);  // straight down
        EXPECT_FLOAT_EQ(s->paramA, DegToRad(c.spinDeg));
        EXPECT_EQ(s->invulFrames, c.invulnerable);
        EXPECT_EQ(s->itemCount, c.items);
    }
}

TEST_F(Stage3SceneryTest, Frame10200BurstsTwiceAndTheFollowingFramesOnce) {
    TagEffects();
    Recorder::Start();
    scenery().RunTimeline(10200, 0);
    Recorder::Stop();
    EXPECT_EQ(Count<CParticleA>(TaskPoolId::Effects), 210);
    EXPECT_EQ(Blasts(), 70);
    EXPECT_EQ(EffectsPlayed(), (std::vector<int>{33}));
    RunFrames(10201, 10230);
    EXPECT_EQ(Count<CParticleA>(TaskPoolId::Effects), 510);
    EXPECT_EQ(Blasts(), 370);
    RunFrames(10231, 10240);
    EXPECT_EQ(Blasts(), 370);
}

TEST_F(Stage3SceneryTest, Frame13740BurstsAndTheEndingBurstsEveryFiveFrames) {
    TagEffects();
    Recorder::Start();
    scenery().RunTimeline(13740, 0);
    Recorder::Stop();
    EXPECT_EQ(Count<CParticleA>(TaskPoolId::Effects), 208);
    EXPECT_EQ(Blasts(), 66);
    EXPECT_EQ(EffectsPlayed(), (std::vector<int>{52}));
    ClearPools();
    RunFrames(13741, 13920);  // 36 bursts, the first 12 with blasts
    EXPECT_EQ(Count<CParticleA>(TaskPoolId::Effects), 36 * 8);
    EXPECT_EQ(Blasts(), 12 * 6);
}

TEST_F(Stage3SceneryTest, TheMusicFadesOverSixtyFramesFrom11220) {
    constexpr int kTag = 4242;
    CBgmTable& bgm = Game().bgm;
    bgm.current = 3;
    bgm.handles[3] = kTag;
    bgm.volumes[3] = 100;
    bgm.master = 100;
    bgm.loaded[3] = 1;
    auto volumeSetAt = [&](int32_t t) {
        Recorder::Start();
        scenery().RunTimeline(t, 0);
        Recorder::Stop();
        const auto calls = Recorder::Find(CallKind::SetSoundVolume);
        return calls.size() == 1 && calls[0].IntArg(0) == kTag ? calls[0].IntArg(1) : -1;
    };
    auto volumeOf = [&](int percent) {
        Recorder::Start();
        SetSoundVolumePercent(kTag, percent);
        Recorder::Stop();
        return Recorder::Find(CallKind::SetSoundVolume).at(0).IntArg(1);
    };
    EXPECT_EQ(volumeSetAt(11219), -1);
    EXPECT_EQ(volumeSetAt(11220), volumeOf(100));
    EXPECT_EQ(volumeSetAt(11250), volumeOf(50));
    EXPECT_EQ(volumeSetAt(11280), volumeOf(0));
    EXPECT_EQ(volumeSetAt(11281), -1);
    bgm.handles[3] = -1;
    bgm.loaded[3] = 0;
    bgm.current = CBgmTable::kNone;
}

// The blade star of frame 11200 comes first, then every enemy is ended and
// every bullet destroyed by a walk that survives its own deletions.
TEST_F(Stage3SceneryTest, Frame11200EndsEveryEnemyAndDestroysEveryBullet) {
    for (int i = 0; i < 5; ++i) new CSpEnemy(3, 5, 100.0f * i, 100.0f, 100, 3, 0.0f, 0.0f, 0.0f, 0, 0);
    for (int i = 0; i < 600; ++i) new CBulletC(float(i % 800), 300.0f, 1.0f, 0.0f, 10, 1, 0);
    scenery().RunTimeline(11200, 0);
    const auto enemies = ObjectsOf<CEnemyBase>(TaskPoolId::Enemies);
    EXPECT_EQ(enemies.size(), 6u);
    for (CEnemyBase* e : enemies) EXPECT_EQ(e->hp, 0);
    EXPECT_EQ(Live(TaskPoolId::EnemyBullets), 0);
    EXPECT_EQ(Live(TaskPoolId::Effects3), 1);  // the false warning
}

TEST_F(Stage3SceneryTest, TheFortressCoreAndTheSecondTrackComeAt11400) {
    scenery().RunTimeline(11400, 0);
    EXPECT_EQ(Count<CSt3FortCore>(TaskPoolId::Bosses), 1);
}

TEST_F(Stage3SceneryTest, TheClosingWarningsFiguresAndStorm) {
    TagEffects();
    Recorder::Start();
    for (int32_t t : {13080, 13120}) scenery().RunTimeline(t, 0);
    Recorder::Stop();
    EXPECT_EQ(EffectsPlayed(), (std::vector<int>{49, 49}));
    EXPECT_EQ(Count<CCaution>(TaskPoolId::Effects), 10);
    for (int32_t t : {13250, 13300}) scenery().RunTimeline(t, 0);
    EXPECT_EQ(Count<CEditBulletC>(TaskPoolId::EnemyBullets), 2);
    ClearPools();
    new CSpEnemy(3, 5, 100.0f, 100.0f, 100, 3, 0.0f, 0.0f, 0.0f, 0, 0);
    RunFrames(13320, 13680);
    EXPECT_EQ(ObjectsOf<CEnemyBase>(TaskPoolId::Enemies).at(0)->hp, 0);
    EXPECT_EQ(Blasts(), 181);
    EXPECT_EQ(Count<CEffect>(TaskPoolId::Effects), 19);
}

// --- full pools -------------------------------------------------------------------

TEST_F(Stage3SceneryTest, AFullPoolMakesNothingAndTheTimelineGoesOn) {
    while (new CSpBoss(1013, 0)) {
    }
    const int bosses = Live(TaskPoolId::Bosses);
    scenery().RunTimeline(2160, 0);
    EXPECT_EQ(Live(TaskPoolId::Bosses), bosses);
    EXPECT_EQ(Count<CSpEnemy>(TaskPoolId::Enemies), 4);  // the guards still come
    // With the boss pool full at 9220 the head's parts never come, so the
    // head never collapses.
    scenery().partsAlive = 0xFFFFu;
    RunFrames(9120, 9400);
    EXPECT_EQ(scenery().collapseCounter, 0);
    EXPECT_EQ(scenery().partsAlive & 0x7u, 0x7u);
    ClearPools();
    while (new CSpEnemy(3, 5, 0.0f, 0.0f, 1, 3, 0.0f, 0.0f, 0.0f, 0, 0)) {
    }
    while (new CParticleA(3000, 10, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f)) {
    }
    const uint32_t enemies = static_cast<uint32_t>(Live(TaskPoolId::Enemies));
    for (int32_t t : {4080, 6600, 7500, 10200, 10500, 10800}) scenery().RunTimeline(t, 0);
    EXPECT_EQ(static_cast<uint32_t>(Live(TaskPoolId::Enemies)), enemies);
}

// --- before any load ----------------------------------------------------------------

TEST(Stage3SceneryFresh, BeforeAnyLoadItHoldsNoPictureAndAClosedHead) {
    CStage3Scenery fresh;
    for (int32_t handle : {fresh.wallNear[0], fresh.wallFront[3], fresh.headImage[1], fresh.eyeImage[0],
                           fresh.generatorImage, fresh.coreTopImage, fresh.shaftBackImage, fresh.shaftUpperImage[1]}) {
        EXPECT_EQ(handle, -1);
    }
    EXPECT_FLOAT_EQ(fresh.eyeAngle, 0.5235988f);
    EXPECT_EQ(fresh.generatorShiftX, -200);
    EXPECT_EQ(fresh.generatorShiftY, 20);
    EXPECT_EQ(fresh.cameraX, 0.0f);
    EXPECT_EQ(fresh.partsAlive, 0u);
    EXPECT_EQ(fresh.keyframes[22].frame, 14220);
    fresh.FreeImages();  // frees nothing
    EXPECT_EQ(fresh.wallNear[0], -1);
}

}  // namespace
