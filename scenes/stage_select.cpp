// Stage select: one stage on its own, listed in a panel in front of the mode
// menu. One frame per call; sceneFlags holds the cursor (0 "Close", 1..5 the
// stage), sceneCounter counts the frames after a choice.
#include "core/game_system.h"
#include "platform/platform.h"
#include "scenes/front_menus.h"
#include "scenes/scene_common.h"
#include "scenes/scenes.h"
#include "scenes/stage_start.h"

namespace {

// "Close" plus Stage1 to Stage5; the cursor wraps modulo this count.
constexpr int32_t kEntries = 6;
// The shot key is ignored for the first 6 frames, while the list panel is still opening.
constexpr int32_t kShotFrom = 6;
// Frames of the opening animation; the cursor can neither move nor be drawn until they have
// passed.
constexpr int32_t kOpeningFrames = 10;
constexpr int32_t kCloseAt = 10;
// After a choice, "Close" leaves at counter 10, while a stage starts only at 30, so its darkening
// runs longer.
constexpr int32_t kStartAt = 30;
constexpr int32_t kModeRowStageSelect = 1;

void DrawListPanel(const CGameSystem& game) {
    const int32_t f = game.fps.frameCount;
    if (f < kOpeningFrames) {
        // The panel grows 20 pixels a frame each way from y = 300: at f = 9 it spans 120 to 480,
        // and from frame 10 it stands at 100 to 500.
        front::DrawPanelBox(200, 25, 300 - 20 * f, 425, 300 + 20 * f);
        front::DrawPanelFlash(125 - 10 * f, 300 - 20 * f, 325 + 10 * f, 300 + 20 * f);
    } else if (game.sceneCounter == 0) {
        front::DrawPanelBox(200, 25, 100, 425, 500);
    } else if (game.sceneCounter <= 10) {
        // The closing runs the opening backwards: counter 1 gives c = 9, counter 10 a bare line at
        // y = 300, and after that no panel is drawn.
        const int c = 10 - game.sceneCounter;
        front::DrawPanelBox(200, 25, 300 - 20 * c, 425, 300 + 20 * c);
        front::DrawPanelFlash(125 - 10 * c, 300 - 20 * c, 325 + 10 * c, 300 + 20 * c);
    }
    SetBlendMode(BLEND_NONE, 255);
}

void MoveAndDrawList(CGameSystem& game) {
    int32_t& cursor = game.sceneFlags;
    // Adding kEntries - 1 instead of subtracting 1 keeps the remainder non-negative: Up from
    // "Close" (0) gives (0 + 5) % 6 = 5, Stage5, and Down from 5 wraps back to 0.
    if (game.input.Pressed(BUTTON_UP) || game.input.Pressed(BUTTON_LEFT)) cursor = (cursor + kEntries - 1) % kEntries;
    if (game.input.Pressed(BUTTON_DOWN) || game.input.Pressed(BUTTON_RIGHT)) cursor = (cursor + 1) % kEntries;
    CBitmapFont& font = game.font;
    font.DrawBitmapTextBox(TextRect{55, 130, 415, 480}, "Close\nStage1\nStage2\nStage3\nStage4\nStage5\n");
    // The marker sits 20 pixels lower per entry: 130 for "Close", 230 for Stage5.
    const int y = 130 + 20 * cursor;
    font.DrawBitmapText(35, y, ">");
    SetBlendMode(BLEND_ALPHA, 128);
    font.DrawBitmapText(35, y, ">");
    SetBlendMode(BLEND_NONE, 255);
}

}  // namespace

void SceneStageSelect() {
    CGameSystem& game = *g_pGameSystem;
    game.input.Poll();
    front::UpdateTitleBackground(game);
    // Keys are read only before a choice; once sceneCounter runs, they do nothing.
    if (game.sceneCounter == 0) {
        if (game.input.Pressed(BUTTON_SHOT) && game.fps.frameCount >= kShotFrom) {
            front::PlayConfirm(game);
            game.sceneCounter = 1;
        } else if (game.input.Pressed(BUTTON_SHIELD)) {
            front::PlayCancel(game);
            // A cancel forces the cursor to "Close", so the leave-to-menu path below is taken.
            game.sceneFlags = 0;
            game.sceneCounter = 1;
        }
    }
    // Every frame of the opening and of the closing is drawn, whatever IsDrawnFrame decides for
    // that frame.
    const bool drawn = scene::IsDrawnFrame(game, game.fps.frameCount) || game.fps.frameCount < kOpeningFrames ||
                       game.sceneCounter > 0;
    if (drawn) {
        front::DrawTitleBackground(game);
        front::DrawMenuWheel(game, 0, 0.0f, 0);
    }
    front::DrawModePanel(game, kModeRowStageSelect);
    DrawListPanel(game);
    if (game.fps.frameCount >= kOpeningFrames && game.sceneCounter == 0) MoveAndDrawList(game);
    if (game.sceneCounter > 0) ++game.sceneCounter;
    front::DrawChoiceDarkening(game.sceneCounter);
    const int32_t cursor = game.sceneFlags;
    if (cursor == 0 && game.sceneCounter >= kCloseAt) {
        game.sceneNo = SCENE_CHANNELING;
        game.sceneCounter = 0;
        // The next scene gets the stage-select row in sceneFlags and a counter back at 0.
        game.sceneFlags = kModeRowStageSelect;
    } else if (cursor > 0 && game.sceneCounter >= kStartAt) {
        // Cursor 1 to 5 is the stage number itself.
        game.stageNo = static_cast<int8_t>(cursor);
        // With this mode set, the tally ends the run after this one stage instead of moving on to
        // the next.
        game.stageSelectMode = 1;
        game.sceneCounter = 0;
        game.sceneFlags = 0;
        // The first stage keeps its greeting entry.
        SceneStageStart(cursor == 1 ? 0 : 1);
        // Returns without a flip or a frame wait, because SceneStageStart has already switched the
        // scene.
        return;
    }
    if (drawn) FlipScreen();
    game.fps.WaitFrame();
}
