// The stage-clear tally.
// Not built yet: the scene does nothing.
#include "scenes/scenes.h"

void SceneStageClear() {}
