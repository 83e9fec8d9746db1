/*
 * Maps a code page to its rule for two-byte characters, and builds and compares the search forms
 * that archive names are matched by.
 */
#include "archive/name_search_form.h"

#include <cstring>

namespace archive {

ArchiveCharacterSet CharacterSetFromCodePage(uint32_t codePage) {
    switch (codePage) {
        case 932: return ArchiveCharacterSet::kJapanese;
        case 949: return ArchiveCharacterSet::kKorean;
        case 950: return ArchiveCharacterSet::kTraditionalChinese;
        case 936: return ArchiveCharacterSet::kSimplifiedChinese;
        default: return ArchiveCharacterSet::kDefault;
    }
}

// All three non-Japanese sets share the high-bit rule; the default and Japanese sets use the Shift
// JIS rule.
platform::LeadByteRule LeadRuleOf(ArchiveCharacterSet set) {
    switch (set) {
        case ArchiveCharacterSet::kKorean:
        case ArchiveCharacterSet::kTraditionalChinese:
        case ArchiveCharacterSet::kSimplifiedChinese: return platform::LeadByteRule::kHighBit;
        default: return platform::LeadByteRule::kShiftJis;
    }
}

bool MakeNameSearchForm(ArchiveCharacterSet set, const char* name, NameSearchForm* form, size_t* consumed) {
    const platform::LeadByteRule rule = LeadRuleOf(set);
    const size_t n = std::strlen(name);
    size_t i = 0;
    while (i < n && name[i] != '\\' && name[i] != '/') {
        size_t len = platform::CharacterLength(name, i, n, rule);
        // The limit leaves room for the padding: 1019 bytes gives length4 = 255, i.e. 1020 bytes,
        // within the 1024-byte buffer.
        if (i + len > kMaxSearchName) return false;
        form->bytes[i] = static_cast<uint8_t>(len == 1 ? platform::UpperAscii(name[i]) : name[i]);
        if (len == 2) form->bytes[i + 1] = static_cast<uint8_t>(name[i + 1]);
        i += len;
    }
    // At least one NUL always follows the name: "ab" gives length4 1 with AB and two NULs, and
    // "abcd" gives length4 2 with four NULs.
    const size_t length4 = i / 4 + 1;
    std::memset(form->bytes + i, 0, length4 * 4 - i);
    unsigned parity = 0;
    for (size_t k = 0; k < i; ++k) parity += form->bytes[k];
    // Only the low 16 bits of the byte sum are kept.
    form->parity = static_cast<uint16_t>(parity);
    form->length4 = static_cast<uint16_t>(length4);
    if (consumed) *consumed = i;
    return true;
}

// Length and parity are compared first; a mismatch in either skips the memcmp.
bool SameSearchForm(const NameSearchForm& a, uint16_t length4, uint16_t parity, const uint8_t* bytes) {
    return a.length4 == length4 && a.parity == parity && std::memcmp(a.bytes, bytes, size_t{length4} * 4) == 0;
}

}  // namespace archive
