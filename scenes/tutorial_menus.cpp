// The tutorial list, the tutorial pause and the tutorial clear screen.
// Not built yet: the scene does nothing.
#include "scenes/scenes.h"

void SceneTutorialSelect() {}
void SceneTutorialPause() {}
void SceneTutorialClear() {}
