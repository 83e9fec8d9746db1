// Double-byte text in names and lines. The game's data and its tables are in
// CP932 (Shift-JIS); archives may also carry Korean or Chinese names. A lead
// byte and its trail byte form one character that must never be split, upper-
// cased or mistaken for a separator ("表" is 0x95 0x5C: its trail is a '\').
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace platform {

enum class LeadByteRule {
    kShiftJis,  // lead bytes 0x81-0x9F and 0xE0-0xFC (CP932)
    kHighBit,   // every byte from 0x80 (CP949, CP950, CP936)
};

constexpr bool IsLeadByte(uint8_t b, LeadByteRule rule) {
    if (rule == LeadByteRule::kHighBit) return b >= 0x80;
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

// No trail byte of the four code pages lies below 0x40, so a lead byte in
// front of a NUL, a '/', a digit or a line end is a lone byte. That keeps a
// stray lead byte (or a UTF-8 byte read by these rules) from swallowing a
// terminator or a separator.
constexpr bool IsTrailByte(uint8_t b) { return b >= 0x40; }

// Length of the character at text[i] (1 or 2), given that text has n bytes.
constexpr size_t CharacterLength(const char* text, size_t i, size_t n, LeadByteRule rule) {
    if (i + 1 < n && IsLeadByte(static_cast<uint8_t>(text[i]), rule) &&
        IsTrailByte(static_cast<uint8_t>(text[i + 1])))
        return 2;
    return 1;
}

constexpr char UpperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Upper-cases ASCII letters; two-byte characters stay as they are.
inline void UpperCaseString(std::string& text, LeadByteRule rule) {
    for (size_t i = 0; i < text.size();) {
        size_t len = CharacterLength(text.data(), i, text.size(), rule);
        if (len == 1) text[i] = UpperAscii(text[i]);
        i += len;
    }
}

// The order directory listings come in: ASCII letter case ignored, ties
// broken by the bytes, so loose and packed listings agree and never depend on
// the file system.
inline bool NameListingLess(const char* a, const char* b) {
    for (size_t i = 0;; ++i) {
        auto x = static_cast<unsigned char>(UpperAscii(a[i])), y = static_cast<unsigned char>(UpperAscii(b[i]));
        if (x != y) return x < y;
        if (x == 0) break;
    }
    for (size_t i = 0;; ++i) {
        auto x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
        if (x != y || x == 0) return x < y;
    }
}

// Text files of the game are CP932.
constexpr LeadByteRule kTextLeadByteRule = LeadByteRule::kShiftJis;

constexpr LeadByteRule LeadRuleOfCodePage(uint32_t codePage) {
    return codePage == 949 || codePage == 950 || codePage == 936 ? LeadByteRule::kHighBit : LeadByteRule::kShiftJis;
}

// The rule paths are split by (SetPathCodePage in files.h).
LeadByteRule PathLeadByteRule();

}  // namespace platform
