// The stage-4 wall pieces: the box push-out to the side the ship came from,
// the crush at the bottom edge, the type-2 laser's trigger heights, the
// break and the lingering, and the facing wrap on any value.
#include <cmath>
#include <limits>

#include "core/math_helpers.h"
#include "effects/effect_base.h"
#include "effects/scripted_explosions.h"
#include "platform/null/recorder.h"
#include "stage/enemy_lasers.h"
#include "stage/stage4_walls.h"
#include "stage_test.h"

using platform::null::CallKind;
using platform::null::Recorder;

namespace {

constexpr float kDown = 1.5707964f;

class WallTest : public stage_test::StageTest {
protected:
    C4Wall* Piece(float x, float y, int32_t type = C4Wall::kPiece, float speed = 0.0f, float facing = 0.0f) {
        return new C4Wall(type, x, y, speed, kDown, facing);
    }
    void UpdateEnemies() { Game().Pool(TaskPoolId::Enemies).UpdateAll(); }
    // The ship stands at (x, y) for one update of the walls.
    void ShipAt(CPlayer* ship, float x, float y) {
        ship->x = x;
        ship->y = y;
        UpdateEnemies();
    }
    int Lasers() { return static_cast<int>(ObjectsOf<CEnemyLaser_DE>(TaskPoolId::EnemyBullets).size()); }
};

// The side the ship is put back to is the one it was on a frame before.
TEST_F(WallTest, TheShipIsPushedBackToTheSideItCameFrom) {
    const stage_test::PushCase cases[] = {
        {"from above", 300, 400, 250, 400, 262, 400, 258},   // 300 − 32 − 10
        {"from below", 300, 400, 350, 400, 336, 400, 342},   // 300 + 32 + 10
        {"from the left", 300, 340, 300, 370, 300, 358, 300},
        {"from the right", 300, 460, 310, 430, 310, 442, 310},
        {"caught 40 above", 300, 400, 250, 400, 260, 400, 258},
        {"caught 40 below", 300, 400, 350, 400, 340, 400, 342},
        {"not yet near", 300, 400, 200, 400, 259, 400, 259},  // 41 above: outside the catch
        {"41 below", 300, 400, 350, 400, 341, 400, 341},
        {"already inside", 300, 400, 300, 400, 310, 400, 310},
    };
    ExpectPushes(cases, [&](const stage_test::PushCase& c, CPlayer* ship) {
        Piece(400.0f, c.wallY);
        ShipAt(ship, c.fromX, c.fromY);
        ShipAt(ship, c.toX, c.toY);
    });
}

// Pushed down while at the bottom edge: thrown to the middle with a flash,
// the shield forced open (or a broken one emptied), 70 damage and 40
// frames spared unless it already was.
TEST_F(WallTest, AShipPushedOutAtTheBottomIsCrushed) {
    struct Case {
        const char* what;
        uint32_t flags;
        int32_t invulnerable;
        int32_t shield, endShield;
        uint8_t endOpen;
        int32_t endInvulnerable;
    };
    const uint32_t noAutoBomb = player_flags::kAutoBombUsed;
    const Case cases[] = {
        {"shield whole", noAutoBomb, 0, 100, 30, 1, 40},
        {"already spared", noAutoBomb, 10, 100, 100, 1, 10},
        {"shield broken", noAutoBomb | player_flags::kShieldBroken, 0, 100, 0, 0, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Game().Pool(TaskPoolId::Enemies).DeleteAll();
        Game().Pool(TaskPoolId::Effects).DeleteAll();
        CPlayer* ship = PutShip(400.0f, 640.0f);
        ship->stateFlags = c.flags;
        ship->invulnerableFrames = c.invulnerable;
        ship->shieldEnergy = c.shield;
        ship->shieldOpen = 0;
        Piece(400.0f, 580.0f);
        ShipAt(ship, 400.0f, 640.0f);
        ShipAt(ship, 400.0f, 615.0f);  // pushed down to 622
        EXPECT_FLOAT_EQ(ship->x, 400.0f);
        EXPECT_FLOAT_EQ(ship->y, 300.0f);
        EXPECT_EQ(ship->shieldEnergy, c.endShield);
        EXPECT_EQ(ship->shieldOpen, c.endOpen);
        EXPECT_EQ(ship->invulnerableFrames, c.endInvulnerable);
        bool flash = false;
        for (CEffectBase* e : ObjectsOf<CEffectBase>(TaskPoolId::Effects)) {
            flash |= e->kind == 22 && e->x == 400.0f && e->y == 300.0f;
        }
        EXPECT_TRUE(flash);
    }
}

TEST_F(WallTest, WithoutAShipTheWallsJustScroll) {
    Game().player = nullptr;
    C4Wall* wall = Piece(400.0f, 300.0f, C4Wall::kPiece, 2.0f);
    UpdateEnemies();
    EXPECT_FLOAT_EQ(wall->y, 302.0f);
    CrushPlayer(nullptr);
}

// Facing down, a battery fires on a slanted line (y −150 at the left edge,
// 250 at the right); facing sideways at y 300; never twice. A facing of 450°
// counts as down; the laser leaves along the value given. Fired down, the
// laser grows 8 a frame, sideways 14; it stays 200 frames.
TEST_F(WallTest, TheBatteryFiresOnceWhenItComesIntoPosition) {
    struct Case {
        float x, facingDeg, fireY, growth;
    };
    for (Case c : {Case{800, 90, 250, 8}, Case{0, 90, -150, 8}, Case{400, 90, 50, 8}, Case{400, 0, 300, 14},
                   Case{400, 180, 300, 14}, Case{400, 450, 50, 8}}) {
        SCOPED_TRACE(c.x);
        SCOPED_TRACE(c.facingDeg);
        Game().Pool(TaskPoolId::Enemies).DeleteAll();
        Game().Pool(TaskPoolId::EnemyBullets).DeleteAll();
        const float facing = c.facingDeg / 180.0f * 3.1415927f;
        C4Wall* wall = Piece(c.x, c.fireY - 3.0f, C4Wall::kBattery, 1.0f, facing);
        for (int i = 0; i < 3; ++i) UpdateEnemies();
        EXPECT_EQ(Lasers(), 0);
        UpdateEnemies();  // it stands at fireY
        EXPECT_EQ(Lasers(), 1);
        EXPECT_EQ(wall->laserFired, 1);
        const CEnemyLaser_DE* laser = ObjectsOf<CEnemyLaser_DE>(TaskPoolId::EnemyBullets).at(0);
        EXPECT_FLOAT_EQ(laser->Growth(), c.growth);
        EXPECT_EQ(laser->duration, 200);
        EXPECT_FLOAT_EQ(laser->angle, facing);
        for (int i = 0; i < 20; ++i) UpdateEnemies();
        EXPECT_EQ(Lasers(), 1);
        EXPECT_FLOAT_EQ(wall->facing, facing);
    }
    // A plain piece never fires.
    Game().Pool(TaskPoolId::EnemyBullets).DeleteAll();
    Piece(400.0f, 400.0f, C4Wall::kPiece, 0.0f, kDown);
    UpdateEnemies();
    EXPECT_EQ(Lasers(), 0);
}

TEST_F(WallTest, TheFacingWrapEndsOnAnyValue) {
    struct Case {
        float facing;
        int down;  // -1: either, as long as the wrap ends
    };
    const float inf = std::numeric_limits<float>::infinity();
    for (Case c : {Case{1e30f, -1}, Case{-1e30f, -1}, Case{inf, 0}, Case{-inf, 0}, Case{std::nanf(""), 0},
                   Case{kDown + 2.0f * 3.1415927f * 1000.0f, 1}, Case{kDown - 2.0f * 3.1415927f * 3.0f, 1},
                   Case{0.0f, 0}}) {
        SCOPED_TRACE(c.facing);
        C4Wall* wall = Piece(400.0f, 300.0f, C4Wall::kBattery, 0.0f, c.facing);
        if (c.down >= 0) {
            EXPECT_EQ(wall->facingDown, c.down);
        }
        EXPECT_LE(wall->facingDown, 1);
    }
}

// Hit points set to 0 by another part: the break's blast in the next update,
// then the broken piece stays in sight for the three updates it lingers.
TEST_F(WallTest, ABrokenWallBlastsAndLingersInSight) {
    C4Wall* wall = Piece(400.0f, 300.0f);
    wall->invulFrames = 2;
    UpdateEnemies();
    EXPECT_EQ(wall->invulFrames, 1);
    wall->hp = 0;
    UpdateEnemies();
    EXPECT_EQ(wall->alive, 0);
    const auto blasts = ObjectsOf<CEffect>(TaskPoolId::Effects);
    ASSERT_EQ(blasts.size(), 1u);
    EXPECT_EQ(blasts[0]->kind, 4009);
    for (int i = 0; i < 2; ++i) {
        Recorder::Start();
        wall->Draw(0.0f);
        EXPECT_GT(Recorder::Count(CallKind::DrawImageRotated), 0u);
        Recorder::Stop();
        UpdateEnemies();
        EXPECT_EQ(Live(TaskPoolId::Enemies), 1);
    }
    UpdateEnemies();
    EXPECT_EQ(Live(TaskPoolId::Enemies), 0);
    EXPECT_EQ(ObjectsOf<CEffect>(TaskPoolId::Effects).size(), 1u);  // one break only
}

// Once the stage-4 drift is on, the walls move down four pixels a frame
// faster; a wall that has left the wide field goes without a blast.
TEST_F(WallTest, WallsScrollWithTheStageAndLeaveQuietly) {
    Game().stageNo = 4;
    Game().fps.frameCount = 10001;
    C4Wall* wall = Piece(400.0f, 895.0f, C4Wall::kBlock, 1.0f);
    EXPECT_EQ(wall->size, 64);
    UpdateEnemies();
    EXPECT_FLOAT_EQ(wall->y, 900.0f);
    EXPECT_EQ(wall->alive, 1);
    UpdateEnemies();
    EXPECT_EQ(wall->alive, 0);
    EXPECT_EQ(Live(TaskPoolId::Effects), 0);
}

}  // namespace
