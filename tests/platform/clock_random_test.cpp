/*
 * Checks the platform layer's virtual clock, seeded random numbers, fixed date override and
 * in-memory font registry through their public calls. The clock test needs the virtual clock
 * already on. It registers a listener and checks that sleeps and waits move time by exactly their
 * length, reported in microseconds, until the listener is removed. The random test reseeds so its
 * sequence replays, and checks range and spread. The date and font tests change process-wide state
 * and put it back at the end, with a nullptr date and ClearRegisteredFonts.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/platform.h"

TEST(VirtualClock, SleepAdvancesAtOnceAndNotifiesListeners) {
    ASSERT_TRUE(platform::IsVirtualClock());
    int64_t seen = 0;
    // The listener gets each advance in microseconds, so the 250 ms sleep and the 5 ms wait add up
    // to 255000.
    int id = platform::AddVirtualClockListener([&](int64_t us) { seen += us; });
    int before = GetNowMilliseconds();
    Sleep(250);
    WaitMilliseconds(5);
    EXPECT_EQ(GetNowMilliseconds() - before, 255);
    EXPECT_EQ(seen, 255000);
    platform::RemoveVirtualClockListener(id);
    // The clock still moves by 10 ms, but the removed listener no longer sees it.
    Sleep(10);
    EXPECT_EQ(seen, 255000);
    Sleep(-3);  // a negative sleep never moves time backwards
    // 255 + 10 + 0 = 265, so the negative sleep moved the clock by nothing.
    EXPECT_EQ(GetNowMilliseconds() - before, 265);
}

TEST(Random, StaysInRangeAndRepeatsForASeed) {
    SeedRandom(7);
    std::vector<int> first;
    for (int i = 0; i < 1000; ++i) {
        // The bound is inclusive, so GetRandom(9) has the ten values 0 to 9.
        int r = GetRandom(9);
        ASSERT_GE(r, 0);
        ASSERT_LE(r, 9);
        first.push_back(r);
    }
    // The same seed must replay the same 1000 values in order.
    SeedRandom(7);
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(GetRandom(9), first[i]);
    // Every value of a small range turns up, including both ends.
    std::vector<int> hits(10);
    for (int v : first) hits[v]++;
    // 1000 draws over 10 values average 100 each; more than 50 is a loose bound that still catches
    // a missing end value.
    for (int h : hits) EXPECT_GT(h, 50);
    // A zero or negative bound gives 0.
    EXPECT_EQ(GetRandom(0), 0);
    EXPECT_EQ(GetRandom(-5), 0);
}

TEST(Date, FixedDateOverridesTheClock) {
    DateTime fixed{2031, 2, 28, 23, 59, 1};
    // Passing nullptr below drops the override and goes back to the real clock.
    platform::SetFixedDateTime(&fixed);
    DateTime got{};
    ASSERT_EQ(GetLocalDateTime(&got), 0);
    EXPECT_EQ(got.year, 2031);
    EXPECT_EQ(got.month, 2);
    EXPECT_EQ(got.day, 28);
    platform::SetFixedDateTime(nullptr);
    ASSERT_EQ(GetLocalDateTime(&got), 0);
    EXPECT_GE(got.year, 2024);
    // A null output pointer is refused with -1.
    EXPECT_EQ(GetLocalDateTime(nullptr), -1);
}

TEST(FontRegistry, CopiesBytesAndRefusesEmptyInput) {
    platform::ClearRegisteredFonts();
    std::vector<unsigned char> bytes{1, 2, 3};
    // Starting at 99 shows that the call overwrites count, here with 1.
    uint32_t count = 99;
    EXPECT_NE(AddFontMemResourceEx(bytes.data(), 3, nullptr, &count), nullptr);
    EXPECT_EQ(count, 1u);
    bytes[0] = 42;  // the registry keeps its own copy
    ASSERT_EQ(platform::RegisteredFontCount(), 1u);
    EXPECT_EQ(platform::GetRegisteredFont(0).data[0], 1);
    // A null buffer fails and still sets count to 0.
    EXPECT_EQ(AddFontMemResourceEx(nullptr, 10, nullptr, &count), nullptr);
    EXPECT_EQ(count, 0u);
    // A zero length fails too, and a null count pointer is accepted.
    EXPECT_EQ(AddFontMemResourceEx(bytes.data(), 0, nullptr, nullptr), nullptr);
    // Neither failed call added an entry.
    EXPECT_EQ(platform::RegisteredFontCount(), 1u);
    platform::ClearRegisteredFonts();
}

// A game started again in the same process registers its font again: the
// registry keeps one copy, which becomes the newest.
TEST(FontRegistry, TheSameBytesAgainKeepOneCopyAndBecomeTheNewest) {
    platform::ClearRegisteredFonts();
    const std::vector<unsigned char> first{1, 2, 3}, second{4, 5};
    uint32_t count = 0;
    // Three registrations of identical bytes still leave one font counted.
    for (int i = 0; i < 3; ++i) ASSERT_NE(AddFontMemResourceEx(first.data(), 3, nullptr, &count), nullptr);
    EXPECT_EQ(count, 1u);
    ASSERT_NE(AddFontMemResourceEx(second.data(), 2, nullptr, &count), nullptr);
    // Index 1 holds the most recently added font.
    ASSERT_EQ(platform::RegisteredFontCount(), 2u);
    EXPECT_EQ(platform::GetRegisteredFont(1).data[0], 4);
    // Adding the first bytes again keeps two entries but reorders them, so the first bytes are now
    // at index 1 and the second at index 0.
    ASSERT_NE(AddFontMemResourceEx(first.data(), 3, nullptr, &count), nullptr);
    ASSERT_EQ(platform::RegisteredFontCount(), 2u);
    EXPECT_EQ(platform::GetRegisteredFont(1).data[0], 1);  // the newest again
    EXPECT_EQ(platform::GetRegisteredFont(0).data[0], 4);
    platform::ClearRegisteredFonts();
}
