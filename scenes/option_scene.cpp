// The options screen and the key configuration.
// Not built yet: the scene does nothing.
#include "scenes/scenes.h"

void SceneOption() {}
