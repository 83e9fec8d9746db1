// The light wave: harmless while it fades in, then weakening with each hit
// (damage 0 included), taken once by a wing, and never cleared.
#include <algorithm>
#include <vector>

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

}  // namespace
