// The ship's life in the pools: the start-up's ship playing its entry in the
// game frame, the transformation that destroys the wings and the ship
// during the player pool's own update, the ship rebuilt afterwards, and
// objects whose owner is gone.
#include "player/eliminator.h"
#include "player/main_shots.h"
#include "player_fixture.h"

namespace player_test {
namespace {

using Lifecycle = PlayerTest;

TEST_F(Lifecycle, TheStartUpShipEntersAndFliesInTheGameFrame) {
    CPlayer* ship = Game().player;
    ASSERT_NE(ship, nullptr);
    EXPECT_EQ(Live(TaskPoolId::Player), 3);
    Frames(161);
    EXPECT_EQ(ship->controlStarted, 1);
    Frames(30, {BUTTON_SHOT, BUTTON_UP});
    EXPECT_LT(ship->y, 490.0f);
    EXPECT_GT(Live(TaskPoolId::PlayerShots), 0);
}

TEST_F(Lifecycle, TheTransformationReplacesTheShipInsideThePoolUpdate) {
    CPlayer* ship = Ship(300.0f, 400.0f);
    Frames(2, {BUTTON_SHOT});
    ASSERT_GT(Live(TaskPoolId::PlayerShots), 0);
    ship->shieldEnergy = 70;
    ship->gauge = 12;
    // The entry bits do not go with the ship's state.
    ship->stateFlags = player_flags::kTransform | player_flags::kAutoBombUsed | player_flags::kShortEntry;
    Frame();
    auto* form = dynamic_cast<CPEliminator*>(Game().player);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->objectKind, PLAYER_KIND_FORM);
    // The ship and both wings are gone, and so are the ship's shots; the
    // form and its two arms are there.
    EXPECT_EQ(Live(TaskPoolId::Player), 3);
    EXPECT_EQ(Live(TaskPoolId::PlayerShots), 0);
    EXPECT_EQ(form->savedState.shieldEnergy, 70);
    EXPECT_EQ(form->savedState.gauge, 12);
    EXPECT_EQ(form->GetFlags(), player_flags::kAutoBombUsed | player_flags::kForm);
    // The form joined the same pool walk and ran the first frame of its
    // entry from below the screen, during which its time does not run.
    EXPECT_EQ(form->entryFrame, 1);
    EXPECT_FLOAT_EQ(form->x, 400.0f);
    EXPECT_FLOAT_EQ(form->y, 685.0f);
    EXPECT_EQ(form->GetGauge(), 160);
}

TEST_F(Lifecycle, TheFormEndsInANewShipWithItsState) {
    CPlayer* ship = Ship(300.0f, 400.0f);
    ship->shieldEnergy = 70;
    ship->gauge = 12;
    ship->invulnerableFrames = 0;
    ship->stateFlags = player_flags::kTransform;
    Frame();
    auto* form = static_cast<CPEliminator*>(Game().player);
    Frames(CPEliminator::kEntryFrames);
    ASSERT_EQ(form->controlStarted, 1);
    form->x = 321.7f;
    Frames(CPEliminator::kFrames - 1);
    ASSERT_EQ(Game().player, form);
    EXPECT_EQ(form->GetGauge(), 1 * 160 / 777);
    Frame();
    CPlayer* rebuilt = Game().player;
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_NE(dynamic_cast<CPEliminator*>(rebuilt), form);
    EXPECT_EQ(rebuilt->objectKind, PLAYER_KIND_SHIP);
    EXPECT_EQ(rebuilt->controlStarted, 1);
    EXPECT_FLOAT_EQ(rebuilt->x, 321.0f);  // whole pixels
    EXPECT_EQ(rebuilt->shieldEnergy, 70);
    EXPECT_EQ(rebuilt->gauge, 12);
    EXPECT_EQ(rebuilt->stateFlags, player_flags::kForm);
    // 60 frames given; the new ship joined the same pool walk and ran one.
    EXPECT_EQ(rebuilt->invulnerableFrames, 59);
    EXPECT_EQ(Live(TaskPoolId::Player), 3);
    ASSERT_NE(rebuilt->LeftWing(), nullptr);
    ASSERT_NE(rebuilt->RightWing(), nullptr);
    Frames(3, {BUTTON_LEFT});  // the new ship and its wings fly on
    EXPECT_FLOAT_EQ(rebuilt->LeftWing()->x, rebuilt->x - 100.0f);
}

TEST_F(Lifecycle, WingsWhoseShipIsGoneEndThemselves) {
    CPlayer* ship = Ship();
    CWing* left = ship->LeftWing();
    ASSERT_NE(left, nullptr);
    delete ship;  // the ship alone, as no game code does
    EXPECT_EQ(Game().player, nullptr);
    EXPECT_EQ(Live(TaskPoolId::Player), 2);
    Frame();
    EXPECT_EQ(Live(TaskPoolId::Player), 0);
}

TEST_F(Lifecycle, AShipWhoseWingIsGoneFiresFromItself) {
    CPlayer* ship = Ship(400.0f, 580.0f);
    delete ship->RightWing();
    EXPECT_EQ(ship->RightWing(), nullptr);
    EXPECT_FLOAT_EQ(ship->GetWingX(true), ship->x);
    Frames(2, {BUTTON_SHOT});
    EXPECT_EQ(Live(TaskPoolId::PlayerShots), 2 + 5);  // the pair and the left wing's five
}

TEST_F(Lifecycle, AFullPoolGivesNoShipAndNoWings) {
    h->RemovePlayer();
    CTaskPool& pool = Game().Pool(TaskPoolId::Player);
    std::vector<CPlayer*> ships;
    while (CPlayer* ship = NewPlayer(0)) ships.push_back(ship);
    // Ship, wings, ship, wing: the second ship found room for one wing.
    ASSERT_EQ(ships.size(), 2u);
    EXPECT_EQ(pool.FreeCount(), 0);
    EXPECT_NE(ships[1]->LeftWing(), nullptr);
    EXPECT_EQ(ships[1]->RightWing(), nullptr);
    Game().player = ships[1];
    Frames(3, {BUTTON_SHOT, BUTTON_RIGHT});
}

TEST_F(Lifecycle, ShotsOfAShipThatTurnedIntoTheFormAreGone) {
    CPlayer* ship = Ship(400.0f, 580.0f);
    Frames(2, {BUTTON_SHOT});
    CShot_DP* shot = nullptr;
    for (CIter it(&Game().Pool(TaskPoolId::PlayerShots)); CObject* o = it.Next();) shot = static_cast<CShot_DP*>(o);
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->parent.Get(), ship);
    ship->stateFlags |= player_flags::kTransform;
    Frame();
    EXPECT_EQ(Live(TaskPoolId::PlayerShots), 0);
}

}  // namespace
}  // namespace player_test
