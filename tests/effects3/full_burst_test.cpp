// The full burst and the struck bullet of the third family.
#include "effects/full_burst.h"

#include "effects/struck_bullet.h"
#include "effects3_test.h"

namespace effects3_test {
namespace {

// Puts the ship in the form kind, which the burst needs in order to keep running; the lifetime
// test below ends a burst by switching back to the ship kind.
class FullBurstTest : public SequenceTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(SequenceTest::SetUp());
        ASSERT_NE(Game().player, nullptr);
        Game().player->objectKind = PLAYER_KIND_FORM;
    }

    // Creates an enemy already marked entered, with `invul` invulnerable frames, at the given
    // point; the ship stands at (400, 500).
    StillEnemy* EnteredEnemy(float x, float y, int32_t invul = 0) {
        auto* e = new StillEnemy(x, y);
        e->entered = 1;
        e->invulFrames = invul;
        return e;
    }
};

struct BandCase {
    float dx, dy;
    bool hit;
};

class FullBurstBand : public FullBurstTest, public ::testing::WithParamInterface<BandCase> {};

// With the ship at (400, 500) the cases trace the band's edges: 400 pixels to either side hit and
// 401 misses, 69 below hits and 70 misses, and 450 above still hits. One update takes 30 of the
// enemy's 100 hit points.
TEST_P(FullBurstBand, DamagesEnemiesInTheBandOnly) {
    const BandCase c = GetParam();
    StillEnemy* enemy = EnteredEnemy(400.0f + c.dx, 500.0f + c.dy);
    auto* burst = new CFullBurst(210);
    ASSERT_TRUE(burst->Update());
    EXPECT_EQ(enemy->hp, c.hit ? 70 : 100);
    delete burst;
}

INSTANTIATE_TEST_SUITE_P(Edges, FullBurstBand,
                         ::testing::Values(BandCase{400.0f, 0.0f, true}, BandCase{-400.0f, 0.0f, true},
                                           BandCase{401.0f, 0.0f, false}, BandCase{0.0f, 69.0f, true},
                                           BandCase{0.0f, 70.0f, false}, BandCase{0.0f, -450.0f, true}));

// A boss that notes the damage it is told to take.
class DamageBoss : public StillBoss {
public:
    using StillBoss::StillBoss;
    // Records the call and returns the delta unchanged, so the burst's boss path can be checked
    // without any hit point rules.
    int32_t Damage(int32_t delta, float factor) override {
        ++blows;
        lastDelta = delta;
        lastFactor = factor;
        return delta;
    }
    int blows = 0;
    int32_t lastDelta = 0;
    float lastFactor = 0.0f;
};

// The same band reaches bosses: three updates give three blows of -30 with factor 20 each, and
// unlike with enemies no spark particle is made.
TEST_P(FullBurstBand, DamagesBossesInTheSameBandWithoutSparks) {
    const BandCase c = GetParam();
    Game().Pool(TaskPoolId::Bosses).DeleteAll();
    auto* boss = new DamageBoss(400.0f + c.dx, 500.0f + c.dy);
    auto* burst = new CFullBurst(210);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(burst->Update());
    EXPECT_EQ(boss->blows, c.hit ? 3 : 0) << "every frame in the band";
    if (c.hit) {
        EXPECT_EQ(boss->lastDelta, -30);
        EXPECT_FLOAT_EQ(boss->lastFactor, 20.0f);
    }
    EXPECT_EQ(Live(TaskPoolId::Particles), 0);
    delete burst;
    delete boss;
}

// An enemy 200 pixels above the ship is inside the band; with five invulnerable frames its hit
// points stay at 100 while one spark still appears.
TEST_F(FullBurstTest, AnInvulnerableEnemyTakesNoDamageButStillSparks) {
    StillEnemy* enemy = EnteredEnemy(400.0f, 300.0f, 5);
    auto* burst = new CFullBurst(210);
    ASSERT_TRUE(burst->Update());
    EXPECT_EQ(enemy->hp, 100);
    EXPECT_EQ(Live(TaskPoolId::Particles), 1);
    delete burst;
}

// A fresh bullet is made before each update. Clearing happens on frames 0, 3 and 6, so only the
// bullets made just before those updates are dead afterwards.
TEST_F(FullBurstTest, ClearsTheEnemyBulletsEveryThirdFrame) {
    auto* burst = new CFullBurst(210);
    for (int f = 0; f < 7; ++f) {
        CBulletBase* b = StillBullet();
        ASSERT_TRUE(burst->Update());
        EXPECT_EQ(b->alive, f % 3 == 0 ? 0 : 1) << "frame " << f;
    }
    delete burst;
}

// Left alone, the 210th update is the first to return false. Switching the player to the ship kind
// ends the burst on its next update, and a player at x 801, past the 800 edge, ends a new burst on
// its first update.
TEST_F(FullBurstTest, EndsWithTheFormOrTheScreenOrItsLifetime) {
    EXPECT_EQ(UpdatesUntilEnd(new CFullBurst(210)), 210);
    auto* burst = new CFullBurst(210);
    ASSERT_TRUE(burst->Update());
    Game().player->objectKind = PLAYER_KIND_SHIP;
    EXPECT_FALSE(burst->Update());
    delete burst;
    Game().player->objectKind = PLAYER_KIND_FORM;
    burst = new CFullBurst(210);
    Game().player->x = 801.0f;
    EXPECT_FALSE(burst->Update());
    delete burst;
}

// Its six beams and the central burst glow in additive 224, the muzzle
// flashes and the glow about the form in additive 160; then no blend.
TEST_F(FullBurstTest, DrawsItsBeamsAt224AndItsFlashesAt160) {
    auto* burst = new CFullBurst(210);
    ASSERT_TRUE(burst->Update());
    platform::null::Recorder::Start();
    burst->Draw(0.0f);
    platform::null::Recorder::Stop();
    const auto& calls = platform::null::Recorder::Calls();
    ASSERT_EQ(calls.size(), 12u);
    for (size_t i = 0; i < calls.size(); ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(calls[i].state.blendMode, BLEND_ADD);
        EXPECT_EQ(calls[i].state.blendParam, i < 7 ? 224 : 160);
    }
    // Draw must leave the blend state as none at 255, so that later drawing does not inherit the
    // additive blend.
    int mode = -1, param = -1;
    GetBlendMode(&mode, &param);
    EXPECT_EQ(mode, BLEND_NONE);
    EXPECT_EQ(param, 255);
    delete burst;
}

// A struck bullet's kind is its bullet type, whatever number that is: a type
// that is also a sequence kind must not start that sequence.
TEST_F(SequenceTest, AStruckBulletOfAnyTypeOnlyHoldsStillFor30Frames) {
    // Each type, whether plain or shared with a sequence kind, keeps its x for 29 updates and
    // leaves the world unfrozen, then returns false on the 30th.
    for (int32_t type : {1, 1004, 1005, 1009}) {
        auto* b = new CEffectBullet(type, 1, 200.0f, 150.0f, 0.5f, 0.0f);
        EXPECT_EQ(b->kind, type);
        EXPECT_EQ(b->lifetime, 30);
        for (int i = 0; i < 29; ++i) ASSERT_TRUE(b->Update());
        EXPECT_FLOAT_EQ(b->x, 200.0f);
        EXPECT_FALSE(Game().WorldFrozen()) << type;
        EXPECT_FALSE(b->Update());
        delete b;
    }
}

// The struck bullet is drawn with the bullet's own sprite, plainly (the orbs
// see-through) and then once more additively.
struct StruckLook {
    int32_t type;
    int32_t color;
    int32_t frame;
    int cell;         // of the kind's sheet (-1: nothing drawn)
    bool orb;         // the orb sheet rather than the bullet sheet
    float pivotX, pivotY;
    // The blend expected on the first of the two draws.
    int firstMode, firstParam;
};

class StruckBulletPicture : public SequenceTest, public ::testing::WithParamInterface<StruckLook> {};

TEST_P(StruckBulletPicture, DrawsTheBulletsSpriteTwiceTheSecondTimeAdditive) {
    const StruckLook c = GetParam();
    // Tagged handles, so the recorded calls tell which cell was drawn.
    for (int i = 0; i < int(std::size(Game().images.bullet)); ++i) Game().images.bullet[i] = 5000 + i;
    for (int i = 0; i < int(std::size(Game().images.bullet2)); ++i) Game().images.bullet2[i] = 6000 + i;
    // The orb types replace the caller's alpha 99 with additive 160 or 220 on the first draw,
    // while the bullet-sheet types keep it; types 7 and 1005 draw nothing.
    auto* b = new CEffectBullet(c.type, c.color, 200.0f, 150.0f, 0.5f, 0.0f);
    for (int i = 0; i < c.frame; ++i) ASSERT_TRUE(b->Update());
    SetBlendMode(BLEND_ALPHA, 99);
    platform::null::Recorder::Start();
    b->Draw(10.0f);
    platform::null::Recorder::Stop();
    // Only rotated pivot draws are kept, so other recorded calls cannot change the expected count
    // of two.
    const auto draws = platform::null::Recorder::Find(platform::null::CallKind::DrawImageRotatedPivotF);
    delete b;
    if (c.cell < 0) {
        EXPECT_TRUE(draws.empty());
        return;
    }
    ASSERT_EQ(draws.size(), 2u);
    for (const auto& d : draws) {
        EXPECT_EQ(d.image, (c.orb ? 6000 : 5000) + c.cell);
        // Arg(0) is the x of 200 plus the 10 passed to Draw; Arg(5) is the 0.5 angle less a
        // quarter turn in float.
        EXPECT_FLOAT_EQ(float(d.Arg(0)), 210.0f);
        EXPECT_FLOAT_EQ(float(d.Arg(2)), c.pivotX);
        EXPECT_FLOAT_EQ(float(d.Arg(3)), c.pivotY);
        EXPECT_DOUBLE_EQ(d.Arg(4), 1.0);
        EXPECT_NEAR(d.Arg(5), 0.5 - 1.570796251296997, 1e-6);
    }
    EXPECT_EQ(draws[0].state.blendMode, c.firstMode);
    EXPECT_EQ(draws[0].state.blendParam, c.firstParam);
    EXPECT_EQ(draws[1].state.blendMode, BLEND_ADD);
    EXPECT_EQ(draws[1].state.blendParam, 255);
}

// Bullet sheet: 28 cuts a colour row; type 1 from cut 24, 1002 from 4, 1003
// from 21. Orbs: three cells a type.
INSTANTIATE_TEST_SUITE_P(
    Types, StruckBulletPicture,
    ::testing::Values(StruckLook{1, 0, 7, 24 + 2, false, 12, 12, BLEND_ALPHA, 99},
                      StruckLook{1002, 1, 13, 28 + 4 + 0, false, 6, 24, BLEND_ALPHA, 99},
                      StruckLook{1003, 1, 29, 28 + 21 + 0, false, 6, 12, BLEND_ALPHA, 99},
                      StruckLook{5, 1, 4, 1, true, 80, 80, BLEND_ADD, 160},
                      StruckLook{6, 0, 9, 3 + 0, true, 80, 80, BLEND_ADD, 220},
                      StruckLook{7, 0, 5, -1, false, 0, 0, 0, 0},
                      StruckLook{1005, 0, 5, -1, false, 0, 0, 0, 0}),
    [](const auto& info) { return std::to_string(info.param.type); });

}  // namespace
}  // namespace effects3_test
