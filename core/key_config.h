// The key configuration: which pad bit and which keyboard key stand for each
// logical button, and its file "keyconfig.cfg" in the working directory.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

// Logical buttons. The game reads 0..8; 9..15 are configured and mapped but
// nothing reads them.
enum InputButton : int {
    BUTTON_UP = 0,
    BUTTON_DOWN,
    BUTTON_LEFT,
    BUTTON_RIGHT,
    BUTTON_SHOT,
    BUTTON_SHIELD,
    BUTTON_SLOW,
    BUTTON_COMMAND,
    BUTTON_PAUSE,
};
constexpr int GAME_BUTTON_COUNT = 9;     // buttons the game reads
constexpr int CONFIG_BUTTON_COUNT = 16;  // buttons in the configuration
constexpr int PAD_BIT_COUNT = 32;        // bits of a pad state: a pad bit is 0..31

// The whole content of "keyconfig.cfg": the pad bit of each button, then its
// first key (scan code), as little-endian int32.
struct CKeyConfig {
    int32_t padBit[CONFIG_BUTTON_COUNT];
    int32_t key[CONFIG_BUTTON_COUNT];
};
static_assert(sizeof(CKeyConfig) == 128, "keyconfig.cfg is 128 bytes");

constexpr size_t KEY_CONFIG_FILE_SIZE = sizeof(CKeyConfig);
inline const std::string KEY_CONFIG_FILE_NAME = "keyconfig.cfg";

// One button's row of a table: pad bit and first key.
struct KeyBinding {
    int32_t padBit;
    int32_t key;
};

constexpr CKeyConfig MakeKeyConfig(const KeyBinding (&rows)[CONFIG_BUTTON_COUNT]) {
    CKeyConfig config{};
    for (int b = 0; b < CONFIG_BUTTON_COUNT; ++b) {
        config.padBit[b] = rows[b].padBit;
        config.key[b] = rows[b].key;
    }
    return config;
}

// The configuration the game starts with.
inline constexpr CKeyConfig kDefaultKeyConfig = MakeKeyConfig({
    {3, 0xC8},   // up: Up
    {0, 0xD0},   // down: Down
    {1, 0xCB},   // left: Left
    {2, 0xCD},   // right: Right
    {4, 0x2C},   // shot: Z
    {5, 0x2D},   // shield: X
    {6, 0x2A},   // slow: Shift(Left)
    {7, 0x2E},   // command: C
    {12, 0x01},  // pause: Escape
    {11, 0x1E},  // 9: A
    {13, 0x1F},  // 10: S
    {15, 0x20},  // 11: D
    {16, 0x21},  // 12: F
    {17, 0x10},  // 13: Q
    {18, 0x11},  // 14: W
    {19, 0x12},  // 15: E
});

// What the key-configuration screen's "Default" row loads: the start table
// but for button 9, which gets pad bit 14 there (nothing reads button 9).
inline constexpr CKeyConfig kKeyConfigScreenDefault = [] {
    CKeyConfig config = kDefaultKeyConfig;
    config.padBit[9] = 14;
    return config;
}();

// Second keys that the boot scene and the key-configuration screen add, in
// the order they assign them: arrows for the directions, Enter for shot.
struct SecondKeyBinding {
    int button;
    int key;
};
inline constexpr SecondKeyBinding kFixedSecondKeys[] = {
    {BUTTON_UP, 200}, {BUTTON_DOWN, 208}, {BUTTON_RIGHT, 205}, {BUTTON_LEFT, 203}, {BUTTON_SHOT, 28},
};

constexpr bool IsValidPadBit(int32_t bit) { return bit >= 0 && bit < PAD_BIT_COUNT; }
constexpr bool IsValidKeyCode(int32_t key) { return key >= 0 && key < 256; }

// Every pad bit and key that is out of range becomes that button's entry in
// kDefaultKeyConfig: the values are used as shift counts and indexes.
CKeyConfig SanitizeKeyConfig(CKeyConfig config);

// The file's bytes. Decoding takes what is there (whole int32 values only),
// kDefaultKeyConfig for the rest, and sanitizes the result.
std::array<uint8_t, KEY_CONFIG_FILE_SIZE> EncodeKeyConfig(const CKeyConfig& config);
CKeyConfig DecodeKeyConfig(const uint8_t* bytes, size_t size);

// The boot scene reads the file into the input state:
//     CKeyConfig c;
//     if (ReadKeyConfigFile(c)) input.SetKeyConfig(c);
// and the key-configuration screen writes WriteKeyConfigFile(input.GetKeyConfig()).
//
// False, with `config` untouched, when the file cannot be opened (a missing
// file keeps the defaults). Otherwise the decoded file.
bool ReadKeyConfigFile(CKeyConfig& config, const std::string& path = KEY_CONFIG_FILE_NAME);
// Replaces the file atomically; false (old file kept) when it cannot be written.
bool WriteKeyConfigFile(const CKeyConfig& config, const std::string& path = KEY_CONFIG_FILE_NAME);
