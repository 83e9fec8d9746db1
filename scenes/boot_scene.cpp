// Boot and title.
// Not built yet: there is no title screen. Until the menus exist the game
// boots straight into stage 1 through the stage-start scene.
#include "core/game_system.h"
#include "scenes/scenes.h"

namespace {

constexpr int kTitleTrack = 0;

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
    // The filler groups stay loaded for the life of the program.
    game.stageScript.LoadBuyTimeGroups();
    game.approachOverlay.LoadImages();
    game.approachOverlay.Init();
    game.stageNo = 1;
    game.stageSelectMode = 0;
    game.sceneNo = SCENE_STAGE_START;
    game.sceneFlags = 0x100;
}
