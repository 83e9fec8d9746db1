#include "archive/archive_stream.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "archive/archive_cache.h"
#include "archive/archive_directory.h"
#include "archive/archive_lz.h"

namespace archive {

namespace {

int Fail(ArchiveStream* s) {
    CloseArchiveStream(s);
    return -1;
}

// Decodes a compressed file into s->decoded. The block must agree with the
// file table: its decoded size is the file's size and it fits the stored
// length; and it must produce every byte, so no byte of the buffer is left
// undefined.
bool Decode(ArchiveStream* s, const uint8_t* block, uint64_t blockLength) {
    const uint32_t size = s->head.dataSize;
    // No block can expand by more than this: a damaged size is caught before
    // its buffer is allocated.
    if (blockLength < kLzHeaderSize || uint64_t{size} > (blockLength - kLzHeaderSize) * kLzMaxExpansion) return false;
    s->decoded.reset(new (std::nothrow) uint8_t[size ? size : 1]);
    if (!s->decoded) return false;
    size_t produced = 0;
    int64_t decoded = DecodeArchiveData(block, static_cast<size_t>(blockLength), s->decoded.get(), size, &produced);
    return decoded == int64_t{size} && produced == size;
}

}  // namespace

int OpenArchiveStream(ArchiveStream* s, ArchiveObject* a, const char* pathInside, int asyncFlag) {
    *s = ArchiveStream{};
    if (!a || !pathInside) return -1;
    if (FindArchiveFileHead(*a, pathInside, &s->head) < 0) return -1;
    s->archive = a;
    s->asyncFlag = asyncFlag;
    uint64_t length = 0;
    if (!ArchiveDataRange(*a, s->head, &s->dataOffset, &length)) return Fail(s);
    if (!IsCompressed(*a, s->head)) {
        // Read on demand through a stream of its own, so files of one archive
        // keep their own positions.
        if (!a->imageMode && !(s->readingStream = PlainFileOpen(a->path.c_str(), 0, 1, 0))) return Fail(s);
        return 0;
    }
    if (a->imageMode) return Decode(s, a->image + s->dataOffset, length) ? 0 : Fail(s);
    // A compressed file is read once, now, through the archive's own stream
    // (under the file-layer lock, which opens hold), and then served from memory.
    std::unique_ptr<uint8_t[]> block(new (std::nothrow) uint8_t[length ? length : 1]);
    std::lock_guard<std::recursive_mutex> lock(FileLayerLock());
    if (!block ||
        !ReadArchiveBytes(a, a->readingStream, block.get(), static_cast<size_t>(length), static_cast<int64_t>(s->dataOffset)) ||
        !Decode(s, block.get(), length))
        return Fail(s);
    return 0;
}

size_t ReadArchiveStream(ArchiveStream* s, void* buffer, size_t size) {
    if (s->endFlag) return 0;
    const uint32_t dataSize = s->head.dataSize;
    if (s->position >= dataSize) {
        s->endFlag = 1;
        return 0;
    }
    size_t n = std::min<size_t>(size, dataSize - s->position);
    if (s->decoded) {
        std::memcpy(buffer, s->decoded.get() + s->position, n);
    } else if (s->archive->imageMode) {
        std::memcpy(buffer, s->archive->image + s->dataOffset + s->position, n);
    } else {
        const uint64_t at = s->dataOffset + s->position;
        if (PlainFileTell(s->readingStream) != static_cast<int64_t>(at))
            PlainFileSeek(s->readingStream, static_cast<int64_t>(at), 0);
        n = PlainFileRead(buffer, 1, n, s->readingStream);  // fewer only if the file shrank since
        XorWithArchiveKey(n, buffer, at, s->archive->key);
    }
    s->position += static_cast<uint32_t>(n);
    s->endFlag = 0;
    return n;
}

int SeekArchiveStream(ArchiveStream* s, int64_t offset, int origin) {
    s->position = static_cast<uint32_t>(platform::ClampedSeekTarget(s->position, s->head.dataSize, offset, origin));
    s->endFlag = 0;
    return 0;
}

int64_t TellArchiveStream(const ArchiveStream* s) { return s->position; }

int EofArchiveStream(const ArchiveStream* s) { return s->endFlag ? -1 : 0; }

int CloseArchiveStream(ArchiveStream* s) {
    if (s->readingStream) PlainFileClose(s->readingStream);
    *s = ArchiveStream{};
    return 0;
}

int PollArchiveStream(ArchiveStream*) { return 1; }

}  // namespace archive
