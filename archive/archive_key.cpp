/*
 * Derives the 12-byte archive key from a key string and XORs buffers with it by their position in
 * the file.
 */
#include "archive/archive_key.h"

#include <cstring>

namespace archive {

void MakeArchiveKey(const char* keyString, ArchiveKey* key) {
    size_t n = keyString ? std::strlen(keyString) : 0;
    // The string "abcde" fills the positions with a b c d e a b c d e a b, and then each position
    // takes its own transform.
    for (size_t i = 0; i < key->size(); ++i)
        (*key)[i] = n ? static_cast<uint8_t>(keyString[i % n]) : kNoKeyFillByte;
    for (size_t i = 0; i < key->size(); ++i) (*key)[i] = ApplyKeyTransform((*key)[i], kKeyTransforms[i]);
}

ArchiveKey AlternativeArchiveKey() {
    ArchiveKey key;
    key.fill(kAlternativeKeyByte);
    return key;
}

void XorWithArchiveKey(size_t size, void* buffer, uint64_t offset, const ArchiveKey& key) {
    auto* p = static_cast<uint8_t*>(buffer);
    // 48 bytes (four turns of the key) starting at this offset's phase, so the
    // bulk runs on 64-bit words.
    uint8_t pattern[48];
    const size_t phase = static_cast<size_t>(offset % 12);
    for (size_t i = 0; i < sizeof pattern; ++i) pattern[i] = key[(phase + i) % 12];
    size_t i = 0;
    // 48 is a multiple of 12, so each block starts at the same phase and the tail can reuse the
    // pattern from its start.
    for (; i + sizeof pattern <= size; i += sizeof pattern) {
        for (size_t w = 0; w < sizeof pattern; w += 8) {
            uint64_t a, b;
            std::memcpy(&a, p + i + w, 8);
            std::memcpy(&b, pattern + w, 8);
            a ^= b;
            std::memcpy(p + i + w, &a, 8);
        }
    }
    for (size_t j = 0; i < size; ++i, ++j) p[i] ^= pattern[j];
}

}  // namespace archive

