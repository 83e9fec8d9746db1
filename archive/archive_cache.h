// Which archive covers a path, and the cache of open archives.
//
// A path is made absolute against the working directory. Archives are looked
// for only below it (the game folder): for "data2/stage5/haru.png" the probes
// are "data2.dat" and then "data2/stage5.dat" in the working directory, and
// the first that opens as an archive covers the file. An archive named after
// the working directory itself or anything above it ("/home.dat") is never
// used. Probe names keep the letter case of the request; the loose-file
// fallback finds the archive file whatever its case on disk.
#pragma once

#include <mutex>
#include <string>

#include "archive/archive_object.h"

namespace archive {

constexpr int kArchiveCacheSlots = 4096;
// Longer full paths are refused: no archive covers them.
constexpr size_t kMaxFullPath = 1023;

struct ArchiveCacheEntry {
    int32_t referenceCount = 0;  // open files and searches using the archive
    ArchiveObject archive;
    std::string path;      // as probed
    std::string realPath;  // the file it was opened from, whatever the case of the probe
};

// The lock around opening and closing files (and the cache they use).
std::recursive_mutex& FileLayerLock();

// The absolute form of path with "/" separators, "." and ".." resolved.
// Null gives the working directory. 0, or -1 when it is too long or the
// working directory cannot be read.
int BuildFullPath(const char* path, std::string* out);

// 0 when an archive covers path: *slot holds one new reference for the caller,
// *inside (when given) the rest of the path inside the archive. -1 otherwise.
int FindArchiveForPath(const char* path, int* slot, std::string* archivePath, std::string* inside);

// The cache slot of the archive at path, opened when it is not cached yet, with
// one more reference; -1 when it cannot be opened or the cache is full of
// archives in use.
int OpenCachedArchive(int slotHint, const std::string& path, int imageFlag, int asyncFlag);

ArchiveObject* CachedArchive(int slot);
void ReleaseCachedArchive(int slot);  // lowers the reference count when above 0
int CachedArchiveReferences(int slot);  // -1 for a free slot
int CachedArchiveCount();

// Closes every cached archive that nothing uses.
void PurgeUnusedArchives();

}  // namespace archive

int InitArchiveCache();  // 0, -1 when already done
int EndArchiveCache();   // 0, -1 when not initialised; archives in use stay open
