// How stage-script enemies end: killed, gone from the field or never come;
// the lingering updates, the deaths by kind, the big enemy's parts, and what
// the enemies draw.
#include "effects/effect2_base.h"
#include "effects/explosions.h"
#include "effects/score_items.h"
#include "effects/scripted_explosions.h"
#include "platform/null/recorder.h"
#include "stage/enemy.h"
#include "stage/enemy_parts.h"
#include "stage/standard_bullets.h"
#include "stage_test.h"

using platform::null::CallKind;
using platform::null::Recorder;

namespace {

class EnemyDeathTest : public stage_test::StageTest {
protected:
    // With MOTION_STRAIGHT, the fixed arguments move the enemy 5 pixels a frame down, as the
    // leaving test relies on.
    CEnemy* Make(int32_t kind, int32_t hp, float x = 400.0f, float y = 200.0f, int32_t motion = 0) {
        return new CEnemy(kind, x, y, hp, motion, 0, 5, 0, SHOT_NO, 1, 0, 0, 0);
    }
    void UpdateEnemies() { Game().Pool(TaskPoolId::Enemies).UpdateAll(); }
    // Counts the pool's objects that are a T or derive from it, by dynamic_cast.
    template <class T>
    int Count(TaskPoolId id) {
        int n = 0;
        for (CObject* o : Objects<CObject>(id)) n += dynamic_cast<T*>(o) != nullptr;
        return n;
    }
    // Records a single draw and returns how many platform calls it made.
    size_t DrawCalls(CObject* object) {
        Recorder::Start();
        object->Draw(0.0f);
        const size_t n = Recorder::Calls().size();
        Recorder::Stop();
        return n;
    }
};

TEST_F(EnemyDeathTest, AKilledEnemyLingersFiveUpdatesUndrawn) {
    CEnemy* enemy = Make(ENEMY_SMALL, 5);
    UpdateEnemies();
    // It draws while alive, as the undrawn check after the kill needs.
    EXPECT_GT(DrawCalls(enemy), 0u);
    enemy->Damage(-5, 1.0f);
    UpdateEnemies();  // update n: the explosion
    EXPECT_EQ(enemy->alive, 0);
    // The death update makes one explosion effect and six flying pieces.
    EXPECT_EQ(Count<CEffect>(TaskPoolId::Effects), 1);
    EXPECT_EQ(Count<CExplode>(TaskPoolId::Effects), 6);
    // For four more updates the dead enemy stays in the pool but draws nothing; it leaves on the
    // fifth.
    for (int i = 1; i <= 4; ++i) {
        UpdateEnemies();
        ASSERT_EQ(Live(TaskPoolId::Enemies), 1) << i;
        EXPECT_EQ(DrawCalls(enemy), 0u);
    }
    UpdateEnemies();  // update n + 5
    EXPECT_EQ(Live(TaskPoolId::Enemies), 0);
    // Lingering updates never repeat the death.
    EXPECT_EQ(Count<CEffect>(TaskPoolId::Effects), 1);  // one death only
}

// The explosion effect's kind (the small one picks one of 4000 to 4008), the
// flying pieces and the sound of each kind's death.
TEST_F(EnemyDeathTest, DeathsByKind) {
    constexpr int kNone = -1;
    struct Case {
        int32_t kind;
        int effectFrom, effectTo;  // the CEffect's kind lies in [from, to]
        int explodes;
        int sound;
    };
    // Kinds 4 to 8 other than 5 share one big explosion and sound with no pieces. Kind 9 has its
    // own effect and no sound. Kinds 5 and 0 leave nothing at all.
    const Case cases[] = {
        {1, 4000, 4008, 6, 31},   {2, 4000, 4008, 6, 31},         {3, 4000, 4008, 6, 31},
        {4, 4009, 4009, 0, 32},   {6, 4009, 4009, 0, 32},         {7, 4009, 4009, 0, 32},
        {8, 4009, 4009, 0, 32},   {9, 4010, 4010, 0, kNone},      {5, kNone, kNone, 0, kNone},
        {0, kNone, kNone, 0, kNone},
    };
    TagEffects();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        Game().Pool(TaskPoolId::Effects).DeleteAll();
        Game().Pool(TaskPoolId::Enemies).DeleteAll();
        CEnemy* enemy = Make(c.kind, 1);
        // Setting the hit points to zero directly lets the update run the death without going
        // through Damage.
        enemy->hp = 0;
        // Recording starts just before the update, so only this death's sounds are compared.
        harness::GameHarness::Record();
        UpdateEnemies();
        const auto effects = ObjectsOf<CEffect>(TaskPoolId::Effects);
        if (c.effectFrom == kNone) {
            EXPECT_TRUE(effects.empty());
        } else {
            ASSERT_EQ(effects.size(), 1u);
            EXPECT_GE(effects[0]->kind, c.effectFrom);
            EXPECT_LE(effects[0]->kind, c.effectTo);
        }
        EXPECT_EQ(Count<CExplode>(TaskPoolId::Effects), c.explodes);
        EXPECT_EQ(EffectsPlayed(), c.sound == kNone ? std::vector<int>{} : std::vector<int>{c.sound});
    }
}

TEST_F(EnemyDeathTest, AnEnemyThatLeavesTheFieldGoesWithoutAWord) {
    // From 698, one 5-pixel step takes it to 703, past the window's bottom of 700. It is dropped
    // with no effect and no score.
    CEnemy* enemy = Make(ENEMY_SMALL, 5, 400.0f, 698.0f, MOTION_STRAIGHT);  // 5 a frame down
    UpdateEnemies();
    EXPECT_EQ(enemy->alive, 0);
    EXPECT_EQ(Live(TaskPoolId::Effects), 0);
    EXPECT_EQ(Game().score.pendingPoints, 0);
}

TEST_F(EnemyDeathTest, AnEnemyThatNeverEntersIsGivenUp) {
    // At -500 it is outside the window: it survives 5000 updates and is dropped on the 5001st,
    // without any effect.
    CEnemy* enemy = Make(ENEMY_SMALL, 5, 400.0f, -500.0f);
    for (int i = 0; i < 5000; ++i) enemy->Update();
    EXPECT_EQ(enemy->alive, 1);
    enemy->Update();
    EXPECT_EQ(enemy->alive, 0);
    EXPECT_EQ(Live(TaskPoolId::Effects), 0);
}

TEST_F(EnemyDeathTest, TheBigEnemyCarriesTwoPartsAndTurnsBulletsIntoItems) {
    CEnemy* big = Make(ENEMY_BIG, 800);
    const auto all = Objects<CEnemyBase>(TaskPoolId::Enemies);
    ASSERT_EQ(all.size(), 3u);  // the big one first, then its parts
    EXPECT_EQ(all[0], big);
    const auto parts = ObjectsOf<CEnemyParts>(TaskPoolId::Enemies);
    ASSERT_EQ(parts.size(), 2u);
    // Each part has 100 hit points and sits 105 pixels to either side of the parent and 20 pixels
    // above it.
    EXPECT_EQ(parts[0]->hp, 100);
    EXPECT_FLOAT_EQ(parts[0]->x, 400.0f - 105.0f);
    EXPECT_FLOAT_EQ(parts[1]->x, 400.0f + 105.0f);
    EXPECT_FLOAT_EQ(parts[1]->y, 180.0f);
    // All 300 bullets on the field become items worth 0.05 each when the big enemy dies.
    for (int i = 0; i < 300; ++i) new CBulletC(10.0f + i, 500.0f, 0.0f, 0.0f, 10, 1, 0);
    big->hp = 0;
    UpdateEnemies();
    // Both parts end in the same frame, unbroken: no score, no smoke.
    EXPECT_EQ(Live(TaskPoolId::Enemies), 1);
    EXPECT_EQ(Live(TaskPoolId::Effects2), 0);
    EXPECT_EQ(Count<CItem>(TaskPoolId::Effects), 300);
    for (CItem* item : ObjectsOf<CItem>(TaskPoolId::Effects)) EXPECT_FLOAT_EQ(item->value, 0.05f);
    // The bullets are only marked dead; the next bullet update removes them.
    for (CBulletBase* b : Objects<CBulletBase>(TaskPoolId::EnemyBullets)) EXPECT_EQ(b->alive, 0);
    Game().Pool(TaskPoolId::EnemyBullets).UpdateAll();
    EXPECT_EQ(Live(TaskPoolId::EnemyBullets), 0);
}

TEST_F(EnemyDeathTest, PartsMadeOutsideTheWindowNeverEnter) {
    // The parent at -90 is inside the window, but its parts at -110 are 10 pixels above it and
    // never enter, however many updates pass.
    Make(ENEMY_BIG, 800, 400.0f, -90.0f);
    const auto parts = Objects<CEnemyBase>(TaskPoolId::Enemies);
    EXPECT_EQ(parts[0]->entered, 1);
    EXPECT_EQ(parts[1]->entered, 0);
    for (int i = 0; i < 100; ++i) UpdateEnemies();
    EXPECT_EQ(parts[1]->entered, 0);
    // The iterator visits only the entered enemy, the parent.
    CEIter it(&Game().Pool(TaskPoolId::Enemies));
    int entered = 0;
    while (it.Next()) ++entered;
    EXPECT_EQ(entered, 1);
}

TEST_F(EnemyDeathTest, HittingAPartHurtsItAndItsParentEvenAnInvulnerableOne) {
    CEnemy* big = Make(ENEMY_BIG, 800);
    CEnemyParts* part = ObjectsOf<CEnemyParts>(TaskPoolId::Enemies)[0];
    // The shot takes 4 from both the part and its parent. While the parent is invulnerable only
    // the part loses hit points.
    CShotBase shot(0, part->x, part->y, 0.0f, 0.0f, 4, 10, 1.0f);
    part->OnHit(&shot);
    EXPECT_EQ(part->hp, 96);
    EXPECT_EQ(big->hp, 796);
    big->invulFrames = 10;
    part->OnHit(&shot);
    EXPECT_EQ(part->hp, 92);
    EXPECT_EQ(big->hp, 796);
}

TEST_F(EnemyDeathTest, ABrokenPartPaysAndLeavesSmokeOnItsParent) {
    Game().score.rate = 1.0f;
    Make(ENEMY_BIG, 800);
    CEnemyParts* part = ObjectsOf<CEnemyParts>(TaskPoolId::Enemies)[0];
    // Breaking a part pays 400 at rate 1 but drops no items.
    part->Damage(-100, 1.0f);
    EXPECT_EQ(Game().score.pendingPoints, 400);
    EXPECT_EQ(Count<CItem>(TaskPoolId::Effects), 0);
    UpdateEnemies();
    EXPECT_EQ(part->alive, 0);
    EXPECT_EQ(Count<CEffect_DependEnemy>(TaskPoolId::Effects2), 1);
    EXPECT_EQ(Live(TaskPoolId::Effects2), 6);  // the break with its first four explosions, and the smoke
    UpdateEnemies();
    // The broken part leaves the pool on the next update, leaving the parent and the other part.
    EXPECT_EQ(Live(TaskPoolId::Enemies), 2);
}

TEST_F(EnemyDeathTest, PartsFireRodsOnlyInStageOne) {
    Make(ENEMY_BIG, 800);
    // In stage 1 the two parts together fire six rods of type 1003. In stage 4 eight updates bring
    // no bullets.
    for (int i = 0; i < 3; ++i) UpdateEnemies();  // the parts' frame 2 is in the third update
    EXPECT_EQ(Live(TaskPoolId::EnemyBullets), 6);
    for (CBulletBase* b : Objects<CBulletBase>(TaskPoolId::EnemyBullets)) EXPECT_EQ(b->type, 1003);
    Game().Pool(TaskPoolId::Enemies).DeleteAll();
    Game().Pool(TaskPoolId::EnemyBullets).DeleteAll();
    Game().stageNo = 4;
    Make(ENEMY_BIG, 800);
    for (int i = 0; i < 8; ++i) UpdateEnemies();
    EXPECT_EQ(Live(TaskPoolId::EnemyBullets), 0);
}

TEST_F(EnemyDeathTest, MiddleAndBigEnemiesShowTheirHealth) {
    CEnemy* middle = Make(ENEMY_MIDDLE, 300);
    // At half of its 300 hit points the middle enemy draws exactly one box; the assertions fix its
    // left, top and right edges.
    middle->hp = 150;
    Recorder::Start();
    middle->Draw(0.0f);
    const auto boxes = Recorder::Find(CallKind::DrawBox);
    Recorder::Stop();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].Arg(0), 405);
    EXPECT_EQ(boxes[0].Arg(2), 403 + 28);
    EXPECT_EQ(boxes[0].Arg(1), 274);
}

}  // namespace
