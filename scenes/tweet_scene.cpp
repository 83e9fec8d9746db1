// The score-posting prompt.
// Not built yet: the scene does nothing.
#include "scenes/scenes.h"

void SceneTweet() {}
