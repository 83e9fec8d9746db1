// The tutorial enemy: its hit points by lesson, its way down and its firing
// only once the pages are read, the armour of the MethodOnly lesson's right
// enemy, and what the pair leaves when killed (once, however many hits land).
#include <vector>

#include "effects/explosions.h"
#include "effects/score_items.h"
#include "player/damage_fields.h"
#include "player/main_shots.h"
#include "stage/tutorial_enemy.h"
#include "tutorial_fixture.h"

namespace tutorial_test {
namespace {

constexpr float kUp = 4.712389f;

class TutorialEnemy : public methods_test::MethodsTest {
protected:
    void SetUp() override {
        MethodsTest::SetUp();
        Ship(400.0f, 500.0f);
        Game().tutorial = std::make_unique<TutorialBase>();
    }
    void DescriptionRead(bool read) { Game().tutorial->finished = read ? 1 : 0; }
    // A shot flying up, handed to the enemy as a hit.
    CShot* Shot(CTutorialEnemy* e, int32_t power, float factor) {
        return new CShot(e->x, e->y + 20.0f, 0.0f, kUp, power, factor, 0);
    }
    int Count(TaskPoolId id) { return Live(id); }
    template <class T>
    int CountOf(TaskPoolId id) {
        return static_cast<int>(ObjectsOf<T>(id).size());
    }
};

TEST_F(TutorialEnemy, HitPointsByLessonAndPlace) {
    const struct {
        int32_t mode, index, hp;
    } cases[] = {{9, 2, 800}, {9, 1, 30}, {6, 0, 10}, {6, 3, 10}, {14, 4, 1234}, {3, 2, 30}};
    for (const auto& c : cases) {
        auto* e = new CTutorialEnemy(1, 200, -30, 30, c.mode, c.index);
        ASSERT_TRUE(e);
        EXPECT_EQ(e->hp, c.hp) << c.mode << "/" << c.index;
        EXPECT_EQ(e->entered, 1);
        EXPECT_FLOAT_EQ(e->angle, 1.5707963f);
    }
}

TEST_F(TutorialEnemy, ComesDownToItsRowAndFiresOnlyOnceThePagesAreRead) {
    auto* e = new CTutorialEnemy(2, 400, -30, 30, 3, 0);
    DescriptionRead(false);
    for (int i = 0; i < 101; ++i) e->Update();
    EXPECT_FLOAT_EQ(e->y, 150.0f);  // 2 pixels an update, then it stands
    EXPECT_EQ(Count(TaskPoolId::EnemyBullets), 0);
    DescriptionRead(true);
    while (e->frame % 200 != 100) e->Update();
    e->Update();
    EXPECT_EQ(Count(TaskPoolId::EnemyBullets), 10);  // ten aimed bullets, 3 to 7.5
    Game().tutorial.reset();  // no lesson: no fire
    ClearPool(TaskPoolId::EnemyBullets);
    for (int i = 0; i < 400; ++i) e->Update();
    EXPECT_EQ(Count(TaskPoolId::EnemyBullets), 0);
}

TEST_F(TutorialEnemy, TheArmourTurnsWeakShotsAwayBelowIt) {
    auto* e = new CTutorialEnemy(7, 550, 150, 500, 16, 1);
    ClearPool(TaskPoolId::Effects);
    e->OnHit(Shot(e, 50, 1.0f));
    EXPECT_EQ(e->hp, 500);
    EXPECT_EQ(e->guardHit, 1);
    std::vector<CExplode*> blasts = ObjectsOf<CExplode>(TaskPoolId::Effects);
    ASSERT_EQ(blasts.size(), 1u);
    EXPECT_NEAR(blasts[0]->y, 230.0f, 0.01f);
    EXPECT_NEAR(blasts[0]->x, 550.0f, 0.01f);
    e->OnHit(Shot(e, 50, 6.0f));
    EXPECT_EQ(e->hp, 450);
}

TEST_F(TutorialEnemy, TheRightEnemysBombComesOnceOnTheKillingHit) {
    auto* e = new CTutorialEnemy(7, 550, 150, 500, 16, 1);
    e->hp = 10;
    e->OnHit(Shot(e, 50, 6.0f));
    EXPECT_LE(e->hp, 0);
    EXPECT_EQ(CountOf<CEnemyBomb>(TaskPoolId::PlayerShots), 1);
    e->OnHit(Shot(e, 50, 6.0f));  // more hits before it is removed
    e->OnHit(Shot(e, 50, 6.0f));
    EXPECT_EQ(CountOf<CEnemyBomb>(TaskPoolId::PlayerShots), 1);
}

TEST_F(TutorialEnemy, TheLeftEnemyTurnsTheBulletsNearItIntoItemsOnceForAStrongKill) {
    auto* e = new CTutorialEnemy(7, 250, 150, 500, 16, 0);
    ClearPool(TaskPoolId::Effects);
    Bullet(250.0f, 300.0f);                  // near
    Bullet(250.0f, 560.0f);                  // 410 away: stays
    CBulletC* gone = Bullet(300.0f, 200.0f); // near but already cleared
    gone->alive = 0;
    e->hp = 10;
    e->OnHit(Shot(e, 50, 1.0f));  // a kill with factor 1.0 clears nothing
    EXPECT_EQ(CountOf<CItem>(TaskPoolId::Effects), 0);
    e->hp = 10;
    e->OnHit(Shot(e, 50, 2.0f));
    EXPECT_EQ(CountOf<CItem>(TaskPoolId::Effects), 1);
    e->OnHit(Shot(e, 50, 2.0f));
    EXPECT_EQ(CountOf<CItem>(TaskPoolId::Effects), 1);
}

TEST_F(TutorialEnemy, ADestroyedEnemyIsRemovedFiveUpdatesLater) {
    auto* e = new CTutorialEnemy(1, 400, 150, 30, 2, 0);
    e->hp = 0;
    EXPECT_TRUE(e->Update());
    EXPECT_EQ(e->alive, 0);
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(e->Update());
    EXPECT_FALSE(e->Update());
    Game().Pool(TaskPoolId::Enemies).DeleteAll();
}

}  // namespace
}  // namespace tutorial_test
