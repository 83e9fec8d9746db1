// a.seed's bits and their lasers: the dashes and their targets, the way
// home, the schedule to the laser and the end, the hits, and the ship's
// "bit out" flag.
#include <algorithm>
#include <cmath>

#include "bullets/music_track.h"
#include "core/math_helpers.h"
#include "effects/explosions.h"
#include "player/bits.h"
#include "player/method_weapons.h"
#include "player/player_sounds.h"
#include "weapons_fixture.h"

namespace weapons_test {
namespace {

constexpr float kUp = 3.0f * kPi / 2.0f;
constexpr float kLeft = kPi;

class Bits : public WeaponsTest {
protected:
    // A bit already dashing (its first exit behind it), standing still.
    static CPlayerBit* DashingBit(float x, float y, int32_t slot = 0) {
        CPlayerBit* bit = new CPlayerBit(x, y, 0.0f, kUp, 1.0f, slot);
        if (!bit) return nullptr;
        bit->dashCount = 1;
        bit->power = CPlayerBit::kDashPower;
        bit->radius = CPlayerBit::kDashRadius;
        return bit;
    }
    // Runs the bit until its update ends it; the updates it took.
    static int RunToEnd(CPlayerBit* bit, int limit = 1000) {
        for (int i = 1; i <= limit; ++i) {
            if (!bit->Update()) return i;
        }
        return -1;
    }
    float Speed(const CShotBase& shot) { return std::sqrt(shot.vx * shot.vx + shot.vy * shot.vy); }
};

TEST_F(Bits, FirstExitComesBackInAtTheSlotsEntryPointArmed) {
    struct EntryCase {
        int32_t slot;
        float entryX;
        float entryY;
    };
    const EntryCase cases[] = {
        {0, -30.0f, -30.0f}, {1, -30.0f, 330.0f}, {2, -30.0f, 660.0f},
        {3, 830.0f, -30.0f}, {4, 830.0f, 330.0f}, {5, 830.0f, 660.0f},
    };
    for (const EntryCase& c : cases) {
        SCOPED_TRACE(c.slot);
        // Leaves on the left after 4 frames: 0 + 4 × -9 < -30.
        CPlayerBit* bit = new CPlayerBit(0.0f, 300.0f, 9.0f, kLeft, 1.0f, c.slot);
        ASSERT_NE(bit, nullptr);
        EXPECT_EQ(bit->power, 0);
        for (int i = 0; i < 4; ++i) bit->Update();
        EXPECT_EQ(bit->dashCount, 1);
        EXPECT_FLOAT_EQ(bit->x, c.entryX);
        EXPECT_FLOAT_EQ(bit->y, c.entryY);
        EXPECT_EQ(bit->power, 5);
        EXPECT_EQ(bit->radius, 25);
        EXPECT_FLOAT_EQ(bit->scoreFactor, 2.0f);
        EXPECT_NEAR(Speed(*bit), 25.0f, 1e-3);
        delete bit;
    }
}

TEST_F(Bits, DashAimsAtTheNearestTarget) {
    struct AimCase {
        const char* name;
        std::vector<CVector2> enemies;
        std::vector<CVector2> bosses;
        CVector2 aim;
    };
    // From the entry point (-30, -30).
    const AimCase cases[] = {
        {"the nearer of two enemies", {{400.0f, 400.0f}, {100.0f, 100.0f}}, {}, {100.0f, 100.0f}},
        {"a boss nearer than the enemy", {{400.0f, 400.0f}}, {{200.0f, -30.0f}}, {200.0f, -30.0f}},
        {"equally near: the first found", {{170.0f, -30.0f}}, {{-30.0f, 170.0f}}, {170.0f, -30.0f}},
    };
    for (const AimCase& c : cases) {
        SCOPED_TRACE(c.name);
        ClearPool(TaskPoolId::Enemies);
        ClearPool(TaskPoolId::Bosses);
        for (CVector2 e : c.enemies) ASSERT_NE(new TestEnemy(e.x, e.y), nullptr);
        for (CVector2 b : c.bosses) ASSERT_NE(new TestBoss(b.x, b.y, 10), nullptr);
        CPlayerBit* bit = new CPlayerBit(-31.0f, 300.0f, 0.0f, kLeft, 1.0f, 0);
        bit->Update();
        const float want = Atan2F(c.aim.y + 30.0f, c.aim.x + 30.0f);
        EXPECT_NEAR(AngleDistance(bit->angle, want), 0.0f, 1e-4);
        EXPECT_NEAR(bit->vx, 25.0f * CosF(want), 1e-3);
        EXPECT_NEAR(bit->vy, 25.0f * SinF(want), 1e-3);
        delete bit;
    }
}

TEST_F(Bits, WithNothingToAimAtTurnsBackAlongItsPathAtEachExit) {
    // Slot 4 comes in at (830, 330) heading out to the right, turns back at
    // once, and crosses the field to turn back again on the left.
    CPlayerBit* bit = new CPlayerBit(831.0f, 330.0f, 9.0f, 0.0f, 1.0f, 4);
    bit->Update();
    EXPECT_EQ(bit->dashCount, 1);
    EXPECT_NEAR(bit->vx, -25.0f, 1e-3);
    EXPECT_NEAR(bit->vy, 0.0f, 1e-3);
    int frames = 1;
    while (bit->dashCount == 1 && frames < 100) {
        bit->Update();
        ++frames;
    }
    EXPECT_EQ(bit->dashCount, 2);
    EXPECT_LT(bit->x, -30.0f);
    EXPECT_NEAR(bit->vx, 25.0f, 1e-3);
    EXPECT_NEAR(bit->y, 330.0f, 1e-3);
    delete bit;
}

TEST_F(Bits, OutAfterFrame200ABitThatDashedGoesHomeOnce) {
    struct HomeCase {
        const char* name;
        int32_t slot;
        int32_t dashes;
        float homeX;  // where it stands 30 frames later; NaN: not sent home
        float homeY;
    };
    const float kNotHome = std::nanf("");
    const HomeCase cases[] = {
        {"slot 0 after many dashes", 0, 5, 100.0f, 30.0f},
        {"slot 2", 2, 2, 100.0f, 570.0f},
        {"slot 5", 5, 3, 700.0f, 570.0f},
        {"slot 1 after a single dash", 1, 1, 100.0f, 330.0f},
        {"slot 4 that never dashed stays out", 4, 0, kNotHome, kNotHome},
    };
    for (const HomeCase& c : cases) {
        SCOPED_TRACE(c.name);
        CPlayerBit* bit = new CPlayerBit(-40.0f, 300.0f, 25.0f, kLeft, 1.0f, c.slot);
        bit->frame = 200;
        bit->dashCount = c.dashes;
        bit->Update();
        if (std::isnan(c.homeX)) {
            EXPECT_LT(bit->x, -40.0f);
            EXPECT_EQ(bit->dashCount, 0);
            delete bit;
            continue;
        }
        EXPECT_EQ(bit->dashCount, 1);
        // Still outside for frames to come: it is not sent again.
        for (int i = 0; i < 30; ++i) bit->Update();
        EXPECT_NEAR(bit->x, c.homeX, 1e-2);
        EXPECT_NEAR(bit->y, c.homeY, 1e-2);
        delete bit;
    }
}

TEST_F(Bits, ScheduleAimsAtTwoThirtyChargesFiresAtTwoNinetyEndsAtFourHundred) {
    CPlayer* ship = ReadyShip();
    ship->stateFlags |= player_flags::kSeedOpen;
    // Slot 0's station, already home. A bit sounds as it goes out (19,
    // "music/se/bit_01.wav") and as it fires its laser (20, "music/se/beam_02.wav").
    TagEffects();
    harness::GameHarness::Record();
    CPlayerBit* bit = DashingBit(100.0f, 30.0f, 0);
    EXPECT_EQ(EffectsPlayed(), std::vector<int>{19});
    harness::GameHarness::Record();
    for (int i = 0; i < 231; ++i) bit->Update();
    EXPECT_EQ(bit->power, 0);
    EXPECT_EQ(bit->vx, 0.0f);
    EXPECT_EQ(bit->vy, 0.0f);
    // Towards a point of 350..450 × 150..250.
    const float towards = bit->angle;
    EXPECT_GT(towards, Atan2F(150.0f - 30.0f, 450.0f - 100.0f) - 1e-4f);
    EXPECT_LT(towards, Atan2F(250.0f - 30.0f, 350.0f - 100.0f) + 1e-4f);
    // Charging: one step down at 281, 284, 287 and 290; the laser at 290.
    std::vector<int32_t> counts;
    for (int f = 231; f <= 290; ++f) {
        EXPECT_TRUE(ObjectsOf<CPlayerLaser>(TaskPoolId::PlayerShots).empty()) << f;
        bit->Update();
        if (f >= 280) counts.push_back(bit->dashCount);
        if (f == 289) {
            EXPECT_TRUE(EffectsPlayed().empty());
        }
    }
    EXPECT_EQ(EffectsPlayed(), std::vector<int>{20});
    EXPECT_EQ(counts, (std::vector<int32_t>{0, -1, -1, -1, -2, -2, -2, -3, -3, -3, -4}));
    const auto lasers = ObjectsOf<CPlayerLaser>(TaskPoolId::PlayerShots);
    ASSERT_EQ(lasers.size(), 1u);
    EXPECT_EQ(lasers[0]->x, 100.0f);
    EXPECT_EQ(lasers[0]->y, 30.0f);
    EXPECT_EQ(lasers[0]->angle, towards);
    EXPECT_EQ(lasers[0]->kind, SHOT_BIT_LASER);
    // The end: the 400th update ends it with a blast and the flag cleared.
    ClearPool(TaskPoolId::Effects);
    for (int f = 291; f < 399; ++f) ASSERT_TRUE(bit->Update()) << f;
    EXPECT_NE(ship->stateFlags & player_flags::kSeedOpen, 0u);
    EXPECT_FALSE(bit->Update());
    EXPECT_EQ(bit->done, 1);
    EXPECT_EQ(ship->stateFlags & player_flags::kSeedOpen, 0u);
    const auto blasts = ObjectsOf<CExplode>(TaskPoolId::Effects);
    ASSERT_EQ(blasts.size(), 1u);
    EXPECT_EQ(blasts[0]->kind, 1000);
    delete bit;
}

// A bit leaves a trail (kind 9, at the bit, with its heading) on even frames
// once it has dashed, also on its way home, but not before its first dash
// nor while it charges.
TEST_F(Bits, LeavesATrailOnEvenFramesOnceItHasDashed) {
    struct TrailCase {
        int32_t dashCount;
        std::vector<int> frames;
    };
    const TrailCase cases[] = {{0, {}}, {1, {0, 2, 4}}, {3, {0, 2, 4}}, {-2, {}}};
    for (const TrailCase& c : cases) {
        SCOPED_TRACE(c.dashCount);
        ClearPool(TaskPoolId::Effects);
        CPlayerBit* bit = new CPlayerBit(400.0f, 300.0f, 0.0f, kUp, 1.0f, 0);
        bit->dashCount = c.dashCount;
        std::vector<int> trails;
        for (int f = 0; f < 6; ++f) {
            bit->Update();
            for (CEffectBase* e : ObjectsOf<CEffectBase>(TaskPoolId::Effects)) {
                if (e->kind != 9) continue;
                trails.push_back(f);
                EXPECT_EQ(e->x, 400.0f);
                EXPECT_FLOAT_EQ(e->angle, kUp);
            }
            ClearPool(TaskPoolId::Effects);
        }
        EXPECT_EQ(trails, c.frames);
        delete bit;
    }
}

TEST_F(Bits, TheFirstBitToEndClearsTheFlagWhateverTheOthersDo) {
    CPlayer* ship = ReadyShip();
    ship->stateFlags |= player_flags::kSeedOpen | player_flags::kBomb;
    CPlayerBit* early = DashingBit(100.0f, 30.0f);
    CPlayerBit* late = DashingBit(700.0f, 30.0f, 3);
    late->Update();
    EXPECT_EQ(RunToEnd(early), 400);
    EXPECT_EQ(ship->stateFlags, player_flags::kBomb);
    EXPECT_TRUE(late->Update());
    delete early;
    delete late;
}

TEST_F(Bits, AHitDisarmsTheBitUntilAFrameDivisibleByThree) {
    CPlayer* ship = ReadyShip();
    ship->gauge = 0;
    Game().score.rate = 1.9f;
    TestEnemy* enemy = new TestEnemy(400.0f, 300.0f, 100000, 10);
    CPlayerBit* bit = DashingBit(400.0f, 300.0f);
    ClearPool(TaskPoolId::Effects);
    std::vector<int> hits;
    for (int f = 0; f < 7; ++f) {
        bit->Update();
        hits.push_back(enemy->hits);
    }
    EXPECT_EQ(hits, (std::vector<int>{1, 1, 1, 2, 2, 2, 3}));
    EXPECT_EQ(enemy->powers[0], 5);
    // Each hit: the truncated rate, 12 gauge points and a slash.
    EXPECT_EQ(Game().score.pendingPoints, 3);
    EXPECT_EQ(ship->gaugePoints, 36);
    EXPECT_EQ(EffectsOfKind(10).size() + EffectsOfKind(11).size(), 3u);
    delete bit;
}

TEST_F(Bits, WhereABitCanHit) {
    struct HitCase {
        const char* name;
        float bitX, bitY;
        int32_t dashes;
        int32_t power;
        int32_t enemyHp;
        bool boss;
        int enemyHits;
        int bossHits;
        int slashSounds;  // sound effect 21, "music/se/blade_02.wav": one a hit while dashing
    };
    const HitCase cases[] = {
        {"dashing over the field", 400.0f, 300.0f, 1, 5, 100, true, 1, 1, 2},
        {"before its first exit: power 0", 400.0f, 300.0f, 0, 0, 100, true, 0, 0, 0},
        {"over the field's right edge: enemies only from inside", 800.5f, 300.0f, 1, 5, 100, true, 0, 1, 1},
        {"just above the field", 400.0f, -50.5f, 1, 5, 100, false, 0, 0, 0},
        {"a dying enemy", 400.0f, 300.0f, 1, 5, 0, false, 0, 0, 0},
    };
    TagEffects();
    for (const HitCase& c : cases) {
        SCOPED_TRACE(c.name);
        ClearPool(TaskPoolId::Enemies);
        ClearPool(TaskPoolId::Bosses);
        // Both targets 20 pixels off: inside 25 + 10.
        TestEnemy* enemy = new TestEnemy(c.bitX + 20.0f, c.bitY, c.enemyHp, 10);
        TestBoss* boss = c.boss ? new TestBoss(c.bitX - 20.0f, c.bitY, 10) : nullptr;
        CPlayerBit* bit = DashingBit(c.bitX, c.bitY);
        bit->dashCount = c.dashes;
        bit->power = c.power;
        harness::GameHarness::Record();
        bit->HitEnemies();
        const std::vector<int> played = EffectsPlayed();
        EXPECT_EQ(std::count(played.begin(), played.end(), 21), c.slashSounds);
        EXPECT_EQ(enemy->hits, c.enemyHits);
        if (boss) {
            EXPECT_EQ(boss->hits, c.bossHits);
        }
        delete bit;
    }
}

// A bit is one of the five cuts of the second row of its sheet: the first
// while it flies, the next four as it charges; while it dashes its blade
// glows over it in additive 160.
TEST_F(Bits, DrawsItsCellAndWhileDashingItsBlade) {
    CImageTable& images = Game().images;
    for (int i = 0; i < 9; ++i) images.bombAndAnnihi[i] = 9100 + i;
    images.bitBlade = 9200;
    struct Case {
        int32_t dashCount;
        int cut;  // of the sheet: four cuts of the top row, then the second row
        bool blade;
    };
    const Case cases[] = {{3, 4, true}, {2, 4, true}, {1, 4, false}, {0, 4, false}, {-1, 5, false}, {-4, 8, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dashCount);
        CPlayerBit* bit = DashingBit(300.0f, 200.0f);
        ASSERT_NE(bit, nullptr);
        bit->dashCount = c.dashCount;
        harness::GameHarness::Record();
        bit->Draw(0.0f);
        const auto drawn = platform::null::Recorder::Find(platform::null::CallKind::DrawImageRotated);
        ASSERT_EQ(drawn.size(), c.blade ? 2u : 1u);
        EXPECT_EQ(drawn[0].image, 9100 + c.cut);
        if (c.blade) {
            EXPECT_EQ(drawn[1].image, 9200);
            EXPECT_EQ(drawn[1].state.blendMode, BLEND_ADD);
            EXPECT_EQ(drawn[1].state.blendParam, 160);
        }
        delete bit;
    }
}

TEST_F(Bits, SixBitsMakeOneSoundThatIsAlreadyPlaying) {
    // A real (silent) sound in the bits' slot, so "already playing" holds.
    bullet_test::ScriptedMusic sound(Game().bgm, 44100);
    ASSERT_TRUE(sound.Loaded());
    const int kept = Game().se.handles[se_ids::kBit];
    Game().se.handles[se_ids::kBit] = Game().bgm.handles[bullet_test::ScriptedMusic::kTrack];
    harness::GameHarness::Record();
    for (const BitOrder& o : PlanSeedBits(400.0f, 400.0f)) new CPlayerBit(o.start.x, o.start.y, 9.0f, o.angle, 1.0f, o.index);
    const auto played = harness::GameHarness::Calls();
    Game().se.handles[se_ids::kBit] = kept;
    int plays = 0;
    for (const auto& call : played) plays += call.kind == platform::null::CallKind::PlaySound ? 1 : 0;
    EXPECT_EQ(plays, 1);
}

TEST_F(Bits, ASeedEnteredOnTheKeysSendsSixBitsAndBlocksItselfUntilTheyEnd) {
    CPlayer* ship = ReadyShip(400.0f, 400.0f);
    // a.chaser, then a.stinger, then a.seed.
    Keys({"c", "cd", "c", "cd", "cs", "c", "cs", "c", "cs", "."});
    const auto bits = ObjectsOf<CPlayerBit>(TaskPoolId::PlayerShots);
    ASSERT_EQ(bits.size(), 6u);
    std::vector<int32_t> slots;
    for (CPlayerBit* bit : bits) slots.push_back(bit->slot);
    EXPECT_EQ(slots, (std::vector<int32_t>{3, 4, 5, 0, 1, 2}));
    EXPECT_NE(ship->stateFlags & player_flags::kSeedOpen, 0u);
    // Another a.seed is refused while they are out.
    ship->cooldown = 0;
    EXPECT_EQ(ship->ExecuteMethod(METHOD_SEED), 0);
    // Through their lasers to their end.
    h->RunFrames(300);
    EXPECT_EQ(ObjectsOf<CPlayerLaser>(TaskPoolId::PlayerShots).size(), 6u);
    h->RunFrames(100);
    EXPECT_TRUE(ObjectsOf<CPlayerBit>(TaskPoolId::PlayerShots).empty());
    EXPECT_EQ(ship->stateFlags & player_flags::kSeedOpen, 0u);
    EXPECT_EQ(ship->ExecuteMethod(METHOD_SEED), 1);
}

// --- the bits' lasers -------------------------------------------------------------

class BitLasers : public WeaponsTest {};

TEST_F(BitLasers, BeamIsAHalfLineSeventyWide) {
    struct BeamCase {
        const char* name;
        float x, y;
        bool hit;
    };
    // The laser at (400, 500) pointing up.
    const BeamCase cases[] = {
        {"ahead", 400.0f, 400.0f, true},
        {"far ahead, off the field", 400.0f, -900.0f, true},
        {"34.5 across", 434.5f, 400.0f, true},
        {"35.5 across", 435.5f, 400.0f, false},
        {"-35.5 across", 364.5f, 400.0f, false},
        {"on its start", 400.0f, 500.0f, false},
        {"behind", 400.0f, 501.0f, false},
    };
    for (const BeamCase& c : cases) {
        SCOPED_TRACE(c.name);
        ClearPool(TaskPoolId::Enemies);
        TestEnemy* enemy = new TestEnemy(c.x, c.y, 1000, 30);  // its size counts for nothing
        CPlayerLaser* laser = new CPlayerLaser(400.0f, 500.0f, kUp);
        laser->HitEnemies();
        EXPECT_EQ(enemy->hits, c.hit ? 1 : 0);
        delete laser;
    }
}

TEST_F(BitLasers, HitsEverythingInItAboutEveryFourthFrameForAHundredFrames) {
    CPlayer* ship = ReadyShip();
    ship->gauge = 0;
    TestEnemy* near = new TestEnemy(400.0f, 300.0f);
    TestEnemy* far = new TestEnemy(420.0f, 100.0f);
    TestEnemy* dying = new TestEnemy(390.0f, 200.0f, 0);
    CPlayerLaser* laser = new CPlayerLaser(400.0f, 500.0f, kUp);
    std::vector<int> hits;
    for (int f = 0; f < 10; ++f) {
        laser->Update();
        hits.push_back(near->hits);
    }
    EXPECT_EQ(hits, (std::vector<int>{1, 2, 2, 2, 2, 3, 3, 3, 3, 4}));
    EXPECT_EQ(far->hits, 4);
    EXPECT_EQ(dying->hits, 0);
    // Each hit made standing on the enemy, then put back; 12 gauge points.
    EXPECT_EQ(near->hitX, 400.0f);
    EXPECT_EQ(near->hitY, 300.0f);
    EXPECT_EQ(laser->x, 400.0f);
    EXPECT_EQ(laser->y, 500.0f);
    EXPECT_EQ(near->powers[0], 7);
    EXPECT_EQ(ship->gaugePoints, 8 * 12);
    for (int f = 10; f < 99; ++f) ASSERT_TRUE(laser->Update()) << f;
    EXPECT_FALSE(laser->Update());
    delete laser;
}

TEST_F(BitLasers, BossCircleReachesFifteenBeyondTheBeamAndABoxByItsCentreLine) {
    struct BossCase {
        const char* name;
        float x, y;
        bool box;
        bool hit;
        float hitX, hitY;
    };
    // The laser at (400, 500) pointing up. The boxes are 40 wide and 100
    // tall with their corner at (-50, -20) and angle 0: their centre line
    // runs across the screen 30 pixels below their centre, 100 long.
    const BossCase cases[] = {
        {"circle 49.5 across", 449.5f, 300.0f, false, true, 449.5f, 300.0f},
        {"circle 50.5 across", 450.5f, 300.0f, false, false, 0.0f, 0.0f},
        {"box across the beam", 400.0f, 200.0f, true, true, 400.0f, 230.0f},
        {"box beside the beam", 500.0f, 200.0f, true, false, 0.0f, 0.0f},
        {"box beyond 1000 pixels", 400.0f, -550.0f, true, false, 0.0f, 0.0f},
    };
    for (const BossCase& c : cases) {
        SCOPED_TRACE(c.name);
        ClearPool(TaskPoolId::Bosses);
        TestBoss* boss = c.box ? new TestBoss(c.x, c.y, 40, true, 100, -50, -20) : new TestBoss(c.x, c.y, 10);
        CPlayerLaser* laser = new CPlayerLaser(400.0f, 500.0f, kUp);
        EXPECT_FALSE(laser->HitTest(boss));
        EXPECT_EQ(boss->hits, c.hit ? 1 : 0);
        EXPECT_EQ(laser->alive, c.hit ? 0 : 1);
        if (c.hit) {
            EXPECT_NEAR(boss->hitX, c.hitX, 1e-3);
            EXPECT_NEAR(boss->hitY, c.hitY, 1e-3);
        }
        boss->hp = 0;  // a beaten boss is never hit
        laser->alive = 1;
        EXPECT_FALSE(laser->HitTest(boss));
        EXPECT_EQ(boss->hits, c.hit ? 1 : 0);
        delete laser;
    }
}

TEST_F(BitLasers, FadesInAndOutOverTwentyFrames) {
    CPlayerLaser* laser = new CPlayerLaser(400.0f, 500.0f, kUp);
    struct FadeCase {
        int32_t frame;
        int blend;
    };
    for (const FadeCase c : {FadeCase{0, 0}, {10, 127}, {20, 255}, {50, 255}, {85, 191}, {99, 12}}) {
        SCOPED_TRACE(c.frame);
        laser->frame = c.frame;
        harness::GameHarness::Record();
        laser->Draw(0.0f);
        const auto heads = platform::null::Recorder::Find(platform::null::CallKind::DrawImageRotatedPivotF);
        const auto body = platform::null::Recorder::Find(platform::null::CallKind::DrawImageRotatedF);
        ASSERT_EQ(heads.size(), 1u);
        EXPECT_EQ(heads[0].state.blendMode, BLEND_ADD);
        EXPECT_EQ(heads[0].state.blendParam, c.blend);
        // Pieces at 92, 116, ... 980.
        EXPECT_EQ(body.size(), 38u);
    }
    delete laser;
}

}  // namespace
}  // namespace weapons_test
