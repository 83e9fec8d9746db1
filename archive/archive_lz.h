// The archive's LZ coding. A block is a 9-byte header (decoded size, block
// size including the header, escape byte) and a token area: a byte other than
// the escape is a literal; escape escape is the escape byte itself; escape c
// is a match of 4 to 8195 bytes at a distance of 1 to 2^24.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace archive {

constexpr size_t kLzHeaderSize = 9;
constexpr size_t kLzMinMatch = 4;
constexpr size_t kLzMaxMatch = 8195;
constexpr size_t kLzMaxDistance = size_t{1} << 24;
// The most output one byte of a token area can stand for: a 4-byte match
// token (escape, code, extra length, one distance byte) of 8195 bytes.
constexpr uint64_t kLzMaxExpansion = 2049;

struct LzBlockHeader {
    uint32_t decodedSize;
    uint32_t blockSize;
    uint8_t escape;
};

// Reads the header of a block of which `available` bytes are readable; false
// when it is cut off or its block size is below the header or past `available`.
bool ReadLzBlockHeader(const void* block, size_t available, LzBlockHeader* header);

// Decodes a block into out (room for `capacity` bytes). Returns the decoded
// size from the header, or -1 for a corrupt block: a header that does not fit,
// a capacity below the decoded size, a distance-size field of 3, a distance
// before the start of the output, output past the decoded size, or a token cut
// off by the end of the token area. With a null out nothing is decoded and the
// size alone is returned. *produced (when given) receives the bytes written.
int64_t DecodeArchiveData(const void* block, size_t available, void* out, size_t capacity,
                          size_t* produced = nullptr);

// Our encoder: a block that DecodeArchiveData turns back into data.
std::vector<uint8_t> EncodeArchiveData(const uint8_t* data, size_t size);

}  // namespace archive
