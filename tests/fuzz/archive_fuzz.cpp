// libFuzzer target: an archive from arbitrary bytes is opened the way the game
// opens one (as "data.dat" in the working directory), listed, and every file
// in it read, seeked and read by lines; the same bytes also go through image
// mode, which must give the buffer back unchanged, and the LZ decoder.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "archive/archive_cache.h"
#include "archive/archive_directory.h"
#include "archive/archive_lz.h"
#include "archive/archive_object.h"
#include "platform/files.h"

// The platform log, which the file layer writes its two messages to.
int WriteLogString(const char*) { return 0; }

namespace {

constexpr int kMaxDepth = 6;
constexpr int kMaxEntries = 200;

void ReadFile(const std::string& path) {
    int h = FileRead_open(path.c_str());
    if (h == 0) return;
    char buffer[64];
    while (FileRead_read(buffer, sizeof buffer, h) > 0) {
    }
    FileRead_seek(h, 3, 0);
    FileRead_seek(h, -2, 2);
    FileRead_seek(h, 0, 0);
    for (int i = 0; i < 8 && FileRead_getLine(buffer, 17, h) >= 0; ++i) {
    }
    FileRead_close(h);
}

void Walk(const std::string& dir, int depth, int* budget) {
    FindRecord r;
    intptr_t s = StreamTableFindFirst((dir + "/*").c_str(), &r);
    if (s == -1) return;
    do {
        if (--*budget < 0) break;
        if (std::strcmp(r.name, ".") == 0 || std::strcmp(r.name, "..") == 0) continue;
        std::string path = dir + "/" + r.name;
        if (r.isDirectory && depth < kMaxDepth)
            Walk(path, depth + 1, budget);
        else
            ReadFile(path);
    } while (StreamTableFindNext(s, &r) == 0);
    StreamTableFindClose(s);
}

}  // namespace

char g_dir[] = "/tmp/orbalune_archive_fuzz_XXXXXX";

void RemoveWorkDir() {
    std::remove((std::string(g_dir) + "/data.dat").c_str());
    rmdir(g_dir);
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (!mkdtemp(g_dir) || chdir(g_dir) != 0) std::abort();
    std::atexit(RemoveWorkDir);
    SetArchiveExtension("dat");
    SetArchiveKeyString("quvesta");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FILE* f = std::fopen("data.dat", "wb");
    if (!f) std::abort();
    std::fwrite(data, 1, size, f);
    std::fclose(f);
    archive::PurgeUnusedArchives();  // the cache would keep the previous input open

    int budget = kMaxEntries;
    Walk("data", 0, &budget);
    ReadFile("data/a.txt");
    ReadFile("data/SUB/b.txt");

    std::vector<uint8_t> image(data, data + size);
    ArchiveObject a;
    if (archive::OpenArchiveFromMemory(&a, image.data(), image.size(), "quvesta") == 0) {
        archive::GetArchiveFileLocation(a, "sub/b.txt", nullptr, nullptr);
        archive::CloseArchive(&a);
    }
    if (image != std::vector<uint8_t>(data, data + size)) std::abort();  // the caller's bytes come back

    archive::LzBlockHeader h;
    if (archive::ReadLzBlockHeader(data, size, &h) && h.decodedSize <= (1u << 20)) {
        std::vector<uint8_t> out(h.decodedSize);
        archive::DecodeArchiveData(data, size, out.data(), out.size());
    }
    return 0;
}
