// The frames on which effects play their sounds, recorded update by update:
// the medium blast's small explosions, the transformation's resonance, the
// glass shatter's crack and break, the ending's white noise and its switch-off;
// and how loud the ending lets its white noise grow.
#include <functional>
#include <map>

#include "core/sound_volume.h"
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
        {"glass shatter, pisi", [] { return new CEffect3Base(CEffect3Base::kGlassShatter, 0, 0, 0, 0, 0); }, 50, {0}},
        {"glass shatter, glass", [] { return new CEffect3Base(CEffect3Base::kGlassShatter, 0, 0, 0, 0, 0); }, 51,
         {55}},
        {"ending, white noise", [] { return new CEffect3Base(CEffect3Base::kEnding, 0, 0, 0, 0, 0); }, 46,
         {0, 25, 50, 75, 100, 125, 150, 175, 200, 225, 250}},
        {"ending, switch-off", [] { return new CEffect3Base(CEffect3Base::kEnding, 0, 0, 0, 0, 0); }, 47, {300}},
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

// The white noise swells to 30 percent over the first 300 frames (the
// percent an integer), then is left alone.
TEST_F(SequenceTest, TheEndingsWhiteNoiseSwellsToThirtyPercent) {
    TagEffects();
    const int noise = Game().se.Handle(46);
    auto volumeOf = [&](int percent) {
        const auto calls = Record([&] { SetSoundVolumePercent(noise, percent); });
        return calls.at(0).IntArg(1);
    };
    std::map<int, std::vector<int>> set;  // update → the volumes given the noise
    auto* ending = new CEffect3Base(CEffect3Base::kEnding, 0, 0, 0, 0, 0);
    for (int f = 0; f <= 310; ++f) {
        for (const auto& call : Record([&] { ending->Update(); })) {
            if (call.kind == platform::null::CallKind::SetSoundVolume && call.IntArg(0) == noise)
                set[f].push_back(call.IntArg(1));
        }
    }
    delete ending;
    EXPECT_EQ(set.size(), 301u) << "once an update up to 300, then no more";
    EXPECT_FALSE(set.contains(301));
    for (const auto& [frame, percent] : {std::pair{0, 0}, std::pair{150, 15}, std::pair{250, 25},
                                         std::pair{299, 29}, std::pair{300, 30}}) {
        EXPECT_EQ(set[frame], std::vector<int>{volumeOf(percent)}) << frame;
    }
}

}  // namespace
}  // namespace effects3_test
