// Loose directory search. The matches are collected at the first call and
// sorted by name, so the order never depends on the file system.
#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/handle_table.h"
#include "platform/multibyte.h"

namespace {

// The sorted matches of one search and the index of the match PlainFileFindNext hands out next.
struct PlainSearch {
    std::vector<FindRecord> matches;
    size_t next = 0;
};

platform::HandleTable<PlainSearch, 1024, 0xB0000000u> g_plainSearches;

// Returns false when stat fails, so that entry is left out; directories report size 0, and the
// size splits into 32-bit halves, e.g. 5368709120 bytes gives sizeHigh 1 and sizeLow 1073741824.
bool FillRecord(const std::string& dir, const char* name, FindRecord* record) {
    struct stat st {};
    if (stat((dir + "/" + name).c_str(), &st) != 0) return false;
    *record = FindRecord{};
    std::strncpy(record->name, name, sizeof record->name - 1);
    record->isDirectory = S_ISDIR(st.st_mode) ? 1 : 0;
    uint64_t size = record->isDirectory ? 0 : static_cast<uint64_t>(st.st_size);
    record->sizeLow = static_cast<uint32_t>(size);
    record->sizeHigh = static_cast<uint32_t>(size >> 32);
    // POSIX keeps no creation time: the last-write time stands for both.
    record->creationTime = platform::FindTimeFromUnix(st.st_mtime);
    record->lastWriteTime = record->creationTime;
    return true;
}

}  // namespace

intptr_t PlainFileFindFirst(const char* pattern, FindRecord* record) {
    if (!pattern || !record) return -1;
    std::string path = platform::ToSlashPath(pattern);
    size_t slash = path.rfind('/');
    std::string dir = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    std::string namePattern = slash == std::string::npos ? path : path.substr(slash + 1);
    if (namePattern.empty()) return -1;
    // Only the directory part is resolved by letter case; names are matched by MatchLooseWildcard.
    dir = platform::ResolveLoosePath(dir.c_str());

    auto search = std::make_unique<PlainSearch>();
    DIR* d = opendir(dir.c_str());
    if (!d) return -1;
    while (dirent* e = readdir(d)) {
        // Names that would not fit with their terminator are skipped rather than cut short.
        if (std::strlen(e->d_name) >= sizeof record->name) continue;
        FindRecord found;
        if (platform::MatchLooseWildcard(namePattern.c_str(), e->d_name) && FillRecord(dir, e->d_name, &found))
            search->matches.push_back(found);
    }
    closedir(d);
    // No match gives -1 and no handle, so every handle has already delivered its first match.
    if (search->matches.empty()) return -1;
    std::sort(search->matches.begin(), search->matches.end(),
              [](const FindRecord& a, const FindRecord& b) { return platform::NameListingLess(a.name, b.name); });
    *record = search->matches[0];
    // Match 0 went out through record, so PlainFileFindNext starts at 1.
    search->next = 1;
    intptr_t handle = g_plainSearches.Insert(std::move(search));
    return handle ? handle : -1;
}

int PlainFileFindNext(intptr_t search, FindRecord* record) {
    PlainSearch* s = g_plainSearches.Find(search);
    // After the last match every call gives -1; the search stays until PlainFileFindClose.
    if (!s || !record || s->next >= s->matches.size()) return -1;
    *record = s->matches[s->next++];
    return 0;
}

// An unknown or already closed handle gives -1.
int PlainFileFindClose(intptr_t search) { return g_plainSearches.Take(search) ? 0 : -1; }
