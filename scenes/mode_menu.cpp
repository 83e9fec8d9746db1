// The mode menu ("Channeling"): a new run or the resume of a suspend save,
// stage select, free mode, the tutorials, or back to the main menu. One
// frame per call; sceneFlags holds the cursor (5 and 6 are the answers of
// the resume question), sceneCounter counts the frames after a choice.
#include "core/game_system.h"
#include "platform/platform.h"
#include "scenes/front_menus.h"
#include "scenes/menu_picture_items.h"
#include "scenes/scene_common.h"
#include "scenes/scenes.h"

namespace {

// Values of sceneFlags: 0-4 are the cursor rows in panel order, and 5 and 6 mean the resume
// question is up with the cursor on yes or no.
enum ModeRow : int32_t { ROW_START, ROW_STAGE_SELECT, ROW_FREE_MODE, ROW_TUTORIAL, ROW_CLOSE, ANSWER_YES, ANSWER_NO };

constexpr int32_t kRows = 5;
// For 10 frames the panel opens and the cursor cannot move. kCloseAfter and kSwitchAt are
// sceneCounter values: Close returns to the main menu once the counter passes 9. The other choices
// switch scenes at 30, when DrawChoiceDarkening has turned the screen black.
constexpr int32_t kOpeningFrames = 10;
constexpr int32_t kCloseAfter = 9;
constexpr int32_t kSwitchAt = 30;

// A choice that opens another scene at once, with nothing drawn.
void OpenAtOnce(CGameSystem& game, int32_t scene) {
    game.sceneFlags = 0;
    game.sceneCounter = 0;
    game.stageNo = 0;
    game.sceneNo = scene;
    game.fps.frameCount = 0;
}

// True when the call ends at once.
bool ReadKeys(CGameSystem& game) {
    CInput& in = game.input;
    int32_t& state = game.sceneFlags;
    // ReadKeys runs only while sceneCounter is 0, before any choice. Shot and shield act even
    // during the opening frames; only cursor moves wait for them to end.
    if (state < ANSWER_YES) {
        if (in.Pressed(BUTTON_SHOT)) {
            front::PlayConfirm(game);
            switch (state) {
                case ROW_START:
                    // With a resume on offer, Start first asks the question, with the cursor on
                    // yes (5). Otherwise the counter starts, and Switch begins a new run at 30.
                    if (front::ResumeOffered(game))
                        state = ANSWER_YES;
                    else
                        game.sceneCounter = 1;
                    break;
                case ROW_STAGE_SELECT: OpenAtOnce(game, SCENE_STAGE_SELECT); return true;
                case ROW_TUTORIAL: OpenAtOnce(game, SCENE_TUTORIAL_SELECT); return true;
                // Free mode and Close start the counter; Switch acts on them later.
                default: game.sceneCounter = 1; break;
            }
        } else if (in.Pressed(BUTTON_SHIELD)) {
            front::PlayCancel(game);
            state = ROW_CLOSE;
            game.sceneCounter = 1;
        } else if (game.fps.frameCount >= kOpeningFrames) {
            // Both directions wrap, so up from Start goes to Close. Pressing both in one frame
            // leaves the cursor where it was.
            if (in.Pressed(BUTTON_UP) || in.Pressed(BUTTON_LEFT)) state = (state + kRows - 1) % kRows;
            if (in.Pressed(BUTTON_DOWN) || in.Pressed(BUTTON_RIGHT)) state = (state + 1) % kRows;
        }
        return false;
    }
    // No wins when both directions are pressed. Shield is not read here, so the question can only
    // be answered.
    if (in.Pressed(BUTTON_UP) || in.Pressed(BUTTON_LEFT)) state = ANSWER_YES;
    if (in.Pressed(BUTTON_DOWN) || in.Pressed(BUTTON_RIGHT)) state = ANSWER_NO;
    if (in.Pressed(BUTTON_SHOT)) {
        front::PlayConfirm(game);
        game.sceneCounter = 1;
        if (state == ANSWER_NO) state = ROW_START;  // a new run
    }
    return false;
}

void DrawQuestion(CGameSystem& game) {
    front::DrawPanelBox(224, 100, 200, 700, 400);
    SetBlendMode(BLEND_NONE, 255);
    CBitmapFont& font = game.font;
    font.DrawBitmapText(125, 240, "SaveFile  Exists.");
    font.DrawBitmapText(125, 260, "Do  you  Open  SaveFile ?");
    font.DrawBitmapText(275, 300, "yes");
    font.DrawBitmapText(275, 340, "rest");
    font.DrawBitmapInt(375, 340, game.score.continueRecord.continuesLeft);
    font.DrawBitmapText(575, 300, "no");
    font.DrawBitmapText(game.sceneFlags == ANSWER_YES ? 225 : 525, 300, ">");
}

void Draw(CGameSystem& game) {
    const int32_t state = game.sceneFlags;
    const int32_t f = game.fps.frameCount;
    front::DrawTitleBackground(game);
    front::DrawMenuWheel(game, 0, 0.0f, 0);
    // Rows 0-4 show pieces 4-8, yes shows 9 (the resume), and no shows 4, as Start does.
    DrawImage(450, 530, game.images.menuExplanation1[menu_piece::kModeBase + (state == ANSWER_NO ? 0 : state)], 1);
    // On opening frame f the panel spans y 250 ± 16f (f = 9 gives 106 to 394), with a flash that
    // widens by 5 per frame on each side.
    if (f < kOpeningFrames) {
        front::DrawPanelBox(200, 420, 250 - 16 * f, 780, 250 + 16 * f);
        front::DrawPanelFlash(500 - 5 * f, 250 - 16 * f, 700 + 5 * f, 250 + 16 * f);
    } else if (game.sceneCounter == 0) {
        // Behind the question, the panel keeps Start highlighted.
        front::DrawModePanel(game, state < kRows ? state : ROW_START);
    } else if (game.sceneCounter <= 10) {
        const int c = 10 - game.sceneCounter;
        front::DrawPanelBox(200, 420, 250 - 16 * c, 780, 250 + 16 * c);
        front::DrawPanelFlash(600 - 18 * c, 250 - 16 * c, 600 + 18 * c, 250 + 16 * c);
    }
    // DrawPanelBox and DrawPanelFlash leave their blend modes set.
    SetBlendMode(BLEND_NONE, 255);
    if (state >= ANSWER_YES) DrawQuestion(game);
}

// Runs after the counter has advanced, so a choice made this frame reaches Switch with counter 2.
void Switch(CGameSystem& game) {
    const int32_t state = game.sceneFlags;
    if (state == ROW_CLOSE) {
        // Close leaves on the ninth frame after the choice, before any darkening. It tells the
        // main menu to keep the music and skip its fade-in.
        if (game.sceneCounter <= kCloseAfter) return;
        game.sceneNo = SCENE_MAIN_MENU;
        game.sceneCounter = 0;
        game.sceneFlags = front::kKeepMusic | front::kSkipFadeIn;
        return;
    }
    if (game.sceneCounter < kSwitchAt) return;
    switch (state) {
        case ROW_START:
            game.sceneNo = SCENE_STAGE_START;
            game.stageSelectMode = 0;
            // A new run takes a new save token and starts on stage 1.
            game.score.NewSaveToken();
            game.stageNo = 1;
            break;
        case ANSWER_YES:
            game.sceneNo = SCENE_STAGE_START;
            game.stageSelectMode = 0;
            game.score.ResumeFromContinue(&game.missCount);
            game.score.resumedRun = 1;
            // ResumeOffered only allowed stages 1-5 here, so the int8_t cast keeps the value.
            game.stageNo = static_cast<int8_t>(game.score.continueRecord.stage);
            break;
        case ROW_FREE_MODE:
            game.sceneNo = SCENE_TUTORIAL_START;
            game.tutorialNo = 1;
            break;
        default: return;
    }
    // Cleared so the next scene starts with both counters at 0.
    game.sceneFlags = 0;
    game.sceneCounter = 0;
}

}  // namespace

void SceneChanneling() {
    CGameSystem& game = *g_pGameSystem;
    game.input.Poll();
    front::UpdateTitleBackground(game);
    // Stage select and tutorial return true because the scene has already changed, so this call
    // draws, flips and waits for nothing.
    if (game.sceneCounter == 0 && ReadKeys(game)) return;
    // The opening and closing animations draw on every frame, so they never skip a step.
    const bool drawn = scene::IsDrawnFrame(game, game.fps.frameCount) || game.fps.frameCount < kOpeningFrames ||
                       game.sceneCounter > 0;
    if (drawn) Draw(game);
    // The counter advances only after a choice; 0 means the menu is still waiting.
    if (game.sceneCounter > 0) ++game.sceneCounter;
    front::DrawChoiceDarkening(game.sceneCounter);
    Switch(game);
    // The flip comes after the darkening and Switch, so the shown frame includes the darkening.
    if (drawn) FlipScreen();
    game.fps.WaitFrame();
}
