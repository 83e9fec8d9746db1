// A GoogleTest fixture around the harness: a started game, put in the
// in-game frame of a stage.
//
//     class BulletTest : public harness::GameTest {
//     protected:
//         void SetUp() override { ASSERT_NO_FATAL_FAILURE(Start(harness::WithoutGameData(), 1)); }
//     };
//     TEST_F(BulletTest, ...) { auto calls = RecordFrame(); ... Game().score ... }
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "harness/game_harness.h"

namespace harness {

class GameTest : public ::testing::Test {
protected:
    void Start(const GameSetup& setup, int stage) {
        h = std::make_unique<GameHarness>(setup);
        ASSERT_TRUE(h->Started());
        h->EnterStage(stage);
    }
    CGameSystem& Game() { return h->Game(); }
    // Runs one frame while recording; the calls of that frame.
    std::vector<platform::null::RecordedCall> RecordFrame() {
        GameHarness::Record();
        h->RunFrames(1);
        return GameHarness::Calls();
    }

    // Gives every sound effect a made-up handle, so that the recorded
    // PlaySound calls tell which effect played also without game data.
    void TagEffects() {
        for (int i = 0; i < CSeTable::kCount; ++i) Game().se.handles[i] = kEffectTag + i;
    }
    // The sound-effect numbers of the recorded PlaySound calls, in order
    // (-1 for a sound that is no effect).
    std::vector<int> EffectsPlayed(const std::vector<platform::null::RecordedCall>& calls) {
        std::vector<int> played;
        for (const platform::null::RecordedCall& call : calls) {
            if (call.kind != platform::null::CallKind::PlaySound) continue;
            int effect = -1;
            for (int i = 0; i < CSeTable::kCount && effect < 0; ++i) {
                if (Game().se.Handle(i) == call.IntArg(0)) effect = i;
            }
            played.push_back(effect);
        }
        return played;
    }
    std::vector<int> EffectsPlayed() { return EffectsPlayed(GameHarness::Calls()); }

    static constexpr int kEffectTag = 90000;
    std::unique_ptr<GameHarness> h;
};

}  // namespace harness
