// "score.dat" as the game writes it, for tests that start a game launched
// before: the header (launch counter, save token), then the ten ranking
// rows, all default unless a best row is given.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "core/save_records.h"

inline std::vector<uint8_t> ScoreFile(int32_t launches, int32_t token, const CRankingRecord* best = nullptr) {
    struct {
        int32_t launches;
        int32_t token;
        CRankingRecord rows[kRankingRows];
    } file;
    static_assert(sizeof file == kScoreFileSize);
    file.launches = launches;
    file.token = token;
    for (CRankingRecord& row : file.rows) row = MakeDefaultRankingRecord();
    if (best) file.rows[0] = *best;
    std::vector<uint8_t> bytes(sizeof file);
    std::memcpy(bytes.data(), &file, sizeof file);
    return bytes;
}
