// libFuzzer target: an archive from arbitrary bytes is opened the way the game
// opens one (as "data.dat" in the working directory), listed, and every file
// in it read, seeked and read by lines; the same bytes also go through image
// mode, which must give the buffer back unchanged, and the LZ decoder.
#include <unistd.h>

#include <cstdarg>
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

// The platform log and error lines the file layer writes to: formatted, so
// their arguments are checked, but kept quiet.
int WriteLogString(const char*) { return 0; }
void ReportError(const char* format, ...) {
    char line[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
}
namespace platform {
void NoteErrorAlreadyReported() {}
}  // namespace platform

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

// The file layer looks for archives only below the working directory, so the
// target works in a folder of its own: the one run_archive_fuzz.sh makes (and
// removes however the run ends), or one it makes itself when run alone. The
// fuzzer's own paths stay those of the folder it was started in: relative
// corpus paths are made absolute and crash files go there, not into the
// scratch folder.
std::string g_dir;
bool g_ownDir = false;
std::vector<std::string> g_argStorage;
std::vector<char*> g_args;

void RemoveWorkDir() {
    std::remove((g_dir + "/data.dat").c_str());
    if (g_ownDir) rmdir(g_dir.c_str());
}

void AnchorArguments(int* argc, char*** argv, const std::string& start) {
    bool hasPrefix = false;
    for (int i = 0; i < *argc; ++i) {
        std::string arg = (*argv)[i];
        if (arg.rfind("-artifact_prefix=", 0) == 0) hasPrefix = true;
        if (i > 0 && !arg.empty() && arg[0] != '-' && arg[0] != '/') arg = start + "/" + arg;
        g_argStorage.push_back(arg);
    }
    if (!hasPrefix) g_argStorage.push_back("-artifact_prefix=" + start + "/");
    for (std::string& arg : g_argStorage) g_args.push_back(arg.data());
    *argc = int(g_args.size());
    g_args.push_back(nullptr);
    *argv = g_args.data();
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    char start[4096];
    if (!getcwd(start, sizeof start)) std::abort();
    AnchorArguments(argc, argv, start);
    if (const char* dir = std::getenv("ORBALUNE_FUZZ_DIR"); dir && *dir) {
        g_dir = dir;
    } else {
        char pattern[] = "/tmp/orbalune_archive_fuzz_XXXXXX";
        if (!mkdtemp(pattern)) std::abort();
        g_dir = pattern;
        g_ownDir = true;
    }
    if (chdir(g_dir.c_str()) != 0) std::abort();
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
