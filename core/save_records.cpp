/*
 * Converts the suspend record to and from the 72-byte image of "saveint.sav", and gives the
 * ranking rows a default, a name setter and an order by total. ToFile and FromFile move fields
 * between CContinueRecord and ContinueFileLayout, and the layout is copied to or from disk as raw
 * bytes. ReadFileOverLayout lays whatever bytes a file holds over a struct that already holds
 * defaults, so a short file keeps the defaults it lacks. Writes go through
 * fileio::WriteFileAtomically.
 */
#include "core/save_records.h"

#include <bit>
#include <cstring>
#include <vector>

#include "core/file_io.h"

// The layouts are copied with memcpy, so the file's byte order is memory's byte order only on a
// little-endian host.
static_assert(std::endian::native == std::endian::little,
              "the save files are little-endian and copied as raw bytes");

namespace {

// "saveint.sav" byte for byte. Only the first 20 bytes of the five stage
// scores fit: stages 1 and 2 whole and the low half of stage 3.
struct ContinueFileLayout {
    int32_t stage;
    float rate;
    // Only the low 32 bits of the 64-bit score are stored: a score of 4294967301 (2^32 + 5) comes
    // back as 5.
    uint32_t stageStartScoreLow;
    // FromFile applies the same exclusive or, and (t ^ m) ^ m == t, so the token read back equals
    // the one written.
    uint32_t maskedToken;
    int32_t eliminatorStock;
    int32_t nextStockThreshold;
    int32_t continuesLeft;
    // These bytes are taken from the int64 array's memory, so on a little-endian host they are
    // stageScores[0] and [1] whole (16 bytes) and the low 4 bytes of [2].
    uint8_t stageScoreBytes[20];
    float stageRates[kStages];
    int32_t misses;
};
// Every field is 4 bytes, so there is no padding: seven words make 28, the 20 score bytes end at
// 48, five rates end at 68, and misses ends at 72.
static_assert(sizeof(ContinueFileLayout) == kContinueFileSize);
static_assert(offsetof(ContinueFileLayout, maskedToken) == 12);
static_assert(offsetof(ContinueFileLayout, continuesLeft) == 24);
static_assert(offsetof(ContinueFileLayout, stageScoreBytes) == 28);
static_assert(offsetof(ContinueFileLayout, stageRates) == 48);
static_assert(offsetof(ContinueFileLayout, misses) == 68);

ContinueFileLayout ToFile(const CContinueRecord& r) {
    ContinueFileLayout f{};
    f.stage = r.stage;
    f.rate = r.rate;
    f.stageStartScoreLow = static_cast<uint32_t>(r.stageStartScore);
    f.maskedToken = static_cast<uint32_t>(r.saveToken) ^ kSaveTokenMask;
    f.eliminatorStock = r.eliminatorStock;
    f.nextStockThreshold = r.nextStockThreshold;
    f.continuesLeft = r.continuesLeft;
    std::memcpy(f.stageScoreBytes, r.stageScores, sizeof f.stageScoreBytes);
    std::memcpy(f.stageRates, r.stageRates, sizeof f.stageRates);
    f.misses = r.misses;
    return f;
}

void FromFile(const ContinueFileLayout& f, CContinueRecord* r) {
    r->stage = f.stage;
    r->rate = f.rate;
    r->stageStartScore = f.stageStartScoreLow;
    r->saveToken = static_cast<int32_t>(f.maskedToken ^ kSaveTokenMask);
    r->eliminatorStock = f.eliminatorStock;
    r->nextStockThreshold = f.nextStockThreshold;
    r->continuesLeft = f.continuesLeft;
    // Zeroing first leaves stages 4 and 5 and the high half of stage 3 at 0, since only 20 of the
    // 40 bytes are copied.
    std::memset(r->stageScores, 0, sizeof r->stageScores);
    std::memcpy(r->stageScores, f.stageScoreBytes, sizeof f.stageScoreBytes);
    std::memcpy(r->stageRates, f.stageRates, sizeof r->stageRates);
    r->misses = f.misses;
}

}  // namespace

// Copies bytes.size() bytes into layout, so it relies on ReadFileBytes returning no more than size
// bytes; an empty file changes nothing and still returns true.
bool ReadFileOverLayout(const char* path, void* layout, size_t size, size_t* got) {
    std::vector<uint8_t> bytes;
    if (!fileio::ReadFileBytes(path, bytes, size)) return false;
    if (!bytes.empty()) std::memcpy(layout, bytes.data(), bytes.size());
    if (got) *got = bytes.size();
    return true;
}

CRankingRecord MakeDefaultRankingRecord() {
    CRankingRecord row{};
    SetRankingName(&row, "--------");
    for (float& r : row.stageRates) r = 1.0f;
    row.tRate = 1.0f;
    row.year = 10;
    row.month = 1;
    row.day = 1;
    return row;
}

void SetRankingName(CRankingRecord* row, const char* name) {
    // Zeroing all nine bytes terminates the name and fills the rest of a short one; strnlen caps
    // the copy at 8, so "ABCDEFGHIJ" is stored as "ABCDEFGH".
    std::memset(row->name, 0, sizeof row->name);
    // At most eight characters; the ninth byte stays the zero.
    if (name) std::memcpy(row->name, name, strnlen(name, kRankingNameLength));
}

// Sorting keeps a before b when this is negative, which happens when a's total is higher.
int CompareRankRecords(const CRankingRecord* a, const CRankingRecord* b) {
    if (b->total > a->total) return 1;
    if (b->total < a->total) return -1;
    return 0;
}

std::array<uint8_t, kContinueFileSize> CContinueRecord::FileBytes() const {
    const ContinueFileLayout f = ToFile(*this);
    std::array<uint8_t, kContinueFileSize> bytes;
    std::memcpy(bytes.data(), &f, sizeof f);
    return bytes;
}

int CContinueRecord::Write() const {
    const auto bytes = FileBytes();
    return fileio::WriteFileAtomically(kContinueFileName, bytes.data(), bytes.size()) ? 0 : -1;
}

bool CContinueRecord::Read() {
    // Starting from the default record's image means a short file leaves its missing fields as a
    // default record holds them, and the token decodes back to 0.
    ContinueFileLayout f = ToFile(CContinueRecord{});
    size_t got = 0;
    if (!ReadFileOverLayout(kContinueFileName, &f, sizeof f, &got)) return false;
    FromFile(f, this);
    // A cut-off save cannot be trusted to resume a run from.
    holdsRun = got == sizeof f;
    return true;
}
