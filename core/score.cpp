#include "core/score.h"

#include <algorithm>
#include <limits>

CScore::CScore() {
    std::ranges::fill(stageRates, 1.0f);
    std::ranges::fill(rankings, MakeDefaultRankingRecord());
}

bool CScore::Update() {
    // 64-bit arithmetic: the step times 100 would pass int32 for large sums.
    int64_t pending = pendingPoints;
    int64_t step = rollStep;
    if (pending > step * 100) {
        step *= 10;
    } else if (step > kMinRollStep && pending < 10'000) {
        step /= 10;
    }
    rollStep = static_cast<int32_t>(step);  // pending fits int32, so the step stays below 10^9

    for (int64_t k = 1; k <= step && pending >= k; k *= 10) {
        pending -= k;
        score += k;
    }
    pendingPoints = static_cast<int32_t>(pending);

    if (nextStockThreshold > 0 && score >= nextStockThreshold) {
        if (eliminatorStock < kMaxEliminatorStock) ++eliminatorStock;
        if (nextStockThreshold <= kLastStockThreshold - kStockThresholdStep) {
            nextStockThreshold += kStockThresholdStep;
        } else {
            nextStockThreshold = -1;
        }
    }
    return true;
}

void CScore::AddPendingPoints(int64_t points) {
    int64_t sum = int64_t(pendingPoints) + points;
    sum = std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
    pendingPoints = static_cast<int32_t>(sum);
}

void CScore::Reset() {
    rate = 1.0f;
    score = 0;
    // Left over from the last run, it would go into the new run's suspend
    // save and come back as its score on a resume.
    stageStartScore = 0;
    eliminatorStock = 0;
    nextStockThreshold = kFirstStockThreshold;
    pendingPoints = 0;
    resumedRun = 0;
    rollStep = kMinRollStep;
    std::ranges::fill(stageScores, 0);
    std::ranges::fill(stageRates, 1.0f);
    continuesLeft = kContinues;
}

namespace {

// Stage scores come back from a suspend save as they were stored, whatever
// they hold: their sum and the difference to the score saturate at the int64
// limits instead of overflowing.
int64_t SaturatingAdd(int64_t a, int64_t b) {
    int64_t sum = 0;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}

int64_t SaturatingSubtract(int64_t a, int64_t b) {
    int64_t difference = 0;
    if (!__builtin_sub_overflow(a, b, &difference)) return difference;
    return b < 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}

}  // namespace

int CScore::CloseStage(int stage) {
    if (stage < 1 || stage > kStages) return -1;
    int64_t earlier = 0;
    for (int i = 0; i < stage - 1; ++i) earlier = SaturatingAdd(earlier, stageScores[i]);
    stageScores[stage - 1] = SaturatingSubtract(score, earlier);
    stageRates[stage - 1] = rate;
    stageStartScore = score;
    return 0;
}

void CScore::HalveRate() {
    rate *= 0.5f;
    if (rate < 1.0f) rate = 1.0f;
}
