// Name entry for the ranking.
// Not built yet: the scene does nothing.
#include "scenes/scenes.h"

void SceneNameEntry() {}
