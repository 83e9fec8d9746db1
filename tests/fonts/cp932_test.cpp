// CP932 decoding: what decodes, what is skipped, and that the length given
// is never read past.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/cp932.h"

namespace {

struct Case {
    const char* name;
    std::string bytes;
    size_t length;
    std::u32string expected;
};

class Cp932Decode : public ::testing::TestWithParam<Case> {};

TEST_P(Cp932Decode, Decodes) {
    const Case& c = GetParam();
    // The bytes sit in a buffer of exactly `length`, so reading past it is
    // an overflow the address sanitizer reports.
    std::vector<char> exact(c.bytes.begin(), c.bytes.begin() + std::min(c.length, c.bytes.size()));
    const auto got = platform::DecodeCp932(exact.data(), exact.size());
    EXPECT_EQ(std::u32string(got.begin(), got.end()), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Cp932Decode,
    ::testing::Values(Case{"Ascii", "Abc 1", 5, U"Abc 1"},
                      Case{"Hiragana", "\x82\xa0\x82\xa2", 4, U"\u3042\u3044"},
                      Case{"HalfWidthKatakana", "\xbb\xd2", 2, U"\uff7b\uff92"},
                      Case{"KanjiWithBackslashTrail", "\x95\x5c", 2, U"\u8868"},
                      Case{"LoneLeadAtTheEnd", "A\x82", 2, U"A"},
                      Case{"LeadBeforeADigit", "\x82" "1", 2, U"1"},
                      Case{"UnmappedPairIsSkipped", "a\x85\x40z", 4, U"az"},
                      Case{"UndefinedSingleByteIsSkipped", "a\xa0z", 3, U"az"},
                      Case{"LengthCutsAPair", "AB\x82\xa0", 3, U"AB"},
                      Case{"StopsAtNul", std::string("AB\0CD", 5), 5, U"AB"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Cp932, Utf8OfAFaceName) {
    // "IPA Pゴシック" as the game spells it.
    const char name[] = "IPA P\x83\x53\x83\x56\x83\x62\x83\x4e";
    EXPECT_EQ(platform::Cp932ToUtf8(name, std::strlen(name)), "IPA Pゴシック");
}

}  // namespace
