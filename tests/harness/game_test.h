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

    std::unique_ptr<GameHarness> h;
};

}  // namespace harness
