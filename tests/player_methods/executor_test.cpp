// The method executor through the ship: commands entered as a player enters
// them, the refusals, what each method costs and sets, and what it makes.
#include <cmath>
#include <set>

#include "effects/effect3_base.h"
#include "effects/particles.h"
#include "methods_fixture.h"
#include "player/bullet_sweep.h"
#include "player/damage_fields.h"
#include "player/decoy.h"
#include "player/warp_shot.h"

namespace methods_test {
namespace {

using namespace player_flags;
using Executor = MethodsTest;

// The sound effects of the methods, by their number in the sound table.
constexpr int kCannotUseSound = 13;   // "music/se/cannotuse.wav": a refusal
constexpr int kDecoySound = 6;        // "music/se/decoy.wav"
constexpr int kHomingSound = 10;      // "music/se/homing2.wav"
constexpr int kSlashSound = 15;       // "music/se/slash.wav"
constexpr int kBombFlashSound = 16;   // "music/se/bomb_flash.wav"
constexpr int kBitSound = 19;         // "music/se/bit_01.wav"
constexpr int kHyperSound = 22;       // "music/se/hyper.wav"
constexpr int kMissileSound = 23;     // "music/se/p_missile.wav"
constexpr int kPredictSound = 24;     // "music/se/predictfield.wav"
constexpr int kSummonSound = 26;      // "music/se/bosssummon.wav"

struct EnteredCase {
    const char* name;
    int stage;
    Script keys;
    int16_t shown;
    int32_t gaugeAfter;
    std::vector<std::string> messages;
    uint8_t modeAfter = FOLLOW_UP_NONE;
};

// Whole inputs through the ship's frame, with follow-up chains.
TEST_F(Executor, CommandsEnteredRunTheirMethods) {
    const EnteredCase cases[] = {
        {"M.Rejector", 1, {"c", "cd", "cr", "cs"}, 1, 120, {"M.Rejector \\2\\3\\6"}},
        {"M.Rejector left", 1, {"c", "cd", "cl", "cs"}, 1, 120, {"M.Rejector \\2\\3\\6"}},
        {"M.Rejector in stage 5 waits for the cannon", 5, {"c", "cd", "cr", "cs"}, 1, 120, {"M.Rejector \\2\\3\\6"},
         FOLLOW_UP_CANNON},
        {"M.Rejector left in stage 5 too", 5, {"c", "cd", "cl", "cs"}, 1, 120, {"M.Rejector \\2\\3\\6"},
         FOLLOW_UP_CANNON},
        {"M.Rejector in stage 4 has no follow-up", 4, {"c", "cd", "cr", "cs"}, 1, 120, {"M.Rejector \\2\\3\\6"}},
        {"B.Blast", 1, {"c", "cs"}, 8, 100, {"B.blast"}},
        {"a.chaser, then a.stinger, then a.seed", 1, {"c", "cd", "c", "cd", "cs", "c", "cs", "c", "cs"}, 11, 60,
         {"chaser \\2\\2", "stinger \\2\\2+1", "bit \\2\\2+2"}},
        {"a.chaser, let go, then B.Blast", 1, {"c", "cd", "c", "cd", "cs", ".", "c", "cs"}, 8, 60,
         {"chaser \\2\\2", "B.blast"}},
        {"d.scissors, then d.scissors +1", 1, {"c", "cu", "c", "cu", "cs", "c", "cs"}, 14, 120,
         {"d.scissors \\8\\8", "d.scissors +1"}},
        {"A.Other", 1, {"c", "cl", "cd", "cdl", "cs"}, 5, 100, {"A.Other \\6\\2\\3"}},
        {"D.Prognosis", 1, {"c", "cu", "cd", "cs"}, 13, 80, {"D.Prognosis \\8\\2"}},
        {"J.Driver's aim", 1, {"c", "cr", "cd", "cl", "cs"}, 4, 80, {}, FOLLOW_UP_AIMING},
        {"J.Driver's aim and warp", 1, {"c", "cr", "cd", "cl", "cs", "c*30", "cs"}, 12, 80,
         {"J.Driver \\4\\1\\2\\3\\6"}},
        {"a command that means nothing", 1, {"c", "cd", "cd", "cs"}, 0, 160, {}},
    };
    for (const EnteredCase& c : cases) {
        SCOPED_TRACE(c.name);
        Keys({"."});  // every key let go
        h->EnterStage(c.stage);
        CPlayer* ship = ReadyShip();
        Game().score.eliminatorStock = 1;
        MarkLog();
        Keys(c.keys);
        EXPECT_EQ(ship->shownMethod, c.shown);
        EXPECT_EQ(ship->gauge, c.gaugeAfter);
        EXPECT_EQ(NewMessages(), c.messages);
        EXPECT_EQ(ship->recorder.followUpMode, c.modeAfter);
    }
}

struct RefusalCase {
    const char* name;
    int32_t id;
    uint32_t flags;
    int32_t invulnerable;
    int32_t stock;
};

TEST_F(Executor, RefusalsCostNothing) {
    const RefusalCase cases[] = {
        {"B.Blast during a bomb", METHOD_BLAST, kBomb, 21, 1},
        {"A.Other with a decoy out", METHOD_OTHER_RIGHT, kDecoy, 0, 1},
        {"A.Other left with a decoy out", METHOD_OTHER_LEFT, kDecoy, 0, 1},
        {"M.Rejector during D.Prognosis", METHOD_REJECTOR_RIGHT, kPrognosis, 0, 1},
        {"M.Rejector left during D.Prognosis", METHOD_REJECTOR_LEFT, kPrognosis, 0, 1},
        {"D.Prognosis during M.Rejector", METHOD_PROGNOSIS, kRejector, 0, 1},
        {"Diruvirode without stock", METHOD_DIRUVIRODE, 0, 0, 0},
        {"a.seed with a bit out", METHOD_SEED, kSeedOpen, 0, 1},
    };
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.name);
        CPlayer* ship = ReadyShip(300.0f, 250.0f);
        ship->stateFlags = c.flags;
        ship->invulnerableFrames = c.invulnerable;
        Game().score.eliminatorStock = c.stock;
        ClearPool(TaskPoolId::Effects);
        TagEffects();
        harness::GameHarness::Record();
        EXPECT_EQ(ship->ExecuteMethod(c.id), 0);
        EXPECT_EQ(EffectsPlayed(), std::vector<int>{kCannotUseSound});
        EXPECT_EQ(ship->gauge, 160);
        EXPECT_EQ(ship->shownMethod, 0);
        // The state refusals show the kind-13 sign below the ship.
        const auto signs = EffectsOfKind(13);
        ASSERT_EQ(signs.size(), 1u);
        EXPECT_EQ(signs[0]->GetX(), 300.0f);
        EXPECT_EQ(signs[0]->GetY(), 310.0f);
    }
}

TEST_F(Executor, ABombPastItsLast20FramesDoesNotRefuseBBlast) {
    CPlayer* ship = ReadyShip();
    ship->stateFlags = kBomb;
    ship->invulnerableFrames = 20;
    EXPECT_EQ(ship->ExecuteMethod(METHOD_BLAST), 1);
}

TEST_F(Executor, CooldownAndAShortGaugeRefuseWithoutTheSign) {
    for (int32_t id = 1; id < kMethodCount; ++id) {
        SCOPED_TRACE(id);
        CPlayer* ship = ReadyShip();
        Game().score.eliminatorStock = 1;
        ship->cooldown = 1;
        ClearPool(TaskPoolId::Effects);
        TagEffects();
        harness::GameHarness::Record();
        EXPECT_EQ(ship->ExecuteMethod(id), 0);
        EXPECT_EQ(EffectsPlayed(), std::vector<int>{kCannotUseSound});
        EXPECT_EQ(ship->gauge, 160);
        EXPECT_TRUE(EffectsOfKind(13).empty());
    }
    const int32_t costs[] = {0, 40, 40, 40, 80, 60, 60, 20, 60, 140, 20, 40, 0, 80, 20, 100};
    for (int32_t id = 1; id < kMethodCount; ++id) {
        if (costs[id] == 0) continue;
        SCOPED_TRACE(id);
        CPlayer* ship = ReadyShip();
        Game().score.eliminatorStock = 1;
        ship->gauge = costs[id] - 1;
        TagEffects();
        harness::GameHarness::Record();
        EXPECT_EQ(ship->ExecuteMethod(id), 0);
        EXPECT_EQ(EffectsPlayed(), std::vector<int>{kCannotUseSound});
        EXPECT_EQ(ship->gauge, costs[id] - 1);
        ship->gauge = costs[id];
        EXPECT_EQ(ship->ExecuteMethod(id), 1);
        EXPECT_EQ(ship->gauge, 0);
    }
}

TEST_F(Executor, IdsOutsideTheTableRunNothing) {
    CPlayer* ship = ReadyShip();
    for (int32_t id : {0, -1, 16, 1000}) {
        EXPECT_EQ(ship->ExecuteMethod(id), 0);
        EXPECT_EQ(ship->gauge, 160);
        EXPECT_EQ(ship->shownMethod, 0);
    }
}

struct TimerCase {
    int32_t id;
    int32_t cooldown;
    int32_t invulnerable;
    int16_t shownTimer;
    int32_t poseTimer;  // -1: no pose
    int32_t methodTimer;
    uint32_t flags;
    int16_t shown;
    std::set<int> sounds;  // the sound effects it starts
};


TEST_F(Executor, TimersAndFlagsOfEveryMethod) {
    const TimerCase cases[] = {
        {METHOD_REJECTOR_RIGHT, 5, 5, 240, 240, 240, kRejector, 1, {kHyperSound}},
        {METHOD_REJECTOR_LEFT, 5, 5, 240, 240, 240, kRejector, 1, {kHyperSound}},
        {METHOD_CHASER, 0, 0, 30, 30, 0, 0, 3, {kHomingSound}},
        {METHOD_DRIVER_AIM, 0, 30, 120, 120, 0, 0, 4, {}},
        {METHOD_OTHER_RIGHT, 20, 20, 420, 60, 0, kDecoy, 5, {kDecoySound}},
        {METHOD_OTHER_LEFT, 20, 20, 420, 60, 0, kDecoy, 5, {kDecoySound}},
        {METHOD_SCISSORS, 0, 0, 30, 30, 0, 0, 7, {}},  // its blades sound later
        {METHOD_BLAST, 30, 100, 60, 60, 0, kBomb, 8, {kBombFlashSound}},
        {METHOD_DIRUVIRODE, 0, 0, 0, -1, 0, kTransform, 9, {kSummonSound}},
        {METHOD_STINGER, 0, 30, 40, 30, 0, 0, 10, {kMissileSound}},
        {METHOD_SEED, 20, 0, 45, 60, 0, kSeedOpen, 11, {kBitSound}},
        {METHOD_DRIVER_WARP, 20, 90, 45, 10, 0, 0, 12, {kSlashSound}},
        {METHOD_PROGNOSIS, 30, 20, 360, 60, 360, kPrognosis, 13, {kPredictSound}},
        {METHOD_SCISSORS_PLUS, 20, 0, 45, 30, 0, 0, 14, {}},
        {METHOD_CANNON, 30, 40, 0, 60, 0, 0, 15, {}},  // the cannon sounds from its own first frame
    };
    TagEffects();
    for (const TimerCase& c : cases) {
        SCOPED_TRACE(c.id);
        CPlayer* ship = ReadyShip();
        Game().score.eliminatorStock = 1;
        ship->poseTimer = -1;
        harness::GameHarness::Record();
        ASSERT_EQ(ship->ExecuteMethod(c.id), 1);
        const std::vector<int> played = EffectsPlayed();
        EXPECT_EQ(std::set<int>(played.begin(), played.end()), c.sounds);
        EXPECT_EQ(ship->cooldown, c.cooldown);
        EXPECT_EQ(ship->invulnerableFrames, c.invulnerable);
        EXPECT_EQ(ship->shownMethodTimer, c.shownTimer);
        EXPECT_EQ(ship->poseTimer, c.poseTimer);
        EXPECT_EQ(ship->methodTimer, c.methodTimer);
        EXPECT_EQ(ship->stateFlags, c.flags);
        EXPECT_EQ(ship->shownMethod, c.shown);
        EXPECT_EQ(ship->gauge, 160 - (c.id == METHOD_DIRUVIRODE ? 160 : kMethodCosts[c.id]));
    }
}

// The frame-skip option divides the pose; a value the options reader would
// never let through still gives a whole pose.
TEST_F(Executor, ThePoseSurvivesAHostileFrameSkip) {
    for (int32_t skip : {0, -1, -7, INT32_MIN}) {
        SCOPED_TRACE(skip);
        Game().options.field[cfg::kFrameSkip] = skip;
        CPlayer* ship = ReadyShip();
        ship->StartMethodPose(60);
        EXPECT_EQ(ship->poseTimer, 60);
        EXPECT_EQ(ship->pose, 2);
    }
    Game().options.field[cfg::kFrameSkip] = 4;
    CPlayer* ship = ReadyShip();
    ship->pose = 1;
    ship->StartMethodPose(30);
    EXPECT_EQ(ship->poseTimer, 7);
    EXPECT_EQ(ship->pose, 7);
}

TEST_F(Executor, BBlastPutsItsBombAbove) {
    CPlayer* ship = ReadyShip(300.0f, 400.0f);
    ClearPool(TaskPoolId::Effects);
    ASSERT_EQ(ship->ExecuteMethod(METHOD_BLAST), 1);
    const auto bombs = ObjectsOf<CPlayerBomb>(TaskPoolId::PlayerShots);
    ASSERT_EQ(bombs.size(), 1u);
    EXPECT_EQ(bombs[0]->GetX(), 300.0f);
    EXPECT_EQ(bombs[0]->GetY(), 300.0f);
    EXPECT_EQ(bombs[0]->kind, SHOT_BOMB);
    EXPECT_EQ(EffectsOfKind(23).size(), 1u);
    EXPECT_TRUE(EffectsOfKind(12).empty());
}

TEST_F(Executor, BBlastCutsARunningRejector) {
    CPlayer* ship = ReadyShip();
    ASSERT_EQ(ship->ExecuteMethod(METHOD_REJECTOR_RIGHT), 1);
    ship->cooldown = 0;
    ClearPool(TaskPoolId::Effects);
    ASSERT_EQ(ship->ExecuteMethod(METHOD_BLAST), 1);
    EXPECT_EQ(ship->methodTimer, 0);
    EXPECT_EQ(ship->stateFlags & kRejector, 0u);
    ASSERT_EQ(EffectsOfKind(12).size(), 1u);
    EXPECT_EQ(EffectsOfKind(12)[0]->GetY(), 460.0f);
}

TEST_F(Executor, TheCannonEndsTheRejector) {
    CPlayer* ship = ReadyShip();
    ship->stateFlags = kRejector;
    ship->methodTimer = 100;
    ASSERT_EQ(ship->ExecuteMethod(METHOD_CANNON), 1);
    EXPECT_EQ(ship->methodTimer, 0);
    EXPECT_EQ(ship->stateFlags & kRejector, 0u);
}

TEST_F(Executor, DiruvirodeSpendsTheStockAndSummons) {
    CPlayer* ship = ReadyShip();
    Game().score.eliminatorStock = 2;
    ClearPool(TaskPoolId::Effects3);
    ASSERT_EQ(ship->ExecuteMethod(METHOD_DIRUVIRODE), 1);
    EXPECT_EQ(Game().score.eliminatorStock, 1);
    EXPECT_EQ(ship->gauge, 0);
    EXPECT_NE(ship->stateFlags & kTransform, 0u);
    const auto summons = ObjectsOf<CEffect3Base>(TaskPoolId::Effects3);
    ASSERT_EQ(summons.size(), 1u);
    EXPECT_EQ(summons[0]->kind, 1004);
}

TEST_F(Executor, AStingerMarksTheEnemyNearestInX) {
    struct StingerCase {
        const char* name;
        std::vector<std::pair<float, float>> enemies;
        float targetX;
        float targetY;
    };
    const StingerCase cases[] = {
        {"no enemy: above the ship", {}, 400.0f, 100.0f},
        {"nearest in x, however far up", {{300.0f, 390.0f}, {410.0f, -40.0f}}, 410.0f, -40.0f},
        {"equals: the first in the pool", {{380.0f, 100.0f}, {420.0f, 200.0f}}, 380.0f, 100.0f},
    };
    for (const StingerCase& c : cases) {
        SCOPED_TRACE(c.name);
        ClearPool(TaskPoolId::Enemies);
        ClearPool(TaskPoolId::Effects);
        for (auto [ex, ey] : c.enemies) ASSERT_NE(new TestEnemy(ex, ey), nullptr);
        CPlayer* ship = ReadyShip();
        ASSERT_EQ(ship->ExecuteMethod(METHOD_STINGER), 1);
        const auto signs = EffectsOfKind(6);
        ASSERT_EQ(signs.size(), 1u);
        EXPECT_EQ(signs[0]->GetX(), c.targetX);
        EXPECT_EQ(signs[0]->GetY(), c.targetY);
    }
}

TEST_F(Executor, ASeedClearsTheBulletsAroundTheShip) {
    CPlayer* ship = ReadyShip();
    CBulletC* nearBullet = Bullet(400.0f, 260.0f);
    CBulletC* farBullet = Bullet(400.0f, 249.0f);
    ASSERT_EQ(ship->ExecuteMethod(METHOD_SEED), 1);
    EXPECT_EQ(nearBullet->alive, 0);
    EXPECT_EQ(farBullet->alive, 1);
    // The bits are out, and their flag with them.
    EXPECT_NE(ship->stateFlags & kSeedOpen, 0u);
}

// Every bullet of the pool within 150 pixels leaves its remains, also one
// already ended by something that left none; one already cleared into
// remains leaves none again.
TEST_F(Executor, ASeedLeavesTheRemainsOfEveryBulletAroundOnce) {
    CPlayer* ship = ReadyShip();
    struct Case {
        const char* name;
        float x, y;
        bool endedBare, clearedBefore;
        int remains;
    };
    const Case cases[] = {{"live, near", 400.0f, 260.0f, false, false, 1},
                          {"live, too far", 400.0f, 249.0f, false, false, 0},
                          {"ended without remains, near", 300.0f, 400.0f, true, false, 1},
                          {"cleared before, near", 500.0f, 400.0f, false, true, 1}};
    for (const Case& c : cases) {
        CBulletC* bullet = Bullet(c.x, c.y);
        if (c.endedBare) bullet->alive = 0;
        if (c.clearedBefore) CancelBullet(bullet);
    }
    ASSERT_EQ(ship->ExecuteMethod(METHOD_SEED), 1);
    for (const Case& c : cases) {
        int remains = 0;
        for (CShotFadeout* fade : ObjectsOf<CShotFadeout>(TaskPoolId::Effects)) {
            remains += fade->x == c.x && fade->y == c.y ? 1 : 0;
        }
        EXPECT_EQ(remains, c.remains) << c.name;
    }
}

}  // namespace
}  // namespace methods_test
