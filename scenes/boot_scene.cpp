// Boot and title.
// Not built yet: there is no title screen. Until the menus exist the game
// opens straight on free play: the in-game frame of stage 0, with its grid,
// the HUD, the message log and the frame rate.
#include "core/game_system.h"
#include "scenes/scenes.h"

namespace {

constexpr int kTitleTrack = 0;  // stage 0 plays it from its first frame

void StartFreePlay(CGameSystem& game) {
    game.stageNo = 0;
    game.stagePhase = 0;
    game.tutorialNo = 1;
    game.fps.frameCount = 0;
    game.frozenFrames = 0;
    game.sceneCounter = 0;
    game.sceneFlags = 0;
    game.log.AddMessage("Free mode");
    game.sceneNo = SCENE_GAME;
}

}  // namespace

void SceneBoot() {
    CGameSystem& game = *g_pGameSystem;
    game.bgm.SetMasterVolume(game.options.field[cfg::kBgmVolume]);
    game.se.SetMasterVolume(game.options.field[cfg::kSeVolume]);
    CKeyConfig config;
    if (ReadKeyConfigFile(config)) game.input.SetKeyConfig(config);
    for (const SecondKeyBinding& second : kFixedSecondKeys) game.input.AssignSecondKey(second.button, second.key);
    game.input.ApplyKeyConfig();
    game.bgm.LoadTrack(kTitleTrack);
    StartFreePlay(game);
}
