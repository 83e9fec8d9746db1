// The scene functions the main loop calls by scene number. A scene moves the
// flow on only by storing another number in the game object's sceneNo.
#pragma once

#include <cstdint>

void SceneBoot();
void SceneMainMenu();
void SceneChanneling();
void SceneTutorialStart();
void SceneTutorialSelect();
void SceneTutorial();
void SceneTutorialExit();
void SceneTutorialPause();
void SceneTutorialClear();
void SceneStageStart(uint8_t restart);
void SceneLeaveGame();
void SceneNameEntry();
void SceneStageSelect();
void SceneOption();
void SceneStageClear();
void SceneRanking();
void ScenePause();
void SceneContinue();
void SceneTweet();
// Called when the main loop ends, however it ends, and by the shut-down's
// saves (where the display's end may come first): the key configuration,
// left open, writes "keyconfig.cfg" as its own end would; a second
// call finds nothing left to do.
void EndSceneLoops();
