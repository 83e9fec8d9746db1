/*
 * Opens a scrambled archive in one of two modes and gives bounded access to its tables. Each open
 * first picks the key that unscrambles the first two bytes to the magic, then checks the header
 * against the real size. Streaming mode keeps the archive file open and holds only the unscrambled
 * tables block. Image mode unscrambles a whole in-memory copy in place, and closing scrambles a
 * caller's buffer again. Later reads of directory, file and name records go through the accessors
 * at the end, which refuse any record reaching past the tables block.
 */
#include "archive/archive_object.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace archive {

namespace {

// The header against the real size: every table and area inside the file,
// the root directory record inside the tables block.
bool HeaderFits(const ArchiveHeader& h, uint64_t fileSize) {
    // Sums are widened to 64 bits, so offsets near 2^32 cannot wrap past the checks.
    return h.magic == kArchiveMagic && h.version <= kMaxArchiveVersion && HeaderSize(h.version) <= fileSize &&
           uint64_t{h.tablesOffset} + h.tablesSize <= fileSize && h.dataAreaOffset <= fileSize &&
           h.fileTableOffset <= h.tablesSize &&
           uint64_t{h.directoryTableOffset} + sizeof(ArchiveDirectory) <= h.tablesSize;
}

void TakeHeader(ArchiveObject* a, const uint8_t* bytes) {
    std::memcpy(&a->header, bytes, sizeof a->header);
    // Earlier versions carry no code page, so those bytes are cleared and the default character
    // set is used.
    if (a->header.version < 4) a->header.codePage = 0;
    a->characterSet = a->header.version >= 4 ? CharacterSetFromCodePage(a->header.codePage) : ArchiveCharacterSet::kDefault;
}

uint16_t MagicOf(const uint8_t* head8, const ArchiveKey& key) {
    // Works on a copy, so the caller's bytes stay scrambled whichever key is tried; the magic is
    // read low byte first.
    uint8_t copy[2] = {head8[0], head8[1]};
    XorWithArchiveKey(2, copy, 0, key);
    return static_cast<uint16_t>(copy[0] | copy[1] << 8);
}

// Makes the key for an archive whose first bytes are head8: the derived key,
// or the alternative key when only that one shows the magic.
bool ChooseKey(const uint8_t* head8, const char* keyString, ArchiveKey* key) {
    MakeArchiveKey(keyString, key);
    // The derived key wins when it shows the magic; otherwise *key is left holding the
    // alternative, whether or not that one fits.
    if (MagicOf(head8, *key) == kArchiveMagic) return true;
    *key = AlternativeArchiveKey();
    return MagicOf(head8, *key) == kArchiveMagic;
}

// Assigning a fresh object releases the owned image and tables, and nulls stream and image, so
// InUse turns false.
void Reset(ArchiveObject* a) { *a = ArchiveObject{}; }

int FailStreaming(ArchiveObject* a) {
    if (a->readingStream) PlainFileClose(a->readingStream);
    Reset(a);
    return -1;
}

// Image mode on a buffer the object may or may not own; the buffer is decoded
// in place and given back scrambled when the open fails.
int OpenImage(ArchiveObject* a, uint8_t* image, size_t size, const char* keyString, bool callerOwned) {
    // The size must fit the 32-bit imageSize and hold the 8 bytes read for the key test and
    // version.
    if (a->InUse() || !image || size < 8 || size > UINT32_MAX) return -1;
    ArchiveKey key;
    if (!ChooseKey(image, keyString, &key)) return -1;
    // The whole buffer is unscrambled before the header is checked; a failed check scrambles it
    // again, so the caller's bytes come back as they were.
    XorWithArchiveKey(size, image, 0, key);
    ArchiveHeader h{};
    std::memcpy(&h, image, std::min(size, sizeof h));
    if (h.version < 4) h.codePage = 0;
    if (!HeaderFits(h, size)) {
        XorWithArchiveKey(size, image, 0, key);
        return -1;
    }
    TakeHeader(a, image);
    a->key = key;
    a->image = image;
    a->tables = image + a->header.tablesOffset;
    a->currentDirectory = 0;
    a->imageSize = static_cast<uint32_t>(size);
    a->fileSize = size;
    a->imageMode = 1;
    a->callerOwned = callerOwned ? 1 : 0;
    return 0;
}

}  // namespace

bool ReadArchiveBytes(ArchiveObject* archive, StreamHandle stream, void* buffer, size_t size, int64_t position) {
    // Position -1 reads at the stream's current place; a seek is issued only when the stream is
    // elsewhere.
    if (position < 0) position = PlainFileTell(stream);
    else if (PlainFileTell(stream) != position) PlainFileSeek(stream, position, 0);
    if (position < 0) return false;
    size_t got = PlainFileRead(buffer, 1, size, stream);
    // Reads complete before they return: nothing to wait for.
    XorWithArchiveKey(got, buffer, static_cast<uint64_t>(position), archive->key);
    return got == size;
}

int OpenArchiveStreaming(ArchiveObject* a, const char* path, const char* keyString) {
    if (a->InUse() || !path) return -1;
    a->header = ArchiveHeader{};
    a->readingStream = PlainFileOpen(path, 0, 1, 0);
    if (!a->readingStream) return -1;
    a->path = path;
    // Fewer than 8 bytes cannot hold the magic and version read below.
    if (PlainFileSeek(a->readingStream, 0, 2) != 0) return FailStreaming(a);
    const int64_t fileSize = PlainFileTell(a->readingStream);
    if (fileSize < 8) return FailStreaming(a);
    a->fileSize = static_cast<uint64_t>(fileSize);

    uint8_t head[sizeof(ArchiveHeader)] = {};
    PlainFileSeek(a->readingStream, 0, 0);
    if (PlainFileRead(head, 1, 8, a->readingStream) != 8) return FailStreaming(a);
    if (!ChooseKey(head, keyString, &a->key)) return FailStreaming(a);
    XorWithArchiveKey(8, head, 0, a->key);
    const uint16_t version = static_cast<uint16_t>(head[2] | head[3] << 8);
    // A version above the maximum is refused before HeaderSize(version) sizes the second read into
    // head.
    if (version > kMaxArchiveVersion) return FailStreaming(a);
    if (!ReadArchiveBytes(a, a->readingStream, head + 8, HeaderSize(version) - 8, 8)) return FailStreaming(a);
    TakeHeader(a, head);
    if (!HeaderFits(a->header, a->fileSize)) return FailStreaming(a);

    // The tables size is at most the file size, so a damaged header cannot
    // ask for more memory than the archive occupies.
    a->ownedTables.reset(new (std::nothrow) uint8_t[a->header.tablesSize ? a->header.tablesSize : 1]);
    if (!a->ownedTables) return FailStreaming(a);
    if (!ReadArchiveBytes(a, a->readingStream, a->ownedTables.get(), a->header.tablesSize, a->header.tablesOffset))
        return FailStreaming(a);
    a->tables = a->ownedTables.get();
    a->currentDirectory = 0;
    a->imageMode = 0;
    a->callerOwned = 0;
    return 0;
}

int OpenArchiveFromMemory(ArchiveObject* a, void* image, size_t size, const char* keyString) {
    return OpenImage(a, static_cast<uint8_t*>(image), size, keyString, true);
}

int OpenArchiveImageFromFile(ArchiveObject* a, const char* path, int, const char* keyString) {
    if (a->InUse() || !path) return -1;
    StreamHandle s = PlainFileOpen(path, 0, 1, 0);
    if (!s) return -1;
    // A failed seek gives size -1, and a size of 0 or above 32 bits leaves image null, so ok is
    // false.
    int64_t size = PlainFileSeek(s, 0, 2) == 0 ? PlainFileTell(s) : -1;
    std::unique_ptr<uint8_t[]> image;
    if (size > 0 && size <= int64_t{UINT32_MAX}) image.reset(new (std::nothrow) uint8_t[static_cast<size_t>(size)]);
    bool ok = image && PlainFileSeek(s, 0, 0) == 0 &&
              PlainFileRead(image.get(), 1, static_cast<size_t>(size), s) == static_cast<size_t>(size);
    PlainFileClose(s);
    // The buffer moves to ownedImage only after OpenImage succeeds; on failure the unique_ptr
    // frees it.
    if (!ok || OpenImage(a, image.get(), static_cast<size_t>(size), keyString, false) != 0) return -1;
    a->ownedImage = std::move(image);
    a->path = path;
    return 0;
}

int CloseArchive(ArchiveObject* a) {
    if (!a->InUse()) return 0;
    // A caller's buffer is scrambled again, so it is returned as it was given; an owned image is
    // freed by Reset.
    if (a->imageMode && a->callerOwned) XorWithArchiveKey(a->imageSize, a->image, 0, a->key);
    if (a->readingStream) PlainFileClose(a->readingStream);
    Reset(a);
    return 0;
}

uint8_t* GetArchiveImage(ArchiveObject* a) { return a->imageMode ? a->image : nullptr; }

bool ReadArchiveDirectory(const ArchiveObject& a, uint32_t offset, ArchiveDirectory* out) {
    // offset is relative to the directory table, and the 64-bit sum keeps a large offset from
    // wrapping past the bound.
    uint64_t at = uint64_t{a.header.directoryTableOffset} + offset;
    if (!a.tables || at + sizeof *out > a.header.tablesSize) return false;
    std::memcpy(out, a.tables + at, sizeof *out);
    return true;
}

bool ReadArchiveFileHead(const ArchiveObject& a, uint32_t offset, ArchiveFileHead* out) {
    const uint32_t size = FileHeadSize(a.header.version);
    uint64_t at = uint64_t{a.header.fileTableOffset} + offset;
    if (!a.tables || at + size > a.header.tablesSize) return false;
    // Preset, so that a shorter pre-version-2 record, whose copy stops before this field, leaves
    // it at kNotCompressed.
    out->compressedSize = kNotCompressed;
    std::memcpy(out, a.tables + at, size);
    return true;
}

bool ReadArchiveName(const ArchiveObject& a, uint32_t nameOffset, ArchiveNameView* out) {
    const uint64_t end = a.header.tablesSize;
    // nameOffset counts from the start of the tables block. The entry is followed by 4 x length4
    // bytes of search form, then the name, which must end in a NUL before the block ends. With
    // length4 = 3, the name starts 12 bytes after the entry.
    if (!a.tables || uint64_t{nameOffset} + sizeof(ArchiveNameEntry) > end) return false;
    ArchiveNameEntry entry;
    std::memcpy(&entry, a.tables + nameOffset, sizeof entry);
    const uint64_t formAt = uint64_t{nameOffset} + sizeof entry;
    const uint64_t nameAt = formAt + uint64_t{entry.length4} * 4;
    if (entry.length4 == 0 || nameAt >= end) return false;
    const char* name = reinterpret_cast<const char*>(a.tables + nameAt);
    const void* nul = std::memchr(name, 0, static_cast<size_t>(end - nameAt));
    if (!nul) return false;
    *out = ArchiveNameView{entry.length4, entry.parity, a.tables + formAt, name,
                           static_cast<size_t>(static_cast<const char*>(nul) - name)};
    return true;
}

bool IsCompressed(const ArchiveObject& a, const ArchiveFileHead& head) {
    return a.header.version >= 2 && head.compressedSize != kNotCompressed;
}

bool ArchiveDataRange(const ArchiveObject& a, const ArchiveFileHead& head, uint64_t* offset, uint64_t* length) {
    *offset = uint64_t{a.header.dataAreaOffset} + head.dataOffset;
    *length = IsCompressed(a, head) ? head.compressedSize : head.dataSize;
    // Both parts are 32-bit values summed in 64 bits, so the end test against fileSize cannot
    // wrap.
    return *offset + *length <= a.fileSize;
}

}  // namespace archive
