// The continue prompt.
// Not built yet: the scene does nothing.
#include "scenes/scenes.h"

void SceneContinue() {}
