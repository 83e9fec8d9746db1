// Stage start, stage loading and leaving the game.
// Not built yet: the scene does nothing.
#include "scenes/scenes.h"

void SceneStageStart(uint8_t restart) {}
void SceneLeaveGame() {}
