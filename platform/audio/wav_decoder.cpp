// RIFF WAVE reader for the sound effects.
#include <cstring>

#include "platform/audio/pcm_sound.h"

namespace platform::audio {
namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatExtensible = 0xFFFE;
// The header is the RIFF tag, a size field that is not read, and the WAVE tag; chunks start at
// byte 12.
constexpr size_t kRiffHeaderSize = 12;
constexpr size_t kChunkHeaderSize = 8;
constexpr size_t kFmtMinSize = 16;
constexpr size_t kFmtExtensibleSize = 40;
// Where an extensible format chunk keeps its sub-format; the first two bytes there are read as the
// real format code.
constexpr size_t kSubFormatOffset = 24;

// Little-endian reads: bytes 0x10 0x00 give 16.
uint16_t Le16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
uint32_t Le32(const unsigned char* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}

struct WavFormat {
    uint16_t format = 0;
    int channels = 0;
    int rate = 0;
    int bits = 0;
};

// Accepts only PCM with one or two channels, 8 or 16 bits and a rate from 1 to 1000000; anything
// else sets error and returns false. The byte rate and block align fields (bytes 8 to 13) are not
// read.
bool ReadFormat(const unsigned char* p, size_t size, WavFormat& fmt, std::string& error) {
    if (size < kFmtMinSize) {
        error = "format chunk too short";
        return false;
    }
    fmt.format = Le16(p);
    fmt.channels = Le16(p + 2);
    uint32_t rate = Le32(p + 4);
    fmt.bits = Le16(p + 14);
    // An extensible chunk shorter than 40 bytes keeps 0xFFFE and is refused as not PCM.
    if (fmt.format == kFormatExtensible && size >= kFmtExtensibleSize) fmt.format = Le16(p + kSubFormatOffset);
    if (fmt.format != kFormatPcm) {
        error = "not PCM (format " + std::to_string(fmt.format) + ")";
        return false;
    }
    if (fmt.channels < 1 || fmt.channels > 2) {
        error = std::to_string(fmt.channels) + " channels (mono or stereo only)";
        return false;
    }
    if (fmt.bits != 8 && fmt.bits != 16) {
        error = std::to_string(fmt.bits) + "-bit samples (8 or 16 only)";
        return false;
    }
    if (rate == 0 || rate > 1000000) {
        error = "sample rate " + std::to_string(rate);
        return false;
    }
    fmt.rate = static_cast<int>(rate);
    return true;
}

// 8-bit samples are unsigned with 128 as silence, 16-bit ones signed: 8-bit 0 gives -1.0 and 255
// gives 0.9921875, 16-bit -32768 gives -1.0.
void ConvertSamples(const unsigned char* p, size_t bytes, const WavFormat& fmt, PcmSound& out) {
    size_t frameBytes = static_cast<size_t>(fmt.channels) * (fmt.bits / 8);
    // Ten bytes of 16-bit stereo: frameBytes 4, two whole frames, count 4 samples.
    size_t count = bytes / frameBytes * fmt.channels;  // a partial last frame is dropped
    out.samples.resize(count);
    if (fmt.bits == 8) {
        for (size_t i = 0; i < count; ++i) out.samples[i] = (static_cast<int>(p[i]) - 128) / 128.0f;
    } else {
        for (size_t i = 0; i < count; ++i)
            out.samples[i] = static_cast<int16_t>(Le16(p + 2 * i)) / 32768.0f;
    }
    out.channels = fmt.channels;
    out.rate = fmt.rate;
}

}  // namespace

// Walks the chunks after the header, keeps the last format chunk met before the data, and decodes
// the first data chunk; other chunks are skipped. Returns true with out filled, or false with
// error set.
bool DecodeWav(const std::vector<unsigned char>& bytes, PcmSound& out, std::string& error) {
    const unsigned char* b = bytes.data();
    size_t size = bytes.size();
    if (size < kRiffHeaderSize || std::memcmp(b, "RIFF", 4) != 0 || std::memcmp(b + 8, "WAVE", 4) != 0) {
        error = "not a RIFF WAVE file";
        return false;
    }
    WavFormat fmt;
    bool haveFormat = false;
    size_t pos = kRiffHeaderSize;
    // Fewer bytes than a chunk header left over end the walk.
    while (pos + kChunkHeaderSize <= size) {
        const unsigned char* chunk = b + pos;
        size_t chunkSize = Le32(chunk + 4);
        size_t body = pos + kChunkHeaderSize;
        bool isData = std::memcmp(chunk, "data", 4) == 0;
        // Sizes are taken from the header only as far as the file's real
        // size bears them out: nothing is allocated for bytes that are not there.
        if (chunkSize > size - body) {
            // A chunk that runs past the end of the file: the file was cut short.
            error = isData ? "data chunk cut short (truncated file)" : "chunk runs past the end of the file";
            return false;
        }
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (!ReadFormat(b + body, chunkSize, fmt, error)) return false;
            haveFormat = true;
        } else if (isData) {
            if (!haveFormat) {
                error = "data chunk before the format chunk";
                return false;
            }
            ConvertSamples(b + body, chunkSize, fmt, out);
            if (out.Frames() == 0) {
                error = "no sound data";
                return false;
            }
            return true;
        }
        // Chunk bodies are padded to an even length: a 5-byte body at pos 12 moves pos to 12 + 8 +
        // 5 + 1 = 26.
        pos = body + chunkSize + (chunkSize & 1);
    }
    error = haveFormat ? "no data chunk (truncated file?)" : "no format chunk";
    return false;
}

}  // namespace platform::audio
