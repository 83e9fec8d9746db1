// The archive-aware stream functions. Every open first asks which archive
// covers the path; a covered file is read from that archive only (a file
// missing from it is not looked for among the loose files), and only a path no
// archive covers is opened as a loose file. Handles are the slot index OR
// 0xF0000000; searches have a table of their own.
#pragma once

#include "platform/files.h"

StreamHandle StreamOpen(const char* path, int cacheFlag, int unused, int asyncFlag);
int StreamClose(StreamHandle handle);
int64_t StreamTell(StreamHandle handle);
int StreamSeek(StreamHandle handle, int64_t offset, int origin);
// Whole items read; a partial last item is read but not counted. 0 for a
// handle not in use or an item size of 0.
size_t StreamRead(void* buffer, size_t itemSize, size_t itemCount, StreamHandle handle);
int StreamEof(StreamHandle handle);
int StreamIsIdle(StreamHandle handle);
int SetCurrentDirectorySlot(const char* path);
int GetCurrentDirectorySlot(char* buffer);
intptr_t StreamFindFirst(const char* pattern, FindRecord* record);
int StreamFindNext(intptr_t search, FindRecord* record);
int StreamFindClose(intptr_t search);

namespace archive {
constexpr uint32_t kArchiveHandleTag = 0xF0000000u;
constexpr size_t kMaxOpenStreams = 32768;
int OpenStreamCount();
}  // namespace archive
