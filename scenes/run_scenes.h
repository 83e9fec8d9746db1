// What the scenes of a run (pause, name entry, ranking, score posting) offer
// each other and their tests besides the scene functions themselves.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/save_records.h"

class CGameSystem;

// --- pause ------------------------------------------------------------------
// Shot on "Save" is taken only in a normal run past stage 1 whose suspend
// save still has a continue left.
bool PauseSaveAllowed(const CGameSystem& game);
// "Save" is drawn at full strength (with the continues left beside it)
// unless it is a stage-select run, stage 1, or a resumed run out of
// continues.
bool PauseSaveShown(const CGameSystem& game);

// --- name entry -----------------------------------------------------------------
inline constexpr int kNameGridCells = 60;   // 5 rows of 12
inline constexpr int kNameGridColumns = 12;
inline constexpr int kNameEndCell = 57;     // cells 57..59 are the "end" field
// The character cell 0..56 types (the font's glyph of that number; cells
// 36..39 type a blank); 0 for the "end" cells and anything outside the grid.
char NameEntryCharOfCell(int cell);
// The name-entry screen: the grid, the name, score and rate, the line under
// the name and "end"; the two highlight boxes only when asked.
void DrawNameEntryScreen(CGameSystem& game, bool highlights);
// The game closed during name entry (window, SIGTERM): the run that
// qualified still goes into the ranking, with the name typed so far, before
// the shut-down writes "score.dat". Nothing outside name entry.
void StoreNameEntryAtShutDown(CGameSystem& game);

// --- ranking ----------------------------------------------------------------------
inline constexpr size_t kRankingTextSize = 40;
struct RankingRowTexts {
    char name[kRankingTextSize];
    char date[kRankingTextSize];
    char total[kRankingTextSize];
    char rate[kRankingTextSize];
    char misses[kRankingTextSize];
};
// The five texts of one row as the ranking table shows them. The name is
// read no further than its eight characters, terminated or not.
RankingRowTexts MakeRankingRowTexts(const CRankingRecord& row);

// --- score posting -------------------------------------------------------------------
inline constexpr size_t kPostedTextSize = 282;
inline constexpr const char* kScorePostingProgram = "sharescore.exe";
// The text handed to the score-posting program: the run's total and misses.
// Bounded by size; returns the length written.
int FormatPostedText(char* out, size_t size, int64_t total, int32_t misses);
