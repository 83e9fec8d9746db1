// The light wave: harmless while it fades in, then weakening with each hit
// (damage 0 included), taken once by a wing, and never cleared.
#include <algorithm>
#include <vector>

#include "platform/graphics.h"
#include "platform/null/recorder.h"
#include "stage/light_wave.h"
#include "stage/stage_test.h"

using stage_test::TestTarget;

namespace {

class LightWaveTest : public stage_test::StageTest {
protected:
    void UpdateBullets() { Game().Pool(TaskPoolId::EnemyBullets).UpdateAll(); }
};

// Pool objects are never destroyed at the end of a test: no heap members.
class DamageRecorder : public TestTarget {
public:
    using TestTarget::TestTarget;
    void OnBulletHit(CBulletBase* bullet) override {
        if (hits < kKept) taken[hits] = bullet->damage;
        TestTarget::OnBulletHit(bullet);
    }
    std::vector<int32_t> Taken() const { return {taken, taken + std::min(hits, kKept)}; }

    static constexpr int kKept = 8;
    int32_t taken[kKept] = {};
};

TEST_F(LightWaveTest, EachHitWeakensTheWave) {
    struct Case {
        int32_t damage;
        std::vector<int32_t> taken;
    };
    const Case cases[] = {{10, {10, 2, 2, 2}}, {33, {33, 1, 1, 1}}, {30, {30, 2, 2, 2}}, {1, {1, 1, 1, 1}},
                          {0, {0, 0, 0, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.damage);
        ClearPlayerSide();
        Game().Pool(TaskPoolId::EnemyBullets).DeleteAll();
        auto* ship = new DamageRecorder(400, 300, 2);
        // Wide and slow: on the ship for many frames once it moves.
        new CLightWave(400, 300, 400, 100, 1, 1.5707964f, 0, c.damage);
        for (int i = 0; i < 34; ++i) UpdateBullets();
        EXPECT_EQ(ship->Taken(), c.taken);
    }
}

TEST_F(LightWaveTest, ItIsHarmlessAndStillWhileItFadesIn) {
    auto* ship = new TestTarget(400, 300, 2);
    auto* wave = new CLightWave(400, 300, 400, 100, 5, 1.5707964f, 0, 10);
    for (int i = 0; i < 30; ++i) UpdateBullets();
    EXPECT_EQ(ship->hits, 0);
    EXPECT_FLOAT_EQ(wave->y, 300);
    UpdateBullets();
    EXPECT_EQ(ship->hits, 1);
    EXPECT_FLOAT_EQ(wave->y, 305);
}

TEST_F(LightWaveTest, AWingTakesItOnceAndClearingLeavesIt) {
    auto* wing = new TestTarget(400, 300, 60, 1);
    auto* wave = new CLightWave(400, 300, 400, 100, 1, 1.5707964f, 0, 10);
    for (int i = 0; i < 40; ++i) UpdateBullets();
    EXPECT_EQ(wing->hits, 1);
    wave->SetAlive(0);
    UpdateBullets();
    EXPECT_EQ(Live(TaskPoolId::EnemyBullets), 1);
}

// The wave fades in corner by corner over 20 frames: corner k takes
// 500 × sin((10 × age - 45 k) degrees), clamped to 0..255; a mirrored wave
// starts from the other end. From age 20 every corner is 255.
TEST_F(LightWaveTest, ItFadesInCornerByCorner) {
    using platform::null::CallKind;
    using platform::null::Recorder;
    Game().images.lightwave = MakeDrawableImage(64, 64);
    ASSERT_GE(Game().images.lightwave, 0);
    struct FadeCase {
        int32_t age;
        uint8_t mirrored;
        std::vector<int> alphas;  // corners 0 to 3
    };
    const FadeCase cases[] = {
        {0, 0, {0, 0, 0, 0}},         {5, 0, {255, 43, 0, 0}},       {10, 0, {255, 255, 86, 0}},
        {14, 0, {255, 255, 255, 43}}, {19, 0, {0, 255, 255, 255}},   {20, 0, {255, 255, 255, 255}},
        {5, 1, {0, 0, 43, 255}},      {10, 1, {0, 86, 255, 255}},
    };
    for (const FadeCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.age << (c.mirrored ? " mirrored" : ""));
        Game().Pool(TaskPoolId::EnemyBullets).DeleteAll();
        auto* wave = new CLightWave(400, 300, 400, 100, 0, 0, c.mirrored, 10);
        wave->age = c.age;
        Recorder::Start();
        wave->Draw(0.0f);
        Recorder::Stop();
        const auto strips = Recorder::Find(CallKind::DrawPrimitive2DRhw);
        ASSERT_EQ(strips.size(), 1u);
        ASSERT_EQ(strips[0].vertices.size(), 4u);
        std::vector<int> alphas;
        for (const Vertex2D& v : strips[0].vertices) alphas.push_back(v.color.a);
        EXPECT_EQ(alphas, c.alphas);
        EXPECT_EQ(strips[0].state.blendMode, BLEND_ADD);
        EXPECT_EQ(strips[0].state.blendParam, 255);
    }
}

}  // namespace
