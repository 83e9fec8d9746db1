// The scissors: blade cooldowns, the hold of d.scissors over the ship and of
// d.scissors +1 on its cast spot, and the after-images' single hit.
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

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

// Both pairs sound their blades (8, "music/se/warp3.wav") once, on their
// frame 10, and nothing at their making.
TEST_F(Scissors, BothPairsSoundTheirBladesOnFrameTen) {
    struct Case {
        const char* name;
        std::function<CShotBase*(CPlayer*)> make;
    };
    const Case cases[] = {
        {"d.scissors", [](CPlayer* ship) -> CShotBase* { return new CScissor2(ship); }},
        {"d.scissors +1", [](CPlayer* ship) -> CShotBase* { return new CScissor(ship); }},
    };
    CPlayer* ship = ReadyShip(400.0f, 400.0f);
    TagEffects();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        harness::GameHarness::Record();
        CShotBase* scissor = c.make(ship);
        ASSERT_NE(scissor, nullptr);
        EXPECT_TRUE(EffectsPlayed().empty());
        std::vector<std::pair<int, int>> sounds;  // the frame (before the update's count), the effect
        for (int f = 0; f < 40; ++f) {
            harness::GameHarness::Record();
            const bool kept = scissor->Update();
            for (int effect : EffectsPlayed()) sounds.push_back({f, effect});
            if (!kept) break;
        }
        EXPECT_EQ(sounds, (std::vector<std::pair<int, int>>{{10, 8}}));
        delete scissor;
    }
}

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

// The pair stands open at 80 degrees and closes by 10 degrees a frame after
// frame 17 (the frame counted before each update).
TEST_F(Scissors, PairClosesTenDegreesAFrameAfterFrameSeventeen) {
    CPlayer* ship = ReadyShip(400.0f, 400.0f);
    CScissor2* scissor = new CScissor2(ship);
    struct AngleCase {
        int frame;
        float degrees;  // after that frame's update
    };
    const AngleCase cases[] = {{0, 80}, {9, 80}, {17, 80}, {18, 70}, {19, 60}, {25, 0}};
    std::vector<float> after;
    for (int f = 0; f <= 25; ++f) {
        scissor->Update();
        after.push_back(scissor->angle);
    }
    for (const AngleCase& c : cases) {
        EXPECT_NEAR(after[static_cast<size_t>(c.frame)], c.degrees / 180.0f * 3.1415927f, 1e-5) << c.frame;
    }
    delete scissor;
}

// A circle boss rests both blades for 5 frames after each hit: the pair,
// cutting from frame 9, hits it on frames 9, 14, 19 and 24.
TEST_F(Scissors, PairRestsFiveFramesAfterCuttingACircleBoss) {
    CPlayer* ship = ReadyShip(400.0f, 400.0f);
    TestBoss* boss = new TestBoss(400.0f, 350.0f, 10);
    CScissor2* scissor = new CScissor2(ship);
    std::vector<int> hit;
    for (int f = 0; f < 26; ++f) {
        const int before = boss->hits;
        scissor->Update();
        if (boss->hits > before) hit.push_back(f);
    }
    EXPECT_EQ(hit, (std::vector<int>{9, 14, 19, 24}));
    delete scissor;
}

// d.scissors +1 standing open (angle 0): the left blade reaches 300 pixels
// from the cast spot, leaning 10 degrees up from the horizontal, 30 to
// either side of its line.
TEST_F(Scissors, PlusBladesReachThreeHundredPixels) {
    struct ReachCase {
        float along, across;
        bool hit;
    };
    const ReachCase cases[] = {{150, 0, true}, {299, 0, true}, {301, 0, false}, {150, 29, true}, {150, 31, false},
                               {1, 0, true}};
    const float lean = 10.0f / 180.0f * 3.1415927f;
    for (const ReachCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.along << ", " << c.across);
        ClearPool(TaskPoolId::Enemies);
        ClearPool(TaskPoolId::PlayerShots);
        CPlayer* ship = ReadyShip(400.0f, 400.0f);
        // Along the blade: left and up; across: perpendicular to it.
        const float ex = 400.0f - c.along * std::cos(lean) + c.across * std::sin(lean);
        const float ey = 400.0f - c.along * std::sin(lean) - c.across * std::cos(lean);
        TestEnemy* enemy = new TestEnemy(ex, ey, 100000, 2);
        CScissor* scissor = new CScissor(ship);
        ClearPool(TaskPoolId::Effects);
        scissor->Update();
        EXPECT_EQ(enemy->hits, c.hit ? 1 : 0);
        // A cut shows a blade spark (kind 4, 12 frames) on the enemy.
        const auto sparks = EffectsOfKind(4);
        ASSERT_EQ(sparks.size(), c.hit ? 1u : 0u);
        if (c.hit) {
            EXPECT_EQ(sparks[0]->GetX(), ex);
            EXPECT_EQ(sparks[0]->GetY(), ey);
            EXPECT_EQ(sparks[0]->lifetime, 12);
        }
        delete scissor;
    }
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

// The after-image's 40 × 140 box hangs from its corner 14 left of and 80
// above the point (angle 0), turned 20 degrees: points given in the box's
// own frame (across, along) are cut only inside it.
TEST_F(Scissors, PlusAfterImageBoxIsTurnedTwentyDegrees) {
    struct BoxCase {
        float across, along;
        bool cut;
    };
    const BoxCase cases[] = {{0, -70, true},   {15, -135, true},  {-15, -135, true}, {-15, -5, true},
                             {15, -5, true},   {25, -70, false},  {-25, -70, false}, {0, 5, false},
                             {0, -145, false}};
    const float turn = 20.0f / 180.0f * 3.1415927f;
    for (const BoxCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.across << ", " << c.along);
        ClearPool(TaskPoolId::EnemyBullets);
        CScissorAfterImage* image = new CScissorAfterImage(400.0f, 400.0f, 0.0f, 4.0f, 20.0f, 0, 60);
        const float bx = 386.0f + c.across * std::cos(turn) - c.along * std::sin(turn);
        const float by = 320.0f + c.across * std::sin(turn) + c.along * std::cos(turn);
        CBulletC* bullet = Bullet(bx, by);
        image->Update();
        EXPECT_EQ(bullet->alive, c.cut ? 0 : 1);
        delete image;
    }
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
