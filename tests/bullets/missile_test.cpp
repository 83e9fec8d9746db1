// Enemy missiles: the touch that hands the ship a blow (even with the bullet
// pool full), the bursts, the spray of a big missile shot down, the steering,
// and the parts that pass their hits on to the big enemy.
#include <cmath>

#include "player/shot_base.h"
#include "stage/edit_bullets.h"
#include "stage/enemy.h"
#include "stage/enemy_missiles.h"
#include "stage/enemy_parts.h"
#include "stage/stage_test.h"

namespace {

// A quarter turn in radians: the heading that moves a missile straight down the screen, since y
// grows downward here (the missile at y 300 reaches the ship at y 310).
constexpr float kDown = 1.5707964f;

class MissileTest : public stage_test::StageTest {
protected:
    void UpdateEnemies() { Game().Pool(TaskPoolId::Enemies).UpdateAll(); }
    // The shield is shut and the invulnerable frames are zeroed so that a touch lands as a blow
    // recorded in hitDamage rather than being absorbed.
    CPlayer* Ship(float x, float y) {
        CPlayer* ship = PutShip(x, y);
        ship->shieldOpen = 0;
        ship->invulnerableFrames = 0;
        return ship;
    }
};

TEST_F(MissileTest, ATouchHandsTheShipTheMissilesDamage) {
    CPlayer* ship = Ship(400, 310);
    new CEnemyMissile(10, 400, 300, 2, 0, kDown, 0, -1, 25, 0, 0);
    UpdateEnemies();  // 10 pixels along, within 2 + 20 / 2: a touch
    EXPECT_EQ(Live(TaskPoolId::Enemies), 0);
    EXPECT_EQ(ship->hitDamage, 25);
    // The carrier flies on as an ordinary bullet.
    const auto bullets = Objects<CBulletBase>(TaskPoolId::EnemyBullets);
    ASSERT_EQ(bullets.size(), 1u);
    EXPECT_EQ(bullets[0]->damage, 25);
}

TEST_F(MissileTest, AFullBulletPoolStillLetsTheBlowLand) {
    CPlayer* ship = Ship(400, 310);
    // The loop keeps creating bullets until the pool refuses one and new yields null, so the
    // missile below must deliver its blow with no free bullet slot.
    while (new CBulletC(100, 100, 0, 0, 10, 1, 0)) {
    }
    new CEnemyMissile(10, 400, 300, 2, 0, kDown, 0, -1, 25, 0, 0);
    UpdateEnemies();
    EXPECT_EQ(Live(TaskPoolId::Enemies), 0);
    EXPECT_EQ(ship->hitDamage, 25);
}

TEST_F(MissileTest, TheBoxIsStrictAtItsEdges) {
    // Type 0: 10 wide and 20 long; the ship's radius 2 adds to both.
    struct Case {
        float dx, dy;
        bool touches;
    };
    // The edges work out to 10 / 2 + 2 = 7 across and 20 / 2 + 2 = 12 along, so 6.9 and 11.9 touch
    // while exactly 7.0 and 12.0 do not: the comparison is strict.
    for (Case c : {Case{6.9f, 0, true}, Case{7.0f, 0, false}, Case{0, 11.9f, true}, Case{0, 12.0f, false}}) {
        SCOPED_TRACE(testing::Message() << c.dx << ", " << c.dy);
        Game().Pool(TaskPoolId::Enemies).DeleteAll();
        Ship(400 + c.dx, 300 + c.dy);
        new CEnemyMissile(10, 400, 300, 0, 0, kDown, 0, -1, 25, 0, 0);
        UpdateEnemies();
        EXPECT_EQ(Live(TaskPoolId::Enemies), c.touches ? 0 : 1);
    }
}

TEST_F(MissileTest, BlackAndWhiteMissilesBurstAtTheirFrame) {
    struct Case {
        int32_t type;
        size_t bullets;
    };
    // Both types burst at frame 5 (the last constructor argument): after four updates the missile
    // is still alive, and the fifth removes it and leaves 24 bullets.
    for (Case c : {Case{2, 24u}, Case{3, 24u}}) {
        SCOPED_TRACE(c.type);
        Game().Pool(TaskPoolId::Enemies).DeleteAll();
        Game().Pool(TaskPoolId::EnemyBullets).DeleteAll();
        new CEnemyMissile(10, 400, 200, 1, 0, kDown, 0, -1, 10, c.type, 5);
        for (int i = 0; i < 4; ++i) UpdateEnemies();
        EXPECT_EQ(Live(TaskPoolId::Enemies), 1);
        UpdateEnemies();
        EXPECT_EQ(Live(TaskPoolId::Enemies), 0);
        EXPECT_EQ(Objects<CBulletBase>(TaskPoolId::EnemyBullets).size(), c.bullets);
    }
}

TEST_F(MissileTest, ABigMissileShotDownSpraysRodsBackward) {
    auto* missile = new CEnemyMissile(10, 400, 200, 1, 0, kDown, 0, -1, 10, 1, 0);
    // Zero hp makes the next update treat the big missile (type 1) as shot down instead of letting
    // it fly on.
    missile->hp = 0;
    UpdateEnemies();
    EXPECT_EQ(Live(TaskPoolId::Enemies), 0);
    EXPECT_EQ(ObjectsOf<CEditBulletR>(TaskPoolId::EnemyBullets).size(), 160u);
}

TEST_F(MissileTest, ATurningMissileCurvesThenSpeedsUpAlongItsLastHeading) {
    auto* missile = new CEnemyMissile(10, 400, 100, 2, 0.5f, 0, 0.1f, 3, 10, 0, 0);
    for (int i = 0; i < 3; ++i) UpdateEnemies();
    // Three turns of 0.1 give 0.3, and three accelerations of 0.5 raise the speed from 2 to 3.5.
    EXPECT_NEAR(missile->angle, 0.3f, 1e-5f);
    EXPECT_NEAR(missile->speed, 3.5f, 1e-5f);
    const float vx = missile->vx;
    UpdateEnemies();  // frame 3: the heading is frozen, the acceleration follows it
    EXPECT_NEAR(missile->angle, 0.3f, 1e-5f);
    // With the heading frozen at 0.3, one frame's acceleration of 0.5 adds only its x share, 0.5 ×
    // cos 0.3, to vx.
    EXPECT_NEAR(missile->vx - vx, 0.5f * std::cos(0.3f), 1e-4f);
}

TEST_F(MissileTest, APartPassesItsHitsOnToTheBigEnemy) {
    CEnemy* big = new CEnemy(ENEMY_BIG, 400, 200, 800, 0, 0, 0, 0, SHOT_NO, 1, 0, 0, 0);
    const auto parts = ObjectsOf<CEnemyParts>(TaskPoolId::Enemies);
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts[0]->hp, 100);
    CShotBase shot(0, 0, 0, 0, 0, 30, 4, 1.0f);
    // The part's 100 hp drops by the shot's 30 to 70, and the same 30 is passed on, taking the big
    // enemy from 800 to 770.
    parts[0]->OnHit(&shot);
    EXPECT_EQ(parts[0]->hp, 70);
    EXPECT_EQ(big->hp, 770);
}

}  // namespace
