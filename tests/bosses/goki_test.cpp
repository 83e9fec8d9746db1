// The stage-4 mid-boss insect: its parts, its volleys, the payments of body
// and parts (once, also at exactly 0), the last turn at game frame 9200 (also
// when a world freeze skips that frame), flying off, and the hidden boss
// display.
#include <cmath>

#include "core/math_helpers.h"
#include "bosses/goki.h"
#include "bosses_test.h"
#include "effects/score_items.h"
#include "effects/scripted_explosions.h"
#include "stage/standard_bullets.h"

namespace {

float Deg(float d) { return d / 180.0f * 3.1415927f; }

class GokiTest : public bosses_test::BossTest {
protected:
    void SetUp() override {
        BossTest::SetUp();
        Game().fps.frameCount = 8500;
        ship->x = 400.0f;
        ship->y = 590.0f;
    }
    void UpdateBosses() { Game().Pool(TaskPoolId::Bosses).UpdateAll(); }
    std::vector<CGokiParts*> Parts() {
        std::vector<CGokiParts*> parts;
        CIter it(&Game().Pool(TaskPoolId::Bosses));
        while (CObject* o = it.Next()) {
            if (auto* p = dynamic_cast<CGokiParts*>(o)) parts.push_back(p);
        }
        return parts;
    }
    int Items() {
        int n = 0;
        CIter it(&Game().Pool(TaskPoolId::Effects));
        while (CObject* o = it.Next()) n += dynamic_cast<CItem*>(o) != nullptr;
        return n;
    }
    float Speed(const CGoki* g) const { return std::hypot(g->vx, g->vy); }
};

// A body of 1000 has a front part of 666 and rear parts of 1000; one of 300
// has 200 and 300. The parts go at the front of the pool in the order made.
TEST_F(GokiTest, ThePartsTakeTheirShareOfTheHitPoints) {
    struct Case {
        int32_t hp, front, rear;
    };
    for (Case c : {Case{1000, 666, 1000}, Case{300, 200, 300}}) {
        SCOPED_TRACE(c.hp);
        Game().Pool(TaskPoolId::Bosses).DeleteAll();
        auto* body = new CGoki(400.0f, 200.0f, c.hp, kPi);
        EXPECT_EQ(body->bossId, 19);
        EXPECT_EQ(body->radius, 50);
        EXPECT_EQ(body->methodsLeft, 1);
        const auto parts = Parts();
        ASSERT_EQ(parts.size(), 3u);
        EXPECT_EQ(parts[2]->index, 0);  // linked at the front, one before the other
        EXPECT_EQ(parts[2]->hp, c.front);
        EXPECT_EQ(parts[2]->radius, 40);
        EXPECT_EQ(parts[2]->boxFlag, 0);
        for (int i : {0, 1}) {
            EXPECT_EQ(parts[i]->hp, c.rear);
            EXPECT_EQ(parts[i]->boxFlag, 1);
            EXPECT_EQ(parts[i]->radius, 40);
            EXPECT_EQ(parts[i]->boxHeight, 150);
            EXPECT_EQ(parts[i]->boxOffsetY, -100);
            EXPECT_EQ(parts[i]->boxOffsetX, -20);
        }
        EXPECT_EQ(body->frontPart.Get(), parts[2]);
        EXPECT_EQ(body->rearPart1.Get(), parts[1]);
        EXPECT_EQ(body->rearPart2.Get(), parts[0]);
    }
}

TEST_F(GokiTest, AFullPoolLeavesPartsOut) {
    CTaskPool& pool = Game().Pool(TaskPoolId::Bosses);
    while (pool.FreeCount() > 2) pool.Allocate();
    auto* body = new CGoki(400.0f, 200.0f, 300, kPi);
    ASSERT_NE(body, nullptr);
    EXPECT_NE(body->frontPart.Get(), nullptr);
    EXPECT_EQ(body->rearPart1.Get(), nullptr);
    EXPECT_EQ(body->rearPart2.Get(), nullptr);
}

// Attached parts ride on the body: the front part 120 ahead, the rear ones
// 100 behind at ∓125°, flapping ten degrees.
TEST_F(GokiTest, AttachedPartsRideOnTheBody) {
    auto* body = new CGoki(400.0f, 200.0f, 300, kPi);
    UpdateBosses();  // parts made before the walk ride at once (g 0)
    CGokiParts* front = body->frontPart.Get();
    CGokiParts* rear = body->rearPart1.Get();
    ASSERT_TRUE(front && rear);
    UpdateBosses();  // the parts follow the body's position of the last update
    EXPECT_FLOAT_EQ(front->angle, body->angle);
    const float bodyX = body->x - body->vx;  // before this update's move
    const float bodyY = body->y - body->vy;
    EXPECT_NEAR(front->x, bodyX + 120.0f * std::cos(body->angle), 1e-2);
    EXPECT_NEAR(front->y, bodyY + 120.0f * std::sin(body->angle), 1e-2);
    const float flap = Deg(10.0f * std::sin(Deg(70.0f)) - 125.0f);  // g = 1
    EXPECT_NEAR(rear->direction, flap, 1e-5);
}

// The volleys while the frame counter is at most 9200, then after it.
TEST_F(GokiTest, TheBodyFiresRingsAndFansByItsFrame) {
    struct Case {
        int32_t frameCount, g, bullets;
    };
    const Case cases[] = {
        {9200, 0, 18 * 6 + 8}, {9200, 10, 8},  {9200, 20, 8},      {9200, 30, 8},  {9200, 45, 0},
        {9200, 90, 108 + 8},   {9201, 0, 18 + 4 * 9}, {9201, 80, 36}, {9201, 90, 18}, {9201, 40, 0},
    };
    auto* body = new CGoki(400.0f, 200.0f, 300, 0.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.g);
        SCOPED_TRACE(c.frameCount);
        Game().Pool(TaskPoolId::EnemyBullets).DeleteAll();
        Game().fps.frameCount = c.frameCount;
        body->g = c.g;
        body->Attack();
        EXPECT_EQ(Live(TaskPoolId::EnemyBullets), c.bullets);
    }
    // Fan A: from 160 out at +45°, along +20°, speeds 2 to 5.5.
    Game().Pool(TaskPoolId::EnemyBullets).DeleteAll();
    Game().fps.frameCount = 9000;
    body->g = 40;
    body->Attack();
    CIter it(&Game().Pool(TaskPoolId::EnemyBullets));
    auto* first = static_cast<CBulletC*>(it.Next());
    EXPECT_NEAR(first->x, 400.0f + 160.0f * std::cos(Deg(45.0f)), 1e-3);
    EXPECT_NEAR(first->y, 200.0f + 160.0f * std::sin(Deg(45.0f)), 1e-3);
    EXPECT_NEAR(first->angle, Deg(20.0f), 1e-5);
    EXPECT_FLOAT_EQ(first->speed, 2.0f);
    EXPECT_EQ(first->radius, 6);
}

// The front part fires a pair on the even frames of the first 16 of every
// 30: from 140 out at ±32° of its heading, along ±10°, speed 5.
TEST_F(GokiTest, TheFrontPartFiresPairsOnEvenFramesOfEachThirty) {
    auto* body = new CGoki(400.0f, 200.0f, 300, 0.5f);
    CGokiParts* front = body->frontPart.Get();
    ASSERT_NE(front, nullptr);
    struct Case {
        int32_t g, bullets;
    };
    const Case cases[] = {{0, 2},  {1, 0},  {2, 2},  {14, 2}, {15, 0}, {16, 0},
                          {28, 0}, {30, 2}, {44, 2}, {46, 0}, {60, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.g);
        Game().Pool(TaskPoolId::EnemyBullets).DeleteAll();
        front->g = c.g;
        front->Attack();
        EXPECT_EQ(Live(TaskPoolId::EnemyBullets), c.bullets);
    }
    Game().Pool(TaskPoolId::EnemyBullets).DeleteAll();
    front->g = 0;
    front->Attack();
    CIter it(&Game().Pool(TaskPoolId::EnemyBullets));
    for (float side : {1.0f, -1.0f}) {
        SCOPED_TRACE(side);
        auto* b = static_cast<CBulletC*>(it.Next());
        ASSERT_NE(b, nullptr);
        const float from = front->angle + Deg(32.0f * side);
        EXPECT_NEAR(b->x, front->x + 140.0f * std::cos(from), 1e-3);
        EXPECT_NEAR(b->y, front->y + 140.0f * std::sin(from), 1e-3);
        EXPECT_NEAR(b->angle, front->angle + Deg(10.0f * side), 1e-5);
        EXPECT_FLOAT_EQ(b->speed, 5.0f);
        EXPECT_EQ(b->type, 3);
        EXPECT_EQ(b->radius, 6);
        EXPECT_EQ(b->damage, 10);
        EXPECT_EQ(b->color, 0);
    }
}

TEST_F(GokiTest, TheBodyDoesNotFireUntilItIsOverTheField) {
    auto* body = new CGoki(1000.0f, 200.0f, 1000, kPi);
    for (CGokiParts* p : Parts()) p->hp = 0;  // only the body is left
    UpdateBosses();
    ASSERT_EQ(Live(TaskPoolId::Bosses), 1);
    Game().Pool(TaskPoolId::EnemyBullets).DeleteAll();  // the front part's last pair
    int updates = 1;
    while (body->x > 780.0f && updates < 200) {
        UpdateBosses();
        ++updates;
        if (body->x > 780.0f) {
            EXPECT_EQ(Live(TaskPoolId::EnemyBullets), 0) << updates;
        }
    }
    EXPECT_LE(body->x, 780.0f);
}

// trunc(600 × factor × rate) and 20 items for the body, trunc(400 × factor ×
// rate) and 10 for a part; a blow at 0 hit points pays nothing more.
TEST_F(GokiTest, BodyAndPartsArePaidOnceWhenShotDown) {
    Game().score.rate = 1.5f;
    auto* body = new CGoki(400.0f, 200.0f, 300, kPi);
    CGokiParts* front = body->frontPart.Get();
    struct Case {
        CBossBase* target;
        int32_t points, items;
    };
    for (Case c : {Case{front, static_cast<int32_t>(400.0 * 2.0 * 1.5), 10},
                   Case{body, static_cast<int32_t>(600.0 * 2.0 * 1.5), 20}}) {
        Game().score.pendingPoints = 0;
        Game().Pool(TaskPoolId::Effects).DeleteAll();
        c.target->Damage(-(c.target->hp - 1), 2.0f);
        EXPECT_EQ(Pending(), 0);
        c.target->Damage(-1, 2.0f);  // exactly 0
        EXPECT_EQ(c.target->hp, 0);
        EXPECT_EQ(Pending(), c.points);
        EXPECT_EQ(Items(), c.items);
        c.target->Damage(-5, 2.0f);
        c.target->Damage(0, 2.0f);
        EXPECT_EQ(Pending(), c.points);
        EXPECT_EQ(Items(), c.items);
        EXPECT_EQ(c.target->hp, 0);
    }
    EXPECT_EQ(LogLines().back(), "Score 1800");
}

// A shot down part blasts and goes at once and leaves its body's slot; the
// body shot down blasts, sets the rest loose and lingers two more updates.
TEST_F(GokiTest, DeathsBlastAndSetThePartsLoose) {
    auto* body = new CGoki(400.0f, 200.0f, 300, kPi);
    CGokiParts* front = body->frontPart.Get();
    CShotBase* shot = Shot(1, 1000, 1.0f);
    front->OnShotHit(shot);
    UpdateBosses();
    EXPECT_EQ(body->frontPart.Get(), nullptr);
    EXPECT_EQ(Parts().size(), 2u);
    CGokiParts* rear = body->rearPart1.Get();
    body->OnShotHit(shot);
    UpdateBosses();
    EXPECT_EQ(body->alive, 0);
    EXPECT_EQ(rear->master.Get(), nullptr);
    const float a = rear->angle;
    UpdateBosses();
    EXPECT_NEAR(std::hypot(rear->vx, rear->vy), 4.0f, 1e-4);
    EXPECT_NEAR(rear->angle - a, Deg(15.0f), 1e-4);  // spinning as it flies
    EXPECT_EQ(Live(TaskPoolId::Bosses), 3);  // the lingering body and the two rear parts
    UpdateBosses();
    UpdateBosses();
    EXPECT_EQ(Live(TaskPoolId::Bosses), 2);  // the body is gone on its third update
}

// The last turn: at the first update at or after game frame 9200 every body
// picks a last target and, when older than 320 updates, never stops again.
// A freeze across frame 9200 does not skip it.
TEST_F(GokiTest, TheLastTurnIsTakenEvenWhenFrame9200IsFrozen) {
    for (bool frozen : {false, true}) {
        SCOPED_TRACE(frozen);
        Game().Pool(TaskPoolId::Bosses).DeleteAll();
        Game().fps.frameCount = 8800;
        auto* body = new CGoki(400.0f, 200.0f, 100000, kPi);
        for (CGokiParts* p : Parts()) p->hp = 100000;
        for (int32_t f = 8800; f < 9200; ++f) {
            Game().fps.frameCount = f;
            UpdateBosses();
        }
        ASSERT_EQ(body->g, 400);
        EXPECT_FLOAT_EQ(Speed(body), 0.0f);  // it stands between hops
        int32_t f = frozen ? 9201 : 9200;
        Game().fps.frameCount = f;
        UpdateBosses();
        EXPECT_NEAR(Speed(body), 10.0f, 1e-4);
        // It flies on and leaves the field: no blast, no points, parts loose.
        Game().Pool(TaskPoolId::Effects).DeleteAll();
        Game().score.pendingPoints = 0;
        for (int i = 0; i < 200 && body->alive == 1; ++i) {
            Game().fps.frameCount = ++f;
            UpdateBosses();
            if (body->alive == 1) {
                EXPECT_NEAR(Speed(body), 10.0f, 1e-4);
            }
        }
        EXPECT_EQ(body->alive, 0);
        EXPECT_EQ(Pending(), 0);
        EXPECT_EQ(Items(), 0);
        for (CGokiParts* p : Parts()) EXPECT_EQ(p->master.Get(), nullptr);
    }
}

// A body made after 9200 takes no last turn of its own: it hops as usual.
TEST_F(GokiTest, ABodyMadeAfterTheTurnHopsAsUsual) {
    Game().fps.frameCount = 9250;
    auto* body = new CGoki(400.0f, 0.0f, 300, kPi);
    UpdateBosses();
    EXPECT_NEAR(Speed(body), 10.0f, 1e-4);  // its first target
    for (int i = 1; i <= 20; ++i) {
        Game().fps.frameCount = 9250 + i;
        UpdateBosses();
    }
    EXPECT_FLOAT_EQ(Speed(body), 0.0f);  // it stops at g 20 while young
}

// The ship is held on a circle round each piece: 50 round the body, 40 round
// the front part, 20 round the rear parts.
TEST_F(GokiTest, EachPieceHoldsTheShipOnItsCircle) {
    auto* body = new CGoki(400.0f, 300.0f, 300, 0.0f);
    body->g = 21;  // between hops: standing still
    body->vx = body->vy = 0.0f;
    UpdateBosses();  // the parts take their places round it
    // The rear parts flap while attached: set loose and stopped they stand.
    for (CGokiParts* rear : {body->rearPart1.Get(), body->rearPart2.Get()}) {
        rear->SetLoose();
        rear->vx = rear->vy = 0.0f;
    }
    struct Case {
        CBossBase* piece;
        float reach;
    };
    for (Case c : {Case{body, 50.0f}, Case{body->frontPart.Get(), 40.0f}, Case{body->rearPart1.Get(), 20.0f},
                   Case{body->rearPart2.Get(), 20.0f}}) {
        SCOPED_TRACE(c.reach);
        ASSERT_NE(c.piece, nullptr);
        ship->x = c.piece->x + 5.0f;
        ship->y = c.piece->y;
        const float px = c.piece->x, py = c.piece->y;
        UpdateBosses();
        EXPECT_NEAR(std::hypot(ship->x - px, ship->y - py), c.reach, 0.5f);
    }
}

TEST_F(GokiTest, WhileItLivesTheBossDisplayIsHidden) {
    auto* body = new CGoki(400.0f, 200.0f, 300, kPi);
    Game().bossHud.skipOnce = 0;
    UpdateBosses();
    EXPECT_EQ(Game().bossHud.skipOnce, 1);
    Game().bossHud.skipOnce = 0;
    body->Draw(0.0f);
    EXPECT_EQ(Game().bossHud.skipOnce, 1);
    Game().bossHud.skipOnce = 0;
    Parts()[0]->Draw(0.0f);
    EXPECT_EQ(Game().bossHud.skipOnce, 1);
}

}  // namespace
