// The mode menu: new game, resume, tutorials, stage select.
// Not built yet: the scene does nothing.
#include "scenes/scenes.h"

void SceneChanneling() {}
