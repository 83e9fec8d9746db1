/*
 * Resolves paths inside an archive's directory tree: each component becomes a search form that is
 * matched against the stored forms of one directory's entries. ChangeArchiveDirectory chains
 * EnterArchiveSubdirectory component by component, and FindArchiveFileHead uses that walk to reach
 * the parent before matching the last component against file entries. Every walk moves a local
 * directory offset and never writes to the archive object.
 */
#include "archive/archive_directory.h"

#include <cstring>
#include <string>

namespace archive {

namespace {

bool Matches(const NameSearchForm& form, const ArchiveNameView& name) {
    return SameSearchForm(form, name.length4, name.parity, name.form);
}

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

}  // namespace

// The first directory entry whose name matches ends the scan; when its target record cannot be
// read the result is -1, and later entries of the same name are not tried.
int EnterArchiveSubdirectory(const ArchiveObject& a, uint32_t* directory, const NameSearchForm& form) {
    ArchiveDirectory dir;
    if (!ReadArchiveDirectory(a, *directory, &dir)) return -1;
    int result = -1;
    ForEachArchiveEntry(a, dir, [&](uint32_t, const ArchiveFileHead& head, const ArchiveNameView& name) {
        if (!IsDirectoryEntry(head) || !Matches(form, name)) return true;
        ArchiveDirectory target;
        if (ReadArchiveDirectory(a, head.dataOffset, &target)) {
            *directory = head.dataOffset;
            result = 0;
        }
        return false;
    });
    return result;
}

int ChangeArchiveDirectory(const ArchiveObject& a, uint32_t* directory, const char* path, bool restore,
                           NameSearchForm* lastForm, size_t* lastStart) {
    const uint32_t start = *directory;
    NameSearchForm scratch;
    NameSearchForm* form = lastForm ? lastForm : &scratch;
    if (lastStart) *lastStart = 0;
    // These special names count only as the whole path; inside a longer path every component goes
    // through the search form.
    if (std::strcmp(path, ".") == 0) return 0;
    if (std::strcmp(path, "/") == 0 || std::strcmp(path, "\\") == 0) {
        *directory = 0;
        return 0;
    }
    if (std::strcmp(path, "..") == 0) {
        ArchiveDirectory dir;
        if (!ReadArchiveDirectory(a, *directory, &dir) || dir.parentDirectory == kNoParent) return -1;
        ArchiveDirectory parent;
        if (!ReadArchiveDirectory(a, dir.parentDirectory, &parent)) return -1;
        *directory = dir.parentDirectory;
        return 0;
    }

    size_t i = 0;
    const size_t n = std::strlen(path);
    if (n > 0 && IsSeparator(path[0])) {
        *directory = 0;
        i = 1;
    }
    while (i < n) {
        size_t used = 0;
        if (lastStart) *lastStart = i;
        // A failure leaves *directory at the deepest directory entered unless restore is set, and
        // *lastStart marks where the failing component began.
        bool ok = MakeNameSearchForm(a.characterSet, path + i, form, &used) && used > 0 &&
                  EnterArchiveSubdirectory(a, directory, *form) == 0;
        if (!ok) {
            if (restore) *directory = start;
            return -1;
        }
        i += used;
        if (i < n) ++i;  // the separator; one at the very end ends the walk
    }
    return 0;
}

int64_t FindArchiveFileHead(const ArchiveObject& a, const char* path, ArchiveFileHead* head) {
    const size_t n = std::strlen(path);
    if (n == 0) return -1;
    uint32_t directory = a.currentDirectory;
    NameSearchForm form;
    size_t used = 0;
    if (!MakeNameSearchForm(a.characterSet, path, &form, &used)) return -1;
    // The form stopping short of the end means more of the path follows the first component.
    if (used < n) {
        size_t failedAt = 0;
        if (ChangeArchiveDirectory(a, &directory, path, false, &form, &failedAt) == 0) return -1;  // a directory
        // Only the last component may fail to be entered: it is the file name.
        // (An earlier one missing means the file is missing, even when a file
        // of that name stands where the directory should.)
        size_t length = 0;
        // For "stage5/haru.png" the walk enters stage5 and fails at "haru.png" with failedAt 7;
        // the rebuilt form covers 8 characters, and 7 + 8 = 15 reaches the end. For
        // "missing/haru.png" it fails at 0, covers only 7 of 16 characters and gives -1.
        if (!MakeNameSearchForm(a.characterSet, path + failedAt, &form, &length) || failedAt + length != n)
            return -1;
    }
    ArchiveDirectory dir;
    if (!ReadArchiveDirectory(a, directory, &dir)) return -1;
    int64_t found = -1;
    ForEachArchiveEntry(a, dir, [&](uint32_t at, const ArchiveFileHead& h, const ArchiveNameView& name) {
        // Directory entries are skipped, so a directory with the file's name never matches.
        if (IsDirectoryEntry(h) || !Matches(form, name)) return true;
        *head = h;
        found = at;
        return false;
    });
    return found;
}

int GetArchiveFileLocation(const ArchiveObject& a, const char* path, uint64_t* position, uint32_t* size) {
    ArchiveFileHead head;
    if (FindArchiveFileHead(a, path, &head) < 0) return -1;
    // The sum is taken in 64 bits, so 0xFFFFFF00 + 0x200 gives 0x100000100 without wrapping.
    if (position) *position = uint64_t{a.header.dataAreaOffset} + head.dataOffset;
    if (size) *size = head.dataSize;
    return 0;
}

}  // namespace archive
