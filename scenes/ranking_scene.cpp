// The ranking screen.
// Not built yet: the scene does nothing.
#include "scenes/scenes.h"

void SceneRanking() {}
