// File access. Every file the game reads goes through one table of twelve
// stream functions; the plain table reads loose files, the archive-aware table
// (archive/) looks inside "dat" archives first. Paths may use "\" and loose
// letter case: "\" becomes "/", and where the exact name is missing the entry
// whose name matches case-insensitively is used.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The platform's find record, filled for loose and archive files alike.
// Times are local time.
struct FindTime {
    int32_t year, month, day, hour, minute, second;
};
struct FindRecord {
    char name[260];
    int32_t isDirectory;
    uint32_t sizeLow, sizeHigh;
    FindTime creationTime;
    FindTime lastWriteTime;
};
static_assert(sizeof(FindRecord) == 260 + 4 + 8 + 2 * 24);

// Stream handles are opaque non-zero values; 0 means failure. Loose files,
// archive files and searches each carry their own tag, so a handle of one kind
// is refused where another is expected.
using StreamHandle = intptr_t;

// The twelve slots, in table order.
struct StreamFunctions {
    StreamHandle (*open)(const char* path, int cacheFlag, int unused, int asyncFlag);
    int (*close)(StreamHandle handle);               // 0, -1 for a handle not in use
    int64_t (*tell)(StreamHandle handle);            // -1 for a handle not in use
    int (*seek)(StreamHandle handle, int64_t offset, int origin);  // origin 0 start, 1 current, 2 end
    // Whole items read. A handle not in use, or an item size of 0, reads 0 items.
    size_t (*read)(void* buffer, size_t itemSize, size_t itemCount, StreamHandle handle);
    int (*eof)(StreamHandle handle);                 // -1 at the end, else 0
    int (*isIdle)(StreamHandle handle);              // nonzero when nothing is pending
    int (*setCurrentDir)(const char* path);
    int (*getCurrentDir)(char* buffer);              // buffer of 256 characters
    intptr_t (*findFirst)(const char* pattern, FindRecord* record);  // -1 when nothing matches
    int (*findNext)(intptr_t search, FindRecord* record);           // 0, -1 when no more
    int (*findClose)(intptr_t search);
};

// --- the active table ------------------------------------------------------------
// Given a table, copies its slots into the active table; given null, installs
// the default of the current mode (archive-aware unless archives are off).
int InstallStreamFunctions(const StreamFunctions* table);
int IsDefaultStreamFunctions();
const StreamFunctions* GetPlainStreamFunctions();
const StreamFunctions* GetArchiveStreamFunctions();
const StreamFunctions* GetActiveStreamFunctions();

// Thin wrappers over the active table.
StreamHandle StreamTableOpen(const char* path, int asyncFlag = 0);
int StreamTableClose(StreamHandle handle);
int64_t StreamTableTell(StreamHandle handle);
int StreamTableSeek(StreamHandle handle, int64_t offset, int origin);
size_t StreamTableRead(void* buffer, size_t itemSize, size_t itemCount, StreamHandle handle);
int StreamTableEof(StreamHandle handle);
int StreamTableIsIdle(StreamHandle handle);
int StreamTableSetCurrentDir(const char* path);
int StreamTableGetCurrentDir(char* buffer);
intptr_t StreamTableFindFirst(const char* pattern, FindRecord* record);
int StreamTableFindNext(intptr_t search, FindRecord* record);
int StreamTableFindClose(intptr_t search);

// --- the plain table: loose files ----------------------------------------------------
// Loose files are opened read-only and only when they are regular files. Seeks
// are clamped to 0..size, as inside archives.
StreamHandle PlainFileOpen(const char* path, int cacheFlag, int unused, int asyncFlag);
int PlainFileClose(StreamHandle handle);
int64_t PlainFileTell(StreamHandle handle);
int PlainFileSeek(StreamHandle handle, int64_t offset, int origin);
size_t PlainFileRead(void* buffer, size_t itemSize, size_t itemCount, StreamHandle handle);
int PlainFileEof(StreamHandle handle);
int PlainFileIsIdle(StreamHandle handle);
int PlainFileSetCurrentDir(const char* path);
int PlainFileGetCurrentDir(char* buffer);
// Loose directory search: '*' and '?' match case-insensitively; "*.*" matches
// every name. Matches come sorted by name.
intptr_t PlainFileFindFirst(const char* pattern, FindRecord* record);
int PlainFileFindNext(intptr_t search, FindRecord* record);
int PlainFileFindClose(intptr_t search);

// --- the archive switches ------------------------------------------------------------
int SetUseArchive(int use);                   // 0 turns archives off; anything else on
int SetArchiveExtension(const char* extension);  // without the dot; empty or >= 64: "DXA"
int SetArchiveKeyString(const char* key);     // null: no key; longer than 12: cut
// The game's archive key string: the ORBALUNE_ARCHIVE_KEY build setting.
const char* GetBuildArchiveKeyString();

// --- reading files -----------------------------------------------------------------------
// FileRead handles are small positive numbers, never reused while open. Every
// call is safe on a bad handle.
int FileRead_open(const char* path, int async = 0);    // handle, 0 on failure
int64_t FileRead_size(const char* path);               // -1 when missing
int FileRead_close(int handle);                         // 0, -1 on a bad handle
int64_t FileRead_tell(int handle);                      // -1 on a bad handle
int FileRead_seek(int handle, int64_t offset, int origin);  // 0, -1 on a bad handle
int FileRead_read(void* buffer, int size, int handle);  // bytes read, -1 on a bad handle
int FileRead_eof(int handle);                           // 1 at the end of the file, 0 before, -1 bad handle
// Reads one line into buffer: at most size-1 bytes, NUL-terminated. The line
// ends at LF or CR LF, which are removed; the rest of a longer line is returned
// by the next call (a line that fills the buffer exactly also consumes its line
// end), and a two-byte CP932 character is never split. The last line needs no
// line end. Returns the length, or -1 at the end of the file or on a bad handle.
int FileRead_getLine(char* buffer, int size, int handle);
int64_t GetFileSizeByPath(const char* path);            // -1 when missing

// Reads a whole file through the stream table (images, sounds, fonts).
// Returns false when it cannot be opened or read.
bool ReadWholeFile(const char* path, std::vector<unsigned char>& out);

namespace platform {

// The path as the file layer resolves it for loose files: backslashes become
// slashes, and each missing component is matched case-insensitively.
// Returns the input (with slashes) when nothing matches.
std::string ResolveLoosePath(const char* path);

// Backslashes to slashes, leaving the trail bytes of CP932 characters alone.
std::string ToSlashPath(const char* path);

// Wildcard match of a loose file name: '*' and '?', ASCII case ignored.
bool MatchLooseWildcard(const char* pattern, const char* name);

// Seconds since 1970 as local time for the find record.
FindTime FindTimeFromUnix(int64_t seconds);

// The target of a seek from origin 0 (start; any other value counts as 0),
// 1 (current) or 2 (end), clamped to 0..size.
int64_t ClampedSeekTarget(int64_t current, int64_t size, int64_t offset, int origin);

// The code page by which paths are split into characters (the system's code
// page on Windows): 949, 950 and 936 make every byte from 0x80 a lead byte,
// any other value uses the CP932 rule. 932 until set.
void SetPathCodePage(uint32_t codePage);
uint32_t GetPathCodePage();

}  // namespace platform
