// Reading every file of a data set from its archive against reading the same
// files loose, through the platform's file functions. Goal: the archive costs
// at most 1.5 times the loose files ("ratio" of BM_ArchiveOverLoose).
//
// Where the time goes depends on what is already in memory, so the ratio is
// measured three ways (the argument of BM_ArchiveOverLoose):
//   0 warm, open: files in the page cache, the archive kept open between
//     passes (the game's steady state: its cache of open archives);
//   1 warm, reopened: the archive's header and tables read and decoded again
//     on every pass (a first read after start-up);
//   2 cold: every file and the archive dropped from the page cache before
//     each pass, and the archive reopened (a first start after boot, as far
//     as this machine's guest cache goes; the host may still cache the disk).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "archive/archive_cache.h"
#include "archive_bench_data.h"
#include "platform/files.h"

namespace {

// A working directory holding the set twice: loose under "loose/", and packed
// as "packed.dat" (with no "packed/" folder beside it).
struct Fixture {
    std::vector<std::string> loose, packed;
    std::filesystem::path dir;
    size_t looseBytes = 0, archiveBytes = 0;

    Fixture() {
        char pattern[] = "/tmp/orbalune_bench_XXXXXX";
        dir = mkdtemp(pattern);
        std::filesystem::current_path(dir);
        archive::ArchiveWriterEntry root = benchdata::DataSet();
        std::vector<std::pair<std::string, const archive::ArchiveWriterEntry*>> files;
        benchdata::ListFiles(root, "", &files);
        for (const auto& [path, file] : files) {
            std::filesystem::path p = "loose/" + path;
            std::filesystem::create_directories(p.parent_path());
            std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(file->data.data()),
                                                     static_cast<std::streamsize>(file->data.size()));
            loose.push_back(p.string());
            looseBytes += file->data.size();
            packed.push_back("packed/" + path);
        }
        archive::ArchiveWriteOptions options;
        options.keyString = "quvesta";
        std::vector<uint8_t> bytes;
        std::string error;
        archive::WriteArchive(root, options, &bytes, &error);
        std::ofstream("packed.dat", std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                            static_cast<std::streamsize>(bytes.size()));
        archiveBytes = bytes.size();
        SetArchiveExtension("dat");
        SetArchiveKeyString("quvesta");
    }
    ~Fixture() {
        archive::PurgeUnusedArchives();
        std::filesystem::current_path("/");
        std::filesystem::remove_all(dir);
    }
};

Fixture& GetFixture() {
    static Fixture fixture;
    return fixture;
}

// Drops a file from the page cache (written back first, so it can go).
void Evict(const std::string& path) {
    const int fd = open(path.c_str(), O_RDONLY);
    if (fd < 0) return;
    fdatasync(fd);
    posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
    close(fd);
}

size_t ReadAll(const std::vector<std::string>& paths) {
    size_t total = 0;
    std::vector<unsigned char> bytes;
    for (const auto& p : paths) {
        if (!ReadWholeFile(p.c_str(), bytes)) std::abort();
        total += bytes.size();
    }
    return total;
}

void BM_Read(benchmark::State& state, bool fromArchive) {
    Fixture& f = GetFixture();
    const std::vector<std::string>& paths = fromArchive ? f.packed : f.loose;
    size_t bytes = 0;
    for (auto _ : state) bytes = ReadAll(paths);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK_CAPTURE(BM_Read, loose, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Read, archive, true)->Unit(benchmark::kMillisecond);

enum Start { kWarmOpen, kWarmReopened, kCold };

// Both in turn within each iteration, so they see the same machine state.
// The time is both passes together; the counters carry each side, their
// ratio and the bytes each reads.
void BM_ArchiveOverLoose(benchmark::State& state) {
    Fixture& f = GetFixture();
    const Start start = Start(state.range(0));
    using Clock = std::chrono::steady_clock;
    double looseSeconds = 0, archiveSeconds = 0;
    ReadAll(f.packed);  // the archive open, and everything in the page cache
    for (auto _ : state) {
        state.PauseTiming();
        if (start == kCold) {
            for (const auto& p : f.loose) Evict(p);
            Evict("packed.dat");
        }
        state.ResumeTiming();
        auto t0 = Clock::now();
        ReadAll(f.loose);
        auto t1 = Clock::now();
        if (start != kWarmOpen) archive::PurgeUnusedArchives();
        ReadAll(f.packed);
        auto t2 = Clock::now();
        looseSeconds += std::chrono::duration<double>(t1 - t0).count();
        archiveSeconds += std::chrono::duration<double>(t2 - t1).count();
    }
    const double passes = state.iterations() > 0 ? double(state.iterations()) : 1;
    state.counters["ratio"] = looseSeconds > 0 ? archiveSeconds / looseSeconds : 0;
    state.counters["loose_ms"] = looseSeconds * 1000 / passes;
    state.counters["archive_ms"] = archiveSeconds * 1000 / passes;
    state.counters["files"] = static_cast<double>(f.loose.size());
    state.counters["loose_mb"] = double(f.looseBytes) / (1024 * 1024);
    state.counters["archive_mb"] = double(f.archiveBytes) / (1024 * 1024);
}
BENCHMARK(BM_ArchiveOverLoose)
    ->ArgName("start")
    ->Arg(kWarmOpen)
    ->Arg(kWarmReopened)
    ->Arg(kCold)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
