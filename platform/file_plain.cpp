// The plain stream functions: loose files through stdio.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "platform/files.h"
#include "platform/handle_table.h"
#include "platform/system.h"

namespace {

struct PlainFile {
    FILE* file = nullptr;
    ~PlainFile() {
        if (file) std::fclose(file);
    }
};

// Archive streams keep a loose stream each on their archive file, so the table
// is larger than the archive layer's 32768 handles plus its 4096 archives.
platform::HandleTable<PlainFile, 65536, 0xA0000000u> g_plainFiles;

int64_t SizeOf(FILE* f) {
    struct stat st {};
    return fstat(fileno(f), &st) == 0 ? static_cast<int64_t>(st.st_size) : -1;
}

}  // namespace

// Opens without blocking, so a named pipe or a device in place of a data file
// cannot hold up start-up, and refuses anything but a regular file.
StreamHandle PlainFileOpen(const char* path, int, int, int) {
    if (!path || !*path) return 0;
    const std::string resolved = platform::ResolveLoosePath(path);
    const int fd = open(resolved.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return 0;
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ReportError("file: %s is not a regular file; it is not read", resolved.c_str());
        close(fd);
        return 0;
    }
    // Regular files never block; the flag only mattered for the open.
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    FILE* f = fdopen(fd, "rb");
    if (!f) {
        close(fd);
        return 0;
    }
    auto record = std::make_unique<PlainFile>();
    record->file = f;
    return g_plainFiles.Insert(std::move(record));
}

int PlainFileClose(StreamHandle handle) { return g_plainFiles.Take(handle) ? 0 : -1; }

int64_t PlainFileTell(StreamHandle handle) {
    PlainFile* p = g_plainFiles.Find(handle);
    return p ? static_cast<int64_t>(ftello(p->file)) : -1;
}

int PlainFileSeek(StreamHandle handle, int64_t offset, int origin) {
    PlainFile* p = g_plainFiles.Find(handle);
    if (!p) return -1;
    int64_t size = SizeOf(p->file);
    if (size < 0) return -1;
    int64_t target = platform::ClampedSeekTarget(ftello(p->file), size, offset, origin);
    return fseeko(p->file, static_cast<off_t>(target), SEEK_SET) == 0 ? 0 : -1;
}

size_t PlainFileRead(void* buffer, size_t itemSize, size_t itemCount, StreamHandle handle) {
    PlainFile* p = g_plainFiles.Find(handle);
    if (!p || !buffer || itemSize == 0) return 0;
    size_t got = std::fread(buffer, itemSize, itemCount, p->file);
    std::clearerr(p->file);
    return got;
}

int PlainFileEof(StreamHandle handle) {
    PlainFile* p = g_plainFiles.Find(handle);
    if (!p) return -1;
    return ftello(p->file) >= SizeOf(p->file) ? -1 : 0;
}

// Reads complete before they return: nothing is ever pending.
int PlainFileIsIdle(StreamHandle handle) { return g_plainFiles.Find(handle) ? 1 : -1; }

int PlainFileSetCurrentDir(const char* path) {
    if (!path) return -1;
    return chdir(platform::ResolveLoosePath(path).c_str()) == 0 ? 0 : -1;
}

int PlainFileGetCurrentDir(char* buffer) {
    if (!buffer) return -1;
    if (getcwd(buffer, 256) == nullptr) {
        buffer[0] = 0;
        return -1;
    }
    return 0;
}
