// Scripted input for the front menus: taps, waits and runs until a scene.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "core/game_system.h"
#include "core/save_records.h"
#include "harness/game_harness.h"
#include "scenes/front_menus.h"
#include "scenes/scene_script.h"
#include "support/score_file.h"

namespace menu_test {

using namespace scene_test;

inline harness::GameSetup LaunchedBefore() {
    harness::GameSetup setup = harness::WithoutGameData();
    setup.files = {{"score.dat", ScoreFile(3, 77)}};
    return setup;
}

// Taps `buttons` every other frame until the scene is `scene` (or frames
// run out); returns whether it got there.
inline bool TapUntil(harness::GameHarness& h, uint32_t buttons, int32_t scene, int maxFrames = 600) {
    for (int i = 0; i < maxFrames && h.Game().sceneNo != scene; ++i)
        if (Play(h, {{1, i % 2 == 0 ? buttons : kNone}}) == 0) return false;
    return h.Game().sceneNo == scene;
}

// Runs the script frame by frame and stops as soon as the scene is `scene`
// (before that scene has run), so the flags it was handed can be read.
inline void PlayUntil(harness::GameHarness& h, const Script& script, int32_t scene) {
    for (const Step& step : script)
        for (int i = 0; i < step.frames; ++i) {
            if (h.Game().sceneNo == scene) return;
            Play(h, {{1, step.buttons}});
        }
}

// Runs free frames until the scene is `scene`.
inline bool WaitFor(harness::GameHarness& h, int32_t scene, int maxFrames = 600) {
    return TapUntil(h, kNone, scene, maxFrames);
}

// Enters a one-frame menu scene as the scene before it leaves it.
inline void EnterMenu(harness::GameHarness& h, int32_t scene, int32_t flags) {
    CGameSystem& game = h.Game();
    h.SetScene(scene);
    game.sceneFlags = flags;
    game.sceneCounter = 0;
    game.fps.frameCount = 0;
}

// Each press held for one frame, then `gap` free frames.
inline Script Taps(const std::vector<uint32_t>& buttons, int gap) {
    Script script;
    for (uint32_t b : buttons) {
        script.push_back({1, b});
        script.push_back({gap, kNone});
    }
    return script;
}

}  // namespace menu_test
