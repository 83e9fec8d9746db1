// Directory search inside an archive: "." first, ".." unless at the root,
// then the directory's entries in table order, matched against a wildcard
// pattern in their upper-cased search form.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "archive/archive_object.h"

struct ArchiveSearch {
    const ArchiveObject* archive = nullptr;
    std::string pattern;      // upper-cased, at most 255 characters
    uint32_t directory = 0;   // the directory record being listed
    uint64_t position = 0;    // 0 ".", 1 "..", 2 + k the k-th entry
};

namespace archive {

constexpr size_t kMaxSearchPattern = 255;

std::unique_ptr<ArchiveSearch> FindFirstInArchive(const ArchiveObject& archive, const char* path, FindRecord* record);
int FindNextInArchive(ArchiveSearch* search, FindRecord* record);  // 0, -1 when nothing more matches

// Splits at the last '\', '/' or ':' outside a two-byte character.
void SplitArchivePath(const ArchiveObject& archive, const char* path, std::string* name, std::string* directory);

// '?' is any one byte; a run of '*' reaches to the first occurrence of the
// pattern's next character (no backtracking, so "*.CSV" does not match
// "A.B.CSV"), or to the end when the pattern ends; two-byte characters match
// whole. 0 on a match, -1 otherwise.
int MatchArchiveWildcard(std::string_view pattern, std::string_view name, const ArchiveObject& archive);

}  // namespace archive
