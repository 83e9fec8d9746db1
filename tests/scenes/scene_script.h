// Scripted input for the scene tests: runs of frames with a set of buttons
// held, and the files a run leaves in the working directory.
#pragma once

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <vector>

#include "harness/game_harness.h"

namespace scene_test {

// Buttons as a mask of (1 << InputButton).
constexpr uint32_t B(InputButton b) { return 1u << b; }
constexpr uint32_t kNone = 0;
constexpr uint32_t kUp = B(BUTTON_UP), kDown = B(BUTTON_DOWN), kLeft = B(BUTTON_LEFT), kRight = B(BUTTON_RIGHT),
                   kShot = B(BUTTON_SHOT), kShield = B(BUTTON_SHIELD), kSlow = B(BUTTON_SLOW),
                   kPause = B(BUTTON_PAUSE);

struct Step {
    int frames;
    uint32_t buttons;
};
using Script = std::vector<Step>;

inline uint32_t PadBits(const harness::GameHarness& h, uint32_t buttons) {
    uint32_t bits = 0;
    for (int b = 0; b < GAME_BUTTON_COUNT; ++b)
        if (buttons & (1u << b)) bits |= h.ButtonBit(static_cast<InputButton>(b));
    return bits;
}

// Runs the script; returns the passes that ran.
inline int Play(harness::GameHarness& h, const Script& script) {
    int ran = 0;
    for (const Step& step : script) {
        h.SetPadBits(PadBits(h, step.buttons));
        ran += h.RunFrames(step.frames);
    }
    return ran;
}

// Presses each button set for one frame with a free frame after it.
inline Script Presses(std::initializer_list<uint32_t> buttons) {
    Script script;
    for (uint32_t b : buttons) {
        script.push_back({1, b});
        script.push_back({1, kNone});
    }
    return script;
}

inline Script Then(Script a, const Script& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

inline bool Exists(const harness::GameHarness& h, const char* name) {
    return std::filesystem::exists(h.WorkDir() / name);
}

inline int32_t Int32At(const std::vector<uint8_t>& bytes, size_t offset) {
    int32_t v = 0;
    if (bytes.size() >= offset + 4) std::memcpy(&v, bytes.data() + offset, 4);
    return v;
}

// Ranking totals 10000, 9000, ... 1000: the tenth row holds 1000.
inline void FillRanking(CGameSystem& game) {
    for (int i = 0; i < kRankingRows; ++i) game.score.rankings[i].total = 10000 - 1000 * i;
}

}  // namespace scene_test
