/*
 * Lists a directory inside an archive. FindFirstInArchive splits the path into a pattern and a
 * directory, upper-cases the pattern and resolves the directory from the archive's current one. It
 * then calls FindNextInArchive for the first record. Each later call resumes from the search's
 * position. Names are matched by MatchArchiveWildcard against each entry's search form, stepping
 * by character under the archive's lead-byte rule.
 */
#include "archive/archive_search.h"

#include <cstring>

#include "archive/archive_directory.h"

namespace archive {

namespace {

FindRecord DotRecord(const char* name) {
    FindRecord r{};
    std::strcpy(r.name, name);
    r.isDirectory = 1;
    return r;
}

FindRecord EntryRecord(const ArchiveFileHead& head, const ArchiveNameView& name) {
    FindRecord r{};
    // The name is cut to fit, and because the record starts zeroed it stays NUL-terminated.
    std::memcpy(r.name, name.name, std::min(name.nameLength, sizeof r.name - 1));
    r.isDirectory = IsDirectoryEntry(head) ? 1 : 0;
    r.sizeLow = head.dataSize;
    r.sizeHigh = 0;
    r.creationTime = platform::FindTimeFromUnix(UnixFromFileTime(head.creationTime));
    r.lastWriteTime = platform::FindTimeFromUnix(UnixFromFileTime(head.lastWriteTime));
    return r;
}

std::string_view FormText(const ArchiveNameView& name) {
    const auto* text = reinterpret_cast<const char*>(name.form);
    // A form that fills all 4 x length4 bytes has no NUL, so strnlen bounds it; otherwise it stops
    // at the first zero.
    return std::string_view(text, strnlen(text, size_t{name.length4} * 4));
}

}  // namespace

void SplitArchivePath(const ArchiveObject& a, const char* path, std::string* name, std::string* directory) {
    const platform::LeadByteRule rule = LeadRuleOf(a.characterSet);
    const size_t n = std::strlen(path);
    size_t split = std::string::npos;
    for (size_t i = 0; i < n;) {
        // Stepping by whole characters keeps a second byte equal to a separator from being taken
        // as one.
        size_t len = platform::CharacterLength(path, i, n, rule);
        if (len == 1 && (path[i] == '\\' || path[i] == '/' || path[i] == ':')) split = i;
        i += len;
    }
    // DATA\IMG\*.PNG gives name *.PNG and directory DATA\IMG. A path starting with a separator
    // gives an empty directory, which FindFirstInArchive treats as the current one.
    if (split == std::string::npos) {
        *name = path;
        directory->clear();
    } else {
        *name = std::string(path + split + 1);
        *directory = std::string(path, split);
    }
}

int MatchArchiveWildcard(std::string_view pattern, std::string_view name, const ArchiveObject& a) {
    const platform::LeadByteRule rule = LeadRuleOf(a.characterSet);
    size_t p = 0, q = 0;
    while (p < pattern.size()) {
        size_t plen = platform::CharacterLength(pattern.data(), p, pattern.size(), rule);
        if (plen == 1 && pattern[p] == '*') {
            while (p < pattern.size() && pattern[p] == '*') ++p;
            if (p == pattern.size()) return 0;
            if (pattern[p] == '?') continue;  // '?' takes whatever byte comes next
            // Up to the first character of the name equal to the next one.
            size_t want = platform::CharacterLength(pattern.data(), p, pattern.size(), rule);
            // For A*C against ABC, the scan skips B and stops at C, which the next pass matches;
            // the name then ends with the pattern, giving 0.
            while (q < name.size() && name.substr(q, want) != pattern.substr(p, want))
                q += platform::CharacterLength(name.data(), q, name.size(), rule);
            if (q == name.size()) return -1;
            continue;
        }
        if (plen == 1 && pattern[p] == '?') {
            if (q == name.size()) return -1;
            ++p;
            ++q;
            continue;
        }
        if (name.substr(q, plen) != pattern.substr(p, plen)) return -1;
        p += plen;
        q += plen;
    }
    // Pattern AB against ABC ends with q = 2 of 3, so the result is -1.
    return q == name.size() ? 0 : -1;
}

std::unique_ptr<ArchiveSearch> FindFirstInArchive(const ArchiveObject& a, const char* path, FindRecord* record) {
    if (!path || !record) return nullptr;
    auto search = std::make_unique<ArchiveSearch>();
    search->archive = &a;
    std::string name, directory;
    SplitArchivePath(a, path, &name, &directory);
    const platform::LeadByteRule rule = LeadRuleOf(a.characterSet);
    platform::UpperCaseString(name, rule);
    if (name.size() > kMaxSearchPattern) return nullptr;
    search->pattern = name;
    // The search changes only its own copy of the directory, so the archive's current directory is
    // left as it was.
    search->directory = a.currentDirectory;
    if (!directory.empty() &&
        ChangeArchiveDirectory(a, &search->directory, directory.c_str(), false) != 0)
        return nullptr;
    // A search that matches nothing yields null rather than an empty handle.
    if (FindNextInArchive(search.get(), record) != 0) return nullptr;
    return search;
}

int FindNextInArchive(ArchiveSearch* s, FindRecord* record) {
    const ArchiveObject& a = *s->archive;
    ArchiveDirectory dir;
    if (!ReadArchiveDirectory(a, s->directory, &dir)) return -1;
    const bool root = s->directory == 0;
    for (; s->position < 2; ++s->position) {
        const char* dot = s->position == 0 ? "." : "..";
        // Directory offset 0 is the root, which has no ".."; a dot entry that does not match still
        // advances position.
        if (s->position == 1 && root) continue;
        if (MatchArchiveWildcard(s->pattern, dot, a) == 0) {
            *record = DotRecord(dot);
            ++s->position;
            return 0;
        }
    }
    int result = -1;
    uint64_t index = 0;
    // Entries with a damaged name are passed over, so count positions by the
    // entries visited rather than by what matched.
    ArchiveDirectory rest = dir;
    const uint64_t skip = s->position - 2;
    if (skip >= dir.entryCount) return -1;
    // Resumes at the skip-th record; the 64-bit sum is clamped rather than allowed to wrap.
    rest.firstFileHead = static_cast<uint32_t>(std::min<uint64_t>(
        uint64_t{dir.firstFileHead} + skip * FileHeadSize(a.header.version), UINT32_MAX));
    rest.entryCount = static_cast<uint32_t>(dir.entryCount - skip);
    ForEachArchiveEntry(a, rest, [&](uint32_t at, const ArchiveFileHead& head, const ArchiveNameView& name) {
        index = (at - rest.firstFileHead) / FileHeadSize(a.header.version);
        if (MatchArchiveWildcard(s->pattern, FormText(name), a) != 0) return true;
        *record = EntryRecord(head, name);
        result = 0;
        return false;
    });
    // From position 2, a match at index 3 sets position 6, so the next call skips 4 entries. No
    // match sets position past the end, so later calls stop at the skip test.
    s->position = result == 0 ? s->position + index + 1 : 2 + uint64_t{dir.entryCount};
    return result;
}

}  // namespace archive
