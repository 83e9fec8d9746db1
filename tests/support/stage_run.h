// The scripted player of the headless stage runs: the shot held, the ship
// swaying left, still, right, still, and now and then another key held; a
// miss goes on in place, as a continue would.
#pragma once

#include <cstdint>

#include "core/game_system.h"
#include "core/key_config.h"
#include "core/scene_id.h"
#include "harness/game_harness.h"
#include "scenes/stage_start.h"

namespace stage_run {

struct Sway {
    int period;            // frames of each of the four sway phases
    int extraStretch;      // the extra key is held in the second stretch of
    int extraCycle;        // every `extraCycle` stretches of this length
    InputButton extraKey;
};

inline uint32_t SwayInput(const harness::GameHarness& h, int frame, const Sway& s) {
    uint32_t bits = h.ButtonBit(BUTTON_SHOT);
    const int phase = frame / s.period % 4;
    if (phase == 0) bits |= h.ButtonBit(BUTTON_LEFT);
    if (phase == 2) bits |= h.ButtonBit(BUTTON_RIGHT);
    if (frame / s.extraStretch % s.extraCycle == 1) bits |= h.ButtonBit(s.extraKey);
    return bits;
}

inline void ContinueAfterAMiss(harness::GameHarness& h) {
    CGameSystem& game = h.Game();
    ResetPlayer(kShortEntry);
    game.fps.frameCountFrozen = 0;
    game.bgm.Resume(0);
    game.sceneNo = SCENE_GAME;
}

}  // namespace stage_run
