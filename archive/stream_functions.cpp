/*
 * Routes each stream and search call either to an archive entry or to the loose file functions,
 * keeping per-handle state in two handle tables. An open or first search that finds an archive for
 * the path keeps that archive's cache slot until the matching close releases it. Opening, closing
 * and the start and end of a search take the file-layer lock; the other per-handle calls look up
 * their handle and go straight to the stream or search underneath.
 */
#include "archive/stream_functions.h"

#include <limits>
#include <memory>
#include <new>
#include <string>

#include "archive/archive_cache.h"
#include "archive/archive_search.h"
#include "archive/archive_stream.h"
#include "platform/handle_table.h"
#include "platform/system.h"

namespace {

// Either an archive stream, with archiveSlot the cache slot to release on close, or a loose file
// handle, chosen by inArchive.
struct ArchiveHandle {
    int32_t inArchive = 0;
    StreamHandle looseFile = 0;
    int32_t archiveSlot = -1;
    ArchiveStream stream;
};

struct SearchHandle {
    int32_t inArchive = 0;
    int32_t archiveSlot = -1;
    // Stays -1, the value PlainFileFindFirst returns on failure, until a loose search succeeds.
    intptr_t looseSearch = -1;
    std::unique_ptr<ArchiveSearch> search;
};

platform::HandleTable<ArchiveHandle, archive::kMaxOpenStreams, archive::kArchiveHandleTag> g_handles;
platform::HandleTable<SearchHandle, 1024, 0xC0000000u> g_searches;

using Lock = std::lock_guard<std::recursive_mutex>;

}  // namespace

StreamHandle StreamOpen(const char* path, int cacheFlag, int, int asyncFlag) {
    Lock lock(archive::FileLayerLock());
    // Checked before any lookup, so a full table never takes an archive slot.
    if (g_handles.Full()) {
        WriteLogString("同時に開けるファイルの数が限界を超えました\n");
        return 0;
    }
    std::unique_ptr<ArchiveHandle> h(new (std::nothrow) ArchiveHandle);
    if (!h) {
        WriteLogString("ファイルの情報を格納するメモリの確保に失敗しました\n");
        return 0;
    }
    // h is freed by its unique_ptr on this and every later early return.
    if (!path) return 0;
    int slot = -1;
    std::string inside;
    if (archive::FindArchiveForPath(path, &slot, nullptr, &inside) == 0) {
        // A failed open gives back the slot that the lookup found for the path.
        if (archive::OpenArchiveStream(&h->stream, archive::CachedArchive(slot), inside.c_str(), asyncFlag) != 0) {
            archive::ReleaseCachedArchive(slot);
            return 0;
        }
        h->inArchive = 1;
        h->archiveSlot = slot;
    } else {
        h->looseFile = PlainFileOpen(path, cacheFlag, 1, asyncFlag);
        if (!h->looseFile) return 0;
    }
    // Insert takes ownership of h; the handle it returns is what the other calls look up.
    return g_handles.Insert(std::move(h));
}

int StreamClose(StreamHandle handle) {
    Lock lock(archive::FileLayerLock());
    std::unique_ptr<ArchiveHandle> h = g_handles.Take(handle);
    if (!h) return -1;
    if (h->inArchive) {
        archive::ReleaseCachedArchive(h->archiveSlot);
        archive::CloseArchiveStream(&h->stream);
    } else {
        PlainFileClose(h->looseFile);
    }
    return 0;
}

int64_t StreamTell(StreamHandle handle) {
    ArchiveHandle* h = g_handles.Find(handle);
    if (!h) return -1;
    return h->inArchive ? archive::TellArchiveStream(&h->stream) : PlainFileTell(h->looseFile);
}

int StreamSeek(StreamHandle handle, int64_t offset, int origin) {
    ArchiveHandle* h = g_handles.Find(handle);
    if (!h) return -1;
    return h->inArchive ? archive::SeekArchiveStream(&h->stream, offset, origin)
                        : PlainFileSeek(h->looseFile, offset, origin);
}

size_t StreamRead(void* buffer, size_t itemSize, size_t itemCount, StreamHandle handle) {
    ArchiveHandle* h = g_handles.Find(handle);
    if (!h || !buffer || itemSize == 0) return 0;
    if (!h->inArchive) return PlainFileRead(buffer, itemSize, itemCount, h->looseFile);
    // A count whose byte total would overflow is requested as SIZE_MAX, which the archive read
    // limits to what is left. Dividing back drops a partial item, so 10 bytes read with itemSize 4
    // report 2.
    const size_t bytes = itemCount > std::numeric_limits<size_t>::max() / itemSize
                             ? std::numeric_limits<size_t>::max()
                             : itemSize * itemCount;
    return archive::ReadArchiveStream(&h->stream, buffer, bytes) / itemSize;
}

int StreamEof(StreamHandle handle) {
    ArchiveHandle* h = g_handles.Find(handle);
    if (!h) return -1;
    return h->inArchive ? archive::EofArchiveStream(&h->stream) : PlainFileEof(h->looseFile);
}

int StreamIsIdle(StreamHandle handle) {
    ArchiveHandle* h = g_handles.Find(handle);
    if (!h) return -1;
    return h->inArchive ? archive::PollArchiveStream(&h->stream) : PlainFileIsIdle(h->looseFile);
}

int SetCurrentDirectorySlot(const char* path) {
    // The loose call's outcome is not passed on; both directory calls return 0.
    PlainFileSetCurrentDir(path);
    return 0;
}

int GetCurrentDirectorySlot(char* buffer) {
    PlainFileGetCurrentDir(buffer);
    return 0;
}

intptr_t StreamFindFirst(const char* pattern, FindRecord* record) {
    Lock lock(archive::FileLayerLock());
    if (!pattern || !record) return -1;
    std::unique_ptr<SearchHandle> s(new (std::nothrow) SearchHandle);
    if (!s) return -1;
    int slot = -1;
    std::string inside;
    if (archive::FindArchiveForPath(pattern, &slot, nullptr, &inside) == 0) {
        s->search = archive::FindFirstInArchive(*archive::CachedArchive(slot), inside.c_str(), record);
        if (!s->search) {
            archive::ReleaseCachedArchive(slot);
            return -1;
        }
        s->inArchive = 1;
        s->archiveSlot = slot;
    } else {
        s->looseSearch = PlainFileFindFirst(pattern, record);
        // A failed loose search holds nothing that needs releasing.
        if (s->looseSearch == -1) return -1;
    }
    // s is handed to Insert next, so what a failed insert must undo is copied out first; slot
    // still holds the archive's cache slot.
    const int32_t inArchive = s->inArchive;
    const intptr_t loose = s->looseSearch;
    intptr_t handle = g_searches.Insert(std::move(s));
    if (handle) return handle;
    if (inArchive)
        archive::ReleaseCachedArchive(slot);
    else
        PlainFileFindClose(loose);
    return -1;
}

int StreamFindNext(intptr_t search, FindRecord* record) {
    SearchHandle* s = g_searches.Find(search);
    if (!s || !record) return -1;
    return s->inArchive ? archive::FindNextInArchive(s->search.get(), record) : PlainFileFindNext(s->looseSearch, record);
}

int StreamFindClose(intptr_t search) {
    Lock lock(archive::FileLayerLock());
    std::unique_ptr<SearchHandle> s = g_searches.Take(search);
    if (!s) return -1;
    if (s->inArchive)
        archive::ReleaseCachedArchive(s->archiveSlot);
    else
        PlainFileFindClose(s->looseSearch);
    return 0;
}

namespace archive {
// Counts open stream handles, archive and loose alike.
int OpenStreamCount() { return static_cast<int>(g_handles.Count()); }
}  // namespace archive
