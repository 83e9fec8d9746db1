// The scissors: blade cooldowns, the hold of d.scissors over the ship and of
// d.scissors +1 on its cast spot, and the after-images' single hit.
#include "player/scissors.h"
#include "weapons_fixture.h"

namespace weapons_test {
namespace {

class Scissors : public WeaponsTest {
protected:
    // The frames (counted before each update) on which the enemy was hit.
    template <class T>
    static std::vector<int> HitFrames(T* scissor, TestEnemy* enemy, int frames) {
        std::vector<int> hit;
        for (int f = 0; f < frames; ++f) {
            const int before = enemy->hits;
            scissor->Update();
            for (int i = before; i < enemy->hits; ++i) hit.push_back(f);
        }
        return hit;
    }
};

TEST_F(Scissors, PlusBladeRestsAFrameAfterEachHitAndStaysWhereItWasCast) {
    CPlayer* ship = ReadyShip(400.0f, 400.0f);
    // 150 to the left: in the left blade while the pair stands open.
    TestEnemy* enemy = new TestEnemy(250.0f, 400.0f, 100000, 2);
    CScissor* scissor = new CScissor(ship);
    ASSERT_NE(scissor, nullptr);
    ship->x = 700.0f;  // the ship moves away; the blades still cut at the cast spot
    EXPECT_EQ(HitFrames(scissor, enemy, 8), (std::vector<int>{0, 2, 4, 6}));
    delete scissor;
}

TEST_F(Scissors, AFullShotPoolLeavesNoAfterImagesButTheBladesStillCut) {
    CPlayer* ship = ReadyShip(400.0f, 400.0f);
    TestEnemy* enemy = new TestEnemy(250.0f, 400.0f, 100000, 2);
    CScissor* scissor = new CScissor(ship);
    ASSERT_NE(scissor, nullptr);
    while (new CShotBase(SHOT_NORMAL, 10.0f, 10.0f, 0.0f, 0.0f, 1, 1, 1.0f)) {
    }
    EXPECT_EQ(HitFrames(scissor, enemy, 4), (std::vector<int>{0, 2}));
    EXPECT_TRUE(ObjectsOf<CScissorAfterImage>(TaskPoolId::PlayerShots).empty());
    ClearPool(TaskPoolId::PlayerShots);
}

TEST_F(Scissors, PairOverTheShipHitsFromFrameNineWithOneBladeAFrame) {
    CPlayer* ship = ReadyShip(400.0f, 400.0f);
    // On the pivot, 50 above the ship: inside both blades.
    TestEnemy* enemy = new TestEnemy(400.0f, 350.0f, 100000, 10);
    CScissor2* scissor = new CScissor2(ship);
    ASSERT_NE(scissor, nullptr);
    std::vector<int> expected;
    for (int f = 9; f < 26; ++f) expected.push_back(f);  // left, right, left, ...: never both at once
    int updates = 0;
    std::vector<int> hit;
    for (; updates < 40; ++updates) {
        const int before = enemy->hits;
        const bool kept = scissor->Update();
        for (int i = before; i < enemy->hits; ++i) hit.push_back(updates);
        if (!kept) break;
    }
    EXPECT_EQ(hit, expected);
    EXPECT_EQ(updates, 25);  // gone after frame 25
    EXPECT_FLOAT_EQ(scissor->GetY(), 350.0f);
    delete scissor;
}

TEST_F(Scissors, PairEndsWithItsShip) {
    CPlayer* ship = ReadyShip(400.0f, 400.0f);
    CScissor2* scissor = new CScissor2(ship);
    h->RemovePlayer();
    EXPECT_FALSE(scissor->Update());
    delete scissor;
}

TEST_F(Scissors, AfterImageHitsEachEnemyOnceAndTestsAgainUntilItHits) {
    TestEnemy* enemy = new TestEnemy(400.0f, 500.0f, 100000, 10);  // below it: out of reach
    CScissorAfterImage2* image = new CScissorAfterImage2(400.0f, 350.0f, 0.0f, 4.0f, 30.0f, 0);
    ASSERT_NE(image, nullptr);
    image->Update();
    EXPECT_EQ(enemy->hits, 0);
    enemy->x = 400.0f;
    enemy->y = 300.0f;  // along the blade
    for (int i = 0; i < 5; ++i) image->Update();
    EXPECT_EQ(enemy->hits, 1);
    EXPECT_EQ(image->hitDone, 1);
    delete image;
}

TEST_F(Scissors, PlusAfterImageCutsTheBulletsItCovers) {
    // Angle 0: its 40 × 140 box hangs from 14 left of and 80 above the point,
    // turned 20°; (0, -70) in the box is (23.9, -65.8) from that corner.
    CScissorAfterImage* image = new CScissorAfterImage(400.0f, 400.0f, 0.0f, 4.0f, 20.0f, 0, 60);
    ASSERT_NE(image, nullptr);
    CBulletC* covered = Bullet(386.0f + 23.9f, 320.0f - 65.8f);
    CBulletC* clear = Bullet(600.0f, 320.0f);
    image->Update();
    EXPECT_EQ(covered->alive, 0);
    EXPECT_EQ(clear->alive, 1);
    delete image;
}

TEST_F(Scissors, ScissorsEnteredOnTheKeysCutAndChain) {
    ReadyShip(400.0f, 400.0f);
    TestEnemy* enemy = new TestEnemy(400.0f, 350.0f, 100000, 10);
    Keys({"c", "cu", "c", "cu", "cs"});
    EXPECT_EQ(ObjectsOf<CScissor2>(TaskPoolId::PlayerShots).size(), 1u);
    Keys({"c", "cs"});
    EXPECT_EQ(ObjectsOf<CScissor>(TaskPoolId::PlayerShots).size(), 1u);
    Keys({"c*20"});
    EXPECT_GT(enemy->hits, 0);
    EXPECT_FALSE(ObjectsOf<CScissorAfterImage2>(TaskPoolId::PlayerShots).empty());
}

}  // namespace
}  // namespace weapons_test
