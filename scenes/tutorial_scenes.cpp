// Tutorial start, the tutorial frame and leaving the tutorial.
// Not built yet: the scene does nothing.
#include "scenes/scenes.h"

void SceneTutorialStart() {}
void SceneTutorial() {}
void SceneTutorialExit() {}
