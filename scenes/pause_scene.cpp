// The pause scene.
// Not built yet: there is no menu. The stopped game is shown, and the pause
// key goes back to it.
#include "core/game_system.h"
#include "platform/platform.h"
#include "scenes/scenes.h"

void ScenePause() {
    CGameSystem& game = *g_pGameSystem;
    game.input.Poll();
    game.DrawFrame(1);
    FlipScreen();
    game.fps.WaitFrame();
    if (game.input.Pressed(BUTTON_PAUSE)) {
        game.fps.frameCountFrozen = 0;
        game.bgm.Resume(0);
        game.sceneNo = SCENE_GAME;
    }
}
