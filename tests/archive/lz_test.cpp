// The LZ decoder on hand-made blocks (every token form and every corrupt
// block it must refuse) and on round trips through our encoder.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "archive/archive_format.h"
#include "archive/archive_lz.h"

using archive::DecodeArchiveData;
using Bytes = std::vector<uint8_t>;

namespace {

constexpr uint8_t kEsc = 0x40;

// Layout: decoded size at offset 0, total block size including the 9-byte header at 4, escape byte
// at 8, tokens from 9. Block(3, Lit("abc")) is 12 bytes and stores 12 at offset 4.
Bytes Block(uint32_t decodedSize, const Bytes& tokens, uint8_t escape = kEsc) {
    Bytes b(9 + tokens.size());
    archive::StoreU32(b.data(), decodedSize);
    archive::StoreU32(b.data() + 4, static_cast<uint32_t>(b.size()));
    b[8] = escape;
    std::copy(tokens.begin(), tokens.end(), b.begin() + 9);
    return b;
}

Bytes Lit(const std::string& s) { return Bytes(s.begin(), s.end()); }

// A match token written from the format's description, independently of the encoder.
Bytes Match(size_t length, size_t distance, uint8_t escape = kEsc) {
    // A match token is: escape, code byte, optional extra length byte, then distance − 1 in 1 to 3
    // bytes, lowest byte first.
    size_t l = length - 4, field = distance - 1;
    size_t fieldBytes = field < 0x100 ? 1 : field < 0x10000 ? 2 : 3;
    // Bits 3 to 7 hold the low 5 bits of length − 4, bit 2 flags the extra byte, and bits 0 and 1
    // hold the distance byte count − 1. Match(7, 2) gives code 0x18, so the bytes are 40 18 01.
    unsigned code = static_cast<unsigned>((l & 31) << 3 | (l >= 32 ? 4 : 0) | (fieldBytes - 1));
    // Codes at or above the escape are stored one higher, so escape followed by escape stays a
    // literal. Match(13, 3) has code 0x48 and stores 0x49.
    Bytes t{escape, static_cast<uint8_t>(code < escape ? code : code + 1)};
    // The extra byte holds (length − 4) >> 5, so the longest match is 4 + 255 × 32 + 31 = 8195.
    if (l >= 32) t.push_back(static_cast<uint8_t>(l >> 5));
    for (size_t i = 0; i < fieldBytes; ++i) t.push_back(static_cast<uint8_t>(field >> (8 * i)));
    return t;
}

Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Decodes into a buffer of exactly the decoded size, so ASan sees any overrun.
int64_t Decode(const Bytes& block, Bytes* out, size_t* produced = nullptr) {
    // A block under 4 bytes gets an empty buffer; the 0xEE fill shows any byte the decoder leaves
    // unwritten.
    uint32_t size = block.size() >= 4 ? archive::LoadU32(block.data()) : 0;
    out->assign(size, 0xEE);
    return DecodeArchiveData(block.data(), block.size(), out->data(), out->size(), produced);
}

std::string Text(const Bytes& b) { return std::string(b.begin(), b.end()); }

}  // namespace

TEST(LzDecode, TokenForms) {
    struct Case {
        const char* name;
        Bytes block;
        std::string expected;
    };
    std::string far = "XYZW" + std::string(70000, 'q');
    const std::vector<Case> cases = {
        {"literals", Block(3, Lit("abc")), "abc"},
        {"escape escape is one escape byte", Block(3, Lit("a@@b")), "a@b"},
        {"distance 1 length 10 repeats the last byte", Block(11, Lit("x") + Bytes{kEsc, 0x30, 0x00}),
         std::string(11, 'x')},
        {"distance 2 overlaps", Block(9, Lit("ab") + Match(7, 2)), "ababababa"},
        {"distance 3 overlaps, long", Block(16, Lit("abc") + Match(13, 3)), "abcabcabcabcabca"},
        {"code byte 0x41 is code 0x40 (length 12, one distance byte)", Block(16, Lit("abcd") + Bytes{kEsc, 0x41, 3}),
         "abcdabcdabcdabcd"},
        {"longest match, 8195 bytes", Block(8196, Lit("z") + Bytes{kEsc, 0xFD, 0xFF, 0x00}), std::string(8196, 'z')},
        {"two-byte distance", Block(300 + 4, Lit("ABCD") + Lit(std::string(296, '.')) + Match(4, 300)),
         "ABCD" + std::string(296, '.') + "ABCD"},
        {"three-byte distance",
         Block(static_cast<uint32_t>(far.size() + 4),
               Lit("XYZWq") + Match(8195, 1) + Match(8195, 1) + Match(8195, 1) + Match(8195, 1) + Match(8195, 1) +
                   Match(8195, 1) + Match(8195, 1) + Match(8195, 1) + Match(4439, 1) + Match(4, far.size())),
         far + "XYZW"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes out;
        size_t produced = 0;
        EXPECT_EQ(Decode(c.block, &out, &produced), static_cast<int64_t>(c.expected.size()));
        EXPECT_EQ(produced, c.expected.size());
        EXPECT_EQ(Text(out), c.expected);
    }
}

TEST(LzDecode, EmptyTokenAreaOrNoBufferOnlyReportsTheSize) {
    Bytes block = Block(5, {});
    Bytes out(5, 0xEE);
    // With no tokens, the call returns the decoded size and writes nothing.
    EXPECT_EQ(DecodeArchiveData(block.data(), block.size(), out.data(), out.size()), 5);
    EXPECT_EQ(out, Bytes(5, 0xEE)) << "nothing written";
    Bytes full = Block(3, Lit("abc"));
    EXPECT_EQ(DecodeArchiveData(full.data(), full.size(), nullptr, 0), 3);
}

TEST(LzDecode, CorruptBlocksAreRefusedWithinTheirBuffers) {
    Bytes header = Block(4, Lit("abcd"));
    Bytes shortSize = header;
    archive::StoreU32(shortSize.data() + 4, 8);
    Bytes longSize = header;
    archive::StoreU32(longSize.data() + 4, 99);
    struct Case {
        const char* name;
        Bytes block;
    };
    const std::vector<Case> cases = {
        {"distance-size field of 3", Block(8, Lit("abcd") + Bytes{kEsc, 0x03, 0, 0, 0, 0})},
        {"code byte 0x3F below the escape is not shifted: size field 3", Block(20, Lit("abcd") + Bytes{kEsc, 0x3F, 0, 0, 0, 0, 0})},
        {"distance before the start", Block(8, Lit("ab") + Match(6, 3))},
        {"distance from an empty output", Block(4, Match(4, 1))},
        {"literals past the decoded size", Block(2, Lit("abc"))},
        {"escape pair past the decoded size", Block(1, Lit("a@@"))},
        {"match past the decoded size", Block(5, Lit("a") + Match(5, 1))},
        {"escape cut off", Block(2, Lit("a@"))},
        {"extra length byte cut off", Block(50, Lit("a") + Bytes{kEsc, 0x04})},
        {"distance bytes cut off", Block(50, Lit("a") + Bytes{kEsc, 0x01, 0x00})},
        {"block size below the header", shortSize},
        {"block size past the bytes given", longSize},
        {"header cut off", Bytes{4, 0, 0, 0, 9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes out;
        EXPECT_EQ(Decode(c.block, &out), -1);
    }
    Bytes small(3);
    EXPECT_EQ(DecodeArchiveData(header.data(), header.size(), small.data(), small.size()), -1)
        << "a buffer below the decoded size";
}

TEST(LzEncode, RoundTripsAndCompresses) {
    std::mt19937 rng(7);
    auto randomBytes = [&](size_t n) {
        Bytes b(n);
        for (auto& x : b) x = static_cast<uint8_t>(rng());
        return b;
    };
    Bytes text;
    for (int i = 0; i < 3000; ++i) {
        std::string line = "100," + std::to_string(i % 37) + ",enemy_" + std::to_string(i % 11) + ",0.5\r\n";
        text.insert(text.end(), line.begin(), line.end());
    }
    Bytes noise = randomBytes(100000);
    // The second half needs a distance of 100000, beyond what a 2-byte field reaches.
    Bytes farRepeat = noise + noise;  // the second half is one match back 100000 bytes
    Bytes everyValue;
    // Since 7 is odd, i × 7 mod 256 passes through every byte value, the escape included.
    for (int i = 0; i < 5000; ++i) everyValue.push_back(static_cast<uint8_t>(i * 7));
    const std::vector<std::pair<const char*, Bytes>> cases = {
        {"empty", {}},
        {"one byte", {42}},
        {"noise", randomBytes(5000)},
        {"text", text},
        {"zeros", Bytes(100000, 0)},
        {"repeat beyond 64 KiB", farRepeat},
        {"every byte value, escapes in the literals", everyValue},
    };
    for (const auto& [name, data] : cases) {
        SCOPED_TRACE(name);
        Bytes block = archive::EncodeArchiveData(data.data(), data.size());
        Bytes out;
        size_t produced = 0;
        EXPECT_EQ(Decode(block, &out, &produced), static_cast<int64_t>(data.size()));
        EXPECT_EQ(produced, data.size());
        EXPECT_EQ(out, data);
    }
    // The 3000 lines draw on only 37 and 11 variants, so they must shrink below a quarter.
    EXPECT_LT(archive::EncodeArchiveData(text.data(), text.size()).size(), text.size() / 4);
    // The repeated copy must cost under 1000 bytes, a single long-distance match chain rather than
    // literals.
    EXPECT_LT(archive::EncodeArchiveData(farRepeat.data(), farRepeat.size()).size(), noise.size() + 1000);
}
