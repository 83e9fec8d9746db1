// Minimal loose-file layer; the full stream-function table replaces it.
#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>

#include "platform/files.h"
#include "platform/internal.h"

namespace platform {

// When the path exists as written, it comes back unchanged. Otherwise each component is checked in
// turn: one that stat cannot find is replaced by the first entry, in readdir order, of the folder
// resolved so far whose name matches it case-insensitively. A component with no match is kept as
// written, and the walk goes on below it.
std::string ResolveLoosePath(const char* path) {
    std::string p = path ? path : "";
    for (char& c : p)
        if (c == '\\') c = '/';
    struct stat st {};
    if (p.empty() || stat(p.c_str(), &st) == 0) return p;
    std::string resolved = p[0] == '/' ? "/" : "";
    size_t pos = p[0] == '/' ? 1 : 0;
    while (pos <= p.size()) {
        size_t next = p.find('/', pos);
        if (next == std::string::npos) next = p.size();
        std::string part = p.substr(pos, next - pos);
        pos = next + 1;
        // Empty parts, from "//" or a trailing slash, add nothing.
        if (part.empty()) continue;
        std::string dir = resolved.empty() ? "." : resolved;
        std::string candidate = resolved + part;
        if (stat(candidate.c_str(), &st) != 0) {
            if (DIR* d = opendir(dir.c_str())) {
                while (dirent* e = readdir(d)) {
                    if (strcasecmp(e->d_name, part.c_str()) == 0) {
                        candidate = resolved + e->d_name;
                        break;
                    }
                }
                closedir(d);
            }
        }
        // A slash follows a component only when more of the path comes after it.
        resolved = candidate + (next < p.size() ? "/" : "");
    }
    return resolved;
}

void FilesInit() {}
void FilesShutdown() {}

}  // namespace platform

namespace {

std::map<int, FILE*> g_files;
// Only grows, so a closed handle's number is never handed out again.
int g_nextHandle = 1;

FILE* Get(int h) {
    auto it = g_files.find(h);
    return it == g_files.end() ? nullptr : it->second;
}

}  // namespace

int FileRead_open(const char* path, int) {
    FILE* f = std::fopen(platform::ResolveLoosePath(path).c_str(), "rb");
    if (!f) return 0;
    g_files[g_nextHandle] = f;
    return g_nextHandle++;
}

int FileRead_close(int h) {
    FILE* f = Get(h);
    if (!f) return -1;
    std::fclose(f);
    g_files.erase(h);
    return 0;
}

int64_t FileRead_tell(int h) {
    FILE* f = Get(h);
    return f ? std::ftell(f) : -1;
}

int FileRead_seek(int h, int64_t offset, int origin) {
    FILE* f = Get(h);
    return f ? std::fseek(f, offset, origin) : -1;
}

int FileRead_read(void* buffer, int size, int h) {
    FILE* f = Get(h);
    if (!f || size < 0) return -1;
    return static_cast<int>(std::fread(buffer, 1, size, f));
}

int FileRead_eof(int h) {
    FILE* f = Get(h);
    if (!f) return -1;
    // Peeks one byte and pushes it back, so this returns 1 as soon as no byte is left, even before
    // a read has tried to go past the end.
    int c = std::fgetc(f);
    if (c == EOF) return 1;
    std::ungetc(c, f);
    return 0;
}

// Returns -1 only when no byte is left. With size 4 and the line "abcdef\n", it returns "abc" (3)
// and pushes 'd' back for the next call.
int FileRead_getLine(char* buffer, int size, int h) {
    FILE* f = Get(h);
    if (!f || size <= 0) return -1;
    int c = std::fgetc(f);
    if (c == EOF) return -1;
    int n = 0;
    while (c != EOF && c != '\n' && n < size - 1) {
        buffer[n++] = static_cast<char>(c);
        c = std::fgetc(f);
    }
    if (c != EOF && c != '\n') std::ungetc(c, f);
    // For a CR LF ending, the LF stopped the loop and the CR is dropped here.
    if (n > 0 && buffer[n - 1] == '\r') --n;
    buffer[n] = 0;
    return n;
}

int64_t FileRead_size(const char* path) { return GetFileSizeByPath(path); }

int64_t GetFileSizeByPath(const char* path) {
    struct stat st {};
    if (stat(platform::ResolveLoosePath(path).c_str(), &st) != 0) return -1;
    return st.st_size;
}

// Reads in 64 KiB chunks. out is cleared only once the file has opened, so a file that cannot be
// opened leaves out as it was.
bool ReadWholeFile(const char* path, std::vector<unsigned char>& out) {
    FILE* f = std::fopen(platform::ResolveLoosePath(path).c_str(), "rb");
    if (!f) return false;
    out.clear();
    unsigned char buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.insert(out.end(), buf, buf + n);
    std::fclose(f);
    return true;
}

// The archive switches only return 0 here; every file is read loose.
int SetUseArchive(int) { return 0; }
int SetArchiveExtension(const char*) { return 0; }
int SetArchiveKeyString(const char*) { return 0; }
