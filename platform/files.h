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

// Stream handles are opaque non-zero values; 0 means failure.
using StreamHandle = intptr_t;

// The twelve slots, in table order.
struct StreamFunctions {
    StreamHandle (*open)(const char* path, int cacheFlag, int unused, int asyncFlag);
    int (*close)(StreamHandle handle);
    int64_t (*tell)(StreamHandle handle);
    int (*seek)(StreamHandle handle, int64_t offset, int origin);
    size_t (*read)(void* buffer, size_t itemSize, size_t itemCount, StreamHandle handle);
    int (*eof)(StreamHandle handle);                 // -1 at the end, else 0
    int (*isIdle)(StreamHandle handle);
    int (*setCurrentDir)(const char* path);
    int (*getCurrentDir)(char* buffer);              // buffer of 256 characters
    intptr_t (*findFirst)(const char* pattern, FindRecord* record);  // -1 when nothing matches
    int (*findNext)(intptr_t search, FindRecord* record);           // 0, -1 when no more
    int (*findClose)(intptr_t search);
};

// --- the active table ------------------------------------------------------------
int InstallStreamFunctions(const StreamFunctions* table);  // null: the current mode's default
int IsDefaultStreamFunctions();
const StreamFunctions* GetPlainStreamFunctions();

// Thin wrappers over the active table.
StreamHandle StreamTableOpen(const char* path);
int StreamTableClose(StreamHandle handle);
int64_t StreamTableTell(StreamHandle handle);
int StreamTableSeek(StreamHandle handle, int64_t offset, int origin);
size_t StreamTableRead(void* buffer, size_t itemSize, size_t itemCount, StreamHandle handle);
int StreamTableEof(StreamHandle handle);
intptr_t StreamTableFindFirst(const char* pattern, FindRecord* record);
int StreamTableFindNext(intptr_t search, FindRecord* record);
int StreamTableFindClose(intptr_t search);

// --- the archive switches ------------------------------------------------------------
int SetUseArchive(int use);
int SetArchiveExtension(const char* extension);
int SetArchiveKeyString(const char* key);

// --- reading files -----------------------------------------------------------------------
int FileRead_open(const char* path, int async = 0);    // handle, 0 on failure
int64_t FileRead_size(const char* path);
int FileRead_close(int handle);
int64_t FileRead_tell(int handle);
int FileRead_seek(int handle, int64_t offset, int origin);
int FileRead_read(void* buffer, int size, int handle);  // bytes read, -1 on a bad handle
int FileRead_eof(int handle);                           // 1 at the end of the file
// Reads one line into buffer: at most size-1 bytes, CR LF (or LF) removed; the
// rest of a longer line is returned by the next call. Returns the length, or
// -1 at the end of the file.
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

}  // namespace platform
