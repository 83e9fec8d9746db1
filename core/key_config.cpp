/*
 * Converts a CKeyConfig to the file's bytes and back, and forces out-of-range values to the
 * defaults. Field walks both arrays as one list of 32 int32 values, so encoding and decoding share
 * one order.
 */
#include "core/key_config.h"

#include <vector>

#include "core/file_io.h"

namespace {

constexpr size_t kFieldCount = 2 * CONFIG_BUTTON_COUNT;

// Field i of the record in file order: pad bits first, then keys.
template <typename Config>
auto& Field(Config& c, size_t i) {
    // Field 0..15 is padBit[i] and field 16..31 is key[i - 16]. The template serves both const and
    // mutable configs.
    return i < CONFIG_BUTTON_COUNT ? c.padBit[i] : c.key[i - CONFIG_BUTTON_COUNT];
}

}  // namespace

CKeyConfig SanitizeKeyConfig(CKeyConfig config) {
    for (int b = 0; b < CONFIG_BUTTON_COUNT; ++b) {
        if (!IsValidPadBit(config.padBit[b])) config.padBit[b] = kDefaultKeyConfig.padBit[b];
        if (!IsValidKeyCode(config.key[b])) config.key[b] = kDefaultKeyConfig.key[b];
    }
    return config;
}

std::array<uint8_t, KEY_CONFIG_FILE_SIZE> EncodeKeyConfig(const CKeyConfig& config) {
    std::array<uint8_t, KEY_CONFIG_FILE_SIZE> bytes{};
    for (size_t i = 0; i < kFieldCount; ++i) {
        uint32_t v = static_cast<uint32_t>(Field(config, i));
        // Little-endian: 0xC8 becomes C8 00 00 00.
        for (size_t j = 0; j < 4; ++j) bytes[i * 4 + j] = static_cast<uint8_t>(v >> (8 * j));
    }
    return bytes;
}

CKeyConfig DecodeKeyConfig(const uint8_t* bytes, size_t size) {
    CKeyConfig config = kDefaultKeyConfig;
    // A 10-byte input fills only fields 0 and 1 (8 <= 10, but 12 > 10). The other fields keep the
    // defaults.
    for (size_t i = 0; i < kFieldCount && (i + 1) * 4 <= size; ++i) {
        uint32_t v = 0;
        for (size_t j = 0; j < 4; ++j) v |= static_cast<uint32_t>(bytes[i * 4 + j]) << (8 * j);
        Field(config, i) = static_cast<int32_t>(v);
    }
    return SanitizeKeyConfig(config);
}

bool ReadKeyConfigFile(CKeyConfig& config, const std::string& path) {
    std::vector<uint8_t> bytes;
    // config is assigned only after a successful read.
    if (!fileio::ReadFileBytes(path, bytes, KEY_CONFIG_FILE_SIZE)) return false;
    config = DecodeKeyConfig(bytes.data(), bytes.size());
    return true;
}

bool WriteKeyConfigFile(const CKeyConfig& config, const std::string& path) {
    auto bytes = EncodeKeyConfig(config);
    return fileio::WriteFileAtomically(path, bytes.data(), bytes.size());
}
