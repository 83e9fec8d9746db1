// Shared by the image suites: the game-folder fixture, and the size a PNG
// file of the generated folder declares.
#pragma once

#include <string>

#include "support/game_folder.h"


// The file a path of the image lists names inside the game folder, spelled as
// the generator writes it (backslashes become slashes).
std::string GameFile(const char* path);

// False when the file is missing or does not start like a PNG.
bool ReadPngSize(const std::string& file, int* width, int* height);
