// The sample data generator: every part (pictures, effects, music, fonts)
// registers a step; the program runs them all into the game folder.
#pragma once

#include <string>

namespace sample_data {

// A step writes its files under gameDir and returns false on any failure.
using StepFunction = bool (*)(const std::string& gameDir);

struct StepRegistrar {
    StepRegistrar(const char* name, StepFunction run);
};

// The debug-cells switch (--debug-cells): every picture cell drawn as a
// numbered, outlined box in its own hue instead of its look.
bool DebugCells();
void SetDebugCells(bool on);

// Creates every directory on the way to path's parent.
bool MakeParentDirectories(const std::string& path);

}  // namespace sample_data
