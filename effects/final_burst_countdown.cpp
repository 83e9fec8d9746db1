/*
 * Drives the countdown of the stage-4 boss's rolling-bit method. The constructor sets stage phase
 * 2. Each Update reads the boss through a task reference, steps the emergency overlay's pulse and
 * plays the countdown sounds on whole seconds. Once its condition fails, Update sets phase 1 and
 * ends. Draw shows SecondsShown of the boss's timer.
 */
#include "effects/final_burst_countdown.h"

#include <cstdio>

#include "bosses/rovori2.h"
#include "core/game_system.h"
#include "platform/graphics.h"

namespace {

constexpr int kSeResonate = 48;     // "music/se/resonate.wav"
constexpr int kSeResonation = 49;   // "music/se/RESONATION.wav"
constexpr int kSeCountdown = 55;    // "music/se/countdown.wav"
constexpr int32_t kLoudFrames = 300;  // the last five seconds resonate

CGameSystem& Game() { return *g_pGameSystem; }

}  // namespace

CRovori2_FinalBurstEffect::CRovori2_FinalBurstEffect(CRovori2* owner)
    : CEffect3Base(NoRecipe{}, kKind, 0.0f, 0.0f, 0.0f, 0, 0), owner_(owner) {
    Game().stagePhase = 2;
}

bool CRovori2_FinalBurstEffect::Update() {
    CGameSystem& game = Game();
    CRovori2* boss = owner_.Get();
    // A boss whose node went back counts as a finished method: nothing of it
    // is read after that.
    if (boss && boss->GetMethodRest() == 1 && boss->m_bitTimer <= boss->m_bitTimeLimit &&
        boss->m_bitsAlive != 0) {
        const int32_t elapsed = boss->m_bitTimer;
        const int32_t length = boss->m_bitTimeLimit;
        // The pulse period shortens from 180 frames to 90. With length 600 and elapsed 300, the
        // period is 180 − 45 = 135.
        game.emergencyOverlay.StepPulse(PulsePeriod(elapsed, length));
        const int32_t remaining = length - elapsed;
        // With length 600, elapsed 60 leaves 540 frames, so only the countdown plays. Elapsed 300
        // leaves 300 frames, so all three sounds play. Elapsed 0 plays nothing.
        if (remaining % 60 == 0 && elapsed > 0) {
            if (remaining <= kLoudFrames) {
                game.se.Play(kSeResonate);
                game.se.Play(kSeResonation);
            }
            game.se.Play(kSeCountdown);
        }
        ++frame;
        return true;
    }
    game.stagePhase = 1;
    return false;
}

void CRovori2_FinalBurstEffect::Draw(float) {
    CRovori2* boss = owner_.Get();
    if (!boss) return;
    SetBlendMode(BLEND_ALPHA, 196);
    SetSequenceText(0);
    char text[16];
    std::snprintf(text, sizeof text, "%d", SecondsShown(boss->m_bitTimer, boss->m_bitTimeLimit));
    Game().font.DrawBitmapText(360, 260, text);
    SetBlendMode(BLEND_NONE, 255);
}
