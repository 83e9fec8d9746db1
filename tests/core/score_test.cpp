/*
 * Drives CScore's per-frame Update and its pending-point and stage bookkeeping directly through
 * its public fields. Update moves pendingPoints into score a few digits at a time, tuning rollStep
 * to the backlog. It also awards eliminator stocks as score passes nextStockThreshold. The
 * remaining tests cover the rate floor, closing a stage and Reset.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "core/score.h"

TEST(Score, RollUpMovesAFewDigitsPerFrame) {
    const struct {
        const char* name;
        int32_t pending, step;
        int32_t pendingAfter, stepAfter;
        int64_t counted;
    } cases[] = {
        {"5 pending: 1 counted, 10 not covered", 5, 100, 4, 100, 1},
        {"exactly 111 pending", 111, 100, 0, 100, 111},
        {"1,000,000 pending: the step grows to 1,000", 1'000'000, 100, 1'000'000 - 1111, 1000, 1111},
        {"second frame: the step grows to 10,000", 1'000'000 - 1111, 1000, 1'000'000 - 1111 - 11111, 10000, 11111},
        {"few pending: the step shrinks by ten", 500, 1000, 389, 100, 111},
        {"50 pending: 1 + 10 counted, 100 not covered", 50, 100, 39, 100, 11},
        {"nothing pending", 0, 100, 0, 100, 0},
        {"exactly 100 steps pending: the step stays", 10'000, 100, 10'000 - 111, 100, 111},
        {"one more than 100 steps: the step grows", 10'001, 100, 10'001 - 1111, 1000, 1111},
        {"exactly 10,000 pending: the step does not shrink", 10'000, 1000, 10'000 - 1111, 1000, 1111},
    };
    // Per these cases, a frame first adjusts the step, never below 100: it grows tenfold when the
    // backlog is more than 100 steps and shrinks tenfold when under ten. The frame then counts 1,
    // 10, 100 and so on up to the step, while each still fits. For example, 5 pending counts only
    // 1, 50 counts 1 + 10 = 11, and 1,000,000 moves the step to 1,000 and counts 1111.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CScore s;
        s.pendingPoints = c.pending;
        s.rollStep = c.step;
        EXPECT_TRUE(s.Update());
        EXPECT_EQ(s.pendingPoints, c.pendingAfter);
        EXPECT_EQ(s.rollStep, c.stepAfter);
        EXPECT_EQ(s.score, c.counted);
    }
}

TEST(Score, HugePendingSumsNeitherOverflowNorGetLost) {
    CScore s;
    // AddPendingPoints clamps at the int32 maximum. The frame cap keeps a broken roll-up from
    // looping forever, and the step must stay within 100..100,000,000 the whole way.
    s.AddPendingPoints(std::numeric_limits<int32_t>::max() - 5);
    s.AddPendingPoints(1'000'000);  // saturates instead of wrapping negative
    EXPECT_EQ(s.pendingPoints, std::numeric_limits<int32_t>::max());
    int frames = 0;
    while (s.pendingPoints > 0 && frames < 100'000) {
        s.Update();
        ++frames;
        ASSERT_GE(s.rollStep, 100);
        ASSERT_LE(s.rollStep, 100'000'000);
    }
    EXPECT_EQ(s.score, std::numeric_limits<int32_t>::max());
    EXPECT_EQ(s.pendingPoints, 0);
    // Fewer than 5000 frames shows that the growing step drains two billion points quickly.
    EXPECT_LT(frames, 5000);
}

TEST(Score, StocksComeAtTheirThresholdsAndNeverMoreThanThree) {
    CScore s;
    s.score = 9'999'999;
    s.Update();
    EXPECT_EQ(s.eliminatorStock, 0);
    s.score = 400'000'000;  // a jump past four thresholds
    const struct {
        int32_t stock, threshold;
    } frames[] = {{1, 110'000'000}, {2, 210'000'000}, {3, 310'000'000}, {3, 410'000'000}, {3, 410'000'000}};
    for (const auto& f : frames) {
        s.Update();
        EXPECT_EQ(s.eliminatorStock, f.stock);
        EXPECT_EQ(s.nextStockThreshold, f.threshold);
    }
    s.eliminatorStock = 1;  // one spent
    s.score = 410'000'000;
    s.Update();
    EXPECT_EQ(s.eliminatorStock, 2);
    // Passing 410,000,000 awards a stock and sets the threshold to -1, after which no further
    // stocks come.
    EXPECT_EQ(s.nextStockThreshold, -1);
    s.score = 2'000'000'000;
    s.Update();
    EXPECT_EQ(s.eliminatorStock, 2);  // no more after the last
}

TEST(Score, HalveRateStopsAtOne) {
    const struct {
        float before, after;
    } cases[] = {{1.5f, 1.0f}, {3.0f, 1.5f}, {1.0f, 1.0f}, {8.0f, 4.0f}};
    for (const auto& c : cases) {
        CScore s;
        s.rate = c.before;
        s.HalveRate();
        EXPECT_FLOAT_EQ(s.rate, c.after) << c.before;
    }
}

TEST(Score, CloseStageRecordsTheStageAndKeepsPendingPoints) {
    CScore s;
    s.score = 1000;
    s.rate = 2.5f;
    s.pendingPoints = 40;
    // Stage n writes slot n - 1: stage 2 records 3500 - 1000 = 2500 and its own rate, then moves
    // stageStartScore to 3500. Pending points are not counted into any stage.
    EXPECT_EQ(s.CloseStage(1), 0);
    s.score = 3500;
    s.rate = 1.5f;
    EXPECT_EQ(s.CloseStage(2), 0);
    EXPECT_EQ(s.stageScores[0], 1000);
    EXPECT_EQ(s.stageScores[1], 2500);
    EXPECT_FLOAT_EQ(s.stageRates[0], 2.5f);
    EXPECT_FLOAT_EQ(s.stageRates[1], 1.5f);
    EXPECT_EQ(s.stageStartScore, 3500);
    EXPECT_EQ(s.pendingPoints, 40);
    // Stages outside 1..5 return -1 and leave the state untouched.
    for (int bad : {0, 6, -1}) {
        EXPECT_EQ(s.CloseStage(bad), -1);
        EXPECT_EQ(s.stageStartScore, 3500);
    }
}

TEST(Score, ResetStartsANewRun) {
    CScore s;
    s.score = 123;
    s.rate = 3.0f;
    s.eliminatorStock = 2;
    s.nextStockThreshold = -1;
    s.pendingPoints = 9;
    s.resumedRun = 1;
    s.rollStep = 1000;
    s.stageScores[2] = 5;
    s.stageRates[4] = 2.0f;
    s.continuesLeft = 0;
    s.stageStartScore = 777;
    s.launchCount = 4;
    // Reset restores every per-run field, including three continues, but keeps launchCount.
    s.Reset();
    EXPECT_EQ(s.score, 0);
    EXPECT_FLOAT_EQ(s.rate, 1.0f);
    EXPECT_EQ(s.eliminatorStock, 0);
    EXPECT_EQ(s.nextStockThreshold, 10'000'000);
    EXPECT_EQ(s.pendingPoints, 0);
    EXPECT_EQ(s.resumedRun, 0);
    EXPECT_EQ(s.rollStep, 100);
    EXPECT_EQ(s.stageScores[2], 0);
    EXPECT_FLOAT_EQ(s.stageRates[4], 1.0f);
    EXPECT_EQ(s.continuesLeft, 3);
    EXPECT_EQ(s.stageStartScore, 0);  // no leftover from the last run
    EXPECT_EQ(s.launchCount, 4);      // the header is not the run's
}
