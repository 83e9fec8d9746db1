#include "core/game_config.h"

#include <vector>

#include "core/file_io.h"

namespace {

// One byte per field, the low byte of its value, in this order; read back
// sign-extended or not as marked. Byte 9 is spare: written 0, ignored.
struct ConfigByte {
    int field;  // -1 for the spare byte
    bool isSigned;
};
constexpr ConfigByte kConfigLayout[kConfigFileSize] = {
    {cfg::kFullScreen, true},    {cfg::kFrameSkip, true},    {cfg::kBackgroundLevel, true},
    {cfg::kParticles, true},     {cfg::kShieldButton, true}, {cfg::kNoMiss, true},
    {cfg::kDebugDisplay, true},  {cfg::kItemAlpha, false},   {cfg::kBossOnly, false},
    {-1, false},                 {cfg::kBgmVolume, false},   {cfg::kSeVolume, false},
    {cfg::kShieldStart, true},   {cfg::kGaugeCheat, true},   {cfg::kAutoSlow, true},
    {cfg::kAutoContinue, true},  {cfg::kScorePosting, true},
};
constexpr int kFrameSkipOffset = 1;

constexpr int32_t kDefaults[cfg::kFieldCount] = {100, 100, 1, 0, 0, 0, 0, 0, 0, 64, 1, 0, 0, 0, 1, 0};

}  // namespace

CGameConfig::CGameConfig() {
    for (int i = 0; i < cfg::kFieldCount; ++i) field[i] = kDefaults[i];
}

int ReadConfigFile(CGameConfig* block) {
    std::vector<uint8_t> bytes;
    if (!block || !fileio::ReadFileBytes(kConfigFileName, bytes, kConfigFileSize)) return -1;
    // A short file: the missing bytes count as 0, the frame skip as 1.
    uint8_t file[kConfigFileSize] = {};
    file[kFrameSkipOffset] = 1;
    for (size_t i = 0; i < bytes.size(); ++i) file[i] = bytes[i];
    for (int i = 0; i < kConfigFileSize; ++i) {
        const ConfigByte& b = kConfigLayout[i];
        if (b.field < 0) continue;
        block->field[b.field] = b.isSigned ? int32_t(int8_t(file[i])) : int32_t(file[i]);
    }
    // The frame code divides by the frame skip.
    if (block->field[cfg::kFrameSkip] < 1) block->field[cfg::kFrameSkip] = 1;
    return 0;
}

int WriteConfigFile(const CGameConfig* block) {
    if (!block) return -1;
    uint8_t file[kConfigFileSize] = {};
    for (int i = 0; i < kConfigFileSize; ++i) {
        const ConfigByte& b = kConfigLayout[i];
        if (b.field >= 0) file[i] = static_cast<uint8_t>(block->field[b.field] & 0xFF);
    }
    return fileio::WriteFileAtomically(kConfigFileName, file, sizeof file) ? 0 : -1;
}
