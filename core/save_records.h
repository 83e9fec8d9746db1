// The records behind the ranking file "score.dat" and the suspend save
// "saveint.sav", both in the working directory.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

inline constexpr const char* kScoreFileName = "score.dat";
inline constexpr const char* kContinueFileName = "saveint.sav";
inline constexpr const char* kSaveTextFileName = "save.txt";

inline constexpr int kRankingRows = 10;
inline constexpr int kStages = 5;
inline constexpr int kRankingNameLength = 8;

// The save token is stored in "saveint.sav" combined with this constant by
// exclusive or, so the two files do not show the same number. Changing it
// unpairs every suspend save written before.
inline constexpr uint32_t kSaveTokenMask = 0x4F52424Cu;

// One ranking row: the same 104 bytes in memory and in "score.dat"
// (little-endian).
struct CRankingRecord {
    char name[kRankingNameLength + 1];  // at most eight characters and a zero
    uint8_t reserved[7];                // never read
    int64_t total;
    int64_t stageScores[kStages];
    float stageRates[kStages];
    float tRate;                        // the sum of the five stage rates
    int32_t year;                       // modulo 100
    int32_t month;
    int32_t day;
    int32_t misses;                     // "Dead"
};
static_assert(sizeof(CRankingRecord) == 104);
static_assert(offsetof(CRankingRecord, reserved) == 9);
static_assert(offsetof(CRankingRecord, total) == 16);
static_assert(offsetof(CRankingRecord, stageScores) == 24);
static_assert(offsetof(CRankingRecord, stageRates) == 64);
static_assert(offsetof(CRankingRecord, tRate) == 84);
static_assert(offsetof(CRankingRecord, year) == 88);
static_assert(offsetof(CRankingRecord, month) == 92);
static_assert(offsetof(CRankingRecord, day) == 96);
static_assert(offsetof(CRankingRecord, misses) == 100);

// "--------", scores 0, rates and TRate 1.0, dated 10/01/01, no misses.
CRankingRecord MakeDefaultRankingRecord();
// Copies at most eight characters of name and terminates it.
void SetRankingName(CRankingRecord* row, const char* name);
// 1 when b's total is above a's, -1 when below, 0 when equal: sorting with it
// puts the highest total first.
int CompareRankRecords(const CRankingRecord* a, const CRankingRecord* b);

inline constexpr int kContinueFileSize = 72;

// The suspend save in memory: the state at the start of the current stage.
struct CContinueRecord {
    int32_t stage = 0;
    int64_t stageScores[kStages] = {};
    float stageRates[kStages] = {};
    float rate = 0.0f;
    int64_t stageStartScore = 0;
    int32_t eliminatorStock = 0;
    int32_t nextStockThreshold = 0;
    int32_t saveToken = 0;        // plain in memory, masked in the file
    int32_t continuesLeft = 0;
    int32_t misses = 0;
    // True once the record holds a run's state: read whole from the file or
    // made at a stage start. Only such a record may be resumed.
    bool holdsRun = false;

    // Writes "saveint.sav" (72 bytes); -1 when it cannot be written.
    int Write() const;
    // The 72 bytes of "saveint.sav" for this record.
    std::array<uint8_t, kContinueFileSize> FileBytes() const;
    // False when "saveint.sav" cannot be opened (the record unchanged).
    // Otherwise the record takes what the file holds; fields missing from a
    // short file, and those the layout does not store (the stage-start
    // score's high half, stage 3's high half, stages 4 and 5), are 0.
    bool Read();
};


// Reads at most size bytes of the file over the layout, which holds the
// defaults for whatever a short file lacks. False when the file cannot be
// opened; got tells how many bytes it held.
bool ReadFileOverLayout(const char* path, void* layout, size_t size, size_t* got);
inline constexpr int kScoreFileSize = 8 + kRankingRows * static_cast<int>(sizeof(CRankingRecord));
static_assert(kScoreFileSize == 1048);
