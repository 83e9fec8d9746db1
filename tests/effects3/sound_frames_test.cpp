// The frames on which effects play their sounds, recorded update by update:
// the medium blast's small explosions and the transformation's resonance.
#include <functional>

#include "effects/effect3_base.h"
#include "effects/scripted_explosions.h"
#include "effects3_test.h"

namespace effects3_test {
namespace {

struct SoundRow {
    const char* name;
    std::function<CObject*()> make;
    int effect;                // the sound-effect number listened for
    std::vector<int> frames;   // the updates (counted from 0) that play it
};

TEST_F(SequenceTest, EffectsPlayTheirSoundsOnTheirFrames) {
    const SoundRow rows[] = {
        {"medium blast", [] { return new CEffect(4009, 300, 200, 0); }, 31, {0, 10, 20}},
        {"transformation, resonate", [] { return new CEffect3Base(CEffect3Base::kTransformation, 0, 0, 0, 0, 0); },
         48, {250, 290, 330}},
        {"transformation, RESONATION",
         [] { return new CEffect3Base(CEffect3Base::kTransformation, 0, 0, 0, 0, 0); }, 49, {250, 290, 330}},
    };
    TagEffects();
    for (const SoundRow& row : rows) {
        SCOPED_TRACE(row.name);
        CObject* object = row.make();
        ASSERT_NE(object, nullptr);
        std::vector<int> frames;
        bool alive = true;
        for (int f = 0; f < 2000 && alive; ++f) {
            const auto calls = Record([&] { alive = object->Update(); });
            for (int effect : EffectsPlayed(calls))
                if (effect == row.effect) frames.push_back(f);
        }
        delete object;
        EXPECT_EQ(frames, row.frames);
    }
}

}  // namespace
}  // namespace effects3_test
