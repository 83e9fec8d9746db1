// Ion rings (shootable bullets that strike the player side) and Hornet bits
// (satellites that circle a parent, fire fans and end with it), and the
// quiet kill they share with the missiles.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <utility>
#include <vector>

#include "core/game_system.h"
#include "core/math_helpers.h"
#include "effects/explosions.h"
#include "effects/score_items.h"
#include "player/main_shots.h"
#include "player/player.h"
#include "stage/enemy2.h"
#include "stage/ring_and_hornet.h"
#include "stage/stage_script2.h"
#include "stage/stage_test.h"
#include "stage/standard_bullets.h"

namespace {

constexpr float kDeg = 3.1415927f / 180.0f;

class RingHornetTest : public stage_test::StageTest {
protected:
    CEnemy2* Parent(float x = 400.0f, float y = 300.0f) {
        return new CEnemy2(-1, ENEMY2_HORNET, -1, x, y, 100, 0, 0);
    }
    CHornetBit* Bit(CEnemy2* parent, int32_t mode, float radius, float minRadius = 0.0f) {
        return new CHornetBit(parent, mode, 0.0f, radius, minRadius, 2.0f, 1.5f * kDeg, 20);
    }
};

TEST_F(RingHornetTest, ARingAcceleratesBeforeEachStep) {
    auto* ring = new CRingBullet(5, 300.0f, 100.0f, 5.0f, 1.0f, 0.0f);
    std::vector<float> steps;
    for (int i = 0; i < 3; ++i) {
        const float before = ring->x;
        EXPECT_TRUE(ring->Update());
        steps.push_back(ring->x - before);
    }
    EXPECT_EQ(steps, (std::vector<float>{6.0f, 7.0f, 8.0f}));
}

TEST_F(RingHornetTest, ARingStrikesTheShipOnceAndEnds) {
    CPlayer* player = PutShip(400.0f, 300.0f);
    auto* ring = new CRingBullet(5, 400.0f, 280.0f, 5.0f, 0.0f, kPi / 2.0f);
    const int32_t energy = player->shieldEnergy;
    player->shieldOpen = 1;
    EXPECT_FALSE(ring->Update() && ring->alive == 1);
    EXPECT_EQ(ring->alive, 0);
    EXPECT_LT(player->shieldEnergy, energy);
    // The bullet that carried the blow leaves with its next update.
    const auto bullets = Objects<CObject>(TaskPoolId::EnemyBullets);
    ASSERT_EQ(bullets.size(), 1u);
    EXPECT_EQ(bullets[0]->alive, 0);
}

// The blow of a touch rides a bullet made on the touched ship. Left live,
// that bullet lies on the ship in the next frame's bullet update and strikes
// it again: two blows to the shield for one touch. It is handed over
// instead, so the touch costs the open shield its 10 once.
TEST_F(RingHornetTest, ATouchIsOneBlowAlsoAfterTheNextBulletUpdate) {
    CPlayer* player = PutShip(400.0f, 300.0f);
    player->shieldOpen = 1;
    const int32_t energy = player->shieldEnergy;
    auto* ring = new CRingBullet(5, 400.0f, 280.0f, 5.0f, 0.0f, kPi / 2.0f);
    ring->Update();
    const std::vector<CBulletBase*> carriers = Objects<CBulletBase>(TaskPoolId::EnemyBullets);
    ASSERT_EQ(carriers.size(), 1u);
    EXPECT_FLOAT_EQ(carriers[0]->x, 400.0f);  // made on the ship, along the ring's way at its speed
    EXPECT_FLOAT_EQ(carriers[0]->y, 300.0f);
    EXPECT_FLOAT_EQ(carriers[0]->speed, 5.0f);
    EXPECT_EQ(carriers[0]->damage, 10);
    Game().Pool(TaskPoolId::EnemyBullets).UpdateAll();
    EXPECT_EQ(energy - player->shieldEnergy, 10);
    // The same bullet kept live: it strikes the ship a second time.
    auto* ring2 = new CRingBullet(5, 400.0f, 280.0f, 5.0f, 0.0f, kPi / 2.0f);
    ring2->Update();
    const std::vector<CBulletBase*> kept = Objects<CBulletBase>(TaskPoolId::EnemyBullets);
    ASSERT_EQ(kept.size(), 1u);
    kept[0]->alive = 1;
    Game().Pool(TaskPoolId::EnemyBullets).UpdateAll();
    EXPECT_EQ(energy - player->shieldEnergy, 10 + 10 + 10) << "a second blow from the touch's own bullet";
}

TEST_F(RingHornetTest, ARingPassesThroughAWingAndHitsEveryOtherObjectWithTheDecoyOut) {
    // The ship and its two wings, a wing-like absorber and a decoy fill the
    // player pool; the ship and the decoy both overlap the ring.
    CPlayer* player = PutShip(410.0f, 300.0f);
    player->stateFlags |= player_flags::kDecoy;
    auto* wing = new stage_test::TestTarget(400.0f, 300.0f, 60, 1);
    auto* decoy = new stage_test::TestTarget(400.0f, 300.0f, 10);
    ASSERT_NE(decoy, nullptr);
    auto* ring = new CRingBullet(5, 400.0f, 300.0f, 0.0f, 0.0f, 0.0f);
    ring->Update();
    EXPECT_EQ(wing->hits, 0);
    EXPECT_EQ(decoy->hits, 1);
    EXPECT_EQ(decoy->lastDamage, 10);
    EXPECT_EQ(ObjectsOf<CExplode>(TaskPoolId::Effects).size(), 2u);  // two blasts
}

TEST_F(RingHornetTest, AShotDownRingPaysNothing) {
    auto* ring = new CRingBullet(5, 400.0f, 300.0f, 0.0f, 0.0f, 0.0f);
    CShot shot(400.0f, 300.0f, 0.0f, 0.0f, 50, 2.0f, 0);
    ring->OnHit(&shot);
    EXPECT_LE(ring->hp, 0);
    EXPECT_FALSE(ring->Update());
    EXPECT_EQ(Game().score.pendingPoints, 0);
    EXPECT_TRUE(ObjectsOf<CItem>(TaskPoolId::Effects).empty());
}

TEST_F(RingHornetTest, TheQuietKillPaysAndDropsOnceWithoutAWord) {
    auto* ring = new CRingBullet(10, 400.0f, 300.0f, 0.0f, 0.0f, 0.0f);
    ring->baseScore = 100;
    ring->itemCount = 4;
    const std::string lastLine = LastLogLine();
    ring->DamageQuietly(-10, 2.0f);
    ring->DamageQuietly(-10, 2.0f);  // at 0 now: nothing more
    EXPECT_EQ(Game().score.pendingPoints, 200);
    EXPECT_EQ(ObjectsOf<CItem>(TaskPoolId::Effects).size(), 4u);
    EXPECT_EQ(LastLogLine(), lastLine);
}

TEST_F(RingHornetTest, BitsOrbitWidenOrNarrowByTheirMode) {
    CEnemy2* parent = Parent();
    CHornetBit* roll = Bit(parent, HORNET_ROLL, 60.0f);
    CHornetBit* expand = Bit(parent, HORNET_EXPAND, 60.0f);
    CHornetBit* shrink = Bit(parent, HORNET_SHRINK, 10.0f, 6.0f);
    for (CHornetBit* b : {roll, expand, shrink}) EXPECT_TRUE(b->Update());
    EXPECT_FLOAT_EQ(roll->orbitRadius, 60.0f);
    EXPECT_FLOAT_EQ(expand->orbitRadius, 62.0f);
    EXPECT_FLOAT_EQ(shrink->orbitRadius, 8.0f);
    EXPECT_FLOAT_EQ(roll->x, 460.0f);  // at angle 0 before it turns
    EXPECT_NEAR(roll->angle, 1.5f * kDeg, 1e-6);
    for (int i = 0; i < 10; ++i) shrink->Update();
    // Past its smallest radius it keeps narrowing, through the centre.
    EXPECT_FLOAT_EQ(shrink->orbitRadius, -12.0f);
    EXPECT_EQ(shrink->hornetMode, 2);
}

TEST_F(RingHornetTest, BitsFireTheirFirstFanAtFrameSixtyThenEveryThirty) {
    CEnemy2* parent = Parent(400.0f, 200.0f);
    CHornetBit* bit = Bit(parent, HORNET_ROLL, 60.0f);
    std::vector<int> volleys;
    for (int frame = 0; frame <= 120; ++frame) {
        bit->Update();
        const int bullets = Live(TaskPoolId::EnemyBullets);
        if (bullets > 0) {
            volleys.push_back(frame);
            EXPECT_EQ(bullets, 25);
            Game().Pool(TaskPoolId::EnemyBullets).DeleteAll();
        }
    }
    EXPECT_EQ(volleys, (std::vector<int>{60, 90, 120}));
}

// A fan is five directions 2° apart around the bit's heading on its orbit,
// five bullets each at 5.0, 5.2, 5.4, 5.6 and 5.8.
TEST_F(RingHornetTest, ABitsFanSpreadsFiveWaysAtFiveSpeeds) {
    CEnemy2* parent = Parent(400.0f, 200.0f);
    CHornetBit* bit = Bit(parent, HORNET_ROLL, 60.0f);
    for (int frame = 0; frame <= 60; ++frame) bit->Update();
    const auto bullets = ObjectsOf<CBulletC>(TaskPoolId::EnemyBullets);
    ASSERT_EQ(bullets.size(), 25u);
    std::multiset<std::pair<int, int>> fan;  // (degrees off the heading, tenths of speed)
    for (CBulletC* b : bullets) {
        EXPECT_FLOAT_EQ(b->x, bit->x);
        EXPECT_FLOAT_EQ(b->y, bit->y);
        EXPECT_EQ(b->type, 3);
        EXPECT_EQ(b->damage, 10);
        EXPECT_EQ(b->color, 0);
        fan.insert({static_cast<int>(std::lround((b->angle - bit->angle) / kDeg)),
                    static_cast<int>(std::lround(b->speed * 10.0f))});
        EXPECT_NEAR(b->speed * 10.0f, std::lround(b->speed * 10.0f), 1e-3);
    }
    std::multiset<std::pair<int, int>> expected;
    for (int offset : {-4, -2, 0, 2, 4}) {
        for (int speed : {50, 52, 54, 56, 58}) expected.insert({offset, speed});
    }
    EXPECT_EQ(fan, expected);
}

TEST_F(RingHornetTest, BitsEndWithTheirParent) {
    struct Case {
        const char* name;
        int how;  // 0 killed, 1 left the field, 2 wiped from the pool
        bool explodes;
    };
    const Case cases[] = {{"a killed parent", 0, true}, {"a parent that left", 1, false}, {"a wiped parent", 2, false}};
    for (const Case& c : cases) {
        Game().Pool(TaskPoolId::Enemies).DeleteAll();
        Game().Pool(TaskPoolId::Effects).DeleteAll();
        CEnemy2* parent = Parent();
        CHornetBit* bit = Bit(parent, HORNET_ROLL, 60.0f);
        bit->Update();
        Game().Pool(TaskPoolId::Effects).DeleteAll();
        // The parent's own update clears its alive flag when it dies or leaves.
        if (c.how == 0) parent->hp = 0;
        if (c.how <= 1) parent->alive = 0;
        if (c.how == 2) delete parent;
        EXPECT_FALSE(bit->Update()) << c.name;
        // An explosion is a flash, a blast and its sparks; a vanishing bit
        // leaves one flash.
        const int effects = Live(TaskPoolId::Effects);
        EXPECT_EQ(effects > 1, c.explodes) << c.name << " " << effects;
        delete bit;
    }
}

}  // namespace
