// Ogg Vorbis through vorbisfile, with its I/O on the platform's file functions.
#include "platform/audio/ogg_file.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/files.h"

namespace platform::audio {
namespace {

// --- vorbisfile callbacks over a FileRead handle --------------------------------

size_t ReadCallback(void* ptr, size_t size, size_t count, void* source) {
    // The source is the address of the OggFile's file_ handle, which Open passes to
    // ov_open_callbacks.
    int handle = *static_cast<int*>(source);
    if (size == 0) return 0;
    // FileRead_read takes an int length, so the request is capped at the largest whole multiple of
    // size that fits in an int; for example, size 4 with count 1e9 asks for INT_MAX / 4 * 4 bytes.
    size_t want = std::min(size * count, static_cast<size_t>(INT_MAX) / size * size);
    int got = FileRead_read(ptr, static_cast<int>(want), handle);
    // vorbisfile tells the end of the file from a read error by errno.
    errno = got < 0 ? EIO : 0;
    return got < 0 ? 0 : static_cast<size_t>(got) / size;
}

int SeekCallback(void* source, ogg_int64_t offset, int whence) {
    // vorbisfile expects 0 when the seek succeeds and -1 when it fails.
    return FileRead_seek(*static_cast<int*>(source), offset, whence) == 0 ? 0 : -1;
}

long TellCallback(void* source) { return static_cast<long>(FileRead_tell(*static_cast<int*>(source))); }

// There is no close callback, so ov_clear leaves the handle open; Close shuts it with
// FileRead_close.
constexpr ov_callbacks kFileCallbacks = {ReadCallback, SeekCallback, nullptr, TellCallback};

// --- checking the pages ----------------------------------------------------------
// vorbisfile happily plays a file that was cut short, or whose middle was
// damaged, and reports a shorter track: music would end or loop early and the
// bosses' music cues would never come. A file whose pages do not all check
// out, or that lacks its final end-of-stream page, is refused when it loads.

constexpr size_t kPageHeaderSize = 27;
constexpr size_t kPageFlagsOffset = 5;
constexpr size_t kPageCrcOffset = 22;
constexpr size_t kPageSegmentsOffset = 26;
constexpr unsigned char kEndOfStreamFlag = 0x04;
// This is how many bytes are read from the file each time the scan buffer is refilled.
constexpr int kScanBlock = 65536;

// Builds, at compile time, the table for a CRC-32 that is computed high bit first, without
// reflection.
constexpr std::array<uint32_t, 256> MakeCrcTable() {
    std::array<uint32_t, 256> table{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t r = i << 24;
        for (int k = 0; k < 8; ++k) r = (r & 0x80000000u) ? (r << 1) ^ 0x04c11db7u : r << 1;
        table[i] = r;
    }
    return table;
}
constexpr std::array<uint32_t, 256> kCrcTable = MakeCrcTable();

// The CRC starts from 0 with no final inversion. The page's own four CRC bytes are counted as
// zero, so the sum over the whole page can be compared with the stored value.
uint32_t PageCrc(const unsigned char* page, size_t size) {
    uint32_t crc = 0;
    for (size_t i = 0; i < size; ++i) {
        unsigned char byte = (i >= kPageCrcOffset && i < kPageCrcOffset + 4) ? 0 : page[i];
        crc = (crc << 8) ^ kCrcTable[((crc >> 24) ^ byte) & 0xff];
    }
    return crc;
}

enum class PageCheck { Whole, NeedMore, Bad };

// The page at the start of p (size bytes available): its length in pageSize.
PageCheck CheckPage(const unsigned char* p, size_t size, size_t& pageSize) {
    // Returns NeedMore until the header, the segment table and every segment's bytes are all in
    // the buffer.
    if (size < kPageHeaderSize) return PageCheck::NeedMore;
    if (std::memcmp(p, "OggS", 4) != 0) return PageCheck::Bad;
    size_t segments = p[kPageSegmentsOffset];
    if (size < kPageHeaderSize + segments) return PageCheck::NeedMore;
    // The page length is the header, plus the segment table, plus the sum of its lacing values.
    // For example, segments of 255 and 10 give 27 + 2 + 265 = 294 bytes.
    pageSize = kPageHeaderSize + segments;
    for (size_t i = 0; i < segments; ++i) pageSize += p[kPageHeaderSize + i];
    if (size < pageSize) return PageCheck::NeedMore;
    // The stored CRC is read little-endian.
    uint32_t stored = static_cast<uint32_t>(p[kPageCrcOffset]) | static_cast<uint32_t>(p[kPageCrcOffset + 1]) << 8 |
                      static_cast<uint32_t>(p[kPageCrcOffset + 2]) << 16 |
                      static_cast<uint32_t>(p[kPageCrcOffset + 3]) << 24;
    return PageCrc(p, pageSize) == stored ? PageCheck::Whole : PageCheck::Bad;
}

}  // namespace

// Reads the whole file once, page by page, before vorbisfile sees it. On success it leaves the
// file rewound to its start.
bool OggFile::CheckPages(std::string& error) {
    std::vector<unsigned char> buffer;
    size_t start = 0;  // the first byte of buffer not yet checked
    bool ended = false;
    bool atEnd = false;
    while (true) {
        size_t pageSize = 0;
        // While the buffer is empty this returns NeedMore, which triggers the first read.
        PageCheck check = CheckPage(buffer.data() + start, buffer.size() - start, pageSize);
        if (check == PageCheck::Bad) {
            error = "damaged page in the stream";
            return false;
        }
        if (check == PageCheck::Whole) {
            // Only the flag of the last whole page counts, so the stream must finish on an
            // end-of-stream page.
            ended = buffer[start + kPageFlagsOffset] & kEndOfStreamFlag;
            start += pageSize;
            continue;
        }
        // After the final read, any leftover bytes that do not make a whole page stop the scan and
        // fail the check below.
        if (atEnd) break;
        // Checked pages are dropped, so the buffer holds at most one partial page plus one new
        // block.
        buffer.erase(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(start));
        start = 0;
        size_t have = buffer.size();
        buffer.resize(have + kScanBlock);
        int got = FileRead_read(buffer.data() + have, kScanBlock, file_);
        buffer.resize(have + static_cast<size_t>(std::max(got, 0)));
        atEnd = got <= 0;
    }
    if (start != buffer.size() || !ended) {
        error = "the stream has no end page (truncated file)";
        return false;
    }
    // Rewinds the file so that vorbisfile reads from the first page.
    if (FileRead_seek(file_, 0, SEEK_SET) != 0) {
        error = "cannot seek in the file";
        return false;
    }
    return true;
}

bool OggFile::Open(const char* path, std::string& error) {
    // Opening again releases any file that is already open.
    Close();
    file_ = FileRead_open(path);
    if (file_ == 0) {
        error = "cannot open the file";
        return false;
    }
    if (!CheckPages(error)) {
        Close();
        return false;
    }
    // Passes the address of file_, which must stay valid while vf_ is open. It lives in this
    // object, which cannot be copied.
    if (ov_open_callbacks(&file_, &vf_, nullptr, 0, kFileCallbacks) != 0) {
        error = "not an Ogg Vorbis file";
        Close();
        return false;
    }
    // This is set before the checks below so that Close calls ov_clear when one of them fails.
    open_ = true;
    const vorbis_info* info = ov_info(&vf_, 0);
    frames_ = ov_pcm_total(&vf_, -1);
    if (!ov_seekable(&vf_) || !info || frames_ <= 0) {
        error = "no sound data";
        Close();
        return false;
    }
    channels_ = info->channels;
    rate_ = static_cast<int>(info->rate);
    // Every link of a chained file must share the first link's format, because Read writes
    // channels_ values per frame for all of them.
    for (int link = 1; link < ov_streams(&vf_); ++link) {
        const vorbis_info* other = ov_info(&vf_, link);
        if (!other || other->channels != channels_ || other->rate != info->rate) {
            error = "chained streams of different formats";
            Close();
            return false;
        }
    }
    if (channels_ < 1 || channels_ > 2 || rate_ <= 0) {
        error = std::to_string(channels_) + " channels (mono or stereo only)";
        Close();
        return false;
    }
    // Right after opening, the decoder is at frame 0, so a first Read from 0 needs no seek.
    decoderPos_ = 0;
    return true;
}

void OggFile::Close() {
    if (open_) ov_clear(&vf_);
    open_ = false;
    if (file_ != 0) FileRead_close(file_);
    file_ = 0;
    decoderPos_ = -1;
}

bool OggFile::Read(int64_t pos, int64_t count, float* out) {
    constexpr int kMaxHoles = 64;
    int holes = 0;
    bool ok = open_;
    // Seeks only when the request does not continue the last read, so consecutive chunks decode
    // without seeking.
    if (ok && decoderPos_ != pos) {
        ok = ov_pcm_seek(&vf_, pos) == 0;
        decoderPos_ = ok ? pos : -1;
    }
    while (ok && count > 0) {
        float** pcm = nullptr;
        int link = 0;
        // Asks for at most 4096 frames per call; vorbisfile may return fewer.
        long got = ov_read_float(&vf_, &pcm, static_cast<int>(std::min<int64_t>(count, 4096)), &link);
        // Up to 64 holes are skipped per call; the next one ends the read as a failure.
        if (got == OV_HOLE && ++holes <= kMaxHoles) continue;
        if (got <= 0) {
            ok = false;
            break;
        }
        for (long i = 0; i < got; ++i)
            for (int c = 0; c < channels_; ++c) *out++ = pcm[c][i];
        decoderPos_ += got;
        count -= got;
    }
    // On failure the frames not yet written are zeroed and the position is forgotten, so the next
    // Read seeks.
    if (!ok) {
        std::fill(out, out + count * channels_, 0.0f);
        decoderPos_ = -1;
    }
    return ok;
}

bool DecodeOggFile(const char* path, PcmSound& out, std::string& error) {
    OggFile file;
    if (!file.Open(path, error)) return false;
    out.channels = file.Channels();
    out.rate = file.Rate();
    // The buffer is sized for every frame before decoding, and Read writes into it in place.
    out.samples.assign(static_cast<size_t>(file.Frames() * file.Channels()), 0.0f);
    // Read fills undecodable frames with silence, but any such failure still refuses the whole
    // sound.
    if (!file.Read(0, file.Frames(), out.samples.data())) {
        error = "the sound data is damaged";
        return false;
    }
    return true;
}

}  // namespace platform::audio
