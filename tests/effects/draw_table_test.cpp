// The common effects' drawing at the frames where their recipes turn: one
// row per object and frame, the call and the value it must draw with.
#include <cmath>
#include <functional>

#include "core/game_system.h"
#include "effects/explosions.h"
#include "effects/particles.h"
#include "effects/score_items.h"
#include "effects_test.h"
#include "stage/standard_bullets.h"

namespace effects_test {
namespace {

class DrawTable : public EffectsTest {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(StartWith(harness::GameSetup{})); }
};

enum class Value { BlendMode, BlendParam, Arg, Image };

struct DrawRow {
    const char* name;
    std::function<CObject*()> make;  // the object at the frame to draw
    int call;                        // which recorded call
    Value value;
    int arg;          // for Value::Arg
    double expected;  // for Image: an index into the picture's cells, see `image`
};

template <class T>
CObject* AtFrame(T* object, int32_t frame) {
    object->frame = frame;
    return object;
}

TEST_F(DrawTable, CommonEffectsDrawTheirRecipesTurningFrames) {
    const ImageHandles& im = Game().images;
    auto summon = [](int f) { return [f] { return AtFrame(new CEffectBase(22, 400, 300, 0), f); }; };
    // The sparks a boss's beam breaks into (lifetime 16) fade additively.
    auto laserBreak = [](int f) { return [f] { return AtFrame(new CEffectBase(37, 400, 300, 0), f); }; };
    auto blast = [](int f) { return [f] { return AtFrame(new CExplode(1003, 300, 200, 0, 0, 0), f); }; };
    auto item = [](int f) { return [f] { return AtFrame(new CItem(100, 100, 0, 0, 0.1f), f); }; };
    auto score = [](int f) {
        return [f] {
            auto* pop = new CScoreDraw(400, 300, 12345);
            pop->shown = 12345.0f;
            return AtFrame(pop, f);
        };
    };
    const DrawRow rows[] = {
        // The summoning circle (lifetime 25): in over frames 0-4, out over 15-24.
        {"kind 22 at 0", summon(0), 0, Value::BlendParam, 0, 0},
        {"kind 22 at 4", summon(4), 0, Value::BlendParam, 0, 224 * 4 / 5},
        {"kind 22 at 15", summon(15), 0, Value::BlendParam, 0, 224},
        {"kind 22 at 15, scale", summon(15), 0, Value::Arg, 2, 0.5},
        {"kind 22 at 24", summon(24), 0, Value::BlendParam, 0, 224 / 10},
        {"kind 22 at 24, scale", summon(24), 0, Value::Arg, 2, 0.05},
        {"kind 37, mode", laserBreak(4), 0, Value::BlendMode, 0, BLEND_ADD},
        {"kind 37 at 0", laserBreak(0), 0, Value::BlendParam, 0, 255},
        {"kind 37 at 4", laserBreak(4), 0, Value::BlendParam, 0, 191},
        {"kind 37 at 12", laserBreak(12), 0, Value::BlendParam, 0, 63},
        // Blast 1003: cell (f / 2) mod 12 of its set, top-left 16 up and left.
        {"kind 1003 at 0", blast(0), 0, Value::Image, 0, 0},
        {"kind 1003 at 5", blast(5), 0, Value::Image, 0, 2},
        {"kind 1003 at 23", blast(23), 0, Value::Image, 0, 11},
        {"kind 1003 at 23, x", blast(23), 0, Value::Arg, 0, 284},
        {"kind 1003 at 23, y", blast(23), 0, Value::Arg, 1, 184},
        // The score item grows for 20 frames, then shrinks by 0.01 a frame.
        {"item at 10", item(10), 0, Value::Arg, 4, 0.5},
        {"item at 20", item(20), 0, Value::Arg, 4, 1.0},
        {"item at 41", item(41), 0, Value::Arg, 4, 0.79},
        // A continue's fade-out (50 frames) at its middle.
        {"fade-out at 25, scale", [] {
             auto* bullet = new CBulletC(200, 200, 0, 0, 10, 1, 0);
             CShotFadeout* fade = CShotFadeout::FromBullet(bullet);
             delete bullet;
             fade->frame = 25;
             return fade;
         }, 0, Value::Arg, 4, 0.65},
        // The rate pop-up's figures start 15 pixels right of its "+".
        {"rate pop-up figures", [] { return new CRateDraw(300.6f, 200, 0.1f); }, 1, Value::Arg, 0, 315},
        // The score pop-up: 128 while counting, then falling from frame 60.
        {"score pop-up at 40", score(40), 0, Value::BlendParam, 0, 128},
        {"score pop-up at 61", score(61), 0, Value::BlendParam, 0, 246},
        {"score pop-up at 79", score(79), 0, Value::BlendParam, 0, 93},
    };
    for (const DrawRow& row : rows) {
        SCOPED_TRACE(row.name);
        CObject* object = row.make();
        ASSERT_NE(object, nullptr);
        const std::vector<RecordedCall> calls = DrawOf(object);
        delete object;
        ASSERT_GT(calls.size(), static_cast<size_t>(row.call));
        const RecordedCall& c = calls[static_cast<size_t>(row.call)];
        switch (row.value) {
            case Value::BlendMode: EXPECT_EQ(c.state.blendMode, static_cast<int>(row.expected)); break;
            case Value::BlendParam: EXPECT_EQ(c.state.blendParam, static_cast<int>(row.expected)); break;
            case Value::Arg: EXPECT_NEAR(c.Arg(row.arg), row.expected, 1e-5); break;
            case Value::Image:
                EXPECT_EQ(c.image, im.bakuhatsuParticle[1 + static_cast<int>(row.expected)]);
                break;
        }
    }
}

}  // namespace
}  // namespace effects_test
