// FileRead_*: the game's file handles over the stream-function table.
#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

#include "platform/files.h"
#include "platform/multibyte.h"

namespace {

struct OpenFile {
    StreamFunctions table;  // the table the file was opened with serves it to the end
    StreamHandle stream;
    int64_t size;
};

std::mutex g_mutex;
std::unordered_map<int, std::unique_ptr<OpenFile>> g_files;
int g_lastHandle = 0;

OpenFile* Find(int handle) {
    std::lock_guard<std::mutex> lock(g_mutex);
    auto it = g_files.find(handle);
    return it == g_files.end() ? nullptr : it->second.get();
}

// Size by seeking to the end; the position goes back to the start.
int64_t MeasureSize(const StreamFunctions& t, StreamHandle s) {
    if (t.seek(s, 0, 2) != 0) return -1;
    int64_t size = t.tell(s);
    t.seek(s, 0, 0);
    return size;
}

size_t ReadBytes(OpenFile* f, void* buffer, size_t size) { return f->table.read(buffer, 1, size, f->stream); }

}  // namespace

int FileRead_open(const char* path, int async) {
    const StreamFunctions& table = *GetActiveStreamFunctions();
    StreamHandle stream = table.open(path, 0, 0, async);
    if (stream == 0) return 0;
    int64_t size = MeasureSize(table, stream);
    if (size < 0) {
        table.close(stream);
        return 0;
    }
    std::lock_guard<std::mutex> lock(g_mutex);
    do {
        g_lastHandle = g_lastHandle == INT_MAX ? 1 : g_lastHandle + 1;
    } while (g_files.count(g_lastHandle));
    g_files[g_lastHandle] = std::make_unique<OpenFile>(OpenFile{table, stream, size});
    return g_lastHandle;
}

int FileRead_close(int handle) {
    std::unique_ptr<OpenFile> f;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        auto it = g_files.find(handle);
        if (it == g_files.end()) return -1;
        f = std::move(it->second);
        g_files.erase(it);
    }
    f->table.close(f->stream);
    return 0;
}

int64_t FileRead_tell(int handle) {
    OpenFile* f = Find(handle);
    return f ? f->table.tell(f->stream) : -1;
}

int FileRead_seek(int handle, int64_t offset, int origin) {
    OpenFile* f = Find(handle);
    return f && f->table.seek(f->stream, offset, origin) == 0 ? 0 : -1;
}

int FileRead_read(void* buffer, int size, int handle) {
    OpenFile* f = Find(handle);
    if (!f || size < 0 || (!buffer && size > 0)) return -1;
    return size == 0 ? 0 : static_cast<int>(ReadBytes(f, buffer, static_cast<size_t>(size)));
}

int FileRead_eof(int handle) {
    OpenFile* f = Find(handle);
    if (!f) return -1;
    return f->table.tell(f->stream) >= f->size ? 1 : 0;
}

int FileRead_getLine(char* buffer, int size, int handle) {
    OpenFile* f = Find(handle);
    if (!f || !buffer || size <= 0) return -1;
    int64_t start = f->table.tell(f->stream);
    if (start < 0) return -1;
    const size_t room = static_cast<size_t>(size) - 1;
    // Two bytes past the room show whether a line that fills it ends there;
    // nothing past the end of the file is asked for.
    const int64_t remaining = f->size > start ? f->size - start : 0;
    std::string scratch(static_cast<size_t>(std::min<int64_t>(static_cast<int64_t>(room) + 2, remaining)), '\0');
    size_t got = ReadBytes(f, scratch.data(), scratch.size());
    if (got == 0) return -1;
    const char* s = scratch.data();

    size_t i = 0;
    size_t length = 0, consumed = 0;
    bool ended = false;
    while (i < got && i < room) {
        if (s[i] == '\n') {
            length = i;
            consumed = i + 1;
            ended = true;
            break;
        }
        size_t len = platform::CharacterLength(s, i, got, platform::kTextLeadByteRule);
        if (len == 2 && i + 2 > room) {
            if (i > 0) break;  // the whole character comes with the next line
            len = 1;           // a one-byte buffer cannot hold it: no other way forward
        }
        i += len;
    }
    if (!ended) {
        length = consumed = i;
        if (i == room && i < got) {  // the buffer is full: does the line end right here?
            if (s[i] == '\n')
                consumed = i + 1;
            else if (s[i] == '\r' && i + 1 < got && s[i + 1] == '\n')
                consumed = i + 2;
        }
    }
    // A lone LF was the line end: a CR before it belongs to it.
    if (consumed == length + 1 && length > 0 && s[length - 1] == '\r') --length;
    std::memcpy(buffer, s, length);
    buffer[length] = 0;
    f->table.seek(f->stream, start + static_cast<int64_t>(consumed), 0);
    return static_cast<int>(length);
}

int64_t GetFileSizeByPath(const char* path) {
    const StreamFunctions& table = *GetActiveStreamFunctions();
    StreamHandle stream = table.open(path, 0, 0, 0);
    if (stream == 0) return -1;
    int64_t size = MeasureSize(table, stream);
    table.close(stream);
    return size;
}

int64_t FileRead_size(const char* path) { return GetFileSizeByPath(path); }

bool ReadWholeFile(const char* path, std::vector<unsigned char>& out) {
    out.clear();
    const StreamFunctions& table = *GetActiveStreamFunctions();
    StreamHandle stream = table.open(path, 0, 0, 0);
    if (stream == 0) return false;
    int64_t size = MeasureSize(table, stream);
    bool ok = size >= 0;
    if (ok) {
        out.resize(static_cast<size_t>(size));
        size_t got = size > 0 ? table.read(out.data(), 1, out.size(), stream) : 0;
        ok = got == out.size();
    }
    table.close(stream);
    if (!ok) out.clear();
    return ok;
}
