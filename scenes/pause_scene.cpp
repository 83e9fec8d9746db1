// The pause scene: the stopped game under a dark veil with the pause menu and
// its four rows. Resume goes back to the very frame that was paused; Save
// writes the suspend save and leaves (a Save that cannot be written stays
// here with a notice, and the run goes on); Restart starts the stage (or the
// run) again; Exit leaves without saving.
#include <cstdint>

#include "core/game_system.h"
#include "platform/platform.h"
#include "scenes/refused_save_notice.h"
#include "scenes/run_scenes.h"
#include "scenes/scene_common.h"
#include "scenes/scenes.h"
#include "scenes/stage_start.h"

namespace {

enum PauseRow : int32_t { ROW_RESUME = 0, ROW_SAVE = 1, ROW_RESTART = 2, ROW_EXIT = 3 };

struct RowText {
    const char* text;
    int x, y;
};
constexpr RowText kRows[] = {{"Resume", 300, 190}, {"Save", 300, 240}, {"Restart", 300, 290}, {"Exit", 300, 340}};
constexpr int kContinuesX = 450;
constexpr int kGreyAlpha = 128;

constexpr int32_t kFadeEnd = 10;   // fade frames while the counter is below this
constexpr int32_t kFadeStep = 3;
constexpr int kVeilPerCount = 8;   // the veil's alpha is the counter times this
constexpr int kRowFontSize = 3;
constexpr int kNoticeTop = 480;  // under the menu's footer

// Up from a refused Save until the pause is left.
CRefusedSaveNotice g_saveNotice;

void DrawRows(CGameSystem& game, bool canSave) {
    CBitmapFont& font = game.font;
    font.SetColorSheet(1);
    font.SetBitmapFontSize(kRowFontSize);
    font.SetNarrowMode(false);
    for (int row = 0; row < 4; ++row) {
        const RowText& r = kRows[row];
        if (row == ROW_SAVE && !canSave) {
            SetBlendMode(BLEND_ALPHA, kGreyAlpha);
            font.DrawBitmapText(r.x, r.y, r.text);
            SetBlendMode(BLEND_NONE, 255);
            continue;
        }
        font.DrawBitmapText(r.x, r.y, r.text);
        if (row == ROW_SAVE) font.DrawBitmapInt(kContinuesX, r.y, game.score.continueRecord.continuesLeft);
    }
}

void Resume(CGameSystem& game) {
    game.sceneNo = SCENE_GAME;
    scene::Unfreeze(game);
    game.bgm.Resume(0);
    game.sceneCounter = 0;
    game.sceneFlags = 0;
}

// The suspend save holds the state at the start of this stage; "score.dat"
// carries the same token so that the two pair up, and they are written
// together. A save that fails keeps the old pair whole (the file layer says
// why in one line) and changes nothing in memory: the run is not left, as a
// player would take that for a save that worked, and the notice says so; Save
// may be chosen again.
void SaveAndExit(CGameSystem& game) {
    if (game.score.WriteSuspendPair() != 0) {
        g_saveNotice.Show();
        return;
    }
    scene::LeaveRun(game);
}

void Restart(CGameSystem& game) {
    if (game.stageSelectMode == 1) {
        RestartStage(game.stageNo == 1 ? kFirstEntry : kShortEntry);
        game.sceneNo = SCENE_GAME;
        scene::Unfreeze(game);
        // As a stage start from the stage select gives it.
        ++game.score.eliminatorStock;
        scene::PlayRestartTrack(game);
    } else if (game.stageNo == 1) {
        RestartStage(kFirstEntry);
        game.sceneNo = SCENE_GAME;
        scene::Unfreeze(game);
        scene::PlayRestartTrack(game);
    } else {
        scene::RestartRunFromStageOne(game);
    }
    game.sceneCounter = 0;
    game.sceneFlags = 0;
    // A suspend save written earlier no longer pairs with "score.dat".
    game.score.NewSaveToken();
}

}  // namespace

bool PauseSaveAllowed(const CGameSystem& game) {
    return game.stageSelectMode == 0 && game.stageNo != 1 && game.score.continueRecord.continuesLeft > 0;
}

bool PauseSaveShown(const CGameSystem& game) {
    const CContinueRecord& record = game.score.continueRecord;
    return !(game.stageSelectMode == 1 || game.stageNo == 1 ||
             (record.continuesLeft == 0 && game.score.resumedRun == 1));
}

void ScenePause() {
    CGameSystem& game = *g_pGameSystem;
    if (game.sceneCounter == 0) {
        scene::StopBossHitSound(game);
        g_saveNotice.Hide();
    }
    if (game.sceneCounter < kFadeEnd) {
        scene::DrawStoppedGame(game, game.sceneCounter * kVeilPerCount);
        game.sceneCounter += kFadeStep;
        game.fps.WaitFrame();
        FlipScreen();
        return;
    }

    game.input.Poll();
    scene::DrawStoppedGame(game, game.sceneCounter * kVeilPerCount);
    int32_t& cursor = game.sceneFlags;
    if (game.input.Pressed(BUTTON_UP) || game.input.Pressed(BUTTON_LEFT)) cursor = cursor == 0 ? 3 : cursor - 1;
    if (game.input.Pressed(BUTTON_DOWN) || game.input.Pressed(BUTTON_RIGHT)) cursor = cursor == 3 ? 0 : cursor + 1;
    game.pauseMenu.MoveCursor(cursor);
    game.pauseMenu.Update();
    game.pauseMenu.Draw();
    DrawRows(game, PauseSaveShown(game));
    g_saveNotice.Draw(game.font, kNoticeTop);
    game.fps.WaitFrame();

    if (game.input.Pressed(BUTTON_SHOT) && (cursor != ROW_SAVE || PauseSaveAllowed(game))) {
        game.se.PlayOk();
        switch (cursor) {
            case ROW_RESUME: Resume(game); break;
            case ROW_SAVE: SaveAndExit(game); break;
            case ROW_RESTART: Restart(game); break;
            default: scene::LeaveRun(game); break;
        }
    }
    FlipScreen();
}
