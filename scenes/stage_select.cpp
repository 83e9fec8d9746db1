// Stage select.
// Not built yet: the scene does nothing.
#include "scenes/scenes.h"

void SceneStageSelect() {}
