// The elastic laser's stretch-and-shrink cycle with its pause, its turns on
// each full shrink, and the course laser that follows its enemy and ends with
// it.
#include <cmath>
#include <vector>

#include "music_track.h"
#include "platform/null/recorder.h"
#include "stage/elastic_lasers.h"
#include "stage/enemy.h"
#include "stage/stage_test.h"
#include "stage/steered_bullets.h"

namespace {

class ElasticLaserTest : public stage_test::StageTest {
protected:
    void UpdateBullets() { Game().Pool(TaskPoolId::EnemyBullets).UpdateAll(); }
};

TEST_F(ElasticLaserTest, TheLengthStretchesShrinksPausesAndStartsOver) {
    auto* laser = new CElasticLaser(100, 300, 4, 0, 100, 0, 0, 2, 10);
    struct Point {
        int updates;
        int32_t length, width;
        uint8_t stretching;
    };
    // 2 longer a frame to 100 while thinning to 3; 2 shorter a frame while
    // widening back to 20; at 20 a pause of 5 frames, then the cycle again.
    const std::vector<Point> points = {{1, 22, 19, 1},  {17, 54, 3, 1},  {40, 100, 3, 0}, {41, 98, 4, 0},
                                       {57, 66, 20, 0}, {80, 20, 20, 1}, {85, 20, 20, 1}, {86, 22, 19, 1}};
    int done = 0;
    float xBeforePause = 0;
    for (const Point& p : points) {
        while (done < p.updates) {
            UpdateBullets();
            ++done;
            if (done == 80) xBeforePause = laser->x;
        }
        SCOPED_TRACE(p.updates);
        ASSERT_EQ(Live(TaskPoolId::EnemyBullets), 1);
        EXPECT_EQ(laser->Length(), p.length);
        EXPECT_EQ(laser->width, p.width);
        EXPECT_EQ(laser->stretching, p.stretching);
        if (p.updates == 85) {
            EXPECT_FLOAT_EQ(laser->x, xBeforePause);  // held still
        }
    }
}

// Modes 4 and 5 scatter a ring of six slow needles every 50 frames (from age
// 0): type 1003, damage 10, colour 0, starting still and speeding up by 0.01
// a frame along headings 60 degrees apart; the other modes none.
TEST_F(ElasticLaserTest, ModesFourAndFiveScatterARingOfSixSlowNeedles) {
    for (int32_t mode : {0, 1, 4, 5}) {
        SCOPED_TRACE(mode);
        Game().Pool(TaskPoolId::EnemyBullets).DeleteAll();
        new CElasticLaser(400, 300, 4, 0.3f, 100, 0, 0.5f, mode, 10);
        UpdateBullets();
        const auto ring = ObjectsOf<CCourseBulletR>(TaskPoolId::EnemyBullets);
        ASSERT_EQ(ring.size(), mode >= 4 ? 6u : 0u);
        std::vector<float> turns;
        for (CCourseBulletR* b : ring) {
            EXPECT_EQ(b->type, 1003);
            EXPECT_EQ(b->damage, 10);
            EXPECT_EQ(b->color, 0);
            EXPECT_FLOAT_EQ(b->accel, 0.01f);
            EXPECT_EQ(b->angularVelocity, 0.0f);
            EXPECT_EQ(b->scrollLock, 0);
            // Made during the pool's pass, each has had its first frame.
            EXPECT_NEAR(std::hypot(b->vx, b->vy), 0.01f, 1e-6f);
            turns.push_back(b->angle - 0.3f);
        }
        for (size_t k = 0; k < turns.size(); ++k) {
            EXPECT_NEAR(turns[k], static_cast<float>(k) * 60.0f / 180.0f * 3.1415927f, 1e-4f) << k;
        }
    }
}

// The elastic laser glows additively at 255 and leaves no blend behind; the
// lunging mode 6 draws its bullet cells in the blend in force (alpha 99 here).
TEST_F(ElasticLaserTest, DrawsAdditivelyButTheLungingModeInTheBlendInForce) {
    struct Case {
        int32_t mode;
        int drawnMode, drawnParam;
        int afterMode;
    };
    const Case cases[] = {{0, BLEND_ADD, 255, BLEND_NONE},   {3, BLEND_ADD, 255, BLEND_NONE},
                          {5, BLEND_ADD, 255, BLEND_NONE},   {6, BLEND_ALPHA, 99, BLEND_ALPHA}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        Game().Pool(TaskPoolId::EnemyBullets).DeleteAll();
        auto* laser = new CElasticLaser(400, 300, 4, 0.3f, 100, 0, 0.5f, c.mode, 10);
        ASSERT_NE(laser, nullptr);
        SetBlendMode(BLEND_ALPHA, 99);
        platform::null::Recorder::Start();
        laser->Draw(0.0f);
        platform::null::Recorder::Stop();
        const auto quads = platform::null::Recorder::Find(platform::null::CallKind::DrawImageQuadF);
        ASSERT_EQ(quads.size(), 1u);
        EXPECT_EQ(quads[0].state.blendMode, c.drawnMode);
        EXPECT_EQ(quads[0].state.blendParam, c.drawnParam);
        int after = -1, afterParam = -1;
        GetBlendMode(&after, &afterParam);
        EXPECT_EQ(after, c.afterMode);
        SetBlendMode(BLEND_NONE, 255);
    }
}

TEST_F(ElasticLaserTest, AZigZagTurnsBackAndForthOnEachShrink) {
    auto* laser = new CElasticLaser(400, 300, 4, 0, 24, 0, 0.5f, 1, 10);
    // 20 → 22 → 24 (stretched), 22 → 20 (shrunk): the first turn.
    for (int i = 0; i < 4; ++i) UpdateBullets();
    EXPECT_FLOAT_EQ(laser->angle, 0.5f);
    for (int i = 0; i < 9; ++i) UpdateBullets();  // the pause, then one more cycle
    EXPECT_FLOAT_EQ(laser->angle, 0.0f);
}

TEST_F(ElasticLaserTest, OnlyItsOwnHitsAndBoundsEndIt) {
    auto* laser = new CElasticLaser(400, 300, 4, 0, 100, 0, 0, 2, 10);
    laser->SetAlive(0);
    UpdateBullets();
    EXPECT_EQ(Live(TaskPoolId::EnemyBullets), 1);
}

TEST_F(ElasticLaserTest, Mode6LungesInItsMusicWindowsOnly) {
    bullet_test::ScriptedMusic music(Game().bgm, 1300000);
    ASSERT_TRUE(music.Loaded());
    auto* laser = new CElasticLaser(400, 300, 4, 0, 100, 0, 0, 6, 10);
    EXPECT_EQ(laser->Length(), 12);
    music.SetPosition(1000000);
    UpdateBullets();
    EXPECT_FLOAT_EQ(laser->x, 404);
    EXPECT_EQ(laser->Length(), 12);
    music.SetPosition(1120000);
    UpdateBullets();
    EXPECT_FLOAT_EQ(laser->x, 418);
    EXPECT_EQ(laser->Length(), 26);
}

TEST_F(ElasticLaserTest, ACourseLaserFollowsItsEnemyAndBreaksUpWhenShotDown) {
    CEnemy* enemy = new CEnemy(ENEMY_SMALL, 400, 200, 50, 0, 0, 0, 0, SHOT_NO, 1, 0, 0, 0);
    enemy->angle = 1.5707964f;
    auto* laser = new CCourseEnemyLaser(enemy, 0, 20, 0.5f, 0.0f, 10, 100, 0, 10, 0);
    UpdateBullets();
    // The 20-pixel offset below the enemy turns with its facing (down: no turn).
    EXPECT_NEAR(laser->x, 400, 1e-3f);
    EXPECT_NEAR(laser->y, 220, 1e-3f);
    EXPECT_FLOAT_EQ(laser->angle, 0.5f);
    enemy->angle = 0.0f;  // a quarter turn back: the offset turns with it
    UpdateBullets();
    EXPECT_NEAR(laser->x, 420, 1e-3f);
    EXPECT_NEAR(laser->y, 200, 1e-3f);
    for (int i = 0; i < 10; ++i) UpdateBullets();
    const int effects = Live(TaskPoolId::Effects);
    enemy->hp = 0;
    enemy->alive = 0;
    UpdateBullets();
    EXPECT_EQ(Live(TaskPoolId::EnemyBullets), 0);
    // 120 long after 12 updates: sparks at 0, 50 and 100.
    EXPECT_EQ(Live(TaskPoolId::Effects) - effects, 3);
}

TEST_F(ElasticLaserTest, ACourseLaserEndsQuietlyWhenItsEnemyIsGone) {
    CEnemy* enemy = new CEnemy(ENEMY_SMALL, 400, 200, 50, 0, 0, 0, 0, SHOT_NO, 1, 0, 0, 0);
    new CCourseEnemyLaser(enemy, 0, 0, 0, 0, 10, 100, 0, 10, 0);
    UpdateBullets();
    Game().Pool(TaskPoolId::Enemies).DeleteAll();
    CEnemy* successor = new CEnemy(ENEMY_SMALL, 100, 100, 50, 0, 0, 0, 0, SHOT_NO, 1, 0, 0, 0);
    ASSERT_EQ(static_cast<CEnemyBase*>(successor), static_cast<CEnemyBase*>(enemy));
    const int effects = Live(TaskPoolId::Effects);
    UpdateBullets();
    EXPECT_EQ(Live(TaskPoolId::EnemyBullets), 0);
    EXPECT_EQ(Live(TaskPoolId::Effects), effects);
}

TEST_F(ElasticLaserTest, ACourseLaserKeptOnClearHoldsItsFullPhase) {
    CEnemy* enemy = new CEnemy(ENEMY_SMALL, 400, 200, 50, 0, 0, 0, 0, SHOT_NO, 1, 0, 0, 0);
    auto* kept = new CCourseEnemyLaser(enemy, 0, 0, 0, 0, 0, 100, 0, 10, 1);
    auto* plain = new CCourseEnemyLaser(enemy, 0, 0, 0, 0, 0, 100, 0, 10, 0);
    kept->SetAlive(0);
    plain->SetAlive(0);
    UpdateBullets();
    EXPECT_EQ(kept->age, 1);
    EXPECT_EQ(plain->age, 100);
}

}  // namespace
