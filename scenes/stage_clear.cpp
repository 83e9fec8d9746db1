// The stage-clear tally: a panel over the still running world shows the
// stage, its score and its rate, waits for a key and fades to black; then
// the next stage starts, or the run ends in name entry (when the score
// enters the ranking) or back at the menu.
#include <cstdint>
#include <cstring>

#include "core/game_system.h"
#include "platform/platform.h"
#include "scenes/scene_common.h"
#include "scenes/scenes.h"
#include "scenes/stage_start.h"

namespace {

constexpr int kPanelAlpha = 150;
constexpr int kGlowAlpha = 120;
constexpr int kIconAlpha = 150;
constexpr int kIconXs[6] = {235, 301, 367, 433, 499, 565};
constexpr int kIconY = 90;
constexpr double kRadiansPerDegree = 3.14159265358979 / 180.0;

constexpr int32_t kBarEnd = 20;      // the bar grows until here
constexpr int32_t kOpenEnd = 40;     // the panel opens until here
constexpr int32_t kIconsEnd = 70;    // the icons untwist until here
constexpr int32_t kAnyKeyFrom = 180; // "Press Any Key" after this
constexpr int32_t kFadeStep = 3;
constexpr int kScoreDivisor = 100;
constexpr int kLastStage = 5;
constexpr int kTextX = 210;
constexpr int kTextTop = 170;
constexpr int kStageNumberX = 390;

unsigned int Fill() { return GetColorValue(140, 200, 200); }
unsigned int Frame() { return GetColorValue(180, 245, 230); }

void PanelBox(int x1, int y1, int x2, int y2) { scene::DrawFramedBox(x1, y1, x2, y2, Fill(), Frame()); }

void DrawIcons(const CGameSystem& game, int alpha, double scale, double degrees) {
    SetBlendMode(BLEND_ADD, alpha);
    for (int k = 0; k < 6; ++k) {
        DrawImageRotated(kIconXs[k], kIconY, scale, degrees * kRadiansPerDegree, game.images.result[0], 1);
        DrawImageRotated(kIconXs[k], kIconY, scale, -degrees * kRadiansPerDegree, game.images.result[k + 1], 1);
    }
}

void DrawPanel(const CGameSystem& game, int32_t t) {
    SetBlendMode(BLEND_ALPHA, kPanelAlpha);
    if (t < kBarEnd) {
        PanelBox(400 - 10 * t, 295, 400 + 10 * t, 305);
    } else if (t < kOpenEnd) {
        const int h = int(double(t - kBarEnd) / 20.0 * 245.0);
        PanelBox(200, 295 - h, 600, 305 + h);
        const int w = 5 * (t - kBarEnd);
        SetBlendMode(BLEND_ADD, kGlowAlpha);
        DrawBox(300 - w, 295 - h, 500 + w, 305 + h, Frame(), 0);
    } else {
        PanelBox(200, 50, 600, 550);
        if (t < kIconsEnd) {
            DrawIcons(game, (t - kOpenEnd) * 5, 0.7 + (t - kOpenEnd) * 0.01, (kIconsEnd - t) * 3.0);
        } else {
            DrawIcons(game, kIconAlpha, 1.0, 0.0);
        }
    }
    SetBlendMode(BLEND_NONE, 255);
}

// The lines of the result, each from its own count on. Returns true once
// "Press Any Key" stands.
bool DrawResult(CGameSystem& game, int32_t t) {
    CBitmapFont& font = game.font;
    font.SetColorSheet(1);
    font.SetNarrowMode(false);
    font.SetBitmapFontSize(1);
    const int c = font.GlyphHeight();
    int y = kTextTop;
    if (t > 80) {
        font.DrawBitmapText(kTextX, y, "Clear!");
        y += c;
        font.DrawBitmapText(kTextX, y, "Stage");
        font.DrawBitmapInt(kStageNumberX, y, game.stageNo);
        y += c * 3 / 2;
    }
    if (t > 100) {
        font.DrawBitmapText(kTextX, y, "SCORE");
        y += c;
    }
    if (t > 120) {
        font.DrawBitmapInt64(kTextX, y, game.score.score);
        y += c;
    }
    if (t > 140) {
        font.DrawBitmapText(kTextX, y, "RATE");
        y += c;
    }
    if (t > 160) {
        font.DrawBitmapRate(kTextX, y, game.score.rate);
        y += c;
    }
    if (t <= kAnyKeyFrom) return false;
    y += c;
    font.SetBitmapFontSize(2);
    font.DrawBitmapText(kTextX, y, "Press Any Key");
    return true;
}

// The screen is black: the next stage, or the end of the run.
void AfterTheFade(CGameSystem& game) {
    game.score.CloseStage(game.stageNo);
    if (game.stageSelectMode != 1 && game.stageNo < kLastStage) {
        ++game.stageNo;
        // The suspend-save point of the next stage.
        game.score.MakeContinueRecord(game.stageNo, game.missCount);
        SceneStageStart(0);
        game.score.rate = 1.0f;
        return;
    }
    // Every finished run leaves a suspend save that can no longer be resumed.
    game.score.continueRecord.continuesLeft = 0;
    if (game.score.continueRecord.Write() != 0) OutputDebugStringA("Tally: \"saveint.sav\" could not be written\n");
    if (game.score.BeatsTenthPlace()) {
        std::memset(game.playerName, ' ', kRankingNameLength);
        game.playerName[kRankingNameLength] = '\0';
        game.sceneNo = SCENE_NAME_ENTRY;
        game.sceneFlags = 0;
        game.sceneCounter = 0;
    } else {
        scene::LeaveRun(game);
        game.score.rate = 1.0f;
        game.sceneCounter = 0;
    }
}

}  // namespace

void SceneStageClear() {
    CGameSystem& game = *g_pGameSystem;
    const int32_t t = game.clearTallyCounter;
    game.input.Poll();
    game.UpdateFrame();
    const bool drawn = scene::IsDrawnFrame(game, game.fps.frameCount);
    if (drawn) game.DrawFrame(0);
    DrawPanel(game, t);
    if (t == kIconsEnd && game.options.field[cfg::kGaugeCheat] == 1) game.score.score /= kScoreDivisor;
    // Any input held counts, not only a new press.
    if (DrawResult(game, t) && game.input.PadState() != 0 && game.sceneFlags == 0) {
        game.sceneFlags = 1;
        game.sceneCounter = 0;
    }
    if (game.sceneFlags == 1) {
        scene::DrawScreenBox(game.sceneCounter, 0, 0, 0);
        game.sceneCounter += kFadeStep;
        if (game.sceneCounter > 255) {
            if (drawn) FlipScreen();
            game.fps.WaitFrame();
            AfterTheFade(game);
            return;
        }
    }
    if (drawn) FlipScreen();
    ++game.clearTallyCounter;
    game.fps.WaitFrame();
}
