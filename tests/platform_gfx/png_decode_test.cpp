/*
 * Checks the PNG decoder from three sides. A table of one-row images, one per colour type and bit
 * depth, is encoded with platform::EncodePng, decoded again and compared with the expected RGBA
 * pixel by pixel. Damaged byte streams must fail and leave the image empty. LoadImage and
 * LoadDividedImage are run on files written to the test temp directory, with the NullVideo fixture
 * as backing.
 */
#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <cstring>

#include "support/null_video.h"
#include "platform/png_codec.h"
#include "support/png_fixture.h"

namespace {

using testpng::Rgba;

struct PngCase {
    const char* name;
    int width, colorType, bitDepth;
    std::vector<uint8_t> row;  // the one row of pixels, packed
    // palette holds RGB triples. trns holds per-entry alpha for a palette, or two-byte key samples
    // for grey and RGB, so {0, 5, 0, 6, 0, 7} keys the colour (5, 6, 7).
    std::vector<uint8_t> palette, trns;
    // Expected to be true when the colour type carries alpha or trns is non-empty.
    bool hasAlpha;
    std::vector<Rgba> expected;
};

// A failed encode is only recorded through EXPECT and the vector is still returned, so the ASSERT
// on the decode that follows stops that case.
std::vector<uint8_t> Encode(const PngCase& c) {
    platform::PngSpec spec;
    spec.width = c.width;
    spec.height = 1;
    spec.colorType = c.colorType;
    spec.bitDepth = c.bitDepth;
    spec.rows = c.row.data();
    spec.stride = c.row.size();
    spec.palette = c.palette;
    spec.trns = c.trns;
    std::vector<uint8_t> png;
    EXPECT_TRUE(platform::EncodePng(spec, png)) << c.name;
    return png;
}

// Worked rows: 0xD8 at 2 bits is 11 01 10 00, which gives indices 3, 1, 2 with the last pair as
// padding. 0xF3 at 4 bits gives levels 15 and 3, scaled by 17 to 255 and 51. A single trns byte
// covers palette entry 0 only, so entry 1 stays opaque.
const PngCase kCases[] = {
    {"palette with per-entry alpha", 2, PNG_COLOR_TYPE_PALETTE, 8, {0, 1}, {10, 20, 30, 200, 100, 50}, {128}, true,
     {{10, 20, 30, 128}, {200, 100, 50, 255}}},
    {"2-bit palette", 3, PNG_COLOR_TYPE_PALETTE, 2, {0xD8}, {0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3}, {}, false,
     {{3, 3, 3, 255}, {1, 1, 1, 255}, {2, 2, 2, 255}}},
    {"1-bit grey", 2, PNG_COLOR_TYPE_GRAY, 1, {0x80}, {}, {}, false, {{255, 255, 255, 255}, {0, 0, 0, 255}}},
    {"4-bit grey", 2, PNG_COLOR_TYPE_GRAY, 4, {0xF3}, {}, {}, false, {{255, 255, 255, 255}, {51, 51, 51, 255}}},
    {"grey with alpha", 1, PNG_COLOR_TYPE_GRAY_ALPHA, 8, {77, 99}, {}, {}, true, {{77, 77, 77, 99}}},
    {"16-bit RGB keeps the high byte", 1, PNG_COLOR_TYPE_RGB, 16, {0x12, 0x34, 0xAB, 0xCD, 0xFF, 0x00}, {}, {},
     false, {{0x12, 0xAB, 0xFF, 255}}},
    {"16-bit RGBA", 1, PNG_COLOR_TYPE_RGBA, 16, {0x80, 0x00, 0x00, 0x01, 0xFF, 0xFF, 0x7F, 0xFF}, {}, {}, true,
     {{0x80, 0x00, 0xFF, 0x7F}}},
    {"RGB with a key colour", 2, PNG_COLOR_TYPE_RGB, 8, {5, 6, 7, 5, 6, 8}, {}, {0, 5, 0, 6, 0, 7}, true,
     {{5, 6, 7, 0}, {5, 6, 8, 255}}},
    {"grey with a key level", 2, PNG_COLOR_TYPE_GRAY, 8, {9, 10}, {}, {0, 9}, true, {{9, 9, 9, 0}, {10, 10, 10, 255}}},
};

TEST(PngDecode, ExpandsEveryKindToRgba) {
    for (const PngCase& c : kCases) {
        SCOPED_TRACE(c.name);
        const std::vector<uint8_t> png = Encode(c);
        platform::DecodedImage image;
        ASSERT_TRUE(platform::DecodePng(png.data(), png.size(), image, c.name));
        EXPECT_EQ(image.width, c.width);
        EXPECT_EQ(image.height, 1);
        EXPECT_EQ(image.hasAlpha, c.hasAlpha);
        // Checked before the loop so that indexing rgba by x * 4 cannot run past the buffer.
        ASSERT_EQ(image.rgba.size(), size_t(c.width) * 4);
        for (int x = 0; x < c.width; ++x) {
            const Rgba want = c.expected[size_t(x)];
            const uint8_t* got = &image.rgba[size_t(x) * 4];
            EXPECT_EQ((std::vector<int>{got[0], got[1], got[2], got[3]}),
                      (std::vector<int>{want.r, want.g, want.b, want.a}))
                << "pixel " << x;
        }
    }
}

// A valid 16x16 picture to break in different ways.
std::vector<uint8_t> GoodPng() { return testpng::SolidPng(16, 16, Rgba{1, 2, 3, 255}); }

// Chunks start after the 8-byte signature, and each is length, type, data and CRC, hence 12 +
// length per step. A return of 0 means not found, since no chunk can start there.
size_t ChunkOffset(const std::vector<uint8_t>& png, const char* type) {
    for (size_t i = 8; i + 8 <= png.size();) {
        const uint32_t length = uint32_t(png[i]) << 24 | uint32_t(png[i + 1]) << 16 | uint32_t(png[i + 2]) << 8 | png[i + 3];
        if (std::memcmp(&png[i + 4], type, 4) == 0) return i;
        i += 12 + length;
    }
    return 0;
}

TEST(PngDecode, BrokenFilesFailWithoutAPicture) {
    const std::vector<uint8_t> good = GoodPng();
    std::vector<uint8_t> truncated(good.begin(), good.begin() + long(good.size() / 2));
    std::vector<uint8_t> corrupt = good;
    // The byte 10 past the chunk start is the third byte of IDAT data, after 4 length and 4 type
    // bytes.
    corrupt[ChunkOffset(corrupt, "IDAT") + 10] ^= 0x5A;  // bad data, bad CRC
    // A header that asks for a 20000 x 20000 picture, with a correct CRC.
    std::vector<uint8_t> huge = good;
    const size_t ihdr = ChunkOffset(huge, "IHDR");
    // IHDR data starts 8 bytes into the chunk, with width at +8 and height at +12, each
    // big-endian. 0x00004E20 is 20000.
    for (size_t field : {ihdr + 8, ihdr + 12}) {
        huge[field] = 0, huge[field + 1] = 0, huge[field + 2] = 0x4E, huge[field + 3] = 0x20;
    }
    // The CRC covers the 4 type bytes plus 13 IHDR data bytes, 17 in all. It is stored big-endian
    // right after them, at 8 + 13 = 21.
    const uint32_t crc = uint32_t(crc32(0, &huge[ihdr + 4], 17));
    for (int i = 0; i < 4; ++i) huge[ihdr + 21 + size_t(i)] = uint8_t(crc >> (24 - 8 * i));
    const std::vector<uint8_t> notPng{'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0};

    const std::pair<const char*, std::vector<uint8_t>> cases[] = {
        {"truncated", truncated}, {"corrupt", corrupt}, {"oversized", huge}, {"not a png", notPng}, {"empty", {}}};
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        platform::DecodedImage image;
        EXPECT_FALSE(platform::DecodePng(bytes.data(), bytes.size(), image, name));
        // A failed decode must leave no partial picture behind: no pixels and a zero width.
        EXPECT_TRUE(image.rgba.empty());
        EXPECT_EQ(image.width, 0);
    }
    platform::DecodedImage image;
    // The undamaged file still decodes, so each failure above comes from its damage.
    EXPECT_TRUE(platform::DecodePng(good.data(), good.size(), image, "good"));
}

class PngFiles : public NullVideo {};

TEST_F(PngFiles, LoadImageGivesSizesAndMinusOneForBadFiles) {
    const std::string dir = ::testing::TempDir();
    const std::vector<uint8_t> good = testpng::ProbePng(7, 3);
    // Cutting 20 bytes off the end leaves a valid header with incomplete data.
    std::vector<uint8_t> truncated(good.begin(), good.end() - 20);
    ASSERT_TRUE(testpng::WriteFile(dir + "png_good.png", good));
    ASSERT_TRUE(testpng::WriteFile(dir + "png_truncated.png", truncated));

    const int image = LoadImage((dir + "png_good.png").c_str());
    ASSERT_NE(image, -1);
    int w = 0, h = 0;
    EXPECT_EQ(GetImageSize(image, &w, &h), 0);
    EXPECT_EQ(w, 7);
    EXPECT_EQ(h, 3);
    EXPECT_EQ(LoadImage((dir + "png_truncated.png").c_str()), -1);
    EXPECT_EQ(LoadImage((dir + "png_missing.png").c_str()), -1);
    EXPECT_EQ(LoadImage(nullptr), -1);

    // Preset to 7 so the check below sees that a failed load writes -1 into every cell.
    int cells[4] = {7, 7, 7, 7};
    EXPECT_EQ(LoadDividedImage((dir + "png_truncated.png").c_str(), 4, 2, 2, 2, 1, cells), -1);
    for (int c : cells) EXPECT_EQ(c, -1);  // no stale handles left in the array
    std::remove((dir + "png_good.png").c_str());
    std::remove((dir + "png_truncated.png").c_str());
}

}  // namespace
