// A game on the off-screen OpenGL context, taken through a stage's start
// (which loads the stage's pictures) until the ship has risen into the field:
// the starting point of the picture checks of a stage's enemies and bosses.
#pragma once

#include <memory>

#include "core/game_system.h"
#include "core/scene_id.h"
#include "harness/game_harness.h"
#include "support/pin_libraries.h"

namespace testsupport {

// Check Started() on the result: without an OpenGL 3.3 context (the
// offscreen driver needs Mesa) the game does not start. Two passes are enough
// for the stage start to have loaded the pictures; by 131 the ship has risen.
inline std::unique_ptr<harness::GameHarness> StartStageOnGl(int stage, int passes = 131) {
    harness::GameSetup setup;
    setup.glVideo = true;
    auto h = std::make_unique<harness::GameHarness>(setup);
    if (!h->Started()) return h;
    PinLoadedLibraries();
    h->Game().stageNo = stage;
    h->Game().sceneNo = SCENE_STAGE_START;
    h->RunFrames(passes);
    return h;
}

}  // namespace testsupport
