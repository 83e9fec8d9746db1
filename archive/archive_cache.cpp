#include "archive/archive_cache.h"

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <memory>
#include <new>
#include <set>

#include "archive/archive_settings.h"
#include "platform/multibyte.h"
#include "platform/system.h"

namespace archive {

namespace {

std::array<std::unique_ptr<ArchiveCacheEntry>, kArchiveCacheSlots> g_slots;
int g_count = 0;
bool g_initialised = false;

// The archive found last: its path, the length of its directory prefix and
// its slot when it was found.
struct Shortcut {
    std::string archivePath;
    size_t prefixLength = 0;
    int slot = -1;
} g_shortcut;

// A damaged archive is refused each time a file under its folder is asked
// for; it is named once, not once per file. Each later refusal still counts
// as said, so the loader of the file does not name the file again.
void ReportDamagedArchive(const std::string& realPath) {
    static std::set<std::string> reported;
    if (reported.insert(realPath).second)
        ReportError("archive: %s is damaged or unreadable; it is not used", realPath.c_str());
    else
        platform::NoteErrorAlreadyReported();
}

bool WorkingDirectory(std::string* out) {
    char buffer[4096];
    if (!getcwd(buffer, sizeof buffer)) return false;
    *out = buffer;
    return true;
}

void AppendComponents(std::string* result, const char* path, platform::LeadByteRule rule) {
    const size_t n = std::strlen(path);
    size_t i = 0;
    while (i < n) {
        size_t start = i;
        while (i < n && path[i] != '/' && path[i] != '\\') i += platform::CharacterLength(path, i, n, rule);
        std::string part(path + start, i - start);
        ++i;
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            size_t slash = result->rfind('/');
            result->resize(slash == std::string::npos ? 0 : slash);
        } else {
            *result += '/';
            *result += part;
        }
    }
}

}  // namespace

std::recursive_mutex& FileLayerLock() {
    static std::recursive_mutex lock;
    return lock;
}

int BuildFullPath(const char* path, std::string* out) {
    std::string cwd;
    if (!WorkingDirectory(&cwd)) return -1;
    std::string result;
    // The working directory is taken as the system gives it (absolute, no "."
    // or ".."); only the path the caller passes is split by the path code page.
    if (!path || (path[0] != '/' && path[0] != '\\')) result = cwd == "/" ? "" : cwd;
    if (path) AppendComponents(&result, path, platform::PathLeadByteRule());
    if (result.empty()) result.push_back('/');
    if (result.size() > kMaxFullPath) return -1;
    *out = std::move(result);
    return 0;
}

int OpenCachedArchive(int slotHint, const std::string& path, int imageFlag, int asyncFlag) {
    std::lock_guard<std::recursive_mutex> lock(FileLayerLock());
    if (slotHint >= 0 && slotHint < kArchiveCacheSlots && g_slots[slotHint] && g_slots[slotHint]->path == path) {
        ++g_slots[slotHint]->referenceCount;
        return slotHint;
    }
    // A probe in other letter case names the same file: it finds the same
    // entry by the real path.
    const std::string realPath = platform::ResolveLoosePath(path.c_str());
    int freeSlot = -1;
    for (int i = 0, seen = 0; i < kArchiveCacheSlots && seen < g_count; ++i) {
        if (!g_slots[i]) {
            freeSlot = i;
            continue;
        }
        ++seen;
        if (g_slots[i]->path == path || g_slots[i]->realPath == realPath) {
            ++g_slots[i]->referenceCount;
            return i;
        }
    }
    // Most probes name no file at all: settle that before anything is opened.
    struct stat st {};
    if (stat(realPath.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return -1;

    if (g_count == kArchiveCacheSlots) {
        PurgeUnusedArchives();
        if (g_count == kArchiveCacheSlots) return -1;
        freeSlot = -1;
    }
    if (freeSlot < 0)
        while (g_slots[++freeSlot]) {
        }

    std::unique_ptr<ArchiveCacheEntry> entry(new (std::nothrow) ArchiveCacheEntry);
    if (!entry) return -1;
    const char* key = ArchiveKeyStringOrNull();
    int opened = imageFlag == 1 ? OpenArchiveImageFromFile(&entry->archive, realPath.c_str(), asyncFlag, key)
                                : OpenArchiveStreaming(&entry->archive, realPath.c_str(), key);
    if (opened != 0) {
        ReportDamagedArchive(realPath);
        return -1;
    }
    entry->referenceCount = 1;
    entry->path = path;
    entry->realPath = realPath;
    g_slots[freeSlot] = std::move(entry);
    ++g_count;
    return freeSlot;
}

int FindArchiveForPath(const char* path, int* slot, std::string* archivePath, std::string* inside) {
    std::lock_guard<std::recursive_mutex> lock(FileLayerLock());
    std::string full, base;
    if (!path || BuildFullPath(path, &full) != 0 || BuildFullPath(nullptr, &base) != 0) return -1;
    if (base == "/") base.clear();
    // Only below the working directory: full must continue it with a separator.
    if (full.size() <= base.size() + 1 || full.compare(0, base.size(), base) != 0 || full[base.size()] != '/')
        return -1;

    size_t prefix = 0;
    int found = -1;
    std::string candidate;
    const std::string extension = ArchiveExtensionOrDefault();
    const Shortcut& s = g_shortcut;
    // The shortcut stands only while the extension it was found with is still
    // the one set.
    if (s.prefixLength > base.size() && full.size() > s.prefixLength && full[s.prefixLength] == '/' &&
        full.compare(0, s.prefixLength, s.archivePath, 0, s.prefixLength) == 0 &&
        s.archivePath.compare(s.prefixLength, std::string::npos, "." + extension) == 0) {
        found = OpenCachedArchive(s.slot, s.archivePath, 0, 0);
        if (found < 0) return -1;
        prefix = s.prefixLength;
        candidate = s.archivePath;
    } else {
        // Each directory on the way, shallowest first; the last component is
        // the file name and is never taken for an archive.
        for (size_t next = full.find('/', base.size() + 1); next != std::string::npos;
             next = full.find('/', next + 1)) {
            candidate = full.substr(0, next) + "." + extension;
            found = OpenCachedArchive(-1, candidate, 0, 0);
            if (found >= 0) {
                prefix = next;
                g_shortcut = Shortcut{candidate, prefix, found};
                break;
            }
        }
        if (found < 0) return -1;
    }
    *slot = found;
    if (archivePath) *archivePath = candidate;
    if (inside) *inside = full.substr(prefix + 1);
    return 0;
}

ArchiveObject* CachedArchive(int slot) {
    std::lock_guard<std::recursive_mutex> lock(FileLayerLock());
    return slot >= 0 && slot < kArchiveCacheSlots && g_slots[slot] ? &g_slots[slot]->archive : nullptr;
}

void ReleaseCachedArchive(int slot) {
    std::lock_guard<std::recursive_mutex> lock(FileLayerLock());
    if (slot >= 0 && slot < kArchiveCacheSlots && g_slots[slot] && g_slots[slot]->referenceCount > 0)
        --g_slots[slot]->referenceCount;
}

int CachedArchiveReferences(int slot) {
    std::lock_guard<std::recursive_mutex> lock(FileLayerLock());
    return slot >= 0 && slot < kArchiveCacheSlots && g_slots[slot] ? g_slots[slot]->referenceCount : -1;
}

int CachedArchiveCount() {
    std::lock_guard<std::recursive_mutex> lock(FileLayerLock());
    return g_count;
}

void PurgeUnusedArchives() {
    std::lock_guard<std::recursive_mutex> lock(FileLayerLock());
    for (auto& entry : g_slots) {
        if (entry && entry->referenceCount < 1) {
            CloseArchive(&entry->archive);
            entry.reset();
            --g_count;
        }
    }
}

}  // namespace archive

int InitArchiveCache() {
    std::lock_guard<std::recursive_mutex> lock(archive::FileLayerLock());
    if (archive::g_initialised) return -1;
    archive::g_initialised = true;
    archive::PurgeUnusedArchives();
    return 0;
}

int EndArchiveCache() {
    std::lock_guard<std::recursive_mutex> lock(archive::FileLayerLock());
    if (!archive::g_initialised) return -1;
    archive::PurgeUnusedArchives();
    archive::g_initialised = false;
    return 0;
}
