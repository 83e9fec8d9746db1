// The continue scene, after a miss. By the Autocontinue option: 1 shows a
// short "continue" card and goes on in place; 2 shows a "restart" card and
// starts the stage (or the run) again; any other value asks: continue in
// place, or leave the game.
#include <cmath>
#include <cstdint>

#include "core/game_system.h"
#include "core/quad.h"
#include "platform/platform.h"
#include "scenes/scene_common.h"
#include "scenes/scenes.h"
#include "scenes/stage_start.h"

namespace {

constexpr int32_t kCardFrames = 60;      // options 1 and 2 act on this count
constexpr int32_t kCardFadeFrom = 30;    // the card grows and fades from here
constexpr int32_t kFlashFrames = 10;
constexpr int32_t kPromptKeysFrom = 70;  // no key counts before this count
constexpr int32_t kPromptOpenFrames = 16;
constexpr int32_t kLeavingFrom = 2;      // fade steps of leaving start here
constexpr int kVeil = 160;
constexpr int kBandAlpha = 160;
constexpr int kStripW = 400;

enum Autocontinue : int32_t { AUTO_CONTINUE = 1, AUTO_RESTART = 2 };

// The noise band over the full width; its corners turn by a random number
// of steps every drawn frame, so the noise jumps between four orientations.
void DrawBand(const CGameSystem& game, int top, int bottom) {
    const CVector2 corners[4] = {{0.0f, float(top)}, {800.0f, float(top)}, {800.0f, float(bottom)}, {0.0f, float(bottom)}};
    const int turn = GetRandom(3);
    CQuad quad{};
    SetQuadCorners(&quad, corners[turn], corners[(turn + 1) % 4], corners[(turn + 2) % 4], corners[(turn + 3) % 4]);
    SetBlendMode(BLEND_ALPHA, kBandAlpha);
    DrawQuadImage(&quad, 0.0f, 0.0f, game.images.continueNoise);
}

// The upper strip moves right and the lower one left, a pixel a frame.
void DrawStrips(const CGameSystem& game) {
    const int s = (game.sceneCounter + 398) % kStripW - 398;
    for (int k = 0; k < 3 && s + kStripW * k < 800; ++k) {
        DrawImage(s + kStripW * k, 60, game.images.continueHaikei, 1);
        DrawImage(kStripW - s - kStripW * k, 480, game.images.continueHaikei, 1);
    }
}

// Options 1 and 2: the card over the band, with a white flash at the start.
void DrawCard(CGameSystem& game, int label) {
    const int32_t c = game.sceneCounter;
    scene::DrawStoppedGame(game, kVeil);
    DrawBand(game, 220, 420);
    if (c < kCardFadeFrom) {
        SetBlendMode(BLEND_NONE, 255);
        DrawImageRotated(400, 300, 1.0, 0.0, label, 1);
    } else {
        const double t = double(c - kCardFadeFrom) / kCardFadeFrom;
        SetBlendMode(BLEND_ALPHA, int((1.0 - t) * 255));
        DrawImageRotated(400, 300, 1.0 + (c - kCardFadeFrom) * 9.0 / kCardFadeFrom, 0.0, label, 1);
    }
    DrawStrips(game);
    if (c < kFlashFrames) {
        SetBlendMode(BLEND_ALPHA, int((1.0 - double(c) / kFlashFrames) * 255));
        DrawBox(0, 0, 800, 600, GetColorValue(255, 255, 255), 1);
    }
    SetBlendMode(BLEND_NONE, 255);
    FlipScreen();
}

// The frame paces while the counter is still frozen, then the game runs on.
void EndScene(CGameSystem& game, int32_t next) {
    game.fps.WaitFrame();
    game.sceneNo = next;
    game.sceneCounter = 0;
    game.sceneFlags = 0;
    scene::Unfreeze(game);
}

void ContinueNow(CGameSystem& game) {
    game.fps.WaitFrame();
    game.sceneNo = SCENE_GAME;
    game.bgm.Resume(0);
    scene::ContinueInPlace(game);
}

void RestartNow(CGameSystem& game) {
    if (game.stageSelectMode == 1 || game.stageNo == 1) {
        game.fps.WaitFrame();
        RestartStage(game.stageSelectMode == 1 && game.stageNo != 1 ? kShortEntry : kFirstEntry);
        game.sceneNo = SCENE_GAME;
        scene::Unfreeze(game);
        scene::PlayRestartTrack(game);
        game.sceneCounter = 0;
        game.sceneFlags = 0;
    } else {
        game.fps.WaitFrame();
        scene::RestartRunFromStageOne(game);
    }
}

void RunCard(CGameSystem& game, bool restart) {
    if (game.sceneCounter == kCardFrames) {
        if (restart) {
            RestartNow(game);
        } else {
            ContinueNow(game);
        }
        return;
    }
    if (scene::IsDrawnFrame(game, game.sceneCounter))
        DrawCard(game, restart ? game.images.autoRestart : game.images.continueAuto);
    game.fps.WaitFrame();
    ++game.sceneCounter;
}

void DrawPromptText(CGameSystem& game, int32_t state, float percent) {
    if (state <= 1) game.font.DrawBitmapText(340 + 62 * state, 330, "[ ]");
    game.font.DrawBitmapRate(330, 416, percent);
}

void DrawPrompt(CGameSystem& game) {
    const int32_t c = game.sceneCounter;
    const int32_t state = game.sceneFlags;
    if (c < kPromptOpenFrames) {
        const int h = c * 65 / kPromptOpenFrames;
        scene::DrawStoppedGame(game, c * 10);
        DrawBand(game, 285 - h, 285 + h);
        SetBlendMode(BLEND_NONE, 255);
    } else {
        scene::DrawStoppedGame(game, kVeil);
        DrawBand(game, 220, 350);
        SetBlendMode(BLEND_NONE, 255);
        game.font.SetColorSheet(1);
        game.font.SetBitmapFontSize(3);
        game.font.SetNarrowMode(false);
        DrawImage(150, 220, game.images.continuePrompt, 1);
        const int64_t best = game.score.rankings[0].total;
        const float percent = best == 0 ? 99.99f : float(double(game.score.score) / double(best) * 100.0);
        DrawPromptText(game, state, percent);
        if (c % 90 <= 10) {
            SetBlendMode(BLEND_ADD, (10 - c % 10) * 255 / 10);
            DrawImageRotated(400, 370, 1.0 + (c % 10) / 40.0, 0.0, game.images.continuePrompt, 1);
            DrawPromptText(game, state, percent);
        }
        SetBlendMode(BLEND_NONE, 255);
        DrawStrips(game);
    }
    if (state >= kLeavingFrom) {
        scene::DrawStoppedGame(game, (state + 14) * 10);
        ++game.sceneFlags;
    }
    FlipScreen();
}

void RunPrompt(CGameSystem& game) {
    int32_t& state = game.sceneFlags;
    if (game.sceneCounter == 0) game.input.ClearHoldCounts();
    if (game.sceneCounter >= kPromptKeysFrom) game.input.Poll();
    const CInput& in = game.input;
    // Up stops the fade of leaving and puts the cursor back on continue.
    if (in.Pressed(BUTTON_UP) || in.Pressed(BUTTON_LEFT)) state = 0;
    if ((in.Pressed(BUTTON_DOWN) || in.Pressed(BUTTON_RIGHT) || in.Pressed(BUTTON_SHIELD)) && state < kLeavingFrom)
        state = 1;
    if (in.Pressed(BUTTON_SHOT)) {
        game.se.PlayOk();
        if (state == 0) {
            ContinueNow(game);
            scene::StopBossHitSound(game);
            return;
        }
        if (state == 1) {
            scene::StopBossHitSound(game);
            state = kLeavingFrom;
        }
    }
    if (scene::IsDrawnFrame(game, game.sceneCounter)) DrawPrompt(game);
    // (12 + 14) × 10 passes 255: the screen is dark.
    if ((state + 14) * 10 >= 255) {
        EndScene(game, SCENE_LEAVE_GAME);
        return;
    }
    ++game.sceneCounter;
    game.fps.WaitFrame();
}

}  // namespace

void SceneContinue() {
    CGameSystem& game = *g_pGameSystem;
    switch (game.options.field[cfg::kAutoContinue]) {
        case AUTO_CONTINUE: RunCard(game, false); break;
        case AUTO_RESTART: RunCard(game, true); break;
        default: RunPrompt(game); break;
    }
}
