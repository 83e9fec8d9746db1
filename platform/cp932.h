// CP932 (Windows Shift-JIS) text to Unicode code points, through iconv.
// Not for the game.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// Decodes at most `length` bytes of `text` (stopping early at a NUL). A lead
// byte without its trail (at the end, or before a byte that cannot trail)
// and any sequence CP932 does not map are skipped; the rest is decoded.
std::vector<char32_t> DecodeCp932(const char* text, size_t length);

// The same text as UTF-8 (face names, messages).
std::string Cp932ToUtf8(const char* text, size_t length);

}  // namespace platform
