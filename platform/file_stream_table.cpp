// The active stream-function table, its two defaults and the wrappers every
// platform file operation goes through.
#include "archive/archive_cache.h"
#include "archive/archive_settings.h"
#include "archive/stream_functions.h"
#include "platform/files.h"
#include "platform/internal.h"

namespace {

// Aggregate initialization is positional, so the entries must follow the field order of
// StreamFunctions.
constexpr StreamFunctions kPlainTable = {
    PlainFileOpen,         PlainFileClose,         PlainFileTell,      PlainFileSeek,
    PlainFileRead,         PlainFileEof,           PlainFileIsIdle,    PlainFileSetCurrentDir,
    PlainFileGetCurrentDir, PlainFileFindFirst,    PlainFileFindNext,  PlainFileFindClose,
};

constexpr StreamFunctions kArchiveTable = {
    StreamOpen,      StreamClose,      StreamTell,    StreamSeek,
    StreamRead,      StreamEof,        StreamIsIdle,  SetCurrentDirectorySlot,
    GetCurrentDirectorySlot, StreamFindFirst, StreamFindNext, StreamFindClose,
};

// Archives are on before start-up: the archive-aware table is active from the
// first file the program opens.
constinit StreamFunctions g_active = kArchiveTable;

// Chosen at each call, so the default follows whatever ArchivesOff says at that moment.
const StreamFunctions& CurrentDefault() { return archive::ArchivesOff() ? kPlainTable : kArchiveTable; }

// Compares all twelve function pointers; a copy of either default compares equal to it.
bool SameTable(const StreamFunctions& a, const StreamFunctions& b) {
    return a.open == b.open && a.close == b.close && a.tell == b.tell && a.seek == b.seek &&
           a.read == b.read && a.eof == b.eof && a.isIdle == b.isIdle &&
           a.setCurrentDir == b.setCurrentDir && a.getCurrentDir == b.getCurrentDir &&
           a.findFirst == b.findFirst && a.findNext == b.findNext && a.findClose == b.findClose;
}

}  // namespace

const StreamFunctions* GetPlainStreamFunctions() { return &kPlainTable; }
const StreamFunctions* GetArchiveStreamFunctions() { return &kArchiveTable; }
const StreamFunctions* GetActiveStreamFunctions() { return &g_active; }

int InstallStreamFunctions(const StreamFunctions* table) {
    // The table is copied by value, so the caller's table need not outlive the call; null installs
    // the current default.
    g_active = table ? *table : CurrentDefault();
    return 0;
}

// Gives 0 when the archive setting changed after the last install, e.g. archives turned off while
// the archive table is still active, until InstallStreamFunctions runs again.
int IsDefaultStreamFunctions() { return SameTable(g_active, CurrentDefault()) ? 1 : 0; }

// Each wrapper reads g_active at the call, so a handle opened under one table and used after a
// switch goes to the other table's functions; open passes zeros for its two middle arguments.
StreamHandle StreamTableOpen(const char* path, int asyncFlag) { return g_active.open(path, 0, 0, asyncFlag); }
int StreamTableClose(StreamHandle handle) { return g_active.close(handle); }
int64_t StreamTableTell(StreamHandle handle) { return g_active.tell(handle); }
int StreamTableSeek(StreamHandle handle, int64_t offset, int origin) { return g_active.seek(handle, offset, origin); }
size_t StreamTableRead(void* buffer, size_t itemSize, size_t itemCount, StreamHandle handle) {
    return g_active.read(buffer, itemSize, itemCount, handle);
}
int StreamTableEof(StreamHandle handle) { return g_active.eof(handle); }
int StreamTableIsIdle(StreamHandle handle) { return g_active.isIdle(handle); }
int StreamTableSetCurrentDir(const char* path) { return g_active.setCurrentDir(path); }
int StreamTableGetCurrentDir(char* buffer) { return g_active.getCurrentDir(buffer); }
intptr_t StreamTableFindFirst(const char* pattern, FindRecord* record) { return g_active.findFirst(pattern, record); }
int StreamTableFindNext(intptr_t search, FindRecord* record) { return g_active.findNext(search, record); }
int StreamTableFindClose(intptr_t search) { return g_active.findClose(search); }

namespace platform {

void FilesInit() {
    InitArchiveCache();
    // Null installs the default the archive setting picks at this point, after the archive cache
    // is set up.
    InstallStreamFunctions(nullptr);
}

// Only the archive cache is ended; the active table stays installed.
void FilesShutdown() { EndArchiveCache(); }

}  // namespace platform
