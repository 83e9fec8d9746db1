// The folder the game data comes from in tests: the generated game folder, or
// another copy of it (the packed one, where every data directory is a "dat"
// archive) when ORBALUNE_TEST_GAME_DIR names it. Tests that inspect the
// generated files themselves keep reading ORBALUNE_GAME_DIR.
#pragma once

#include <cstdlib>

inline const char* TestGameDir() {
    const char* dir = std::getenv("ORBALUNE_TEST_GAME_DIR");
    return dir && *dir ? dir : ORBALUNE_GAME_DIR;
}
