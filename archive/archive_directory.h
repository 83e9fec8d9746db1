// Walking the directory tree inside an archive. A directory is named by the
// offset of its record in the directory table; the walks work on a cursor of
// their own, so lookups never disturb one another or the archive object.
#pragma once

#include <cstdint>

#include "archive/archive_object.h"

namespace archive {

// Calls visit(offset in the file table, head, name) for each entry of the
// directory, in table order, until visit returns false. Stops at the first
// entry that lies outside the tables; an entry whose name is damaged is passed
// over.
template <class Visit>
void ForEachArchiveEntry(const ArchiveObject& a, const ArchiveDirectory& dir, Visit visit) {
    const uint32_t step = FileHeadSize(a.header.version);
    for (uint64_t i = 0; i < dir.entryCount; ++i) {
        const uint64_t at = dir.firstFileHead + i * step;
        ArchiveFileHead head;
        if (at > UINT32_MAX || !ReadArchiveFileHead(a, static_cast<uint32_t>(at), &head)) return;
        ArchiveNameView name;
        if (!ReadArchiveName(a, head.nameOffset, &name)) continue;
        if (!visit(static_cast<uint32_t>(at), head, name)) return;
    }
}

inline bool IsDirectoryEntry(const ArchiveFileHead& head) { return (head.attributes & kDirectoryAttribute) != 0; }

// Enters the subdirectory of *directory named by form. 0, or -1 with
// *directory unchanged.
int EnterArchiveSubdirectory(const ArchiveObject& a, uint32_t* directory, const NameSearchForm& form);

// Moves *directory along path: "." stays, "\" or "/" goes to the root, ".."
// to the parent (-1 at the root); otherwise component by component, a leading
// separator starting at the root. On failure *directory is the deepest
// directory reached, or the starting one when restore is set. lastForm (when
// given) receives the search form of the last component handled, and
// *lastStart (when given) where that component began in path.
int ChangeArchiveDirectory(const ArchiveObject& a, uint32_t* directory, const char* path, bool restore,
                           NameSearchForm* lastForm = nullptr, size_t* lastStart = nullptr);

// The file (never a directory) at path inside the archive, looked up from its
// current directory: its offset in the file table, or -1.
int64_t FindArchiveFileHead(const ArchiveObject& a, const char* path, ArchiveFileHead* head);

// Absolute data offset and data size of the file at path. 0 or -1.
int GetArchiveFileLocation(const ArchiveObject& a, const char* path, uint64_t* position, uint32_t* size);

}  // namespace archive
