// Our LZ encoder for the packer: greedy matching on hash chains. The escape
// byte is the least frequent byte of the data, so literals rarely need doubling.
#include <algorithm>
#include <array>
#include <cstring>
#include <memory>

#include "archive/archive_format.h"
#include "archive/archive_lz.h"

namespace archive {

namespace {

// Chain heads are indexed by a 16-bit hash; each match search visits at most 48 candidates, which
// bounds the work per position.
constexpr int kHashBits = 16;
constexpr int kMaxChain = 48;

// Reads four bytes at p, so callers hash only positions with at least four bytes left.
inline uint32_t Hash4(const uint8_t* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return (v * 2654435761u) >> (32 - kHashBits);
}

// Bytes of a distance field (distance minus 1): 255 fits one, 256 needs two, 65536 needs three.
size_t DistanceBytes(size_t field) { return field < 0x100 ? 1 : field < 0x10000 ? 2 : 3; }

class Encoder {
public:
    Encoder(const uint8_t* data, size_t size) : data_(data), size_(size), prev_(size, -1) { head_.fill(-1); }

    std::vector<uint8_t> Run() {
        std::array<size_t, 256> counts{};
        for (size_t i = 0; i < size_; ++i) ++counts[data_[i]];
        // Ties go to the lowest byte value; empty data picks 0 and yields only the 9-byte header.
        escape_ = static_cast<uint8_t>(std::min_element(counts.begin(), counts.end()) - counts.begin());
        out_.assign(kLzHeaderSize, 0);
        size_t i = 0;
        while (i < size_) {
            size_t distance = 0;
            size_t length = LongestMatch(i, &distance);
            // A match is taken only when its token is shorter than the literals: length 4 at
            // distance 1 costs 3 bytes and is kept, while at distance 70000 it costs 5 and is not.
            if (length >= kLzMinMatch && length > MatchTokenSize(length, distance)) {
                EmitMatch(length, distance);
                // Every covered position is chained, so later matches may start inside this one.
                for (size_t k = 0; k < length; ++k) Insert(i + k);
                i += length;
            } else {
                EmitLiteral(data_[i]);
                Insert(i);
                ++i;
            }
        }
        // The header is filled last, once the block size is known.
        StoreU32(out_.data(), static_cast<uint32_t>(size_));
        StoreU32(out_.data() + 4, static_cast<uint32_t>(out_.size()));
        out_[8] = escape_;
        return std::move(out_);
    }

private:
    void Insert(size_t i) {
        // The last three positions cannot be hashed, so they are never chain candidates.
        if (i + 4 > size_) return;
        uint32_t h = Hash4(data_ + i);
        prev_[i] = head_[h];
        head_[h] = static_cast<int64_t>(i);
    }

    size_t LongestMatch(size_t i, size_t* distance) const {
        if (i + kLzMinMatch > size_) return 0;
        const size_t most = std::min(kLzMaxMatch, size_ - i);
        size_t best = 0;
        int64_t cand = head_[Hash4(data_ + i)];
        for (int chain = 0; cand >= 0 && chain < kMaxChain; ++chain, cand = prev_[cand]) {
            size_t c = static_cast<size_t>(cand);
            // Chains run from newest to oldest, so the first candidate too far away ends the walk.
            if (i - c > kLzMaxDistance) break;
            // A candidate that differs at offset best cannot beat the best so far, so one byte
            // test rejects it.
            if (data_[c + best] != data_[i + best]) continue;
            size_t n = 0;
            while (n < most && data_[c + n] == data_[i + n]) ++n;
            if (n > best) {
                best = n;
                *distance = i - c;
                if (n == most) break;
            }
        }
        return best;
    }

    static size_t MatchTokenSize(size_t length, size_t distance) {
        return 2 + (length - kLzMinMatch >= 32 ? 1 : 0) + DistanceBytes(distance - 1);
    }

    void EmitLiteral(uint8_t b) {
        out_.push_back(b);
        if (b == escape_) out_.push_back(b);
    }

    void EmitMatch(size_t length, size_t distance) {
        size_t l = length - kLzMinMatch;
        size_t field = distance - 1;
        size_t fieldBytes = DistanceBytes(field);
        // For length 40 at distance 300: l = 36, code (4 << 3) | 4 | 1 = 37 (stored as 38 when the
        // escape is 37 or below), extra byte 1, then field 299 low byte first as 43, 1.
        unsigned code = static_cast<unsigned>(((l & 31) << 3) | (l >= 32 ? 4 : 0) | (fieldBytes - 1));
        out_.push_back(escape_);
        // Codes from the escape value up are stored one higher, so that no
        // code byte equals the escape.
        out_.push_back(static_cast<uint8_t>(code < escape_ ? code : code + 1));
        if (l >= 32) out_.push_back(static_cast<uint8_t>(l >> 5));
        for (size_t k = 0; k < fieldBytes; ++k) out_.push_back(static_cast<uint8_t>(field >> (8 * k)));
    }

    const uint8_t* data_;
    size_t size_;
    std::array<int64_t, size_t{1} << kHashBits> head_;
    std::vector<int64_t> prev_;
    std::vector<uint8_t> out_;
    uint8_t escape_ = 0;
};

}  // namespace

std::vector<uint8_t> EncodeArchiveData(const uint8_t* data, size_t size) {
    // The head table alone is 512 KiB, so the encoder is built on the heap.
    auto encoder = std::make_unique<Encoder>(data, size);
    return encoder->Run();
}

}  // namespace archive
