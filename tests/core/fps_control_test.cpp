#include <gtest/gtest.h>

#include "core/fps_control.h"
#include "platform/system.h"

namespace {

// The pacer on the virtual clock, starting on a whole millisecond.
class FpsControlTest : public ::testing::Test {
protected:
    void SetUp() override {
        int64_t us = platform::NowMicroseconds();
        platform::AdvanceVirtualClock(1000 - us % 1000);
        start = GetNowMilliseconds();
    }

    // One frame whose work takes workMs; returns the milliseconds slept.
    int Frame(int workMs) {
        platform::AdvanceVirtualClock(int64_t(workMs) * 1000);
        int before = GetNowMilliseconds();
        pacer.WaitFrame();
        return GetNowMilliseconds() - before;
    }
    int Elapsed() const { return GetNowMilliseconds() - start; }

    CFpsControl pacer;
    int start = 0;
};

}  // namespace

TEST_F(FpsControlTest, FirstFrameDoesNotSleep) {
    EXPECT_EQ(Frame(5), 0);
    EXPECT_EQ(pacer.cycleStart, start + 5);
    EXPECT_EQ(pacer.lastTick, start + 5);
    EXPECT_EQ(pacer.frameTimes[0], 0);
    EXPECT_EQ(pacer.slot, 1);
    EXPECT_EQ(pacer.frameCount, 1);
}

TEST_F(FpsControlTest, EachSlotEndsOnItsPointOfTheCycle) {
    Frame(0);
    // Slot k ends at k × 16.66666603 ms truncated: every third slot one
    // millisecond short of the exact sixtieth.
    const struct {
        int slot;
        int endsAt;
    } cases[] = {{1, 16}, {2, 33}, {3, 49}, {4, 66}, {6, 99}, {30, 499}, {59, 983}};
    int slot = 1;
    for (const auto& c : cases) {
        while (slot < c.slot) {
            Frame(1);
            ++slot;
        }
        Frame(1);
        ++slot;
        EXPECT_EQ(Elapsed(), c.endsAt) << "slot " << c.slot;
    }
    // Slot 0 of the next cycle waits for the end of the old one.
    EXPECT_EQ(pacer.slot, 0);
    EXPECT_EQ(Frame(1), 1000 - 984);
    EXPECT_EQ(Elapsed(), 1000);
    EXPECT_EQ(pacer.cycleStart, start + 984);  // read before sleeping
}

TEST_F(FpsControlTest, LateFrameSkipsTheSleepAndTheNextSlotCatchesUp) {
    Frame(0);
    EXPECT_EQ(Frame(40), 0);  // slot 1 aimed at 16 ms
    EXPECT_EQ(pacer.frameTimes[1], 40);
    EXPECT_EQ(Frame(2), 0);   // slot 2 aimed at 33 ms: still late at 42
    EXPECT_EQ(Frame(2), 5);   // slot 3 still aims at its own 49 ms
    EXPECT_EQ(Elapsed(), 49);
    EXPECT_EQ(pacer.frameTimes[3], 7);
}

TEST_F(FpsControlTest, FrozenCounterStandsStillWhileSlotsAndTimesGoOn) {
    Frame(0);
    pacer.frameCountFrozen = 1;
    Frame(3);
    Frame(3);
    EXPECT_EQ(pacer.frameCount, 1);
    EXPECT_EQ(pacer.slot, 3);
    EXPECT_EQ(pacer.frameTimes[1], 16);
    EXPECT_EQ(pacer.frameTimes[2], 17);
    pacer.frameCountFrozen = 0;
    Frame(3);
    EXPECT_EQ(pacer.frameCount, 2);
}

TEST_F(FpsControlTest, AverageChangesOnlyAtTheEndOfEachCycle) {
    Frame(0);
    for (int k = 1; k < 59; ++k) {
        Frame(20);  // every frame late: 20 ms each
        EXPECT_FLOAT_EQ(pacer.averageFrameTime, 16.666666f) << "slot " << k;
    }
    Frame(20);
    EXPECT_FLOAT_EQ(pacer.averageFrameTime, 59 * 20 / 60.0f);
}
