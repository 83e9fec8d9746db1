// Names inside an archive are compared in their search form: ASCII letters
// upper-cased, two-byte characters copied unchanged, NUL-padded to a multiple
// of 4 with at least one NUL, plus the byte sum ("parity") and the length in
// 4-byte units. Which bytes begin a two-byte character depends on the
// archive's code page.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/multibyte.h"

namespace archive {

enum class ArchiveCharacterSet : int32_t {
    kDefault = 0,  // archives before version 4: the Japanese rule
    kJapanese = 1,
    kKorean = 2,
    kTraditionalChinese = 3,
    kSimplifiedChinese = 4,
};

ArchiveCharacterSet CharacterSetFromCodePage(uint32_t codePage);
platform::LeadByteRule LeadRuleOf(ArchiveCharacterSet set);

struct NameSearchForm {
    uint8_t bytes[1024];
    uint16_t parity;
    uint16_t length4;
};

// The longest name component a search form holds: 4 x 255 bytes with its NUL.
constexpr size_t kMaxSearchName = 1019;

// Builds the search form of the path component at name, which ends at the end
// of the text or at the first '\' or '/' outside a two-byte character. Returns
// false for a component longer than kMaxSearchName. *consumed (when given)
// receives the number of name bytes read.
bool MakeNameSearchForm(ArchiveCharacterSet set, const char* name, NameSearchForm* form, size_t* consumed);

bool SameSearchForm(const NameSearchForm& a, uint16_t length4, uint16_t parity, const uint8_t* bytes);

}  // namespace archive
