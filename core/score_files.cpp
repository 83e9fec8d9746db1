// The ranking and suspend-save side of the score block.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>

#include "core/file_io.h"
#include "core/save_lock.h"
#include "core/score.h"
#include "platform/system.h"

namespace {

// "score.dat" byte for byte: the header, then the ten rows best first.
struct ScoreFileLayout {
    int32_t launchCount;
    int32_t saveToken;
    CRankingRecord rows[kRankingRows];
};
static_assert(sizeof(ScoreFileLayout) == kScoreFileSize);
static_assert(offsetof(ScoreFileLayout, rows) == 8);

ScoreFileLayout ToFile(const CScore& s) {
    ScoreFileLayout file{s.launchCount, s.saveToken, {}};
    std::ranges::copy(s.rankings, file.rows);
    return file;
}

// A ranking row of the run in the score block, dated today.
void FillRunRow(CRankingRecord* row, const CScore& s, const char* name, int64_t total, float tRate,
                int32_t misses) {
    SetRankingName(row, name);
    row->total = total;
    std::ranges::copy(s.stageScores, row->stageScores);
    std::ranges::copy(s.stageRates, row->stageRates);
    row->tRate = tRate;
    DateTime today{};
    GetLocalDateTime(&today);
    row->year = today.year % 100;
    row->month = today.month;
    row->day = today.day;
    row->misses = misses;
}

template <class... Args>
void AppendFormat(std::string* out, const char* format, Args... args) {
    char line[256];
    int n = std::snprintf(line, sizeof line, format, args...);
    if (n > 0) out->append(line, std::min<size_t>(size_t(n), sizeof line - 1));
}

}  // namespace

bool CScore::ReadScoreFile() {
    ScoreFileLayout file{};
    std::ranges::fill(file.rows, MakeDefaultRankingRecord());
    if (!ReadFileOverLayout(kScoreFileName, &file, sizeof file, nullptr)) return false;
    launchCount = file.launchCount;
    saveToken = file.saveToken;
    for (int i = 0; i < kRankingRows; ++i) {
        rankings[i] = file.rows[i];
        rankings[i].name[kRankingNameLength] = '\0';  // a name that lost its terminator
    }
    return true;
}

int CScore::WriteScoreFile() const {
    const ScoreFileLayout file = ToFile(*this);
    return fileio::WriteFileAtomically(kScoreFileName, &file, sizeof file) ? 0 : -1;
}

int CScore::WriteCountingThisLaunch() {
    // The counter comes from the file and may already stand at its limit; it
    // stays there rather than overflow, so the file is still written.
    if (launchCount < std::numeric_limits<int32_t>::max()) ++launchCount;
    return WriteScoreFile();  // atomically: a crash keeps the old ranking whole
}

int CScore::WriteSuspendPair() const {
    const auto suspend = continueRecord.FileBytes();
    const ScoreFileLayout ranking = ToFile(*this);
    return fileio::WriteFilesTogether({{kContinueFileName, suspend.data(), suspend.size()},
                                       {kScoreFileName, &ranking, sizeof ranking}})
               ? 0
               : -1;
}

bool CScore::BeatsTenthPlace() const { return score > rankings[kRankingRows - 1].total; }

int CScore::AddRanking(const char* name, int32_t missCount) {
    float tRate = 0.0f;
    for (float r : stageRates) tRate += r;
    FillRunRow(&rankings[kRankingRows - 1], *this, name, score, tRate, missCount);
    std::ranges::sort(rankings, [](const CRankingRecord& a, const CRankingRecord& b) {
        return CompareRankRecords(&a, &b) < 0;
    });
    return 0;
}

int CScore::WriteSaveText() const {
    std::string text = "Name     Ye/Mo/Da   Score   TRate    Dead\n";
    for (const CRankingRecord& r : rankings) {
        AppendFormat(&text, "% 8s %02d/%02d/%02d %0lld %03.2f  %d\n", r.name, r.year, r.month, r.day,
                     static_cast<long long>(r.total), static_cast<double>(r.tRate), r.misses);
        AppendFormat(&text, "\tstage1 = %lld , %.2f stage2 = %lld , %.2f,stage3 = %lld , %.2f \n",
                     static_cast<long long>(r.stageScores[0]), static_cast<double>(r.stageRates[0]),
                     static_cast<long long>(r.stageScores[1]), static_cast<double>(r.stageRates[1]),
                     static_cast<long long>(r.stageScores[2]), static_cast<double>(r.stageRates[2]));
    }
    return fileio::WriteFileAtomically(kSaveTextFileName, text.data(), text.size()) ? 0 : -1;
}

CRankingRecord* CScore::MakeResultRecord(CRankingRecord* out, const char* playerName, int32_t missCount) const {
    if (out) FillRunRow(out, *this, playerName, stageStartScore, rate, missCount);
    return out;
}

void CScore::MakeContinueRecord(int32_t stage, int32_t missCount) {
    CContinueRecord& r = continueRecord;
    r.stage = stage;
    std::ranges::copy(stageScores, r.stageScores);
    std::ranges::copy(stageRates, r.stageRates);
    r.rate = rate;
    r.stageStartScore = stageStartScore;
    r.eliminatorStock = eliminatorStock;
    r.nextStockThreshold = nextStockThreshold;
    r.saveToken = saveToken;
    r.continuesLeft = continuesLeft;
    r.misses = missCount;
    r.holdsRun = true;
}

bool CScore::CanResume() const {
    const CContinueRecord& r = continueRecord;
    return r.holdsRun && r.saveToken == saveToken && r.continuesLeft >= 1;
}

void CScore::ResumeFromContinue(int32_t* missCount) {
    // The display's end writes "score.dat" from these fields, from another
    // thread perhaps: never while the new token is in memory and not yet on
    // disk with its suspend save, or is being taken back.
    const fileio::SavesHeld saving;
    CContinueRecord& r = continueRecord;
    const int32_t heldToken = r.saveToken;
    const int32_t heldContinues = r.continuesLeft;
    r.saveToken = GetRandom(0x7fffffff);
    saveToken = r.saveToken;
    rate = 1.0f;
    stageStartScore = r.stageStartScore;
    score = r.stageStartScore;
    eliminatorStock = r.eliminatorStock;
    nextStockThreshold = r.nextStockThreshold;
    if (missCount) *missCount = r.misses;
    r.continuesLeft = std::max(0, r.continuesLeft - 1);
    continuesLeft = r.continuesLeft;
    std::ranges::copy(r.stageScores, stageScores);
    std::ranges::copy(r.stageRates, stageRates);
    // A resume the disk refuses leaves both files as they were, and the run
    // plays on under the old token with its continue unspent: every later
    // write (a Save, the ranking at the close) still pairs with the suspend
    // save on disk, which can be resumed again.
    if (WriteSuspendPair() != 0) {
        r.saveToken = saveToken = heldToken;
        r.continuesLeft = continuesLeft = heldContinues;
    }
}

void CScore::NewSaveToken() { saveToken = GetRandom(0x7fffffff); }
