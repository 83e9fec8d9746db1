// The recorder of direction commands entered while the command key is held.
#pragma once

#include <cstdint>

// Not built yet: only the follow-up mode the HUD reads (1 after a.chaser:
// a.stinger comes next; 2: a.seed comes next).
class CCommandRecorder {
public:
    int32_t followUpMode = 0;
};
