// The tutorial list, the tutorial pause and the tutorial clear screen, one
// frame per call. The list shows the mode menu's panel with "Tutorial"
// chosen and the sixteen lessons beside it; the pause lays the pause menu
// over the stopped lesson; the clear screen offers the next lesson.
#include <cstdint>

#include "core/game_system.h"
#include "platform/platform.h"
#include "scenes/front_menus.h"
#include "scenes/menu_picture_items.h"
#include "scenes/scene_common.h"
#include "scenes/scenes.h"
#include "scenes/tutorial_scenes.h"

namespace {

// In the free mode, Next and Restart are greyed in the pause and do nothing there.
constexpr int32_t kFreeMode = 1;
constexpr int32_t kFirstLesson = 2;
// The last lesson has no Next on either screen.
constexpr int32_t kLastLesson = 17;
constexpr int kGreyAlpha = 96;

// --- the list -------------------------------------------------------------------------

constexpr int32_t kListOpening = 10;
constexpr int32_t kShotIgnoredUntil = 5;  // the shot is taken from frame 6 on
// After a choice the panel closes over counts 1 to 10. "Close" leaves once the panel is shut; a
// lesson leaves only at kSwitchAt.
constexpr int32_t kCloseAfter = 10;
constexpr int32_t kSwitchAt = 30;
constexpr int32_t kModeCursorTutorial = 3;
constexpr int kListLineHeight = 20;
constexpr const char* kListText =
    "Close\nBasic Operation\nShield\nPhotosynthesis\nDelay Field\nBanish Blast\nDread Scissors\nA.Chaser\n"
    "A.Stinger\nA.Seed\nMenace Rejector\nAttractant Other\nJaunted Driver\nDanger Prognosis\nEliminator\n"
    "MethodOnlyenemy\nBoss\n";

// The explanation line of a list entry (0 "Close", 2..17 a lesson); -1 for none.
int ExplanationPiece(int32_t entry) { return entry == 0 ? menu_piece::kGoBack : menu_piece::LessonExplanation(entry); }

// open runs from 0 to 10. The box's half-height is 20 * open, so at 10 it spans 100..500, the same
// box drawn while the list stands open.
void DrawListPanel(int32_t open) {
    front::DrawPanelBox(200, 25, 300 - 20 * open, 425, 300 + 20 * open);
    front::DrawPanelFlash(125 - 10 * open, 300 - 20 * open, 325 + 10 * open, 300 + 20 * open);
}

void DrawList(CGameSystem& game, int32_t entry) {
    CBitmapFont& font = game.font;
    font.SetColorSheet(1);
    font.SetBitmapFontSize(3);
    font.SetNarrowMode(false);
    font.DrawBitmapTextBox({55, 130, 415, 480}, kListText);
    // Entry 1 is never held, since moving skips it, so only "Close" takes row 0.
    const int row = entry == 0 ? 0 : entry - 1;
    font.DrawBitmapText(35, 130 + kListLineHeight * row, ">");
    const int piece = ExplanationPiece(entry);
    if (piece >= 0) DrawImage(250, 530, game.images.menuExplanation1[piece], 1);
    SetBlendMode(BLEND_NONE, 255);
}

// When this is false the frame still draws but is not flipped; during the opening and after a
// choice every frame is shown.
bool ListShown(const CGameSystem& game, int32_t f) {
    return scene::IsDrawnFrame(game, f) || f < kListOpening || game.sceneCounter > 0;
}

// --- pause and clear ------------------------------------------------------------------

constexpr int32_t kFadeEnd = 10;
// The counter goes 0, 3, 6, 9, giving veils of 0, 24, 48 and 72. It stops at 12, so the picture
// stays under a veil of 96.
constexpr int32_t kFadeStep = 3;
constexpr int kVeilPerCount = 8;

struct Row {
    const char* text;
    int x, y;
    bool greyed;
};

void DrawRows(CGameSystem& game, const Row* rows, int count) {
    for (int i = 0; i < count; ++i) {
        // A greyed row is drawn at alpha kGreyAlpha and the blend is reset right after, so the
        // next row is drawn in full.
        if (rows[i].greyed) SetBlendMode(BLEND_ALPHA, kGreyAlpha);
        game.font.DrawBitmapText(rows[i].x, rows[i].y, rows[i].text);
        if (rows[i].greyed) SetBlendMode(BLEND_NONE, 255);
    }
}

// The fade-in over the stopped lesson; true while it runs (nothing else is
// drawn or read then). Afterwards the picture stays dimmed and the input is
// read.
bool FadeIn(CGameSystem& game) {
    if (game.sceneCounter < kFadeEnd) {
        scene::DrawStoppedGame(game, game.sceneCounter * kVeilPerCount);
        game.sceneCounter += kFadeStep;
        return true;
    }
    // Input is polled only once the fade is over, so the menu reads no keys before then.
    game.input.Poll();
    scene::DrawStoppedGame(game, game.sceneCounter * kVeilPerCount);
    return false;
}

// A row was taken: the frame counter runs again.
void Leave(CGameSystem& game, int32_t sceneNo) {
    // The next scene reuses sceneCounter and sceneFlags, which the pause used for its fade and
    // cursor, so both are cleared here.
    game.sceneNo = sceneNo;
    scene::Unfreeze(game);
    game.sceneCounter = 0;
    game.sceneFlags = 0;
}

void StartLesson(CGameSystem& game, int32_t tutorialNo) {
    game.tutorialNo = tutorialNo;
    Leave(game, SCENE_TUTORIAL_START);
}

void EndFrame() {
    g_pGameSystem->fps.WaitFrame();
    FlipScreen();
}

enum PauseRow : int32_t { ROW_RESUME, ROW_NEXT, ROW_RESTART, ROW_EXIT };

}  // namespace

// sceneFlags holds the entry (0 for "Close", 2..17 for a lesson). sceneCounter is 0 while choosing
// and counts frames once a choice is made.
void SceneTutorialSelect() {
    CGameSystem& game = *g_pGameSystem;
    CInput& in = game.input;
    const int32_t f = game.fps.frameCount;
    int32_t& entry = game.sceneFlags;
    in.Poll();
    front::UpdateTitleBackground(game);
    // Shot takes whatever entry is held, "Close" included; shield always picks "Close".
    if (game.sceneCounter == 0 && in.Pressed(BUTTON_SHOT) && f > kShotIgnoredUntil) {
        front::PlayConfirm(game);
        game.sceneCounter = 1;
    }
    if (game.sceneCounter == 0 && in.Pressed(BUTTON_SHIELD)) {
        front::PlayCancel(game);
        entry = 0;
        game.sceneCounter = 1;
    }
    if (ListShown(game, f)) {
        front::DrawTitleBackground(game);
        front::DrawMenuWheel(game, 0, 0.0f, 0);
    }
    front::DrawModePanel(game, kModeCursorTutorial);
    // The panel grows while f < 10 and stays steady while choosing. After a choice it shrinks
    // through counts 1..10, and after that no panel is drawn.
    if (f < kListOpening) {
        DrawListPanel(f);
    } else if (game.sceneCounter == 0) {
        front::DrawPanelBox(200, 25, 100, 425, 500);
    } else if (game.sceneCounter <= kCloseAfter) {
        DrawListPanel(kCloseAfter - game.sceneCounter);
    }
    SetBlendMode(BLEND_NONE, 255);
    if (f >= kListOpening && game.sceneCounter == 0) {
        // "Close" sits directly above the first lesson; the ends wrap.
        if (in.Pressed(BUTTON_UP) || in.Pressed(BUTTON_LEFT)) {
            // Up from 2 passes through 1 to 0, and up from 0 gives -1, which wraps to 17. Down
            // from 0 jumps to 2, and down from 17 wraps to 0.
            if (entry == kFirstLesson) entry = 1;
            if (--entry < 0) entry = kLastLesson;
        }
        if (in.Pressed(BUTTON_DOWN) || in.Pressed(BUTTON_RIGHT)) {
            if (entry == 0) entry = 1;
            if (++entry > kLastLesson) entry = 0;
        }
        DrawList(game, entry);
    }
    front::DrawChoiceDarkening(game.sceneCounter);
    // The choice frame sets 1 and this raises it to 2 in the same frame. "Close" then leaves 8
    // frames later at 10, and a lesson at 30.
    if (game.sceneCounter > 0) ++game.sceneCounter;
    if ((game.sceneCounter >= kCloseAfter && entry == 0) || game.sceneCounter >= kSwitchAt) {
        game.sceneCounter = 0;
        if (entry == 0) {
            game.sceneNo = SCENE_CHANNELING;
            entry = kModeCursorTutorial;  // the mode menu's cursor on "Tutorial"
            game.tutorialNo = 0;
        } else {
            game.sceneNo = SCENE_TUTORIAL_START;
            game.tutorialNo = entry;
            entry = 0;
        }
    }
    if (ListShown(game, f)) FlipScreen();
    game.fps.WaitFrame();
}

void SceneTutorialPause() {
    CGameSystem& game = *g_pGameSystem;
    if (FadeIn(game)) return EndFrame();
    const int32_t T = game.tutorialNo;
    CInput& in = game.input;
    int32_t& cursor = game.sceneFlags;
    // The cursor wraps: up from Resume goes to Exit, and down from Exit goes to Resume.
    if (in.Pressed(BUTTON_UP) || in.Pressed(BUTTON_LEFT)) cursor = cursor == 0 ? 3 : cursor - 1;
    if (in.Pressed(BUTTON_DOWN) || in.Pressed(BUTTON_RIGHT)) cursor = cursor == 3 ? 0 : cursor + 1;
    game.pauseMenu.MoveCursor(cursor);
    game.pauseMenu.Update();
    game.pauseMenu.Draw();
    CBitmapFont& font = game.font;
    font.SetColorSheet(1);
    font.SetBitmapFontSize(3);
    font.SetNarrowMode(false);
    // A shot on a greyed row still plays the confirm sound but stays in the pause.
    const bool nextGreyed = T == kFreeMode || T == kLastLesson;
    const bool restartGreyed = T == kFreeMode;
    const Row rows[] = {{"Resume", 300, 190, false},
                        {"Next", 300, 240, nextGreyed},
                        {"Restart", 300, 290, restartGreyed},
                        {"Exit", 300, 340, false}};
    DrawRows(game, rows, 4);
    if (in.Pressed(BUTTON_SHOT)) {
        front::PlayConfirm(game);
        switch (cursor) {
            case ROW_RESUME:
                Leave(game, SCENE_TUTORIAL);
                // This must follow Leave, which zeroes sceneCounter and sceneFlags; the resume
                // then puts the practice's values back into them. In the other order, both would
                // end up cleared.
                ResumeTutorialPractice(game);
                break;
            case ROW_NEXT:
                if (!nextGreyed) StartLesson(game, T + 1);
                break;
            case ROW_RESTART:
                if (!restartGreyed) StartLesson(game, T);
                break;
            default: Leave(game, SCENE_TUTORIAL_EXIT); break;
        }
    }
    EndFrame();
}

void SceneTutorialClear() {
    CGameSystem& game = *g_pGameSystem;
    if (FadeIn(game)) return EndFrame();
    const int32_t T = game.tutorialNo;
    CInput& in = game.input;
    int32_t& cursor = game.sceneFlags;
    CBitmapFont& font = game.font;
    font.SetColorSheet(0);
    font.SetBitmapFontSize(1);
    font.SetNarrowMode(false);
    constexpr int line = 36;  // size 1: 36 pixels a line
    // The cursor does not wrap: 0 is Next and 1 is Exit, and shield also moves it down to Exit.
    if ((in.Pressed(BUTTON_UP) || in.Pressed(BUTTON_LEFT)) && cursor > 0) --cursor;
    if ((in.Pressed(BUTTON_DOWN) || in.Pressed(BUTTON_RIGHT) || in.Pressed(BUTTON_SHIELD)) && cursor < 1) ++cursor;
    font.DrawBitmapText(200, 80, "Tutorial Clear!");
    font.DrawBitmapText(220, 240 + line * cursor, "-");
    font.DrawBitmapText(240, 240 + line * cursor, ">");
    const bool nextGreyed = T == kLastLesson;
    const Row rows[] = {{"Next", 280, 240, nextGreyed}, {"Exit", 280, 240 + line, false}};
    DrawRows(game, rows, 2);
    if (in.Pressed(BUTTON_SHOT)) {
        front::PlayConfirm(game);
        // Next starts T + 1 only for lessons 2..16, so lesson 9 leads to 10; for 17 the row is
        // greyed and nothing happens.
        if (cursor == 0 && T >= kFirstLesson && T < kLastLesson) StartLesson(game, T + 1);
        if (cursor == 1) Leave(game, SCENE_TUTORIAL_EXIT);
    }
    EndFrame();
}
