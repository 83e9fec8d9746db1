// The tutorial enemy: its hit points by lesson, its way down and its firing
// only once the pages are read, every lesson's firing rule (frames, counts,
// speeds, angles, bullet kinds), the armour of the MethodOnly lesson's right
// enemy, and what the pair leaves when killed (once, however many hits land).
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "effects/explosions.h"
#include "effects/score_items.h"
#include "player/damage_fields.h"
#include "player/main_shots.h"
#include "stage/tutorial_enemy.h"
#include "tutorial_fixture.h"

namespace tutorial_test {
namespace {

// 3π/2 radians (270°). With screen y growing downward, this points up the screen.
constexpr float kUp = 4.712389f;

class TutorialEnemy : public methods_test::MethodsTest {
protected:
    // The ship's place, (400, 500), is what the aimed rules below are measured against. A fresh
    // TutorialBase makes Game().tutorial non-null, and the enemy needs that before it fires
    // anything.
    void SetUp() override {
        MethodsTest::SetUp();
        Ship(400.0f, 500.0f);
        Game().tutorial = std::make_unique<TutorialBase>();
    }
    // The enemy treats finished as "pages read": 1 lets it fire and 0 holds it.
    void DescriptionRead(bool read) { Game().tutorial->finished = read ? 1 : 0; }
    // A shot flying up, handed to the enemy as a hit.
    CShot* Shot(CTutorialEnemy* e, int32_t power, float factor) {
        // The shot starts 20 pixels below the enemy and flies up. Power and factor pass straight
        // through, so the armour tests can compare factor 1.0 with 6.0 at the same power.
        return new CShot(e->x, e->y + 20.0f, 0.0f, kUp, power, factor, 0);
    }
    int Count(TaskPoolId id) { return Live(id); }
    template <class T>
    int CountOf(TaskPoolId id) {
        return static_cast<int>(ObjectsOf<T>(id).size());
    }
};

// Every case passes 30 as the hit-point argument. Any other value, such as 800 for mode 9 index 2,
// comes from the lesson and the place. Mode 3 index 2 keeps the 30.
TEST_F(TutorialEnemy, HitPointsByLessonAndPlace) {
    const struct {
        int32_t mode, index, hp;
    } cases[] = {{9, 2, 800}, {9, 1, 30}, {6, 0, 10}, {6, 3, 10}, {14, 4, 1234}, {3, 2, 30}};
    for (const auto& c : cases) {
        auto* e = new CTutorialEnemy(1, 200, -30, 30, c.mode, c.index);
        ASSERT_TRUE(e);
        EXPECT_EQ(e->hp, c.hp) << c.mode << "/" << c.index;
        EXPECT_EQ(e->entered, 1);
        // π/2 radians, pointing down the screen.
        EXPECT_FLOAT_EQ(e->angle, 1.5707963f);
    }
}

TEST_F(TutorialEnemy, ComesDownToItsRowAndFiresOnlyOnceThePagesAreRead) {
    // The enemy starts at y -30. At 2 pixels an update it needs 90 updates to reach 150, so 101
    // updates leave it standing there.
    auto* e = new CTutorialEnemy(2, 400, -30, 30, 3, 0);
    DescriptionRead(false);
    for (int i = 0; i < 101; ++i) e->Update();
    EXPECT_FLOAT_EQ(e->y, 150.0f);  // 2 pixels an update, then it stands
    EXPECT_EQ(Count(TaskPoolId::EnemyBullets), 0);
    DescriptionRead(true);
    while (e->frame % 200 != 100) e->Update();
    // The loop stops with frame at 100 mod 200, mode 3's firing frame in kFiringRules. This one
    // update fires the ten Rising-speed bullets.
    e->Update();
    EXPECT_EQ(Count(TaskPoolId::EnemyBullets), 10);  // ten aimed bullets, 3 to 7.5
    // With Game().tutorial null, 400 updates span two whole 200-frame periods and still fire
    // nothing.
    Game().tutorial.reset();  // no lesson: no fire
    ClearPool(TaskPoolId::EnemyBullets);
    for (int i = 0; i < 400; ++i) e->Update();
    EXPECT_EQ(Count(TaskPoolId::EnemyBullets), 0);
}

// One lesson's volley: the frames t that fire are those with t mod
// `interval` = `first` (none when count is 0), each bullet of damage 10 with
// its speed and angle (degrees) by its number k in the volley.
struct FiringRule {
    const char* lesson;
    int32_t mode, index;
    int32_t first, interval;
    int count;
    int32_t type, color;
    bool needle;  // a needle bullet (CBulletR) in place of a round one
    // Null only where count is 0; the expected-volley loop never calls either pointer then.
    float (*speed)(int k);
    // t is the frame; aim is the ship's direction in degrees.
    float (*degrees)(int k, int32_t t, float aim);
};

float Aimed(int, int32_t, float aim) { return aim; }
// Bullet k = 0 gets 3.0 and k = 9 gets 7.5, hence "3 to 7.5".
float Rising(int k) { return 3.0f + 0.5f * static_cast<float>(k); }

// Worked angles: for BanishBlast at t = 2, 2/2 + 3*2 = 7 and 187 (integer division). For
// DangerPrognosis at t = 25, the rods sit at 25, 35, ..., 375, and Turn makes the last one 15.
const FiringRule kFiringRules[] = {
    {"BasicOperation: three spread bullets every 80", 2, 0, 0, 80, 3, 3, 0, false, [](int) { return 4.0f; },
     [](int k, int32_t, float) { return 45.0f + 45.0f * static_cast<float>(k); }},
    {"Shield: ten aimed at rising speeds", 3, 1, 100, 200, 10, 1, 1, false, Rising, Aimed},
    {"DreadScissors", 7, 0, 100, 200, 10, 1, 1, false, Rising, Aimed},
    {"Chaser", 8, 4, 100, 200, 10, 1, 1, false, Rising, Aimed},
    {"Stinger", 9, 2, 100, 200, 10, 1, 1, false, Rising, Aimed},
    {"Seed", 10, 3, 100, 200, 10, 1, 1, false, Rising, Aimed},
    {"JauntedDriver", 13, 0, 100, 200, 10, 1, 1, false, Rising, Aimed},
    {"Diruvirode", 15, 5, 100, 200, 10, 1, 1, false, Rising, Aimed},
    {"Photosynthesis: five aimed", 4, 2, 40, 80, 5, 1, 1, false, Rising, Aimed},
    {"DelayField: the first takes its turn at 0", 5, 0, 0, 200, 60, 1, 0, false, [](int) { return 7.0f; },
     [](int k, int32_t, float) { return 6.0f * static_cast<float>(k); }},
    {"DelayField: the fourth at 120", 5, 3, 120, 200, 60, 1, 0, false, [](int) { return 7.0f; },
     [](int k, int32_t, float) { return 6.0f * static_cast<float>(k); }},
    {"DelayField: the sixth never", 5, 5, 0, 200, 0, 1, 0, false, nullptr, nullptr},
    {"BanishBlast: two opposite, a spiral", 6, 0, 0, 2, 2, 1, 0, false, [](int) { return 4.0f; },
     [](int k, int32_t t, float) { return static_cast<float>(t / 2 + 3 * t + 180 * k); }},
    {"MenaceRejector: odd places, 90 slow at 0", 11, 1, 0, 300, 90, 2, 0, false, [](int) { return 1.0f; },
     [](int k, int32_t, float) { return 4.0f * static_cast<float>(k); }},
    {"MenaceRejector: even places, 72 slow at 150", 11, 4, 150, 300, 72, 2, 0, false, [](int) { return 1.0f; },
     [](int k, int32_t, float) { return 5.0f * static_cast<float>(k); }},
    {"AttractantOther: an aimed stream", 12, 0, 0, 3, 1, 1, 1, false, [](int) { return 5.0f; }, Aimed},
    {"DangerPrognosis: 36 rods every 25", 14, 0, 0, 25, 36, 1002, 0, true, [](int) { return 4.0f; },
     [](int k, int32_t t, float) { return static_cast<float>(10 * k + t % 360); }},
    {"MethodOnly: 24 every 30, the left", 16, 0, 0, 30, 24, 1, 0, false, [](int) { return 3.0f; },
     [](int k, int32_t t, float) { return static_cast<float>(15 * k + t % 360); }},
    {"MethodOnly: the right", 16, 1, 0, 30, 24, 1, 0, false, [](int) { return 3.0f; },
     [](int k, int32_t t, float) { return static_cast<float>(15 * k + t % 360); }},
};

// An angle in degrees within [0, 360).
float Turn(float degrees) {
    // fmod keeps the dividend's sign, so -90 stays -90 and becomes 270 after the add.
    const float d = std::fmod(degrees, 360.0f);
    return d < 0.0f ? d + 360.0f : d;
}

struct Fired {
    float degrees, speed;
    int32_t damage, type, color;
    bool needle;
    // Sorting by (degrees, speed) puts the fired and expected volleys in one order whatever order
    // the bullets were spawned in.
    bool operator<(const Fired& o) const { return std::make_pair(degrees, speed) < std::make_pair(o.degrees, o.speed); }
};

TEST_F(TutorialEnemy, EachLessonFiresItsOwnVolleysOnItsOwnFrames) {
    constexpr float kX = 300.0f, kY = 150.0f;  // the ship stands at (400, 500)
    // atan2(350, 100) gives about 74.05°, the direction from the enemy at (300, 150) to the ship.
    const float aim = Turn(std::atan2(500.0f - kY, 400.0f - kX) * 180.0f / 3.14159265f);
    for (const FiringRule& rule : kFiringRules) {
        SCOPED_TRACE(rule.lesson);
        for (bool read : {false, true}) {
            DescriptionRead(read);
            ClearPool(TaskPoolId::Enemies);
            // Mode 16 enemies are built with 7 as the first argument, as in the armour tests
            // below; every other lesson uses 1.
            auto* e = new CTutorialEnemy(rule.mode == 16 ? 7 : 1, kX, kY, 30, rule.mode, rule.index);
            ASSERT_TRUE(e);
            std::vector<int32_t> firedOn;
            // Running to first + interval covers exactly two firing frames, e.g. Shield 100 and
            // 300. A rule that never fires is watched for 400 frames instead.
            const int32_t last = rule.count == 0 ? 400 : rule.first + rule.interval;
            for (int32_t t = 0; t <= last; ++t) {
                // Clearing both pools every frame leaves only this frame's bullets to read.
                ClearPool(TaskPoolId::EnemyBullets);
                ClearPool(TaskPoolId::Effects);
                // Setting frame and calling Shoot directly skips Update, so the enemy neither
                // moves nor ages.
                e->frame = t;
                e->Shoot();
                std::vector<Fired> volley;
                CIter it(&Game().Pool(TaskPoolId::EnemyBullets));
                while (CObject* o = it.Next()) {
                    auto* b = static_cast<CBulletBase*>(o);
                    volley.push_back({Turn(b->GetAngle() * 180.0f / 3.14159265f), b->speed, b->damage, b->type,
                                      b->color, dynamic_cast<CBulletR*>(b) != nullptr});
                }
                if (volley.empty()) continue;
                firedOn.push_back(t);
                // Unread frames only record that something fired; the check at the end expects
                // none.
                if (!read) continue;
                std::vector<Fired> expected;
                for (int k = 0; k < rule.count; ++k)
                    expected.push_back({Turn(rule.degrees(k, t, aim)), rule.speed(k), 10, rule.type, rule.color,
                                        rule.needle});
                // ASSERT stops the whole test on a count mismatch, since pairing unequal lists
                // would read past the shorter one.
                ASSERT_EQ(volley.size(), expected.size()) << "t " << t;
                std::sort(volley.begin(), volley.end());
                std::sort(expected.begin(), expected.end());
                for (size_t k = 0; k < volley.size(); ++k) {
                    SCOPED_TRACE(testing::Message() << "t " << t << " bullet " << k);
                    EXPECT_NEAR(volley[k].degrees, expected[k].degrees, 0.01f);
                    EXPECT_FLOAT_EQ(volley[k].speed, expected[k].speed);
                    EXPECT_EQ(volley[k].damage, expected[k].damage);
                    EXPECT_EQ(volley[k].type, expected[k].type);
                    EXPECT_EQ(volley[k].color, expected[k].color);
                    EXPECT_EQ(volley[k].needle, expected[k].needle);
                }
            }
            // Nothing is fired before the pages are read.
            std::vector<int32_t> wanted;
            // For example, BasicOperation must fire on 0 and 80 and on no other frame up to 80.
            if (read && rule.count > 0) wanted = {rule.first, rule.first + rule.interval};
            EXPECT_EQ(firedOn, wanted) << (read ? "pages read" : "pages not read");
        }
    }
}

TEST_F(TutorialEnemy, TheArmourTurnsWeakShotsAwayBelowIt) {
    // The MethodOnly right enemy, with 500 hit points at (550, 150).
    auto* e = new CTutorialEnemy(7, 550, 150, 500, 16, 1);
    ClearPool(TaskPoolId::Effects);
    // A factor-1.0 shot of power 50 costs nothing, sets guardHit, and leaves one CExplode at y
    // 230, 80 below the enemy.
    e->OnHit(Shot(e, 50, 1.0f));
    EXPECT_EQ(e->hp, 500);
    EXPECT_EQ(e->guardHit, 1);
    std::vector<CExplode*> blasts = ObjectsOf<CExplode>(TaskPoolId::Effects);
    ASSERT_EQ(blasts.size(), 1u);
    EXPECT_NEAR(blasts[0]->y, 230.0f, 0.01f);
    EXPECT_NEAR(blasts[0]->x, 550.0f, 0.01f);
    // At factor 6.0 the same power gets through: 500 - 50 = 450.
    e->OnHit(Shot(e, 50, 6.0f));
    EXPECT_EQ(e->hp, 450);
}

TEST_F(TutorialEnemy, TheRightEnemysBombComesOnceOnTheKillingHit) {
    auto* e = new CTutorialEnemy(7, 550, 150, 500, 16, 1);
    e->hp = 10;
    // Power 50 against 10 hit points drops hp to 0 or below, and the bomb goes into the
    // PlayerShots pool.
    e->OnHit(Shot(e, 50, 6.0f));
    EXPECT_LE(e->hp, 0);
    EXPECT_EQ(CountOf<CEnemyBomb>(TaskPoolId::PlayerShots), 1);
    // Hits on the already-killed enemy must not add bombs.
    e->OnHit(Shot(e, 50, 6.0f));  // more hits before it is removed
    e->OnHit(Shot(e, 50, 6.0f));
    EXPECT_EQ(CountOf<CEnemyBomb>(TaskPoolId::PlayerShots), 1);
}

TEST_F(TutorialEnemy, TheLeftEnemyTurnsTheBulletsNearItIntoItemsOnceForAStrongKill) {
    // The MethodOnly left enemy, at (250, 150).
    auto* e = new CTutorialEnemy(7, 250, 150, 500, 16, 0);
    ClearPool(TaskPoolId::Effects);
    Bullet(250.0f, 300.0f);                  // near
    Bullet(250.0f, 560.0f);                  // 410 away: stays
    // At (300, 200) it is about 71 away, but with alive at 0 it yields no item.
    CBulletC* gone = Bullet(300.0f, 200.0f); // near but already cleared
    gone->alive = 0;
    e->hp = 10;
    e->OnHit(Shot(e, 50, 1.0f));  // a kill with factor 1.0 clears nothing
    EXPECT_EQ(CountOf<CItem>(TaskPoolId::Effects), 0);
    e->hp = 10;
    // Only the live bullet at (250, 300), 150 away, becomes an item.
    e->OnHit(Shot(e, 50, 2.0f));
    EXPECT_EQ(CountOf<CItem>(TaskPoolId::Effects), 1);
    // A second strong kill adds no item.
    e->OnHit(Shot(e, 50, 2.0f));
    EXPECT_EQ(CountOf<CItem>(TaskPoolId::Effects), 1);
}

TEST_F(TutorialEnemy, ADestroyedEnemyIsRemovedFiveUpdatesLater) {
    auto* e = new CTutorialEnemy(1, 400, 150, 30, 2, 0);
    // At zero hit points, Update returns true five times, the first clearing alive; the sixth
    // returns false.
    e->hp = 0;
    EXPECT_TRUE(e->Update());
    EXPECT_EQ(e->alive, 0);
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(e->Update());
    EXPECT_FALSE(e->Update());
    // The test removes the enemy itself, since nothing else does.
    Game().Pool(TaskPoolId::Enemies).DeleteAll();
}

}  // namespace
}  // namespace tutorial_test
