// What the front of the game (boot and title, main menu, mode menu, stage
// select, options, key configuration) shares and offers its tests.
//
// These scenes draw and pace one frame per call of the main loop, like the
// in-run scenes: a menu that "waits" keeps drawing its frames. A scene that
// runs over several calls marks itself running with kSceneRunning in
// sceneFlags; whoever switches to another scene stores new flags without it,
// so the next scene starts afresh.
#pragma once

#include <cstdint>

class CGameSystem;

namespace front {

inline constexpr int32_t kSceneRunning = 0x10000;
inline constexpr int32_t kKeepMusic = 0x80;
inline constexpr int32_t kSkipFadeIn = 0x100;

inline constexpr int kTitleTrack = 0;
inline constexpr int kCancelSound = 45;
inline constexpr int kEscapeKey = 1;

// Menu items of the main menu (and the wheel's images).
enum MainMenuItem : int { ITEM_START = 0, ITEM_OPTIONS = 1, ITEM_RANKING = 2, ITEM_QUIT = 3 };  // = the wheel pieces (menu_picture_items.h)

// The turning wheel of menu images: nine slots on a circle of radius 350
// about (0, 300), slot 4 in the middle showing `item`; `offset` turns it by
// degrees, `zoom` above 0 flashes the middle image.
void DrawMenuWheel(CGameSystem& game, int32_t offset, float zoom, int item);

// The nine wheel images at rest (item 0 in the middle), all at one alpha:
// the title fades them in while it fades out.
void DrawRestingWheel(CGameSystem& game, int alpha);

// The title background behind the menus: one step of its animation, and
// its draw (nothing at background level 3).
void UpdateTitleBackground(CGameSystem& game);
void DrawTitleBackground(CGameSystem& game);

// The confirm and cancel sounds (nothing while the effects are muted).
void PlayConfirm(CGameSystem& game);
void PlayCancel(CGameSystem& game);
// A black box over the screen at alpha k (0..255), then blending off.
void DrawDarkening(int alpha);

// The state of the main menu, for its tests.
struct MainMenuState {
    int item = 0;       // s: 0 start .. 3 quit
    int countdown = 0;  // t: frames in which no key is read
    int offset = 0;     // o: degrees the wheel stands turned
    int flags = 0;      // 1 turning up, 2 turning down, 4 zoom, 8 confirm due, 16 leave
};
const MainMenuState& MainMenuStateForTests();

// The options scene's cursor and whether the key-configuration screen runs.
int OptionCursorForTests();
bool KeyConfigRunningForTests();
// The key-configuration screen's cursor: -1 "Default", 0..8 buttons, 9 "End".
int KeyConfigCursorForTests();

// The key-configuration screen, run from the options one frame per call.
// Start() begins it; Frame() runs one frame and returns false once the
// player has left it: the caller then runs LeaveKeyConfig.
void StartKeyConfig(CGameSystem& game);
bool KeyConfigFrame(CGameSystem& game);
// The screen's leaving steps: the fixed second keys, "keyconfig.cfg"
// written, the configuration handed to the platform, the frame counter
// running again. Also run when the main loop ends on the screen (the window
// closed), so the bindings just made are kept. False when the file could
// not be written: the bindings then last for this run only.
bool LeaveKeyConfig(CGameSystem& game);

// The options' value steps, for their tests: the volume one step up or
// down (to the next multiple of 10, within 0..100).
int VolumeStepUp(int percent);
int VolumeStepDown(int percent);

}  // namespace front

namespace front {

// The mode menu's panel in its steady state with `cursor` (0..4) on its
// selected-row bar; the stage select draws it behind its own list.
void DrawModePanel(CGameSystem& game, int cursor);
// A box filled and outlined in the menu panels' colours, at blend alpha
// `alpha` (left on: the caller turns blending off).
void DrawPanelBox(int alpha, int x1, int y1, int x2, int y2);
// The outline that flashes while a panel opens or closes.
void DrawPanelFlash(int x1, int y1, int x2, int y2);
// The darkening after a taken choice: black growing from counter 10 to 30.
void DrawChoiceDarkening(int32_t counter);
// The resume offer needs a suspend save that was read whole, pairs with
// "score.dat", has a continue left and names a stage of the game.
bool ResumeOffered(const CGameSystem& game);

}  // namespace front
