// The demonstration commands: held counters of the moves, the shot and the
// command button; the method words; the enemies' aimed and ring bullets; the
// shield commands; and commands without a ship.
#include <string>
#include <vector>

#include "player/player.h"
#include "scenes/tutorial_base.h"
#include "stage/standard_bullets.h"
#include "tutorial_fixture.h"

namespace tutorial_test {
namespace {

// Adds a fresh TutorialBase to each test, so Run has a tutorial whose demoCommand it can set.
class DemoCommand : public methods_test::MethodsTest {
protected:
    void SetUp() override {
        MethodsTest::SetUp();
        Game().tutorial = std::make_unique<TutorialBase>();
    }
    // One frame of the demonstration as the tutorial frame runs it: the
    // counters cleared, then the command.
    void Run(const std::string& command) {
        // The input's hold counts are wiped every frame. A count that climbs past 1 across frames
        // therefore comes from the game's own demo counters, such as demoShotCount.
        Game().input.ClearHoldCounts();
        Game().tutorial->demoCommand = command;
        RunTutorialCommand(Game());
    }
    int Hold(int button) { return Game().input.Hold(button); }
    std::vector<CBulletBase*> Bullets() { return ObjectsOf<CBulletBase>(TaskPoolId::EnemyBullets); }
};

TEST_F(DemoCommand, AHeldShotCountsUpAndAnEmptyCommandLetsGo) {
    // UP reads 1 on every frame while SHOT climbs 1 to 9. LEFT is never named, so it stays 0.
    for (int frame = 1; frame <= 9; ++frame) {
        Run("Player_Move UP SHOT");
        EXPECT_EQ(Hold(BUTTON_UP), 1);
        EXPECT_EQ(Hold(BUTTON_SHOT), frame);
        EXPECT_EQ(Hold(BUTTON_LEFT), 0);
    }
    // An empty command lets go of every button and sets demoShotCount back to 0.
    Run("");
    EXPECT_EQ(Hold(BUTTON_UP), 0);
    EXPECT_EQ(Hold(BUTTON_SHOT), 0);
    EXPECT_EQ(Game().demoShotCount, 0);
}

TEST_F(DemoCommand, VerySlowHoldsTheCommandButtonLongerAndLongerAndPressesNoSlow) {
    // VSLOW climbs the command button's count 1 to 80 without pressing SLOW. The next command
    // drops that count and demoVerySlowCount to 0.
    for (int frame = 1; frame <= 80; ++frame) {
        Run("Player_Move VSLOW");
        ASSERT_EQ(Hold(BUTTON_COMMAND), frame);
        ASSERT_EQ(Hold(BUTTON_SLOW), 0);
    }
    Run("Player_Move LEFT SLOW");
    EXPECT_EQ(Hold(BUTTON_COMMAND), 0);
    EXPECT_EQ(Hold(BUTTON_SLOW), 1);
    EXPECT_EQ(Hold(BUTTON_LEFT), 1);
    EXPECT_EQ(Game().demoVerySlowCount, 0);
    // The keys need "Player_Move": on their own they press nothing.
    Run("UP SHIELD SHOT");
    EXPECT_EQ(Hold(BUTTON_UP) + Hold(BUTTON_SHIELD) + Hold(BUTTON_SHOT), 0);
}

// The ship shows the method it ran; both entries of M.Rejector show 1 and
// both of A.Other show 5.
TEST_F(DemoCommand, EachMethodWordRunsItsMethod) {
    const struct {
        const char* word;
        int16_t id;
    } cases[] = {{"Diruvirode", 9},      {"DangerPrognosis", 13}, {"JauntedDriver", 4}, {"AttractantOther", 5},
                 {"MenaceRejector", 1},  {"Seed", 11},            {"Stinger", 10},      {"Chaser", 3},
                 {"BanishBlast", 8},     {"DreadScissors", 7}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        CPlayer* ship = ReadyShip();
        // Each word starts from a new ship and a stock of 1, so no case depends on the one before.
        Game().score.eliminatorStock = 1;
        Run(std::string("Player_Method ") + c.word);
        EXPECT_EQ(ship->shownMethod, c.id);
    }
}

TEST_F(DemoCommand, AimedBulletsComeFromTheEnemiesInListOrderWhileNodesLast) {
    CPlayer* ship = ReadyShip(400.0f, 500.0f);
    ASSERT_TRUE(ship);
    new methods_test::TestEnemy(100.0f, 100.0f);
    new methods_test::TestEnemy(400.0f, 100.0f);
    new methods_test::TestEnemy(700.0f, 100.0f);
    // Fill the bullet pool, then free two nodes.
    std::vector<CBulletC*> filler;
    while (CBulletC* b = new CBulletC(0.0f, 0.0f, 0.0f, 0.0f, 1, 1, 0)) filler.push_back(b);
    delete filler.back();
    filler.pop_back();
    delete filler.back();
    filler.pop_back();
    Run("Enemy Aim 1");
    std::vector<CBulletBase*> bullets = Bullets();
    // Only two nodes are free, so three enemies fire two bullets. The enemies at x 100 and 400, in
    // list order, take them, and the one at 700 fires nothing. The new bullets are the last two in
    // the list.
    ASSERT_EQ(bullets.size(), filler.size() + 2);
    const CBulletBase* first = bullets[bullets.size() - 2];
    const CBulletBase* second = bullets.back();
    EXPECT_FLOAT_EQ(first->x, 100.0f);
    EXPECT_FLOAT_EQ(second->x, 400.0f);
    // The ship is at (400, 500) and the enemy at (400, 100): atan2(400, 0) is pi/2, with y growing
    // down the screen.
    EXPECT_NEAR(second->angle, 1.5707964f, 1e-5f);  // straight down at the ship
    EXPECT_FLOAT_EQ(second->speed, 8.0f);
    EXPECT_EQ(second->damage, 10);
    EXPECT_EQ(second->type, 1);
    EXPECT_EQ(second->color, 1);
}

TEST_F(DemoCommand, RingsReadTheirCountWithWidthsAndFireNothingForNoneOrLess) {
    new methods_test::TestEnemy(400.0f, 100.0f);
    // Without a count the ring has 10 bullets, and a count of 0 or below fires none. When the
    // fields before the count run to 300 characters, the 3 is not taken and the ring again has 10.
    const struct {
        std::string command;
        size_t bullets;
    } cases[] = {
        {"Enemy Around", 10},
        {"Enemy Around,x,4", 4},
        {"Enemy Around,x,0", 0},
        {"Enemy Around,x,-5", 0},
        {"Enemy Around" + std::string(300, 'y') + "," + std::string(300, 'z') + ",3", 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command.substr(0, 20));
        // The pool is emptied for each case, so the count is of that command's ring alone.
        ClearPool(TaskPoolId::EnemyBullets);
        Run(c.command);
        EXPECT_EQ(Bullets().size(), c.bullets);
    }
}

TEST_F(DemoCommand, RecoverComesBeforeBreakInOneCommand) {
    CPlayer* ship = ReadyShip();
    ship->shieldOpen = 0;
    ship->gauge = 0;
    Run("ShieldRecover");
    EXPECT_EQ(ship->shieldOpen, 1);
    EXPECT_EQ(ship->gauge, CPlayer::kGaugeUnits);
    EXPECT_EQ(ship->shieldEnergy, CPlayer::kShieldFull);
    // With both words in one command the shield still ends up broken, so the recover is applied
    // before the break.
    Run("ShieldBreak ShieldRecover");
    EXPECT_NE(ship->GetFlags() & player_flags::kShieldBroken, 0u);
}

TEST_F(DemoCommand, WithoutAShipOnlyTheEnemiesAct) {
    h->RemovePlayer();
    new methods_test::TestEnemy(400.0f, 100.0f);
    // Without a ship, the shield, move and method commands do nothing. Only Enemy Aim acts: one
    // bullet from the one enemy, and the player stays null.
    for (const char* command : {"ShieldRecover", "ShieldBreak", "Player_Move UP SHOT VSLOW",
                                "Player_Method Diruvirode BanishBlast", "Enemy Aim"}) {
        Run(command);
    }
    EXPECT_EQ(Bullets().size(), 1u);
    EXPECT_EQ(Game().player, nullptr);
}

}  // namespace
}  // namespace tutorial_test
