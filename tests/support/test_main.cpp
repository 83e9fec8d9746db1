#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/platform.h"

// Every suite runs on the virtual clock with a fixed seed, so results never
// depend on how loaded the machine is.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // The developers' debug output is on in every suite: tests read it, and a
    // failing run shows it.
    setenv("ORBALUNE_DEBUG", "1", 1);
    platform::UseVirtualClock(true);
    SeedRandom(12345);
    return RUN_ALL_TESTS();
}
