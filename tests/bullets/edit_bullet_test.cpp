// Edit bullets: the music-timed modes against a scripted music position (and
// with no track at all), the shell's fuse, the bullets that revive, the ring
// burst, the drift and the sweeping figure (and its blows on bosses).
#include <memory>

#include "bosses/boss_base.h"
#include "effects/effect_base.h"
#include "music_track.h"
#include "stage/edit_bullets.h"
#include "stage/enemy.h"
#include "stage/stage_test.h"

using stage_test::TestTarget;

namespace {

class EditBulletTest : public stage_test::StageTest {
protected:
    void UpdateBullets() { Game().Pool(TaskPoolId::EnemyBullets).UpdateAll(); }
    void ClearBullets() { Game().Pool(TaskPoolId::EnemyBullets).DeleteAll(); }
};

struct ModeCase {
    const char* name;
    bool needle;     // CEditBulletR
    int32_t mode;
    float param;
    int64_t position;
    bool cleared;    // alive set to 0 before the update
    int updates;
    float movedX;    // after the updates
    bool lives;
};

TEST_F(EditBulletTest, MusicTimedModesFollowTheMusicPosition) {
    bullet_test::ScriptedMusic music(Game().bgm, 4800000);
    ASSERT_TRUE(music.Loaded());
    const ModeCase cases[] = {
        {"0 outside every window", false, 0, 0, 100000, false, 1, 1, true},
        {"0 held", false, 0, 0, 2190000, false, 1, 0, true},
        {"0 rushing", false, 0, 0, 2150000, false, 1, 2, true},
        {"0 hold wins at a shared bound", false, 0, 0, 2208500, false, 1, 0, true},
        {"0 last rush sample", false, 0, 0, 2254000, false, 1, 2, true},
        {"0 past the rush", false, 0, 0, 2254001, false, 1, 1, true},
        {"5 held", false, 5, 0, 531000, false, 1, 0, true},
        {"5 moving", false, 5, 0, 500000, false, 1, 1, true},
        {"5 fuse ran out", false, 5, 0, 604800, false, 1, 0, false},
        {"9 held and revived", false, 9, 0, 4600000, true, 1, 0, true},
        {"9 early: moves and revives", false, 9, 0, 100000, true, 1, 1, true},
        {"9 late: moves, not revived", false, 9, 0, 4700000, true, 1, 1, false},
        {"R 0 waits its frames first", true, 0, 2, 100000, false, 3, 1, true},
        {"R 0 does not wait while held", true, 0, 2, 2190000, false, 3, 0, true},
        {"R 5 fuse ran out", true, 5, 0, 700000, false, 1, 0, false},
    };
    for (const ModeCase& c : cases) {
        SCOPED_TRACE(c.name);
        ClearBullets();
        music.SetPosition(c.position);
        ASSERT_EQ(Game().bgm.GetPosition(), c.position);
        CBulletBase* bullet = c.needle
                                  ? static_cast<CBulletBase*>(new CEditBulletR(c.mode, 100, 100, 1, 0, 0, 0, c.param,
                                                                               10, 1001, 0))
                                  : new CEditBulletC(c.mode, 100, 100, 1, 0, 0, 0, c.param, 10, 1, 0);
        if (c.cleared) bullet->alive = 0;
        for (int i = 0; i < c.updates; ++i) UpdateBullets();
        ASSERT_EQ(Live(TaskPoolId::EnemyBullets), c.lives ? 1 : 0);
        if (c.lives) {
            EXPECT_NEAR(bullet->x - 100.0f, c.movedX, 1e-4f);
        }
    }
}

TEST_F(EditBulletTest, WithNoTrackTheMusicModesActAsAtTheStart) {
    Game().bgm.current = CBgmTable::kNone;
    ASSERT_EQ(EditMusicPosition(), 0);
    auto* rush = new CEditBulletC(0, 100, 100, 1, 0, 0, 0, 0, 10, 1, 0);
    auto* fuse = new CEditBulletC(5, 100, 200, 1, 0, 0, 0, 0, 10, 1, 0);
    auto* late = new CEditBulletC(9, 100, 300, 1, 0, 0, 0, 0, 10, 1, 0);
    late->alive = 0;
    UpdateBullets();
    ASSERT_EQ(Live(TaskPoolId::EnemyBullets), 3);
    EXPECT_FLOAT_EQ(rush->x, 101);
    EXPECT_FLOAT_EQ(fuse->x, 101);
    EXPECT_EQ(late->alive, 1);
}

TEST_F(EditBulletTest, AShellBurstsAtItsFuseIntoThirtyBeams) {
    struct Case {
        float param;
        int burstAge;
    };
    for (Case c : {Case{40.7f, 40}, Case{-1.0f, 501}}) {
        SCOPED_TRACE(c.param);
        ClearBullets();
        new CEditBulletC(10, 400, 300, 0, 0, 0, 0, c.param, 10, 1, 0);
        for (int age = 0; age < c.burstAge; ++age) UpdateBullets();
        ASSERT_EQ(ObjectsOf<CEditBulletC>(TaskPoolId::EnemyBullets).size(), 1u);
        UpdateBullets();
        EXPECT_TRUE(ObjectsOf<CEditBulletC>(TaskPoolId::EnemyBullets).empty());
        EXPECT_EQ(ObjectsOf<CBulletR>(TaskPoolId::EnemyBullets).size(), 30u);
    }
}

TEST_F(EditBulletTest, AnUnbreakableBulletHitsTheShipOnEveryFrameAndFliesOn) {
    auto* ship = new TestTarget(195, 100, 2);
    new CEditBulletC(8, 190, 100, 1, 0, 0, 0, 0, 10, 1, 0);
    // Within 6 pixels (radius 4 + 2) of the ship from x 190 to 199.
    for (int i = 0; i < 10; ++i) UpdateBullets();
    EXPECT_EQ(ship->hits, 10);
    EXPECT_EQ(Live(TaskPoolId::EnemyBullets), 1);
}

TEST_F(EditBulletTest, ASlowedNoSlowingBulletBlowsUp) {
    auto* bullet = new CEditBulletC(7, 100, 100, 1, 0, 0, 0, 0, 10, 1, 0);
    UpdateBullets();
    EXPECT_EQ(Live(TaskPoolId::EnemyBullets), 1);
    bullet->slowDivisor = 4;
    UpdateBullets();
    EXPECT_EQ(Live(TaskPoolId::EnemyBullets), 0);
}

TEST_F(EditBulletTest, TheRingBurstLeavesTenBulletsAtAge35) {
    new CEditBulletC(2, 400, 300, 1, 0, 0, 0, 0, 10, 1, 1);
    for (int i = 0; i < 35; ++i) UpdateBullets();
    EXPECT_EQ(Live(TaskPoolId::EnemyBullets), 1);
    UpdateBullets();
    const auto plain = ObjectsOf<CBulletC>(TaskPoolId::EnemyBullets);
    ASSERT_EQ(plain.size(), 11u);  // the carrier is a round bullet too
    for (CBulletC* b : plain) EXPECT_EQ(b->color, 1);
}

TEST_F(EditBulletTest, ADriftingBulletFacesItsVelocity) {
    auto* bullet = new CEditBulletR(4, 400, 300, 4, 0.5f, 0, 0, 1.5707964f, 10, 1001, 0);
    for (int i = 0; i < 8; ++i) UpdateBullets();
    EXPECT_NEAR(bullet->vx, 4.0f, 1e-3f);
    EXPECT_NEAR(bullet->vy, 4.0f, 1e-3f);
    EXPECT_NEAR(bullet->angle, 0.7853982f, 1e-4f);
}

TEST_F(EditBulletTest, TheSweepingFigureDestroysEnemiesAndCannotBeCleared) {
    CEnemy* nearby = new CEnemy(ENEMY_SMALL, 480, 300, 50, 0, 0, 0, 0, SHOT_NO, 1, 0, 0, 0);
    CEnemy* far = new CEnemy(ENEMY_SMALL, 400, 500, 50, 0, 0, 0, 0, SHOT_NO, 1, 0, 0, 0);
    auto* figure = new CEditBulletC(6, 400, 300, 0, 0, 0, 0, 0, 10, 1, 0);
    UpdateBullets();
    EXPECT_EQ(figure->radius, 100);
    EXPECT_LE(nearby->hp, 0);
    EXPECT_EQ(far->hp, 50);
    figure->SetAlive(0);
    UpdateBullets();
    EXPECT_EQ(figure->alive, 1);
    EXPECT_EQ(Live(TaskPoolId::EnemyBullets), 1);
}

TEST_F(EditBulletTest, TheSweepingFigureHurtsBossesByTheBossRules) {
    struct Case {
        const char* name;
        bool mainBoss;  // a bare boss-pool object has no rules of its own
        uint8_t armour;
        int32_t invulnerable;
        int32_t hp;
        int32_t hpAfter;
        int breaks;
    };
    const Case cases[] = {
        {"open boss", true, 1, 0, 5000, 5000 - 9999, 1},
        {"armour stops shots, not the figure", true, 0, 0, 5000, 5000 - 9999, 1},
        {"invulnerable", true, 1, 100, 5000, 5000, 0},
        {"already broken", true, 1, 0, 0, 0, 0},
        {"a part that takes no damage", false, 1, 0, 5000, 5000, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearBullets();
        Game().Pool(TaskPoolId::Bosses).DeleteAll();
        Game().Pool(TaskPoolId::Effects).DeleteAll();
        CBossBase* target = nullptr;
        if (c.mainBoss) {
            auto* boss = new CBoss(3, c.hp, 7, 450, 300);
            boss->armour = c.armour;
            boss->invulnerable = c.invulnerable;
            target = boss;
        } else {
            target = new CBossBase(450, 300, 0, c.hp, 3, 20);
        }
        new CEditBulletC(6, 400, 300, 0, 0, 0, 0, 0, 10, 1, 0);
        // Three frames of contact: the break is paid on the first only.
        for (int i = 0; i < 3; ++i) UpdateBullets();
        EXPECT_EQ(target->hp, c.hpAfter);
        int breaks = 0;
        for (CEffectBase* e : ObjectsOf<CEffectBase>(TaskPoolId::Effects)) breaks += e->kind == CBoss::kBreakFlashKind;
        EXPECT_EQ(breaks, c.breaks);
    }
}

}  // namespace
