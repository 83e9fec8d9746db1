// The score block of the game object: the 64-bit score and the points
// waiting to roll into it, the rate, per-stage scores and rates, the
// Diruvirode stock the score buys, the continues, the ranking and the
// suspend-save record.
#pragma once

#include <cstdint>

#include "core/save_records.h"

class CScore {
public:
    static constexpr int32_t kFirstStockThreshold = 10'000'000;
    static constexpr int32_t kStockThresholdStep = 100'000'000;
    static constexpr int32_t kLastStockThreshold = 410'000'000;
    static constexpr int32_t kMaxEliminatorStock = 3;
    static constexpr int32_t kContinues = 3;
    static constexpr int32_t kMinRollStep = 100;

    CScore();

    // Once per in-game frame: rolls a few digits of the pending points into
    // the score (faster the more are waiting) and grants a Diruvirode stock at
    // each threshold. Always true.
    bool Update();
    // What hits and kills pay. The sum stays within int32 instead of wrapping.
    void AddPendingPoints(int64_t points);
    // A new run.
    void Reset();
    // Stage-clear bookkeeping for stage 1..5; -1 for another number.
    int CloseStage(int stage);
    // A continue halves the rate, but not below 1.0.
    void HalveRate();

    // --- ranking and save files -------------------------------------------------
    // Reads "score.dat" over the default header and rows; false when missing.
    bool ReadScoreFile();
    // Writes "score.dat": the header, then the ten rows. -1 when it cannot.
    int WriteScoreFile() const;
    // The shut-down's write: counts this launch (a counter at its limit stays
    // there) and writes "score.dat". -1 when it cannot.
    int WriteCountingThisLaunch();
    // Writes the suspend save ("saveint.sav" from continueRecord) and
    // "score.dat" together, as they must pair up: whatever instant the game
    // is killed at, the next start finds the old pair or the new one. -1
    // when they cannot be written (both then stay as they were); 0 once the
    // new pair is the save, even when a failed rename leaves it to be
    // finished before either file is next written or at the next start.
    int WriteSuspendPair() const;
    // True when the run's score beats the tenth row (a tie does not).
    bool BeatsTenthPlace() const;
    // Writes the finished run over the tenth row, dated today, and sorts.
    int AddRanking(const char* name, int32_t missCount);
    // Writes "save.txt", a text listing of the ten rows. -1 when it cannot.
    int WriteSaveText() const;
    // A row for the score-posting text: total = the stage-start score, TRate =
    // the current rate.
    CRankingRecord* MakeResultRecord(CRankingRecord* out, const char* playerName, int32_t missCount) const;
    // Fills the suspend-save record with the state at the start of `stage`.
    void MakeContinueRecord(int32_t stage, int32_t missCount);
    // True when the suspend save holds a run, pairs with "score.dat" by token
    // and has a continue left: only then may a resume be offered.
    bool CanResume() const;
    // Resumes the run of the suspend save with one continue fewer and a new
    // token, then rewrites both files. *missCount takes the record's misses.
    // When the files cannot be written the run is resumed all the same, under
    // the old token and with the continue unspent.
    void ResumeFromContinue(int32_t* missCount);
    void NewSaveToken();

    int32_t launchCount = 0;      // first word of the "score.dat" header
    int32_t saveToken = 0;        // second word; pairs "score.dat" with the suspend save
    int64_t stageScores[kStages] = {};
    int64_t stageStartScore = 0;
    int64_t score = 0;
    int32_t rollStep = kMinRollStep;
    float stageRates[kStages];
    float rate = 1.0f;
    int32_t pendingPoints = 0;
    CRankingRecord rankings[kRankingRows];
    int32_t nextStockThreshold = kFirstStockThreshold;  // -1 when no more stocks come
    int32_t eliminatorStock = 0;
    int32_t continuesLeft = kContinues;
    uint8_t resumedRun = 0;
    CContinueRecord continueRecord;
};
