// The player shot base: its bounds, the enemy and boss hit passes with their
// strict edges, what each hit pays, piercing; the main shots' variants, the
// hyper shot's revivals and a parent that goes away.
#include <algorithm>

#include "bosses/boss_base.h"
#include "effects/particles.h"
#include "player/main_shots.h"
#include "player_fixture.h"
#include "stage/enemy_base.h"

namespace player_test {
namespace {

// An enemy that stands still and counts the hits it takes.
class Target : public CEnemyBase {
public:
    // The base constructor gets hp, position and size, so the hit radius comes from size. Update
    // returns true, so the target never leaves its pool by itself.
    Target(float x, float y, int32_t size, int32_t hp = 10) : CEnemyBase(1, hp, x, y, 0, 0, size, 0.0f, 0, 0) {}
    bool Update() override { return true; }
    void Draw(float) override {}
    // Recording each shot's power lets tests check both how many hits landed and what each one
    // carried.
    void OnHit(CShotBase* shot) override { powers.push_back(shot->power); }
    std::vector<int32_t> powers;
};

class BossTarget : public CBossBase {
public:
    // Position, radius and hp are set on a default-built boss; hits counts the OnShotHit calls.
    BossTarget(float x, float y, int32_t radius) {
        this->x = x;
        this->y = y;
        this->radius = radius;
        hp = 100;
    }
    void OnShotHit(CShotBase* shot) override { ++hits; }
    int hits = 0;
};

class Shots : public PlayerTest {
protected:
    // Every shot test gets the fixture's ship with its gauge at 0, so the gauge points a hit pays
    // can be read directly from ship_.
    void SetUp() override {
        PlayerTest::SetUp();
        ship_ = Ship();
        ship_->gauge = 0;
    }
    // The pools are freed without destroying what is left in them: the
    // targets' own memory goes with them here.
    void TearDown() override {
        Game().Pool(TaskPoolId::Enemies).DeleteAll();
        Game().Pool(TaskPoolId::Bosses).DeleteAll();
    }
    // A still shot of radius 5.
    static CShotBase* StillShot(float x, float y, int32_t radius = 5) {
        // The shot has zero speed and power 1, so across updates it stays at its given point.
        return new CShotBase(SHOT_NORMAL, x, y, 0.0f, 0.0f, 1, radius, 1.0f);
    }
    CPlayer* ship_ = nullptr;
};

struct BoundsCase {
    float x;
    float y;
    bool kept;
};

// The shot stays while x is in [-150, 950] and y in [-150, 750], edges included; half a pixel past
// any edge ends it.
TEST_F(Shots, TheFieldBoundsAreInclusive) {
    for (const BoundsCase& c : {BoundsCase{950.0f, 300.0f, true}, BoundsCase{950.5f, 300.0f, false},
                                BoundsCase{-150.0f, -150.0f, true}, BoundsCase{400.0f, -150.5f, false},
                                BoundsCase{-150.5f, 300.0f, false}, BoundsCase{400.0f, 750.0f, true},
                                BoundsCase{400.0f, 750.5f, false}}) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        CShotBase* shot = StillShot(c.x, c.y);
        EXPECT_EQ(shot->Update(), c.kept);
        delete shot;
    }
}

// Enemies are tested only while the shot is in x [0, 800] and y [-50, 600], edges included; bosses
// are tested at every position.
TEST_F(Shots, EnemiesAreTestedOnlyOverTheField) {
    struct Case {
        float x;
        float y;
        bool enemyHit;
    };
    for (const Case& c : {Case{800.0f, 600.0f, true}, Case{0.0f, -50.0f, true}, Case{800.5f, 600.0f, false},
                          Case{400.0f, -51.0f, false}, Case{-0.5f, 300.0f, false}}) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        Target* enemy = new Target(c.x, c.y, 10);
        BossTarget* boss = new BossTarget(c.x, c.y, 10);
        CShotBase* shot = StillShot(c.x, c.y);
        // pierce is set so that the shot is not used up by its first hit.
        shot->pierce = 1;
        shot->HitEnemies();
        EXPECT_EQ(enemy->powers.size(), c.enemyHit ? 1u : 0u);
        EXPECT_EQ(boss->hits, 1);  // bosses wherever the shot is
        delete shot;
        delete enemy;
        delete boss;
    }
}

// Shot radius 5 plus target size 10 gives 15: the targets are hit at 14.9 pixels but not at 15.0.
// A target with hp 0 is never hit, and neither is an enemy whose entered flag is 0.
TEST_F(Shots, CirclesMustOverlapStrictly) {
    struct Case {
        float dx;
        int32_t hp;
        bool entered;
        bool hit;
    };
    for (const Case& c : {Case{14.9f, 10, true, true}, Case{15.0f, 10, true, false}, Case{0.0f, 0, true, false},
                          Case{0.0f, 10, false, false}}) {
        SCOPED_TRACE(testing::Message() << c.dx << " hp " << c.hp);
        Target* enemy = new Target(400.0f + c.dx, 300.0f, 10, c.hp);
        enemy->entered = c.entered ? 1 : 0;
        BossTarget* boss = new BossTarget(400.0f + c.dx, 300.0f, 10);
        boss->hp = c.hp;
        CShotBase* shot = StillShot(400.0f, 300.0f);
        shot->pierce = 1;
        shot->HitEnemies();
        EXPECT_EQ(enemy->powers.size(), c.hit ? 1u : 0u);
        // entered exists only on the enemy, so the boss is checked only in the cases where it is
        // set.
        if (c.entered) {
            EXPECT_EQ(boss->hits, c.hit ? 1 : 0);
        }
        delete shot;
        delete enemy;
        delete boss;
    }
}

// Two hits at rate 1.9 leave pendingPoints at 2 and pay the ship 24 gauge points, with one
// Effects2 spark for each hit.
TEST_F(Shots, EveryHitPaysTheRateGaugePointsAndASpark) {
    Game().score.rate = 1.9f;
    Game().score.pendingPoints = 0;
    Target* first = new Target(400.0f, 300.0f, 10);
    Target* second = new Target(405.0f, 300.0f, 10);
    CShotBase* shot = StillShot(400.0f, 300.0f);
    const int sparks = Live(TaskPoolId::Effects2);
    // A shot whose first hit ended it still hits the second enemy this frame.
    EXPECT_FALSE(shot->Update());
    EXPECT_EQ(first->powers.size(), 1u);
    EXPECT_EQ(second->powers.size(), 1u);
    EXPECT_EQ(shot->alive, 0);
    EXPECT_EQ(Game().score.pendingPoints, 2);
    EXPECT_EQ(ship_->gaugePoints, 24);
    EXPECT_EQ(Live(TaskPoolId::Effects2), sparks + 2);
}

// Because of pierce, Update keeps returning true and the same enemy is hit again on each call.
TEST_F(Shots, APiercingShotLivesOn) {
    Target* enemy = new Target(400.0f, 300.0f, 10);
    CShotBase* shot = StillShot(400.0f, 300.0f);
    shot->pierce = 1;
    EXPECT_TRUE(shot->Update());
    EXPECT_TRUE(shot->Update());
    EXPECT_EQ(enemy->powers.size(), 2u);
}

struct BoxCase {
    float dx;  // shot minus target centre
    float dy;
    bool hit;
};

TEST_F(Shots, BoxTargets) {
    // Width 220 and height 30 at offsets (0, -15), turned to π/2: the box
    // reaches from 225 pixels left of the centre to 5 right of it and 20
    // pixels up and down, for a shot of radius 5.
    const BoxCase upright[] = {{-224.9f, 0, true}, {-225.0f, 0, false}, {4.9f, 0, true}, {5.0f, 0, false},
                               {0, 19.9f, true},   {0, 20.0f, false},   {0, -19.9f, true}, {0, -20.0f, false},
                               {-100, 10, true}};
    // Turned to 0 the same box lies across: u = shot y - target y, v = target
    // x - shot x.
    const BoxCase turned[] = {{0, 224.9f, true}, {0, 225.5f, false}, {0, -4.9f, true}, {0, -5.5f, false},
                              {-19.9f, 0, true}, {-20.5f, 0, false}};
    // 1.5707964f is π/2 in float, the upright case.
    for (float boxAngle : {1.5707964f, 0.0f}) {
        for (const BoxCase& c : boxAngle == 0.0f ? std::vector<BoxCase>(std::begin(turned), std::end(turned))
                                                 : std::vector<BoxCase>(std::begin(upright), std::end(upright))) {
            SCOPED_TRACE(testing::Message() << boxAngle << ": " << c.dx << ", " << c.dy);
            BossTarget* boss = new BossTarget(400.0f, 300.0f, 220);
            boss->boxFlag = 1;
            boss->boxHeight = 30;
            boss->boxOffsetY = -15;
            boss->boxOffsetX = 0;
            boss->angle = boxAngle;
            CShotBase* shot = StillShot(400.0f + c.dx, 300.0f + c.dy);
            EXPECT_EQ(shot->HitTest(boss), c.hit);
            // With hp at 0 the test fails even at positions that hit above.
            boss->hp = 0;
            EXPECT_FALSE(shot->HitTest(boss));
            delete shot;
            delete boss;
        }
    }
}

struct VariantCase {
    int32_t given;
    int32_t stored;
    int32_t kind;
    int32_t radius;
    int blendMode, blendParam;  // as drawn, with alpha 99 in force before
};

TEST_F(Shots, MainShotVariants) {
    // Variant 3 is stored as 0 but gets kind 11. The unknown variants 7 and -1 are kept as given,
    // with kind 0 and radius 5, and draw with the blend state left as it was.
    for (const VariantCase& c : {VariantCase{0, 0, 0, 15, BLEND_ALPHA, 160}, VariantCase{1, 1, 0, 10, BLEND_ALPHA, 160},
                                 VariantCase{2, 2, 10, 20, BLEND_ADD, 160}, VariantCase{3, 0, 11, 15, BLEND_ALPHA, 160},
                                 VariantCase{4, 4, 15, 40, BLEND_ADD, 255}, VariantCase{7, 7, 0, 5, BLEND_ALPHA, 99},
                                 VariantCase{-1, -1, 0, 5, BLEND_ALPHA, 99}}) {
        SCOPED_TRACE(c.given);
        CShot* shot = new CShot(400.0f, 300.0f, 10.0f, 0.0f, 2, 1.5f, c.given);
        EXPECT_EQ(shot->variant, c.stored);
        EXPECT_EQ(shot->kind, c.kind);
        EXPECT_EQ(shot->radius, c.radius);
        EXPECT_EQ(shot->pierce, 0);
        EXPECT_FLOAT_EQ(shot->vx, 10.0f);
        // Setting alpha 99 before the draw shows which variants set their own blend state: those
        // that don't are drawn at 99. The state is reset afterwards.
        SetBlendMode(BLEND_ALPHA, 99);
        harness::GameHarness::Record();
        shot->Draw(0.0f);
        const auto& calls = harness::GameHarness::Calls();
        // Each shot makes exactly one draw call.
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].state.blendMode, c.blendMode);
        EXPECT_EQ(calls[0].state.blendParam, c.blendParam);
        SetBlendMode(BLEND_NONE, 255);
        delete shot;
    }
}

TEST_F(Shots, UnknownVariantsDrawTheBlueCircleAndVariantThreeLooksLikeZero) {
    // Variant 3 must draw the picture stored in pshot[0], here 8100, and variant 7 the circle
    // whose third integer argument is 7: one of each.
    Game().images.pshot[0] = 8100;
    new CShot(400.0f, 300.0f, 0.0f, 0.0f, 1, 1.0f, 3);
    new CShot(300.0f, 300.0f, 0.0f, 0.0f, 1, 1.0f, 7);
    int pictures = 0;
    int circles = 0;
    for (const auto& call : RecordFrame()) {
        pictures += call.kind == platform::null::CallKind::DrawImageRotatedPivot && call.image == 8100;
        circles += call.kind == platform::null::CallKind::DrawCircle && call.IntArg(2) == 7;
    }
    EXPECT_EQ(pictures, 1);
    EXPECT_EQ(circles, 1);
}

TEST_F(Shots, TheFormShotLeavesATrailEveryOtherFrame) {
    Game().Pool(TaskPoolId::Particles).DeleteAll();
    CShot* shot = new CShot(400.0f, 300.0f, 0.0f, 0.0f, 25, 10.0f, 4);
    // Five updates (frames 0 to 4) leave three particles, one on each even frame: 0, 2 and 4.
    for (int i = 0; i < 5; ++i) shot->Update();  // frames 0..4
    EXPECT_EQ(Live(TaskPoolId::Particles), 3);
    CTaskPool& particles = Game().Pool(TaskPoolId::Particles);
    while (particles.FreeCount() > 0) new CParticle(0, 0.0f, 0.0f, 0.0f, 0.0f, 1000);
    shot->Update();
    shot->Update();
    EXPECT_EQ(particles.FreeCount(), 0);
}

struct HyperCase {
    int32_t power;
    std::vector<int> targetFrames;  // frames on which the target can be hit
    std::vector<int32_t> powers;    // the powers it was hit with
};

TEST_F(Shots, TheHyperShotRevivesTwiceWithItsPowerHalved) {
    // Power 3 revives at 1 (3 / 2 in integers) and stays at 1. Power 1 is never halved below 1. In
    // the fourth case the frame-4 hit still carries the 4 it revived with.
    const HyperCase cases[] = {
        {3, {}, {3, 1, 1}},                  // hit whenever it can: frames 0, 4 and 9
        {1, {}, {1, 1, 1}},
        {8, {0, 6}, {8, 1}},                 // revived at 3 with 4, halved to 2 and 1 by frame 6
        {8, {0, 4}, {8, 4}},
    };
    for (const HyperCase& c : cases) {
        SCOPED_TRACE(c.power);
        Target* enemy = new Target(400.0f, 300.0f, 10);
        CHyperShot* shot = new CHyperShot(400.0f, 300.0f, 0.0f, 0.0f, c.power, 3.0f, ship_, 0);
        std::vector<int> hitFrames;
        for (int frame = 0; frame < 30; ++frame) {
            const bool open = c.targetFrames.empty() ||
                              std::find(c.targetFrames.begin(), c.targetFrames.end(), frame) != c.targetFrames.end();
            // hp 0 shuts the target for the frame, since a target with no hp is never hit.
            enemy->hp = open ? 10 : 0;
            const size_t before = enemy->powers.size();
            ASSERT_TRUE(shot->Update());  // a hyper shot lives until it leaves the field
            if (enemy->powers.size() > before) hitFrames.push_back(frame);
        }
        EXPECT_EQ(enemy->powers, c.powers);
        if (c.targetFrames.empty()) {
            EXPECT_EQ(hitFrames, (std::vector<int>{0, 4, 9}));
        }
        delete shot;
        delete enemy;
    }
}

// A hyper shot's hit pays 2 gauge points, where a base shot's two hits paid 24.
TEST_F(Shots, HyperShotsPayTwoGaugePoints) {
    new Target(400.0f, 300.0f, 10);
    CHyperShot* shot = new CHyperShot(400.0f, 300.0f, 0.0f, 0.0f, 3, 3.0f, ship_, 1);
    EXPECT_EQ(shot->kind, SHOT_HYPER);
    shot->Update();
    EXPECT_EQ(ship_->gaugePoints, 2);
}

TEST_F(Shots, AShotWhoseShipIsGoneFliesOnFromItsLastPlace) {
    // The shot keeps its place relative to its ship: when the ship moves 8 pixels, the shot moves
    // from 410 to 418.
    CShot_DP* shot = new CShot_DP(410.0f, 300.0f, 25.0f, 4.712389f, 4, 1.0f, ship_, 0);
    ship_->x += 8.0f;
    shot->Update();
    EXPECT_NEAR(shot->x, 418.0f, 1e-3);
    h->RemovePlayer();  // the ship and its wings go; a new object takes the node
    // The new player sits at x 100; the shot stays at 418, so it follows no object after its own
    // ship is gone.
    CPlayer* other = NewPlayer(0);
    ASSERT_NE(other, nullptr);
    other->x = 100.0f;
    shot->Update();
    EXPECT_NEAR(shot->x, 418.0f, 1e-3);
    EXPECT_TRUE(shot->Update());
}

}  // namespace
}  // namespace player_test
