// The boss shadow: where it stands against its boss, the volleys its boss's
// method clock opens, the sideways orbs and the middle band without them, the
// second mode's needles and fans, how long it lasts (its lifetime, the boss's
// next method, the boss gone), that nothing clears or touches it, and which
// cells it draws for the boss's armour and shield.
#include <cmath>
#include <vector>

#include "bosses/boss_base.h"
#include "platform/null/recorder.h"
#include "stage/boss_shadow.h"
#include "stage/stage_test.h"
#include "stage/steered_bullets.h"

using platform::null::CallKind;
using platform::null::Recorder;
using stage_test::TestTarget;

namespace {

constexpr float kDown = 1.5707964f;

class BossShadowTest : public stage_test::StageTest {
protected:
    void UpdateBullets() { Game().Pool(TaskPoolId::EnemyBullets).UpdateAll(); }
    void Reset() {
        Game().Pool(TaskPoolId::EnemyBullets).DeleteAll();
        Game().Pool(TaskPoolId::Bosses).DeleteAll();
    }
    CBoss* MakeBoss(float x, float y, int32_t methodFrames = 0) {
        auto* boss = new CBoss(5, 600, 7, x, y);
        boss->methodFrames = methodFrames;
        return boss;
    }
    // The bullets the shadow fired (everything in the pool but the shadow).
    template <class T>
    std::vector<T*> Fired() {
        std::vector<T*> fired;
        for (T* b : ObjectsOf<T>(TaskPoolId::EnemyBullets)) {
            if (!dynamic_cast<CBossShadow*>(static_cast<CBulletBase*>(b))) fired.push_back(b);
        }
        return fired;
    }
    static float Turned(float a) {
        const float twoPi = 6.2831853f;
        return std::fmod(std::fmod(a, twoPi) + twoPi, twoPi);
    }
};

TEST_F(BossShadowTest, ItStandsMirroredToItsBoss) {
    struct Case {
        int32_t mode;
        float x, y;
    };
    // The boss at (300, 100): through (400, 250), or across x = 400.
    for (Case c : {Case{1, 500, 400}, Case{2, 500, 100}}) {
        SCOPED_TRACE(c.mode);
        Reset();
        CBoss* boss = MakeBoss(300, 100);
        auto* shadow = new CBossShadow(boss, 100, c.mode);
        EXPECT_FLOAT_EQ(shadow->x, 300);  // it appears on its boss
        UpdateBullets();
        EXPECT_FLOAT_EQ(shadow->x, c.x);
        EXPECT_FLOAT_EQ(shadow->y, c.y);
    }
}

TEST_F(BossShadowTest, TheMethodClockOpensItsTwoVolleys) {
    struct Case {
        int32_t clock;
        int32_t age;  // only even ages fire; the aimed volley's straight one every 6
        int spun;     // colour 0
        int aimed;    // colour 1
    };
    const Case cases[] = {
        {1199, 0, 0, 0}, {1200, 0, 4, 0}, {1320, 0, 4, 0}, {1321, 0, 0, 0}, {1260, 1, 0, 0},
        {1399, 0, 0, 0}, {1400, 0, 0, 4}, {1520, 0, 0, 4}, {1521, 0, 0, 0}, {1400, 2, 0, 3},
        {1401, 3, 0, 0}, {4520 + 1200, 0, 4, 0}, {4520 + 1400, 6, 0, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.clock << " at age " << c.age);
        Reset();
        // The boss on the middle line: no orbs.
        auto* shadow = new CBossShadow(MakeBoss(400, 250, c.clock), 100, CBossShadow::kPointMirror);
        shadow->age = c.age;
        shadow->Update();
        int spun = 0;
        int aimed = 0;
        for (CAccelBulletC* b : Fired<CAccelBulletC>()) (b->color == 0 ? spun : aimed) += 1;
        EXPECT_EQ(spun, c.spun);
        EXPECT_EQ(aimed, c.aimed);
        EXPECT_EQ(Fired<CBulletBase>().size(), static_cast<size_t>(c.spun + c.aimed));
    }
}

TEST_F(BossShadowTest, TheVolleysTurnWithTheClockAndTheAimedOneFollowsTheShip) {
    PutShip(400, 500);  // straight below the shadow
    struct Case {
        int32_t clock;
        std::vector<int> degrees;
    };
    const Case cases[] = {
        // 6 × 1205 = 7230 degrees, 30 past whole turns; the last flies with the first.
        {1205, {30, 150, 270, 30}},
        // 8460 degrees, 180 past, round the aim (90); then one straight at the ship.
        {1410, {270, 30, 150, 90}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clock);
        Reset();
        (new CBossShadow(MakeBoss(400, 250, c.clock), 100, CBossShadow::kPointMirror))->Update();
        std::vector<int> degrees;
        for (CAccelBulletC* b : Fired<CAccelBulletC>()) {
            degrees.push_back(static_cast<int>(std::lround(Turned(b->angle) * 180.0f / 3.1415927f)) % 360);
        }
        EXPECT_EQ(degrees, c.degrees);
    }
    // They start still and speed up from their first frame on; the shadow
    // fires nothing once the window has closed.
    ObjectsOf<CBoss>(TaskPoolId::Bosses).front()->methodFrames = 0;
    auto speeds = [this] {
        std::vector<float> list;
        for (CAccelBulletC* b : Fired<CAccelBulletC>()) list.push_back(b->speed);
        return list;
    };
    UpdateBullets();
    EXPECT_EQ(speeds(), (std::vector<float>{0.0f, 0.0f, 0.0f, 0.0f}));
    UpdateBullets();
    EXPECT_EQ(speeds(), (std::vector<float>{0.03f, 0.03f, 0.03f, 0.005f}));
}

TEST_F(BossShadowTest, OrbsGoSidewaysExceptFromTheMiddleBand) {
    struct Case {
        float x;
        int orbs;
        float direction;
    };
    const Case cases[] = {{400, 0, 0}, {405, 0, 0}, {395, 0, 0}, {405.5f, 1, 0}, {394.5f, 1, kDown * 2}, {700, 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        Reset();
        auto* shadow = new CBossShadow(MakeBoss(c.x, 250), 100, CBossShadow::kPointMirror);
        shadow->Update();
        const auto orbs = Fired<CBulletC>();
        ASSERT_EQ(orbs.size(), static_cast<size_t>(c.orbs));
        if (c.orbs == 1) {
            EXPECT_EQ(orbs[0]->type, 5);
            EXPECT_FLOAT_EQ(orbs[0]->x, c.x);  // from where the shadow stood
            EXPECT_NEAR(orbs[0]->angle, c.direction, 1e-5f);
        }
        // Then it crossed over to the mirror point.
        EXPECT_FLOAT_EQ(shadow->x, 800 - c.x);
        // Orbs every 8 frames only.
        for (int i = 0; i < 7; ++i) shadow->Update();
        EXPECT_EQ(Fired<CBulletC>().size(), static_cast<size_t>(c.orbs));
    }
}

TEST_F(BossShadowTest, TheLineMirrorFiresNeedlesAndFansByAge) {
    struct Case {
        int32_t age;
        int needles;
        int fans;
    };
    const Case cases[] = {{0, 1, 16}, {1, 0, 0}, {4, 0, 16}, {5, 1, 0}, {20, 1, 16}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.age);
        Reset();
        auto* shadow = new CBossShadow(MakeBoss(300, 100), 100, CBossShadow::kLineMirror);
        shadow->age = c.age;
        shadow->Update();
        int needles = 0;
        int fans = 0;
        for (CBulletR* b : Fired<CBulletR>()) {
            if (b->type == 1002) {
                ++needles;
                EXPECT_FLOAT_EQ(b->speed, 7.0f);
                EXPECT_FLOAT_EQ(b->angle, kDown);
                // Drifting a tenth of a degree either way, or not at all.
                EXPECT_LE(std::fabs(static_cast<CCourseBulletR*>(b)->angularVelocity), DegToRad(0.1f) * 1.0001f);
            } else {
                ++fans;
                EXPECT_EQ(b->type, 1004);
                EXPECT_FLOAT_EQ(std::fabs(b->x - 500), 20);
            }
        }
        EXPECT_EQ(needles, c.needles);
        EXPECT_EQ(fans, c.fans);
    }
}

TEST_F(BossShadowTest, ItLastsItsLifetimeOrUntilItsBossMovesOn) {
    struct Case {
        const char* name;
        int32_t lifetime;
        int changeAfter;  // updates before the boss changes (-1: never)
        bool bossGoes;    // the boss is gone instead, its node reused
        int lasts;        // updates the shadow survives
    };
    const Case cases[] = {
        {"lifetime", 12, -1, false, 11},
        {"next method", 1000, 5, false, 5},
        {"next method at once", 1000, 0, false, 0},
        {"boss gone", 1000, 3, true, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        CBoss* boss = MakeBoss(400, 250);
        new CBossShadow(boss, c.lifetime, CBossShadow::kLineMirror);
        int survived = 0;
        for (int i = 0; i < 50 && !ObjectsOf<CBossShadow>(TaskPoolId::EnemyBullets).empty(); ++i) {
            if (i == c.changeAfter) {
                if (c.bossGoes) {
                    Game().Pool(TaskPoolId::Bosses).DeleteAll();
                    ASSERT_EQ(MakeBoss(400, 250), boss);  // a new boss, same methods left
                } else {
                    boss->methodsLeft -= 1;
                }
            }
            UpdateBullets();
            if (!ObjectsOf<CBossShadow>(TaskPoolId::EnemyBullets).empty()) ++survived;
        }
        EXPECT_EQ(survived, c.lasts);
    }
}

TEST_F(BossShadowTest, NothingClearsItAndItTouchesNobody) {
    auto* ship = new TestTarget(400, 250, 30);
    auto* shadow = new CBossShadow(MakeBoss(400, 250), 100, CBossShadow::kPointMirror);
    for (int i = 0; i < 3; ++i) {
        shadow->SetAlive(0);
        UpdateBullets();
        EXPECT_EQ(shadow->alive, 1);
    }
    EXPECT_EQ(ObjectsOf<CBossShadow>(TaskPoolId::EnemyBullets).size(), 1u);
    EXPECT_EQ(ship->hits, 0);
}

// Body and aura show cell (a / 2) mod 6 and the wings cell (a / 2) mod 4 of
// the boss's animation counter a: a new cell every two of its frames.
TEST_F(BossShadowTest, ItsCellsFollowTheBossesAnimationEveryTwoFrames) {
    CImageTable& images = Game().images;
    for (int i = 0; i < 12; ++i) {
        images.vavoro[i] = 8100 + i;
        images.vavoroAura[i] = 8000 + i;
    }
    for (int i = 0; i < 4; ++i) images.stage2Doom[i] = 8300 + i;
    struct CellCase {
        int32_t counter;
        int body, wing;
    };
    const CellCase cases[] = {{0, 0, 0}, {1, 0, 0}, {2, 1, 1}, {7, 3, 3}, {8, 4, 0}, {11, 5, 1}, {12, 0, 2}, {13, 0, 2}};
    for (const CellCase& c : cases) {
        SCOPED_TRACE(c.counter);
        Reset();
        CBoss* boss = MakeBoss(400, 250);
        boss->armour = 1;
        boss->frameCounter = c.counter;
        auto* shadow = new CBossShadow(boss, 100, CBossShadow::kPointMirror);
        Recorder::Start();
        shadow->Draw(0.0f);
        Recorder::Stop();
        std::vector<int> pivoted;
        for (const auto& call : Recorder::Find(CallKind::DrawImageRotatedPivotF)) pivoted.push_back(call.image);
        EXPECT_EQ(pivoted, (std::vector<int>{8000 + c.body, 8100 + c.body}));
        for (const auto& call : Recorder::Find(CallKind::DrawImageRotatedF)) EXPECT_EQ(call.image, 8300 + c.wing);
    }
}

TEST_F(BossShadowTest, ItDrawsTheAuraWithTheArmourAndTheShieldWhileInvulnerable) {
    struct Case {
        uint8_t armour;
        int32_t invulnerable;
        std::vector<int> pivoted;  // the images drawn on a pivot, in order
        int shieldBlend;
    };
    constexpr int kAura = 8000, kBody = 8100, kShield = 8200;
    const Case cases[] = {
        {0, 0, {kBody}, -1},
        {1, 0, {kAura, kBody}, -1},
        {0, 21, {kBody, kShield}, BLEND_ALPHA},
        {1, 20, {kAura, kBody, kShield}, BLEND_ADD},
    };
    CImageTable& images = Game().images;
    for (int i = 0; i < 12; ++i) {
        images.vavoroAura[i] = kAura;
        images.vavoro[i] = kBody;
    }
    for (int& cell : images.imtShield) cell = kShield;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.armour) << " " << c.invulnerable);
        Reset();
        CBoss* boss = MakeBoss(400, 250);
        boss->armour = c.armour;
        boss->invulnerable = c.invulnerable;
        auto* shadow = new CBossShadow(boss, 100, CBossShadow::kPointMirror);
        Recorder::Start();
        shadow->Draw(0.0f);
        Recorder::Stop();
        const auto pivoted = Recorder::Find(CallKind::DrawImageRotatedPivotF);
        std::vector<int> drawn;
        for (const auto& call : pivoted) drawn.push_back(call.image);
        EXPECT_EQ(drawn, c.pivoted);
        if (c.shieldBlend >= 0) {
            EXPECT_EQ(pivoted.back().state.blendMode, c.shieldBlend);
        }
        // Four wings: each pair one plain, one mirrored on the other side.
        const auto wings = Recorder::Find(CallKind::DrawImageRotatedF);
        ASSERT_EQ(wings.size(), 4u);
        const std::vector<int> mirrored = {wings[0].IntArg(6), wings[1].IntArg(6), wings[2].IntArg(6),
                                           wings[3].IntArg(6)};
        EXPECT_EQ(mirrored, (std::vector<int>{0, 1, 0, 1}));
        EXPECT_DOUBLE_EQ(wings[1].Arg(0), 400 - 125);
    }
    // Nothing is drawn for a shadow whose boss is gone.
    Game().Pool(TaskPoolId::Bosses).DeleteAll();
    Recorder::Start();
    ObjectsOf<CBossShadow>(TaskPoolId::EnemyBullets).front()->Draw(0.0f);
    Recorder::Stop();
    EXPECT_TRUE(Recorder::Calls().empty());
}

}  // namespace
