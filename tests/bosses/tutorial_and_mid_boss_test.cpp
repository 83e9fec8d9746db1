// The tutorial boss's method cycle and bonuses, the mid-boss's fight and its
// two ways out, and the boss display.
#include <string>
#include <vector>

#include "bosses/boss_hud.h"
#include "bosses/boss_tutorial.h"
#include "bosses/middle_boss.h"
#include "bosses/slave_base.h"
#include "bosses_test.h"
#include "platform/null/recorder.h"
#include "stage/standard_bullets.h"

namespace {

using bosses_test::BossTest;
using platform::null::CallKind;
using platform::null::Recorder;

// Builds a tutorial boss that is already inside a method, so tests can start mid-fight without
// running the transitions first.
class TutorialBossTest : public BossTest {
protected:
    // The boss with its method of `methodsLeft` running at `frames`.
    CBoss_Tutorial* InMethod(int32_t methodsLeft, int32_t frames) {
        // Every field that decides how the method ends is set here. With a time limit of 3600, a
        // frame count of 3599 makes the next Update the method's last frame by time.
        CBoss_Tutorial* boss = new CBoss_Tutorial;
        EXPECT_NE(boss, nullptr);
        boss->methodsLeft = methodsLeft;
        boss->methodActive = 1;
        boss->timeLimit = 3600;
        boss->hp = boss->maxHp = 1000;
        boss->methodFrames = frames;
        return boss;
    }
};

// The fresh boss starts armoured. 120 updates carry it through its first transition, which sets hp
// to 1800 and fills the display with 2 methods left and 3600 frames.
TEST_F(TutorialBossTest, FirstTransitionSetsUpTheGaugeAndTheDisplay) {
    CBoss_Tutorial* boss = new CBoss_Tutorial;
    EXPECT_EQ(boss->armour, 1);
    for (int i = 0; i < 120; ++i) boss->Update();
    EXPECT_EQ(boss->methodActive, 1);
    EXPECT_EQ(boss->hp, 1800);
    EXPECT_EQ(Game().bossHud.maxHp, 1800);
    EXPECT_EQ(Game().bossHud.methodsLeft, 2);
    EXPECT_EQ(Game().bossHud.timeLeft, 3600);
}

// Ending by time while unhurt pays two bonuses of 4500 at score rate 1.5, for 9000 pending. The
// log pins their order: the time message first, then the end of the method, then the no-damage
// bonus.
TEST_F(TutorialBossTest, MiddleMethodEndedByTimeUnhurtPaysBothBonusesInOrder) {
    Game().score.rate = 1.5f;
    Game().playerHitInMethod = 0;
    CBoss_Tutorial* boss = InMethod(1, 3599);
    boss->Update();
    EXPECT_EQ(boss->methodsLeft, 0);
    EXPECT_EQ(boss->methodActive, 0);
    EXPECT_EQ(Pending(), 4500 + 4500);
    EXPECT_EQ(LogLines(), (std::vector<std::string>{" \nTime is Up!", "Score 4500", " \nEnd Method",
                                                     "Bonus Score\n4500", " No Damage!", "Method Rest 0"}));
}

// The same time-out with the player hit pays nothing. The boss's hp is left as it was.
TEST_F(TutorialBossTest, ATimeOutOfAnotherMethodPaysNothingWhenThePlayerWasHit) {
    Game().playerHitInMethod = 1;
    CBoss_Tutorial* boss = InMethod(2, 3599);
    boss->Update();
    EXPECT_EQ(boss->methodsLeft, 1);
    EXPECT_EQ(Pending(), 0);
    EXPECT_EQ(boss->hp, 1000);
}

// Methods left 0 with no active method and transition step 0 puts the boss at the start of its
// last transition. Running it through must clear the player-hit flag.
TEST_F(TutorialBossTest, TheNoDamageFlagIsClearedWhenAMethodStarts) {
    CBoss_Tutorial* boss = InMethod(0, 0);
    boss->methodActive = 0;
    boss->transitionStep = 0;
    Game().playerHitInMethod = 1;
    for (int i = 0; i < 120; ++i) boss->Update();
    EXPECT_EQ(boss->methodActive, 1);
    EXPECT_EQ(Game().playerHitInMethod, 0);
    EXPECT_EQ(LogLines().back(), "   Shield\n   Break!!");
}

// The one update at frame 0 of the last method brings four slaves, so the pool holds five. Once
// the boss is shot down, the slaves need two pool updates: one to explode and one to leave the
// pool.
TEST_F(TutorialBossTest, LastMethodBringsFourSlavesThatDieWithIt) {
    CBoss_Tutorial* boss = InMethod(0, 0);
    boss->Update();
    EXPECT_EQ(Live(TaskPoolId::Bosses), 5);
    boss->hp = 0;  // shot down
    Game().Pool(TaskPoolId::Bosses).UpdateAll();
    EXPECT_EQ(boss->methodsLeft, -1);
    Game().Pool(TaskPoolId::Bosses).UpdateAll();  // the slaves explode
    Game().Pool(TaskPoolId::Bosses).UpdateAll();  // and are gone
    EXPECT_EQ(Live(TaskPoolId::Bosses), 1);
    // The loop is bounded so that a boss that never leaves fails the test instead of spinning
    // forever.
    for (int i = 0; i < 100 && Live(TaskPoolId::Bosses) > 0; ++i) Game().Pool(TaskPoolId::Bosses).UpdateAll();
    EXPECT_EQ(Live(TaskPoolId::Bosses), 0);
}

// The shots stand 50 to the right on the boss's row. Speed 3.0 is still weak enough to be pushed
// aside, while 3.01 is not.
TEST_F(TutorialBossTest, ThirdTransitionDeflectsOnlyWeakShots) {
    CBoss_Tutorial* boss = InMethod(0, 0);
    boss->methodActive = 0;
    boss->y = 200.0f;
    CShotBase* weak = Shot(SHOT_NORMAL, 1, 3.0f, 450.0f, 200.0f);
    CShotBase* strong = Shot(SHOT_NORMAL, 1, 3.01f, 450.0f, 200.0f);
    boss->MethodTransition();
    EXPECT_FLOAT_EQ(weak->vx, 1.5f);
    EXPECT_FLOAT_EQ(strong->vx, 0.0f);
}

// Armour 0 does not block shots. A scissor shot of 5 costs the boss 3.
TEST_F(TutorialBossTest, ShotsIgnoreTheArmourFlag) {
    CBoss_Tutorial* boss = InMethod(2, 10);
    boss->armour = 0;
    boss->OnShotHit(Shot(SHOT_SCISSOR, 5, 1.0f));
    EXPECT_EQ(boss->hp, 1000 - 3);
}

class MiddleBossTest : public BossTest {
protected:
    // The factory returns null when the pool is full, as the test at 573 shows. The cast assumes
    // it made a mid-boss.
    CMiddleBoss* Summon() {
        CBossBase* boss = NewMiddleBoss(1);
        EXPECT_NE(boss, nullptr);
        return static_cast<CMiddleBoss*>(boss);
    }
    // Updates the whole pool, so the boss and its slaves advance together.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Game().Pool(TaskPoolId::Bosses).UpdateAll();
    }
};

// The game's frame count at summoning is kept as the spawn frame. The first update names the
// display and puts up the row of 9 warning signs. By frame 50 the troop of four has joined.
TEST_F(MiddleBossTest, KindOneSetsUpTheFightAndTheDisplay) {
    Game().fps.frameCount = 1000;
    CMiddleBoss* boss = Summon();
    EXPECT_EQ(boss->hp, 1500);
    EXPECT_EQ(boss->invulnerable, 100);
    EXPECT_EQ(boss->spawnFrame(), 1000);
    EXPECT_EQ(Game().bossHud.maxHp, 1500);
    Frames(1);
    EXPECT_STREQ(Game().bossHud.name, "Involution Line");
    EXPECT_EQ(Live(TaskPoolId::Effects), 9);  // the warning row
    EXPECT_EQ(LogLines().back(), "Warning!");
    Frames(50);
    EXPECT_EQ(Live(TaskPoolId::Bosses), 5);
}

TEST_F(MiddleBossTest, AFullPoolMakesNone) {
    while (Game().Pool(TaskPoolId::Bosses).FreeCount() > 0) new CBoss(0, 1, 0, 0.0f, 0.0f);
    EXPECT_EQ(NewMiddleBoss(1), nullptr);
}

// After 101 frames its 100 frames of invulnerability are over. The break pays 800 × 1.5 × 2 =
// 2400. The next frame strips the armour, starts the leave and kills every enemy bullet.
TEST_F(MiddleBossTest, ShotDownItPaysTheMidBossBreakAndLeavesWithItsSlaves) {
    Game().score.rate = 2.0f;
    CMiddleBoss* boss = Summon();
    Frames(101);
    ASSERT_EQ(boss->invulnerable, 0);
    boss->OnShotHit(Shot(SHOT_NORMAL, 2000, 1.5f));
    EXPECT_EQ(Pending(), 2400);  // 800 × 1.5 × 2
    EXPECT_EQ(LogLines().back(), "MBoss\nScore 2400");
    new CBulletC(300.0f, 300.0f, 1.0f, 0.0f, 10, 1, 0);
    Frames(1);
    EXPECT_EQ(boss->armour, 0);  // wings
    EXPECT_EQ(boss->leaving(), 1);
    EXPECT_EQ(boss->methodsLeft, 0);
    CIter bullets(&Game().Pool(TaskPoolId::EnemyBullets));
    while (CObject* b = bullets.Next()) EXPECT_EQ(b->alive, 0);
    Frames(2);  // the slaves see methods left 0, explode, go
    EXPECT_EQ(Live(TaskPoolId::Bosses), 1);
    Frames(100);
    EXPECT_EQ(Live(TaskPoolId::Bosses), 0);
}

// Summoned at frame 3899, it times out on its first update. It keeps its armour and hp and pays
// nothing, yet it can still be shot down for 800.
TEST_F(MiddleBossTest, OutOfTimeItKeepsItsShieldAndCanStillBeShotDownWhileRising) {
    Game().fps.frameCount = 3899;
    CMiddleBoss* boss = Summon();
    Frames(1);
    EXPECT_EQ(boss->leaving(), 1);
    EXPECT_EQ(boss->armour, 1);
    EXPECT_EQ(boss->hp, 1500);
    EXPECT_EQ(Pending(), 0);
    boss->invulnerable = 0;
    boss->Damage(-1500, 1.0f);
    EXPECT_EQ(Pending(), 800);
    Frames(1);
    // Leaving goes on to 2 instead of restarting at 1.
    EXPECT_EQ(boss->leaving(), 2);  // no second leave
}

// Both ways out end in its removal within the time its rise takes (7 pixels
// a frame from at most y 200 to past -100), so a stage never waits on it.
TEST_F(MiddleBossTest, EitherExitLeavesTheBossPoolWithinItsRise) {
    const struct {
        const char* name;
        int32_t frameCount;  // the game's frame when it is summoned
        bool shotDown;
    } exits[] = {{"out of time in the corner", 3899, false}, {"shot down over the field", 0, true}};
    for (const auto& exit : exits) {
        SCOPED_TRACE(exit.name);
        // Clears the pool so the first case's boss and troop don't count in the second case.
        Game().Pool(TaskPoolId::Bosses).DeleteAll();
        Game().fps.frameCount = exit.frameCount;
        CMiddleBoss* boss = Summon();
        if (exit.shotDown) {
            // By 160 frames it is past both its invulnerability and its troop's arrival.
            Frames(160);
            boss->invulnerable = 0;
            boss->Damage(-boss->hp, 1.0f);
        }
        Frames(1);
        ASSERT_EQ(boss->leaving(), 1);
        int frames = 0;
        while (Live(TaskPoolId::Bosses) > 0 && frames < 200) {
            Frames(1);
            ++frames;
        }
        // Rising 7 a frame from y 200 to past -100 covers 300 pixels, about 43 frames, so 45
        // leaves a small margin.
        EXPECT_LE(frames, 45);
        EXPECT_EQ(Live(TaskPoolId::Bosses), 0);
    }
}

TEST_F(MiddleBossTest, InvulnerableForItsFirstHundredUpdatesEvenThroughItsSlaves) {
    CMiddleBoss* boss = Summon();
    Frames(51);
    // Slaves arrive at frame 50, so after 51 frames the escort with id 6 exists.
    CSlaveBase* escort = nullptr;
    CIter it(&Game().Pool(TaskPoolId::Bosses));
    while (CObject* o = it.Next()) {
        auto* b = static_cast<CBossBase*>(o);
        if (b != boss && b->bossId == 6) escort = static_cast<CSlaveBase*>(b);
    }
    ASSERT_NE(escort, nullptr);
    // The master is still invulnerable here, so the half meant for it is refused.
    escort->OnShotHit(Shot(SHOT_NORMAL, 100, 1.0f));
    EXPECT_EQ(boss->hp, 1500);
    Frames(50);
    escort->OnShotHit(Shot(SHOT_NORMAL, 100, 1.0f));
    // 100 damage halved leaves 50 for the master: 1500 becomes 1450.
    EXPECT_EQ(boss->hp, 1450);  // half passed on
}

TEST(BossHud, DrawsAnEmptyGaugeBeforeAnyMaximumIsWritten) {
    harness::GameHarness h(harness::WithoutGameData());
    ASSERT_TRUE(h.Started());
    CBossHud& hud = h.Game().bossHud;
    // With no maximum written, the gauge is drawn with zero width: both edges at 259.
    hud.maxHp = 0;
    hud.hp = 100;
    Recorder::Start();
    hud.Draw();
    Recorder::Stop();
    const auto boxes = Recorder::Find(CallKind::DrawBox);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].IntArg(0), 259);
    EXPECT_EQ(boxes[0].IntArg(2), 259);

    hud.maxHp = 200;
    Recorder::Start();
    hud.Draw();
    Recorder::Stop();
    // With hp 100 of a maximum of 200, the gauge is 159 wide.
    EXPECT_EQ(Recorder::Find(CallKind::DrawBox)[0].IntArg(2), 259 + 159);

    // The skip flag suppresses exactly one draw and is cleared by it.
    hud.skipOnce = 1;
    Recorder::Start();
    hud.Draw();
    Recorder::Stop();
    EXPECT_TRUE(Recorder::Calls().empty());
    EXPECT_EQ(hud.skipOnce, 0);
}

}  // namespace
