/*
 * Checks how the config block's 16 int32 fields map to and from the 17-byte file acconfig.cfg,
 * whose byte order differs from the field order. Each test runs in a WorkingDirTest working
 * directory and uses its WriteBytes and ReadBytes helpers to place or inspect the raw file.
 * Reading returns -1 and leaves the defaults when the file is missing, and 0 otherwise; writing
 * returns 0 or -1.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "core/game_config.h"
#include "working_dir.h"

namespace {

using ConfigFileTest = WorkingDirTest;

// Copies all 16 fields so that whole blocks compare in one expectation.
std::vector<int32_t> Fields(const CGameConfig& c) { return std::vector<int32_t>(c.field, c.field + 16); }

}  // namespace

TEST_F(ConfigFileTest, MissingFileKeepsTheDefaults) {
    CGameConfig block;
    EXPECT_EQ(ReadConfigFile(&block), -1);
    EXPECT_EQ(Fields(block), (std::vector<int32_t>{100, 100, 1, 0, 0, 0, 0, 0, 0, 64, 1, 0, 0, 0, 1, 0}));
}

TEST_F(ConfigFileTest, FileBytesBecomeFields) {
    const std::vector<uint8_t> all(17, 0xFF);
    // Byte 1 holds the frame skip, and bytes 10 and 11 land in fields 0 and 1, so 150 and 90
    // become the first two fields.
    std::vector<uint8_t> longer = {1, 3, 2, 1, 2, 1, 1, 200, 1, 77, 150, 90, 0, 1, 1, 2, 1, 9, 9, 9};
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
        std::vector<int32_t> fields;  // field 0..15
    } cases[] = {
        {"empty file: all 0 but the frame skip", {}, {0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"three bytes", {1, 5, 2}, {0, 0, 5, 1, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"one byte: the frame skip counts as 1", {1}, {0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"0xFF everywhere: signed -1, unsigned 255, frame skip 1",
         all,
         {255, 255, 1, -1, -1, -1, -1, -1, -1, 255, -1, -1, -1, 255, -1, -1}},
        {"frame skip 0 reads as 1", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
         {0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"frame skip 0x80 reads as 1", {0, 0x80}, {0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"longer file: the first 17 bytes, spare byte ignored", longer,
         {150, 90, 3, 1, 2, 1, 2, 1, 1, 200, 0, 1, 1, 1, 2, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes("acconfig.cfg", c.bytes);
        // A fresh block for each case keeps values from an earlier read from showing through.
        CGameConfig block;
        ASSERT_EQ(ReadConfigFile(&block), 0);
        EXPECT_EQ(Fields(block), c.fields);
    }
}

TEST_F(ConfigFileTest, WritesSeventeenBytesAndReadsThemBack) {
    CGameConfig block;
    const int32_t fields[16] = {200, 255, 2, 1, 3, 1, 2, 1, 1, 128, 0, 1, 1, 1, 2, 1};
    for (int i = 0; i < 16; ++i) block.field[i] = fields[i];
    ASSERT_EQ(WriteConfigFile(&block), 0);
    // Field 0 goes to byte 10 and field 1 to byte 11.
    EXPECT_EQ(ReadBytes("acconfig.cfg"),
              (std::vector<uint8_t>{1, 2, 3, 1, 2, 1, 1, 128, 1, 0, 200, 255, 0, 1, 1, 2, 1}));
    CGameConfig back;
    ASSERT_EQ(ReadConfigFile(&back), 0);
    EXPECT_EQ(Fields(back), Fields(block));  // volumes above 127 survive

    // 300 − 256 = 44 ends up in byte 10, and -1 becomes 0xFF in byte 0.
    block.field[cfg::kBgmVolume] = 300;  // only the low byte is kept
    block.field[cfg::kFullScreen] = -1;
    ASSERT_EQ(WriteConfigFile(&block), 0);
    std::vector<uint8_t> bytes = ReadBytes("acconfig.cfg");
    EXPECT_EQ(bytes[10], 44);
    EXPECT_EQ(bytes[0], 0xFF);
}

TEST_F(ConfigFileTest, FailedWriteReportsAndKeepsNothingHalfWritten) {
    // With a directory under that name the write must fail, and the check below expects no
    // acconfig.cfg.tmp to be left behind.
    std::filesystem::create_directory("acconfig.cfg");  // cannot be replaced by a file
    CGameConfig block;
    EXPECT_EQ(WriteConfigFile(&block), -1);
    EXPECT_FALSE(std::filesystem::exists("acconfig.cfg.tmp"));
}
