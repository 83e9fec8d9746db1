// The method gauge: points and units with their roll-over and cap, the wings'
// absorb factors in their order, the wings' places and radii, the command
// key's drain and its bullet-slowing field.
#include "player_fixture.h"

namespace player_test {
namespace {

using Gauge = PlayerTest;
using namespace player_flags;

// Folds units and leftover points into one count at 500 points a unit, so a test can compare
// totals whatever the roll-over did.
int64_t TotalPoints(const CPlayer& ship) { return int64_t{ship.gauge} * 500 + ship.gaugePoints; }

struct PointsCase {
    const char* name;
    int32_t gauge;
    int32_t points;
    int32_t cooldown;
    int32_t add;
    int32_t gaugeAfter;
    int32_t pointsAfter;
    std::vector<std::string> messages;
};

TEST_F(Gauge, PointsRollIntoUnits) {
    // Points roll into a unit only once they pass 500; exactly 500 stays. 15000 from empty gives
    // 29 units plus 500. Each crossing of a 20-unit level logs "gauge N", so 150 up to the 160 cap
    // logs "gauge 8". During a cooldown, added points are dropped entirely.
    const PointsCase cases[] = {
        {"500 points stay points", 0, 0, 0, 500, 0, 500, {}},
        {"one more makes the unit", 0, 500, 0, 1, 1, 1, {}},
        {"several units at once", 0, 0, 0, 15000, 29, 500, {"gauge 1"}},
        {"full: points still gather", 160, 0, 0, 500, 160, 500, {}},
        {"full: no unit beyond 160", 160, 500, 0, 1, 160, 1, {}},
        {"capped at 160", 150, 0, 0, 100000, 160, 500, {"gauge 8"}},
        {"lost during the cooldown", 10, 20, 3, 1000, 10, 20, {}},
        {"a new level", 19, 400, 0, 101, 20, 1, {"gauge 1"}},
    };
    for (const PointsCase& c : cases) {
        SCOPED_TRACE(c.name);
        CPlayer* ship = Ship();
        ship->gauge = c.gauge;
        ship->gaugePoints = c.points;
        ship->cooldown = c.cooldown;
        MarkLog();
        ship->AddGaugePoints(c.add);
        EXPECT_EQ(ship->gauge, c.gaugeAfter);
        EXPECT_EQ(ship->gaugePoints, c.pointsAfter);
        EXPECT_EQ(NewMessages(), c.messages);
    }
}

// The rise from 19 to 20 units makes one effect and sets gaugeEffectShown. The rise to 40 only
// logs "gauge 2"; the effect count stays 1.
TEST_F(Gauge, OnlyTheFirstLevelRiseShowsItsEffect) {
    CPlayer* ship = Ship();
    ship->gauge = 19;
    Game().Pool(TaskPoolId::Effects).DeleteAll();
    ship->AddGaugePoints(501);
    EXPECT_EQ(Live(TaskPoolId::Effects), 1);
    EXPECT_EQ(ship->gaugeEffectShown, 1);
    ship->gauge = 39;
    MarkLog();
    ship->AddGaugePoints(501);
    EXPECT_EQ(Live(TaskPoolId::Effects), 1);
    EXPECT_EQ(NewMessages(), std::vector<std::string>{"gauge 2"});
}

TEST_F(Gauge, TheGaugeCheatOptionPays77AFrame) {
    Game().options.field[cfg::kGaugeCheat] = 1;
    CPlayer* ship = Ship();
    ship->gauge = 0;
    Frames(10);
    // The cheat adds 77 points a frame: 10 × 77 = 770.
    EXPECT_EQ(TotalPoints(*ship), 770);
}

struct AbsorbCase {
    const char* name;
    uint32_t flags;
    int open;
    bool command;
    int32_t gauge;
    // Damage 10 on a shut shield gives 650, which is 65 per point of damage.
    int32_t points;  // from a bullet of damage 10
};

TEST_F(Gauge, WingAbsorbFactorsInTheirOrder) {
    // The cases give the order in which factors win. M.Rejector or a seed bit gives 12, then
    // command held on a non-empty gauge 19, D.Prognosis 32, bomb 65, decoy 97, open shield 325,
    // and shut 650. Command on an empty gauge falls through to the shut rate.
    const AbsorbCase cases[] = {
        {"shut", 0, 0, false, 10, 650},
        {"open", 0, 1, false, 10, 325},
        {"M.Rejector", kRejector, 0, false, 10, 12},
        {"a.seed bit", kSeedOpen, 0, false, 10, 12},
        {"command held", 0, 0, true, 10, 19},
        {"command held on an empty gauge", 0, 0, true, 0, 650},
        {"D.Prognosis", kPrognosis, 0, false, 10, 32},
        {"bomb", kBomb, 0, false, 10, 65},
        {"decoy", kDecoy, 0, false, 10, 97},
        {"M.Rejector before everything", kRejector | kDecoy | kBomb, 1, true, 10, 12},
        {"command before D.Prognosis", kPrognosis | kBomb, 1, true, 10, 19},
        {"D.Prognosis before the bomb", kPrognosis | kBomb | kDecoy, 1, false, 10, 32},
        {"the bomb before the decoy", kBomb | kDecoy, 1, false, 10, 65},
        {"the decoy before the open shield", kDecoy, 1, false, 10, 97},
    };
    for (const AbsorbCase& c : cases) {
        SCOPED_TRACE(c.name);
        CPlayer* ship = Ship();
        ship->stateFlags = c.flags;
        ship->shieldOpen = static_cast<uint8_t>(c.open);
        ship->gauge = c.gauge;
        Game().input.SetHold(BUTTON_COMMAND, c.command ? 5 : 0);
        const int64_t before = TotalPoints(*ship);
        const int particles = Live(TaskPoolId::Particles);
        CWing* wing = ship->RightWing();
        ASSERT_NE(wing, nullptr);
        wing->OnBulletHit(Bullet(wing->x, wing->y, 10));
        // Each hit also starts 30 glow frames and adds one particle.
        EXPECT_EQ(TotalPoints(*ship) - before, c.points);
        EXPECT_EQ(wing->glowFrames, 30);
        EXPECT_EQ(Live(TaskPoolId::Particles), particles + 1);  // the absorb glint
    }
}

TEST_F(Gauge, WingPointsScaleWithDamageAndDropDuringTheCooldown) {
    CPlayer* ship = Ship();
    ship->gauge = 0;
    CWing* wing = ship->LeftWing();
    wing->OnBulletHit(Bullet(wing->x, wing->y, 10));
    EXPECT_EQ(ship->gauge, 1);
    // 650 points on an empty gauge make 1 unit with 150 left. Damage 3 then adds 195.
    EXPECT_EQ(ship->gaugePoints, 150);
    wing->OnBulletHit(Bullet(wing->x, wing->y, 3));
    EXPECT_EQ(ship->gaugePoints, 150 + 195);
    ship->cooldown = 2;
    wing->glowFrames = 0;
    wing->OnBulletHit(Bullet(wing->x, wing->y, 10));
    EXPECT_EQ(ship->gaugePoints, 345);
    EXPECT_EQ(wing->glowFrames, 30);  // it still glows
}

TEST_F(Gauge, WingsRideBesideTheShip) {
    CPlayer* ship = Ship(300.0f, 200.0f);
    CWing* left = ship->LeftWing();
    CWing* right = ship->RightWing();
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    EXPECT_EQ(left->absorber, 1);
    EXPECT_EQ(left->objectKind, PLAYER_KIND_WING);
    for (int open : {0, 1}) {
        SCOPED_TRACE(open);
        ship->shieldOpen = static_cast<uint8_t>(open);
        Frame();
        // A shut shield puts the wings 100 out with radius 60. An open one puts them 50 out with
        // radius 30.
        const float reach = open ? 50.0f : 100.0f;
        EXPECT_FLOAT_EQ(left->x, ship->x - reach);
        EXPECT_FLOAT_EQ(right->x, ship->x + reach);
        EXPECT_FLOAT_EQ(left->y, ship->y + 35.0f);
        EXPECT_FLOAT_EQ(right->y, ship->y + 35.0f);
        EXPECT_EQ(left->hitRadius, open ? 30 : 60);
        EXPECT_EQ(right->hitRadius, open ? 30 : 60);
        // The beam origins stay 50 pixels out whatever the shield does.
        EXPECT_FLOAT_EQ(left->originX, ship->x - 50.0f);
        EXPECT_FLOAT_EQ(right->originX, ship->x + 50.0f);
        EXPECT_FLOAT_EQ(right->originY, ship->y + 35.0f);
        EXPECT_FLOAT_EQ(ship->GetWingX(true), right->x);
        EXPECT_FLOAT_EQ(ship->GetWingY(false), left->y);
    }
    // The glow counts down once a frame and stops at 0.
    right->glowFrames = 2;
    Frames(3);
    EXPECT_EQ(right->glowFrames, 0);
}

TEST_F(Gauge, HoldingCommandDrainsTheGauge) {
    CPlayer* ship = Ship();
    ship->gauge = 3;
    ship->recorder.followUpMode = FOLLOW_UP_STINGER;
    // The first unit is drained after 64 held frames, then one every 4 frames: 3 units are gone by
    // frame 72, and the counter stops there.
    Frames(63, {BUTTON_COMMAND});
    EXPECT_EQ(ship->gauge, 3);
    Frame({BUTTON_COMMAND});
    EXPECT_EQ(ship->commandHoldFrames, 64);
    EXPECT_EQ(ship->gauge, 2);
    Frames(3, {BUTTON_COMMAND});
    EXPECT_EQ(ship->gauge, 2);
    Frame({BUTTON_COMMAND});
    EXPECT_EQ(ship->gauge, 1);
    EXPECT_EQ(ship->stateFlags & kDrained, 0u);
    Frames(4, {BUTTON_COMMAND});
    EXPECT_EQ(ship->gauge, 0);
    EXPECT_EQ(ship->stateFlags & kDrained, kDrained);
    EXPECT_EQ(ship->recorder.followUpMode, FOLLOW_UP_NONE);
    // Drained, the counter stands still.
    Frames(10, {BUTTON_COMMAND});
    EXPECT_EQ(ship->commandHoldFrames, 72);
    // Releasing resets nothing of the drain; 20 units with command held do.
    Frame();
    ship->gauge = 19;
    Frame({BUTTON_COMMAND});
    EXPECT_EQ(ship->stateFlags & kDrained, kDrained);
    ship->gauge = 20;
    Frame({BUTTON_COMMAND});
    EXPECT_EQ(ship->stateFlags & kDrained, 0u);
}

TEST_F(Gauge, ReleasingCommandResetsTheHoldCount) {
    CPlayer* ship = Ship();
    Frames(50, {BUTTON_COMMAND});
    EXPECT_EQ(ship->commandHoldFrames, 50);
    Frame();
    EXPECT_EQ(ship->commandHoldFrames, 0);
    // 50 held frames stay below the 64 needed, so nothing is drained.
    EXPECT_EQ(ship->gauge, 160);
}

struct FieldCase {
    const char* name;
    int holdFrames;   // command held before the measured frame
    float distance;
    int32_t gauge;
    uint32_t flags;
    float moved;      // how far a bullet of speed 6 moves in the measured frame
};

// The field's radius grows 10 per held frame, counting the measured one, up to 100. Two frames
// held plus the measured frame give radius 30, so a bullet 25 away moves 1 instead of 6.
TEST_F(Gauge, TheCommandFieldSlowsNearBullets) {
    const FieldCase cases[] = {
        {"radius 30 after three frames", 2, 25, 100, 0, 1},
        {"outside it", 2, 35, 100, 0, 6},
        {"radius 20 after two frames", 1, 25, 100, 0, 6},
        {"at most 100", 30, 99, 100, 0, 1},
        {"not beyond 100", 30, 101, 100, 0, 6},
        {"not on an empty gauge", 5, 10, 0, 0, 6},
        {"not while drained", 5, 10, 10, kDrained, 6},
        {"drained, 20 units bring it back", 5, 10, 20, kDrained, 1},
    };
    for (const FieldCase& c : cases) {
        SCOPED_TRACE(c.name);
        CPlayer* ship = Ship(400.0f, 300.0f);
        ship->stateFlags = c.flags;
        ship->gauge = c.gauge;
        Frames(c.holdFrames, {BUTTON_COMMAND});
        CBulletC* bullet = new CBulletC(ship->x, ship->y + c.distance, 6.0f, 0.0f, 10, 1, 0);
        const float before = bullet->x;
        Frame({BUTTON_COMMAND});
        // The bullet is placed straight below the ship and moves along x, so the distance stays
        // constant during the measured frame.
        EXPECT_FLOAT_EQ(bullet->x - before, c.moved);
        Frame();  // back to full speed
        EXPECT_FLOAT_EQ(bullet->x - before, c.moved + 6);
        // The bullet is removed so that the next case starts without it.
        bullet->SetAlive(0);
    }
}

}  // namespace
}  // namespace player_test
