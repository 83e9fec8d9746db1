// The running methods: J.Driver's aim and warp, D.Prognosis's field, end and
// release, M.Rejector's push.
#include <cmath>

#include "effects/signs_and_fields.h"
#include "methods_fixture.h"
#include "player/damage_fields.h"
#include "player/main_shots.h"
#include "player/warp_shot.h"

namespace methods_test {
namespace {

using namespace player_flags;
using Running = MethodsTest;

const Script kAim{"c", "cr", "cd", "cl", "cs"};

TEST_F(Running, TheWarpPointStartsAboveAndMovesAtThreeTimesTheSpeed) {
    CPlayer* ship = ReadyShip(400.0f, 400.0f);
    Keys(kAim);
    ASSERT_EQ(ship->recorder.followUpMode, FOLLOW_UP_AIMING);
    // The command key's crawl moved the ship a pixel down on the way.
    const float x0 = ship->x;
    const float y0 = ship->y;
    EXPECT_EQ(ship->warpX, x0);
    EXPECT_EQ(ship->warpY, y0 - 100.0f);
    // The point moves, the ship does not.
    Keys({"cu*2"});
    EXPECT_EQ(ship->warpY, y0 - 100.0f - 48.0f);
    Keys({"cuw*2"});
    EXPECT_EQ(ship->warpY, y0 - 100.0f - 60.0f);
    Keys({"cr"});
    EXPECT_EQ(ship->warpX, x0 + 24.0f);
    EXPECT_EQ(ship->x, x0);
    EXPECT_EQ(ship->y, y0);
    // The view follows the point.
    EXPECT_FLOAT_EQ(Game().viewOffset, static_cast<float>((400.0 - (x0 + 24.0f)) / 225.0 * 100.0));
    Keys({"cs"});
    EXPECT_EQ(ship->shownMethod, METHOD_DRIVER_WARP);
    EXPECT_EQ(ship->x, x0 + 24.0f);
    EXPECT_EQ(ship->y, y0 - 160.0f);
    EXPECT_EQ(ship->invulnerableFrames, 90 - 1);  // one frame of it already spent
}

TEST_F(Running, TheWarpPointStaysOnTheScreen) {
    CPlayer* ship = ReadyShip(400.0f, 100.0f);
    Keys(kAim);
    Keys({"cu*10", "cl*40"});
    EXPECT_EQ(ship->warpY, 20.0f);
    EXPECT_EQ(Game().viewOffset + ship->warpX, 200.0f);
}

// Keys held through the aim go on counting: after the warp they do not read
// as pressed again.
TEST_F(Running, KeysHeldThroughTheAimAreNotPressedAgain) {
    Game().options.field[cfg::kShieldButton] = 0;  // the switch: a press toggles
    CPlayer* ship = ReadyShip();
    Keys({"h*2"});
    ASSERT_EQ(ship->shieldOpen, 1);
    Keys({"ch", "crh", "cdh", "clh", "csh", "ch*5", "csh"});
    ASSERT_EQ(ship->shownMethod, METHOD_DRIVER_WARP);
    Keys({"h*3"});
    EXPECT_EQ(ship->shieldOpen, 1);
    EXPECT_GT(Game().input.Hold(BUTTON_SHIELD), 10);
}

TEST_F(Running, AWarpOf500PixelsGivesFactors14) {
    CPlayer* ship = ReadyShip(400.0f, 550.0f);
    ship->warpX = 100.0f;
    ship->warpY = 150.0f;  // 300 across, 400 up: 500
    ClearPool(TaskPoolId::Effects);
    ASSERT_EQ(ship->ExecuteMethod(METHOD_DRIVER_WARP), 1);
    const auto strips = ObjectsOf<CWarpShot>(TaskPoolId::PlayerShots);
    ASSERT_EQ(strips.size(), 1u);
    EXPECT_EQ(strips[0]->GetX(), 400.0f);
    EXPECT_EQ(strips[0]->GetY(), 550.0f);
    EXPECT_FLOAT_EQ(strips[0]->length, 500.0f);
    EXPECT_FLOAT_EQ(strips[0]->scoreFactor, 14.0f);
    EXPECT_FLOAT_EQ(strips[0]->GetAngle(), std::atan2(-400.0f, -300.0f));
    const auto fields = ObjectsOf<CDamageField>(TaskPoolId::PlayerShots);
    ASSERT_EQ(fields.size(), 1u);
    EXPECT_EQ(fields[0]->GetX(), 100.0f);
    EXPECT_EQ(fields[0]->GetY(), 150.0f);
    EXPECT_FLOAT_EQ(fields[0]->scoreFactor, 14.0f);
    EXPECT_EQ(fields[0]->power, 250);
    EXPECT_EQ(ship->x, 100.0f);
    EXPECT_EQ(ship->y, 150.0f);
    ASSERT_EQ(EffectsOfKind(19).size(), 1u);
    ASSERT_EQ(EffectsOfKind(18).size(), 1u);
    // The far end's flash stands 50 pixels behind the start, along the jump.
    EXPECT_NEAR(EffectsOfKind(18)[0]->GetX(), 430.0f, 1e-3);
    EXPECT_NEAR(EffectsOfKind(18)[0]->GetY(), 590.0f, 1e-3);
}

// --- D.Prognosis -------------------------------------------------------------------------------

class Prognosis : public MethodsTest {
protected:
    // A ship running D.Prognosis with a still bullet 150 pixels above it and
    // one 350 pixels to the side.
    CPlayer* Start() {
        CPlayer* ship = ReadyShip(400.0f, 400.0f);
        near_ = Bullet(400.0f, 250.0f, 10);
        far_ = Bullet(50.0f, 400.0f, 10);
        EXPECT_EQ(ship->ExecuteMethod(METHOD_PROGNOSIS), 1);
        return ship;
    }
    std::vector<CShot*> TurnedBack() {
        std::vector<CShot*> list;
        for (CShot* shot : ObjectsOf<CShot>(TaskPoolId::PlayerShots)) {
            if (shot->kind == SHOT_TURNED_BACK) list.push_back(shot);
        }
        return list;
    }
    CBulletC* near_ = nullptr;
    CBulletC* far_ = nullptr;
};

TEST_F(Prognosis, RunsItsTimeAndTurnsBackWithFactor3) {
    CPlayer* ship = Start();
    Keys({".*359"});
    EXPECT_NE(ship->stateFlags & kPrognosis, 0u);
    EXPECT_TRUE(TurnedBack().empty());
    Keys({"."});
    EXPECT_EQ(ship->stateFlags & kPrognosis, 0u);
    EXPECT_EQ(ship->invulnerableFrames, 30);
    const auto shots = TurnedBack();
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_FLOAT_EQ(shots[0]->scoreFactor, 3.0f);
    EXPECT_EQ(shots[0]->power, 13);
    EXPECT_EQ(near_->alive, 0);
    EXPECT_EQ(far_->alive, 1);
}

// Its rings follow the ship while it runs and fade for 20 frames after.
TEST_F(Prognosis, ItsRingsFollowTheShipAndFadeAfterIt) {
    CPlayer* ship = Start();
    const auto rings = ObjectsOf<CPredictEffect>(TaskPoolId::Effects);
    ASSERT_EQ(rings.size(), 1u);
    ship->x = 250.0f;
    Keys({"."});
    EXPECT_EQ(rings[0]->x, 250.0f);
    Keys({".*359"});
    ASSERT_EQ(ship->stateFlags & kPrognosis, 0u);
    EXPECT_EQ(ObjectsOf<CPredictEffect>(TaskPoolId::Effects).size(), 1u);
    Keys({".*20"});
    EXPECT_TRUE(ObjectsOf<CPredictEffect>(TaskPoolId::Effects).empty());
}

// Released half way by a B.Blast input: no bomb, no cost, and the factor of
// the frames it ran, 3 + 180 × 13 / 360 = 9.5 (not 9 of a whole-number sum).
TEST_F(Prognosis, ReleasedHalfWayTurnsBackWithFactor9AndAHalf) {
    CPlayer* ship = Start();
    Keys({".*179"});
    ship->cooldown = 0;
    Keys({"c", "cs"});  // the B.Blast input comes on its frame 181
    EXPECT_EQ(ship->gauge, 80);
    EXPECT_TRUE(ObjectsOf<CPlayerBomb>(TaskPoolId::PlayerShots).empty());
    EXPECT_EQ(ship->prognosisElapsed, 180);
    EXPECT_EQ(ship->stateFlags & kPrognosis, 0u);
    EXPECT_EQ(ship->shownMethod, 0);
    const auto shots = TurnedBack();
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_FLOAT_EQ(shots[0]->scoreFactor, 9.5f);
}

TEST_F(Prognosis, TheFactorGrowsWithTheFramesItRan) {
    const std::pair<int16_t, float> cases[] = {{0, 3.0f}, {1, 3.0f + 13.0f / 360.0f}, {180, 9.5f}, {359, 3.0f + 359.0f * 13.0f / 360.0f}};
    for (auto [elapsed, factor] : cases) {
        CPlayer* ship = Start();
        near_->age = 100;
        ship->prognosisElapsed = elapsed;
        ship->methodTimer = 1;
        Keys({"."});
        const auto shots = TurnedBack();
        ASSERT_EQ(shots.size(), 1u);
        EXPECT_FLOAT_EQ(shots[0]->scoreFactor, factor) << elapsed;
        ClearPool(TaskPoolId::PlayerShots);
        ClearPool(TaskPoolId::EnemyBullets);
    }
}

TEST_F(Prognosis, YoungBulletsAndLasersAreNotTurnedBack) {
    CPlayer* ship = Start();
    near_->alive = 0;
    far_->alive = 0;
    Keys({"."});
    CBulletC* young = Bullet(400.0f, 300.0f);
    CBulletC* laser = Bullet(380.0f, 300.0f);
    laser->type = 1008;
    CBulletC* old = Bullet(420.0f, 300.0f);
    old->age = 16;
    young->age = 15;
    ship->methodTimer = 1;
    Keys({"."});
    EXPECT_EQ(TurnedBack().size(), 1u);
    EXPECT_EQ(old->alive, 0);
    EXPECT_EQ(young->alive, 1);
    EXPECT_EQ(laser->alive, 1);
}

TEST_F(Prognosis, TheFieldSlowsBulletsAndWearsDownEnemies) {
    CPlayer* ship = Start();
    TestEnemy* inside = new TestEnemy(400.0f, 150.0f, 100);
    TestEnemy* outside = new TestEnemy(400.0f, 50.0f, 100);
    TestEnemy* missile = new TestEnemy(300.0f, 400.0f, 100, 10, 16);
    Game().fps.frameCount = 0;
    Keys({".*24"});  // frames 0 to 23: two multiples of 12, eight of 3
    EXPECT_EQ(inside->hp, 98);
    EXPECT_EQ(outside->hp, 100);
    EXPECT_EQ(missile->hp, 84);
    EXPECT_NE(ship->stateFlags & kPrognosis, 0u);
}

// --- M.Rejector ---------------------------------------------------------------------------------

TEST_F(Running, TheRejectorPushesBulletsUp) {
    struct PushCase {
        const char* name;
        float bx, by;
        float vy;  // after one frame of the field
    };
    // The ship at (400, 400), its beam origins at (350, 435) and (450, 435).
    const PushCase cases[] = {
        {"close above", 400.0f, 300.0f, -(0.2f - 100.0f / 200.0f * 0.17f)},
        {"far above", 400.0f, 150.0f, -0.03f},
        {"above, off the column and the beams", 600.0f, 200.0f, 0.0f},
        {"in the left beam", 340.0f, 300.0f, -(0.2f - 100.0f / 200.0f * 0.17f)},
        // Without slow the beams lean out by 10 degrees: 300 pixels along
        // them lies 52 pixels outward of straight above the origin.
        {"along the left beam, leaning out", 298.0f, 140.0f, -0.03f},
        {"along the right beam, leaning out", 502.0f, 140.0f, -0.03f},
        {"straight above the left origin, far up", 350.0f, 140.0f, 0.0f},
        {"below the ship", 400.0f, 500.0f, 0.0f},
    };
    for (const PushCase& c : cases) {
        SCOPED_TRACE(c.name);
        CPlayer* ship = ReadyShip(400.0f, 400.0f);
        ship->stateFlags = kRejector;
        ship->methodTimer = 100;
        ship->invulnerableFrames = 0;
        ClearPool(TaskPoolId::EnemyBullets);
        CBulletC* bullet = Bullet(c.bx, c.by);
        Game().fps.frameCount = 1;
        Keys({"."});
        EXPECT_NEAR(bullet->vy, c.vy, 1e-6);
    }
}

TEST_F(Running, TheRejectorEndsAndClearsTheSlowBullets) {
    CPlayer* ship = ReadyShip(400.0f, 400.0f);
    Keys({"c", "cd", "cr", "cs", "."});
    ASSERT_NE(ship->stateFlags & kRejector, 0u);
    ship->invulnerableFrames = 0;
    CBulletC* slow = Bullet(100.0f, 100.0f);
    CBulletC* fast = new CBulletC(700.0f, 100.0f, 2.0f, 1.5707964f, 10, 1, 0);
    Keys({".*238"});
    EXPECT_EQ(ship->methodTimer, 0);
    EXPECT_EQ(ship->stateFlags & kRejector, 0u);
    EXPECT_EQ(slow->alive, 0);
    EXPECT_EQ(fast->alive, 1);
}

}  // namespace
}  // namespace methods_test
