// The main menu: four items on a turning wheel (start, options, ranking,
// quit). Shot zooms the middle image for ten frames and takes its item; the
// arrows turn the wheel in six frames; shield jumps to quit; Escape quits at
// once. One frame per call of the main loop.
#include "core/game_system.h"
#include "platform/platform.h"
#include "scenes/front_menus.h"
#include "scenes/menu_picture_items.h"
#include "scenes/scene_common.h"
#include "scenes/scenes.h"

namespace {

using front::MainMenuState;

// SceneMainMenu runs one of these per call: the darkening lifts off the menu, the menu reads keys
// and animates, or the darkening closes in before the chosen scene.
enum MenuPhase : int { PHASE_FADE_IN, PHASE_MENU, PHASE_FADE_OUT };

// Bits of MainMenuState::flags. Turn compares the whole word with ==, so it moves the wheel only
// while the turn bits are the only ones set. Both directions pressed in one frame give TURN_UP |
// TURN_DOWN, which Turn treats as a turn down.
enum MenuFlag : int { TURN_UP = 1, TURN_DOWN = 2, ZOOM = 4, CONFIRM_DUE = 8, LEAVE = 16 };

// MenuFrame draws the middle piece at zoom (10 - countdown) / 40. That runs from 0.025 on the
// frame of the shot to 0.25 when countdown reaches 0, and the next key read turns ZOOM into LEAVE.
constexpr int kZoomFrames = 10;
// A turn moves the offset 6 degrees per frame, so one 30-degree wheel slot takes six frames.
constexpr int kTurnFrames = 6;
// The darkening moves only on drawn frames. From 255 the fade-in ends after 43 of them (k = -3);
// from 0 the fade-out passes 255 after 26 (k = 260).
constexpr int kFadeInStep = 6;
constexpr int kFadeOutStep = 10;

struct MainMenu {
    MainMenuState s;
    int phase = PHASE_FADE_IN;
    // k is the darkening alpha; starting at 255 makes the fade-in begin from black.
    int k = 255;
};
// Kept between calls of SceneMainMenu; Enter resets it each time the scene starts.
MainMenu g_menu;

// Runs on the first call after another scene. kKeepMusic leaves the current track playing, and
// kSkipFadeIn starts at PHASE_MENU. Replacing sceneFlags with kSceneRunning stops Enter from
// running again on the next call.
void Enter(CGameSystem& game) {
    g_menu = MainMenu{};
    game.font.SetTint(20, 140, 120);
    if (!(game.sceneFlags & front::kKeepMusic)) game.bgm.Play(front::kTitleTrack, 1);
    g_menu.phase = (game.sceneFlags & front::kSkipFadeIn) ? PHASE_MENU : PHASE_FADE_IN;
    game.sceneFlags = front::kSceneRunning;
}

void ReadKeys(CGameSystem& game) {
    MainMenuState& s = g_menu.s;
    // Escape is read as held rather than pressed, and leaves at once with Quit, without the zoom.
    if (IsKeyDown(front::kEscapeKey)) {
        s.flags |= LEAVE;
        s.item = front::ITEM_QUIT;
    }
    const bool shot = game.input.Pressed(BUTTON_SHOT);
    // Shot starts the zoom. The first key read after it, when countdown is back at 0, still sees
    // ZOOM: it plays the confirm sound and sets LEAVE. A shot on that same frame restarts the
    // countdown, but LEAVE is set all the same.
    if (shot || (s.flags & ZOOM)) {
        if (s.flags & ZOOM) {
            s.flags |= CONFIRM_DUE;
            front::PlayConfirm(game);
        }
        if (shot) {
            s.flags |= ZOOM;
            s.countdown = kZoomFrames;
        }
        if (s.flags & CONFIRM_DUE) {
            s.flags |= LEAVE;
            s.flags &= ~(ZOOM | CONFIRM_DUE);
        }
    }
    // Shield only brings Quit to the middle; leaving still takes a shot.
    if (game.input.Pressed(BUTTON_SHIELD)) {
        s.item = front::ITEM_QUIT;
        front::PlayCancel(game);
    }
    // Presses made during a turn or zoom are not seen, since ReadKeys runs only when countdown is
    // 0.
    if (game.input.Pressed(BUTTON_UP) || game.input.Pressed(BUTTON_RIGHT)) {
        s.flags |= TURN_UP;
        s.countdown = kTurnFrames;
    }
    if (game.input.Pressed(BUTTON_DOWN) || game.input.Pressed(BUTTON_LEFT)) {
        s.flags |= TURN_DOWN;
        s.countdown = kTurnFrames;
    }
}

// Called every menu frame, after the key read and before the countdown drops. Turning up,
// countdown 6, 5, ..., 1 gives offset 0, 6, ..., 30. At 30 the middle slot holds the piece that
// stood one slot before, so item becomes item - 1 mod 4 (0 gives 3), and offset and flags return
// to 0. Turning down mirrors this, with offsets 0 to -30 and item + 1 mod 4.
void Turn() {
    MainMenuState& s = g_menu.s;
    if (s.flags == TURN_UP) {
        s.offset = (kTurnFrames - s.countdown) * 6;
        if (s.offset > 29) {
            s.item = (s.item + 3) % 4;
            s.offset = 0;
            s.flags = 0;
        }
    } else if (s.flags == TURN_DOWN || s.flags == (TURN_UP | TURN_DOWN)) {
        s.offset = (3 * s.countdown - 18) * 2;
        if (s.offset < -29) {
            s.item = (s.item + 1) % 4;
            s.offset = 0;
            s.flags = 0;
        }
    }
}

// The background animates every frame, but k moves only on drawn frames, so skipped frames
// lengthen the fade instead of jumping it.
void DrawFade(CGameSystem& game, int step) {
    front::UpdateTitleBackground(game);
    if (!scene::IsDrawnFrame(game, game.fps.frameCount)) return;
    front::DrawTitleBackground(game);
    front::DrawMenuWheel(game, 0, 0.0f, 0);
    g_menu.k += step;
    front::DrawDarkening(g_menu.k);
    FlipScreen();
}

// Options and ranking get sceneFlags 0, so their own entry code runs. The mode menu reads
// sceneFlags 0 as its cursor on Start and sceneCounter 0 as no choice made. Quit, like any other
// item value, asks the main loop to end and stops the music.
void Leave(CGameSystem& game) {
    game.fps.frameCount = 0;
    switch (g_menu.s.item) {
        case front::ITEM_START:
            game.sceneNo = SCENE_CHANNELING;
            game.sceneFlags = 0;
            game.sceneCounter = 0;
            game.frozenFrames = 0;
            break;
        case front::ITEM_OPTIONS:
            game.sceneNo = SCENE_OPTION;
            game.sceneFlags = 0;
            break;
        case front::ITEM_RANKING:
            game.sceneNo = SCENE_RANKING;
            game.sceneFlags = 0;
            break;
        default:
            game.quitRequested = 1;
            game.bgm.Stop();
            game.sceneFlags = 0;
            break;
    }
}

void MenuFrame(CGameSystem& game) {
    MainMenuState& s = g_menu.s;
    game.input.Poll();
    if (s.countdown == 0) ReadKeys(game);
    Turn();
    if (s.countdown > 0) --s.countdown;
    front::UpdateTitleBackground(game);
    if (scene::IsDrawnFrame(game, game.fps.frameCount)) {
        front::DrawTitleBackground(game);
        const float zoom = (s.flags & ZOOM) ? (kZoomFrames - s.countdown) / 40.0f : 0.0f;
        front::DrawMenuWheel(game, s.offset, zoom, s.item);
        // s.item changes only at the end of a turn, so during a turn the explanation still shows
        // the item being left.
        DrawImage(450, 530, game.images.menuExplanation1[menu_piece::kExplainStart + s.item], 1);
        FlipScreen();
    }
    game.fps.WaitFrame();
    if (!(s.flags & LEAVE)) return;
    game.fps.frameCount = 0;
    // Start opens the mode menu at once, with no fade, since that scene draws the same background
    // and a resting wheel; the other items darken the screen first.
    if (s.item == front::ITEM_START) {
        Leave(game);
    } else {
        g_menu.phase = PHASE_FADE_OUT;
        g_menu.k = 0;
    }
}

}  // namespace

namespace front {
const MainMenuState& MainMenuStateForTests() { return g_menu.s; }
}  // namespace front

// Called once per main-loop iteration; Enter runs whenever the previous scene left sceneFlags
// without kSceneRunning.
void SceneMainMenu() {
    CGameSystem& game = *g_pGameSystem;
    if (!(game.sceneFlags & front::kSceneRunning)) Enter(game);
    switch (g_menu.phase) {
        case PHASE_FADE_IN:
            DrawFade(game, -kFadeInStep);
            game.fps.WaitFrame();
            if (g_menu.k <= 0) g_menu.phase = PHASE_MENU;
            break;
        case PHASE_MENU: MenuFrame(game); break;
        default:
            DrawFade(game, kFadeOutStep);
            game.fps.WaitFrame();
            if (g_menu.k >= 255) Leave(game);
            break;
    }
}
