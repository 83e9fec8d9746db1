// The main menu.
// Not built yet: the scene does nothing.
#include "scenes/scenes.h"

void SceneMainMenu() {}
