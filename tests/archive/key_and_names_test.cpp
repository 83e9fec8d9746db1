// The key derivation and scrambling, and the search form of names.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "archive/archive_key.h"
#include "archive/name_search_form.h"

using archive::ArchiveCharacterSet;
using archive::ArchiveKey;

// Each of the 12 bytes takes the character at i modulo the string's length, then its own fixed
// transform: "abc" fills a, b, c, a, b, c and so on.
TEST(ArchiveKey, CyclicFillThenTheFixedTransforms) {
    ArchiveKey key;
    archive::MakeArchiveKey("abc", &key);
    for (size_t i = 0; i < 12; ++i)
        EXPECT_EQ(key[i], archive::ApplyKeyTransform(static_cast<uint8_t>("abc"[i % 3]), archive::kKeyTransforms[i]));

    ArchiveKey seven;
    archive::MakeArchiveKey("quvesta", &seven);
    // "quvesta" has 7 characters, so position 7 wraps to 'q' and position 11 takes 's', the fifth
    // character.
    EXPECT_EQ(seven[7], archive::ApplyKeyTransform('q', archive::kKeyTransforms[7])) << "whole copies, then the start";
    EXPECT_EQ(seven[11], archive::ApplyKeyTransform('s', archive::kKeyTransforms[11]));

    ArchiveKey twelve, longer;
    archive::MakeArchiveKey("abcdefghijkl", &twelve);
    archive::MakeArchiveKey("abcdefghijklmnop", &longer);
    // The key is exactly 12 bytes, so characters past the twelfth change nothing.
    EXPECT_EQ(twelve, longer) << "13 or more characters give their first 12";

    ArchiveKey none, empty;
    archive::MakeArchiveKey(nullptr, &none);
    archive::MakeArchiveKey("", &empty);
    EXPECT_EQ(none, empty) << "an empty key string counts as none";
    // With no characters, every position starts from kNoKeyFillByte before its transform.
    EXPECT_EQ(none[0], archive::ApplyKeyTransform(archive::kNoKeyFillByte, archive::kKeyTransforms[0]));
    ArchiveKey alternative;
    // The alternative key is one byte repeated, with no transform applied.
    alternative.fill(archive::kAlternativeKeyByte);
    EXPECT_EQ(archive::AlternativeArchiveKey(), alternative);
}

TEST(ArchiveKey, ScramblingFollowsTheAbsolutePosition) {
    ArchiveKey key;
    archive::MakeArchiveKey("quvesta", &key);
    std::mt19937 rng(3);
    // The sizes sit around 12 and 48 and include 0, so edge and empty runs are covered.
    for (size_t size : {0u, 1u, 11u, 12u, 47u, 48u, 49u, 500u}) {
        // The last offset lies above 2^32. Taken whole, it selects key byte (2^32 + 7) % 12 = 11;
        // cut to 32 bits, it would select byte 7.
        for (uint64_t offset : {0ull, 1ull, 11ull, 13ull, 4096ull + 5, 0x1'0000'0007ull}) {
            std::vector<uint8_t> data(size), expected(size);
            for (auto& b : data) b = static_cast<uint8_t>(rng());
            for (size_t i = 0; i < size; ++i) expected[i] = data[i] ^ key[(offset + i) % 12];
            std::vector<uint8_t> original = data;
            archive::XorWithArchiveKey(size, data.data(), offset, key);
            EXPECT_EQ(data, expected) << size << " bytes at " << offset;
            // XOR with the same key bytes is its own inverse, so a second pass must restore the
            // input.
            archive::XorWithArchiveKey(size, data.data(), offset, key);
            EXPECT_EQ(data, original);
        }
    }
}

TEST(NameSearchForm, UpperCasesLettersPadsAndStopsAtSeparators) {
    struct Case {
        const char* name;
        uint32_t codePage;
        std::string form;  // without padding
        size_t consumed;
    };
    const Case cases[] = {
        {"stage1.csv", 932, "STAGE1.CSV", 10},
        {"data/x", 932, "DATA", 4},
        {"data\\x", 932, "DATA", 4},
        {"\x82\x61z", 932, "\x82\x61Z", 3},              // trail 'a' stays lower case
        {"\x95\x5cx/y", 932, "\x95\x5cX", 3},            // trail '\' is no separator
        {"\xb0\x5c" "a", 932, "\xb0", 1},                // 0xB0 is no CP932 lead byte
        {"\xb0\x5c" "a", 949, "\xb0\x5c" "A", 3},        // but every high byte leads in CP949
        {"\xb0\x5c" "a", 950, "\xb0\x5c" "A", 3},
        {"\xb0\x5c" "a", 936, "\xb0\x5c" "A", 3},
        {"\xb0\x5c" "a", 1252, "\xb0", 1},               // any other code page: the CP932 rule
        {"ab\x82", 932, "AB\x82", 3},                    // a lead byte at the end stands alone
        {"\x82/b", 932, "\x82", 1},                      // and never swallows a separator
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        archive::NameSearchForm form;
        size_t consumed = 0;
        // CharacterSetFromCodePage decides which high bytes count as lead bytes, and so whether
        // the following byte is shielded from upper-casing and from being read as a separator.
        ASSERT_TRUE(archive::MakeNameSearchForm(archive::CharacterSetFromCodePage(c.codePage), c.name, &form, &consumed));
        // consumed counts the input bytes up to a separator, never the separator itself.
        EXPECT_EQ(consumed, c.consumed);
        // A form always ends in at least one zero byte: "stage1.csv" has 10 characters and takes
        // 10 / 4 + 1 = 3 units of 4 bytes, while "DATA" takes 2.
        EXPECT_EQ(form.length4, c.form.size() / 4 + 1);
        std::string padded = c.form + std::string(form.length4 * 4 - c.form.size(), '\0');
        EXPECT_EQ(std::string(reinterpret_cast<char*>(form.bytes), form.length4 * 4u), padded);
        unsigned parity = 0;
        for (unsigned char b : c.form) parity += b;
        // The parity is the byte sum of the unpadded form, kept to 16 bits.
        EXPECT_EQ(form.parity, parity & 0xFFFF);
    }
}

TEST(NameSearchForm, FourCharactersTakeTwoUnitsAndLongNamesAreRefused) {
    archive::NameSearchForm form;
    ASSERT_TRUE(archive::MakeNameSearchForm(ArchiveCharacterSet::kDefault, "abcd", &form, nullptr));
    EXPECT_EQ(form.length4, 2);
    // A name filling whole units still gets a further unit of zeros.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(form.bytes), 8), std::string("ABCD\0\0\0\0", 8));
    ASSERT_TRUE(archive::MakeNameSearchForm(ArchiveCharacterSet::kDefault, "", &form, nullptr));
    EXPECT_EQ(form.length4, 1);
    // 1019 characters take 1019 / 4 + 1 = 255 units and are accepted; 1020 would need 256 units
    // and are refused.
    EXPECT_TRUE(archive::MakeNameSearchForm(ArchiveCharacterSet::kDefault, std::string(1019, 'a').c_str(), &form, nullptr));
    EXPECT_EQ(form.length4, 255);
    EXPECT_FALSE(archive::MakeNameSearchForm(ArchiveCharacterSet::kDefault, std::string(1020, 'a').c_str(), &form, nullptr));
}
