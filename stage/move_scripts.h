// The movement and bullet-pattern files of the loaded stage, found by name.
#pragma once

#include <string>
#include <vector>

// Not built yet: the steps carry nothing until the files are read.
struct MoveStep {};
struct ShotStep {};

struct MoveScript {
    std::string name;
    std::vector<MoveStep> steps;
};

struct ShotScript {
    std::string name;
    std::vector<ShotStep> steps;
};

// Every "*.mov" under "data/stage%d/emove" and every "*.dmq" and "*.csv" under
// "data/stage%d/dmq" into the game object's lists. Not built yet: reads
// nothing.
void LoadMoveAndShotScripts(int stage);
// Empties both lists.
void ClearMoveAndShotScripts();
