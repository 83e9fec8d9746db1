// The archive key: 12 bytes, byte p of an archive file stored XORed with
// key[p mod 12]. The reader and the packer both take every constant from here.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace archive {

using ArchiveKey = std::array<uint8_t, 12>;

// Each key position goes through its own fixed transform: rotate left, then
// complement, then XOR with a constant.
struct KeyTransform {
    uint8_t rotateLeft;
    bool complement;
    uint8_t xorWith;
};

constexpr KeyTransform kKeyTransforms[12] = {
    {0, true, 0x00},  {3, false, 0x00}, {0, false, 0x5C}, {5, true, 0x00},
    {1, false, 0x3A}, {2, true, 0x91},  {4, false, 0x00}, {0, true, 0x6E},
    {7, false, 0xC3}, {6, false, 0x00}, {3, true, 0x27},  {1, true, 0xB4},
};

// Fills the key before the transforms when no key string is set (or it is empty).
constexpr uint8_t kNoKeyFillByte = 0xAA;
// The alternative key: every byte this value, no transform.
constexpr uint8_t kAlternativeKeyByte = 0xFF;

constexpr uint8_t ApplyKeyTransform(uint8_t b, KeyTransform t) {
    unsigned r = t.rotateLeft & 7;
    uint8_t v = r ? static_cast<uint8_t>((b << r) | (b >> (8 - r))) : b;
    if (t.complement) v = static_cast<uint8_t>(~v);
    return static_cast<uint8_t>(v ^ t.xorWith);
}

// The derived key: the key string (null or empty: no key) repeated cyclically
// over 12 bytes, its first 12 characters when longer; then the transforms.
void MakeArchiveKey(const char* keyString, ArchiveKey* key);
ArchiveKey AlternativeArchiveKey();

// buffer[i] ^= key[(offset + i) mod 12]; applying it twice restores the data.
void XorWithArchiveKey(size_t size, void* buffer, uint64_t offset, const ArchiveKey& key);

}  // namespace archive
