/*
 * Decodes the archive's LZ blocks. ReadLzBlockHeader checks the header's sizes against the bytes
 * available, and DecodeArchiveData copies the literal runs between escape bytes and expands each
 * escape-coded match with CopyMatch, checking every read and write against the block end and the
 * decoded size.
 */
#include "archive/archive_lz.h"

#include <cstring>

#include "archive/archive_format.h"

namespace archive {

bool ReadLzBlockHeader(const void* block, size_t available, LzBlockHeader* header) {
    if (!block || available < kLzHeaderSize) return false;
    const auto* p = static_cast<const uint8_t*>(block);
    header->decodedSize = LoadU32(p);
    header->blockSize = LoadU32(p + 4);
    header->escape = p[8];
    return header->blockSize >= kLzHeaderSize && header->blockSize <= available;
}

namespace {

// Copies a match that may overlap the bytes it writes: while more remains than
// the distance, copy one distance's worth and double it (what was just written
// repeats the pattern), then the rest in one move.
inline void CopyMatch(uint8_t* dst, size_t distance, size_t length) {
    const uint8_t* src = dst - distance;
    if (distance >= length) {
        std::memcpy(dst, src, length);
        return;
    }
    size_t d = distance;
    while (length > d) {
        std::memcpy(dst, src, d);
        // dst stays exactly d bytes past src, so no copy overlaps its source; distance 2 and
        // length 7 copy 2, then 4, then 1.
        dst += d;
        length -= d;
        d += d;
    }
    std::memcpy(dst, src, length);
}

}  // namespace

int64_t DecodeArchiveData(const void* block, size_t available, void* out, size_t capacity, size_t* produced) {
    if (produced) *produced = 0;
    LzBlockHeader h;
    if (!ReadLzBlockHeader(block, available, &h)) return -1;
    // A null output or a block that is only a header just reports the decoded size and writes
    // nothing.
    if (!out || h.blockSize == kLzHeaderSize) return h.decodedSize;
    if (capacity < h.decodedSize) return -1;

    const uint8_t* p = static_cast<const uint8_t*>(block) + kLzHeaderSize;
    const uint8_t* const end = static_cast<const uint8_t*>(block) + h.blockSize;
    uint8_t* const begin = static_cast<uint8_t*>(out);
    uint8_t* o = begin;
    uint8_t* const limit = begin + h.decodedSize;
    const uint8_t esc = h.escape;

    while (p < end) {
        // A run of literals up to the next escape byte moves in one block.
        const uint8_t* stop = static_cast<const uint8_t*>(std::memchr(p, esc, static_cast<size_t>(end - p)));
        if (!stop) stop = end;
        size_t run = static_cast<size_t>(stop - p);
        if (run > static_cast<size_t>(limit - o)) return -1;
        std::memcpy(o, p, run);
        o += run;
        p = stop;
        if (p == end) break;

        if (end - p < 2) return -1;
        uint8_t code = p[1];
        p += 2;
        // The escape byte written twice stands for one literal escape byte.
        if (code == esc) {
            if (o == limit) return -1;
            *o++ = esc;
            continue;
        }
        // Codes above the escape value are stored one higher. With escape 0xFE, code 0x19 gives
        // length 3 plus kLzMinMatch, no extra length byte and a 2-byte distance field.
        if (code > esc) --code;
        size_t length = code >> 3;
        if (code & 0x04) {
            if (p == end) return -1;
            length |= static_cast<size_t>(*p++) << 5;
        }
        length += kLzMinMatch;
        size_t fieldSize = (code & 0x03) + 1u;
        if (fieldSize == 4 || static_cast<size_t>(end - p) < fieldSize) return -1;
        size_t distance = 0;
        for (size_t i = 0; i < fieldSize; ++i) distance |= static_cast<size_t>(p[i]) << (8 * i);
        p += fieldSize;
        // The distance is stored one less than its real value, so distance bytes 0x10 0x00 mean
        // 17.
        distance += 1;
        if (distance > static_cast<size_t>(o - begin) || length > static_cast<size_t>(limit - o)) return -1;
        CopyMatch(o, distance, length);
        o += length;
    }
    // *produced counts the bytes actually written, but the return value is the header's decoded
    // size either way.
    if (produced) *produced = static_cast<size_t>(o - begin);
    return h.decodedSize;
}

}  // namespace archive
