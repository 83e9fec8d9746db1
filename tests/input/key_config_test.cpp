// "keyconfig.cfg" bytes, its defaults, and the key-name table.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/file_io.h"
#include "core/key_config.h"
#include "core/key_name_table.h"

namespace {

// Files live under gtest's temporary directory.
std::string TempPath(const char* name) { return std::string(::testing::TempDir()) + name; }

// Compares the pad bit and key of every button, labelling each failure with what.
void ExpectConfig(const CKeyConfig& got, const CKeyConfig& want, const char* what) {
    for (int b = 0; b < CONFIG_BUTTON_COUNT; ++b) {
        EXPECT_EQ(got.padBit[b], want.padBit[b]) << what << ", pad bit of button " << b;
        EXPECT_EQ(got.key[b], want.key[b]) << what << ", key of button " << b;
    }
}

// A full file: pad bits 0..15 as 15-b, keys 0x40+b.
std::vector<uint8_t> CustomFile() {
    std::vector<uint8_t> bytes;
    // Writes v as four bytes, low byte first. Sixteen pad bits followed by sixteen keys give 128
    // bytes, and the first field, 15, becomes 0F 00 00 00.
    auto put = [&](uint32_t v) {
        for (int j = 0; j < 4; ++j) bytes.push_back(static_cast<uint8_t>(v >> (8 * j)));
    };
    for (int b = 0; b < 16; ++b) put(15 - b);
    for (int b = 0; b < 16; ++b) put(0x40 + b);
    return bytes;
}

// The same values as CustomFile, as a struct to compare against.
CKeyConfig CustomConfig() {
    CKeyConfig c{};
    for (int b = 0; b < 16; ++b) {
        c.padBit[b] = 15 - b;
        c.key[b] = 0x40 + b;
    }
    return c;
}

}  // namespace

// Button b's pad bit has its low byte at offset 4*b, and its key at 64+4*b. Pause, button 8,
// therefore sits at offsets 32 and 96.
TEST(KeyConfigFile, EncodesLittleEndianPadBitsThenKeys) {
    auto bytes = EncodeKeyConfig(kDefaultKeyConfig);
    ASSERT_EQ(bytes.size(), 128u);
    const uint8_t head[] = {3, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0};
    for (size_t i = 0; i < sizeof head; ++i) EXPECT_EQ(bytes[i], head[i]) << i;
    EXPECT_EQ(bytes[8 * 4], 12);      // pause on bit 12
    EXPECT_EQ(bytes[15 * 4], 19);     // button 15 on bit 19
    EXPECT_EQ(bytes[64], 0xC8);       // first key of up
    EXPECT_EQ(bytes[65], 0);
    EXPECT_EQ(bytes[64 + 8 * 4], 0x01);  // pause on Escape
    EXPECT_EQ(bytes[127], 0);

    // Encoding the custom config must give CustomFile byte for byte, and decoding it must give the
    // config back.
    auto custom = CustomFile();
    auto encoded = EncodeKeyConfig(CustomConfig());
    EXPECT_EQ(std::vector<uint8_t>(encoded.begin(), encoded.end()), custom);
    ExpectConfig(DecodeKeyConfig(custom.data(), custom.size()), CustomConfig(), "round trip");
}

// Only whole 4-byte fields are read. Size 6 yields one pad bit, 68 yields all 16 pad bits and one
// key, and 127 yields 15 keys. Every field not read comes from kDefaultKeyConfig.
TEST(KeyConfigFile, ShortFilesKeepWhatIsThereAndDefaultTheRest) {
    auto full = CustomFile();
    struct Case {
        size_t size;
        int padBitsFromFile;
        int keysFromFile;
    } cases[] = {{0, 0, 0}, {3, 0, 0}, {4, 1, 0}, {6, 1, 0}, {64, 16, 0}, {67, 16, 0}, {68, 16, 1}, {127, 16, 15}};
    for (const Case& c : cases) {
        CKeyConfig want = kDefaultKeyConfig;
        for (int b = 0; b < c.padBitsFromFile; ++b) want.padBit[b] = 15 - b;
        for (int b = 0; b < c.keysFromFile; ++b) want.key[b] = 0x40 + b;
        ExpectConfig(DecodeKeyConfig(full.data(), c.size), want, ("size " + std::to_string(c.size)).c_str());
    }
}

// Each field is checked on its own: a pad bit must be 0..31 and a key 0..255. Values outside, such
// as 32, 0xFFFFFFFF and 0x80000000 as pad bits or 256 and 0xFFFFFFFF as keys, take that button's
// default. The limits 31 and 255 are kept.
TEST(KeyConfigFile, OutOfRangeEntriesFallBackToThatButtonsDefault) {
    auto bytes = CustomFile();
    auto set = [&](int field, uint32_t v) {
        for (int j = 0; j < 4; ++j) bytes[field * 4 + j] = static_cast<uint8_t>(v >> (8 * j));
    };
    set(4, 32);            // shot: pad bit past the state
    set(5, 0xFFFFFFFF);    // shield: -1
    set(6, 31);            // slow: the last valid bit
    set(8, 0x80000000);    // pause: a huge shift
    set(16 + 0, 256);      // up: key past the table
    set(16 + 1, 0xFFFFFFFF);
    set(16 + 2, 255);      // left: the last valid code
    CKeyConfig want = CustomConfig();
    want.padBit[4] = 4;
    want.padBit[5] = 5;
    want.padBit[6] = 31;
    want.padBit[8] = 12;
    want.key[0] = 0xC8;
    want.key[1] = 0xD0;
    want.key[2] = 255;
    ExpectConfig(DecodeKeyConfig(bytes.data(), bytes.size()), want, "out of range");
}

TEST(KeyConfigFile, ReadsAndWritesTheWorkingDirectoryFile) {
    std::string path = TempPath("keyconfig_rw.cfg");
    // Removes any file left over, so the first read takes the missing-file path.
    std::remove(path.c_str());
    CKeyConfig config = CustomConfig();
    EXPECT_FALSE(ReadKeyConfigFile(config, path));  // missing: untouched
    ExpectConfig(config, CustomConfig(), "missing file");

    // The written file must hold exactly the 128-byte record.
    ASSERT_TRUE(WriteKeyConfigFile(config, path));
    std::vector<uint8_t> raw;
    ASSERT_TRUE(fileio::ReadFileBytes(path, raw, 1000));
    EXPECT_EQ(raw, CustomFile());
    CKeyConfig back = kDefaultKeyConfig;
    ASSERT_TRUE(ReadKeyConfigFile(back, path));
    ExpectConfig(back, CustomConfig(), "read back");

    // A file with more than a record reads its first 128 bytes.
    raw.resize(200, 0xEE);
    ASSERT_TRUE(fileio::WriteFileAtomically(path, raw.data(), raw.size()));
    ASSERT_TRUE(ReadKeyConfigFile(back, path));
    ExpectConfig(back, CustomConfig(), "long file");

    // An empty file is there: every entry from the defaults.
    ASSERT_TRUE(fileio::WriteFileAtomically(path, nullptr, 0));
    ASSERT_TRUE(ReadKeyConfigFile(back, path));
    ExpectConfig(back, kDefaultKeyConfig, "empty file");
    std::remove(path.c_str());

    // Writing into a directory that does not exist returns false.
    EXPECT_FALSE(WriteKeyConfigFile(config, TempPath("no_such_dir/keyconfig.cfg")));
}

// The screen default shares every key and every pad bit except button 9's, which is 14 instead of
// 11.
TEST(KeyConfigDefaults, ScreenDefaultDiffersOnlyInButtonNine) {
    for (int b = 0; b < CONFIG_BUTTON_COUNT; ++b) {
        EXPECT_EQ(kKeyConfigScreenDefault.key[b], kDefaultKeyConfig.key[b]) << b;
        if (b != 9) {
            EXPECT_EQ(kKeyConfigScreenDefault.padBit[b], kDefaultKeyConfig.padBit[b]) << b;
        }
    }
    EXPECT_EQ(kDefaultKeyConfig.padBit[9], 11);
    EXPECT_EQ(kKeyConfigScreenDefault.padBit[9], 14);
}

// Name returns an empty string for a code with no name, including -1 and 256 outside the range.
// Exactly 114 codes in 0..255 have a name.
TEST(KeyNameTable, NamesTheListedCodesAndNothingElse) {
    CKeyNameTable names;
    struct Case {
        int code;
        const char* name;
    } cases[] = {
        {0x01, "Escape"}, {0x0B, "Key0"}, {0x1C, "Enter"}, {0x29, "全角/半角"}, {0x2B, "\\"},
        {0x3B, "F1"}, {0x44, "F10"}, {0x4A, "-"}, {0x53, "."}, {0x57, "F11"}, {0x66, "F15"},
        {0x70, "かな"}, {0x79, "変換"}, {0x7B, "無変換"}, {0x7D, "\\"}, {0x94, "漢字"},
        {0xB3, "NumPad_,"}, {0xB8, "Menu"}, {0xC8, "Up"}, {0xDC, "Windows(Right)"},
        // Empty on purpose, or never listed.
        {0x00, ""}, {0x56, ""}, {0x73, ""}, {0xC9, ""}, {0xD1, ""}, {0xE5, ""}, {0xED, ""}, {0xFF, ""},
        {-1, ""}, {256, ""},
    };
    for (const Case& c : cases) EXPECT_STREQ(names.Name(c.code), c.name) << c.code;
    int named = 0;
    // Counts the codes whose name is not empty.
    for (int code = 0; code < 256; ++code) named += *names.Name(code) ? 1 : 0;
    EXPECT_EQ(named, 114);
}
