#include <gtest/gtest.h>

#include "platform/platform.h"

// Every suite runs on the virtual clock with a fixed seed, so results never
// depend on how loaded the machine is.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    platform::UseVirtualClock(true);
    SeedRandom(12345);
    return RUN_ALL_TESTS();
}
