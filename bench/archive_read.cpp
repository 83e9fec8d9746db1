// Reading every file of a data set from its archive against reading the same
// files loose, through the platform's file functions. Goal: the archive costs
// at most 1.5 times the loose files ("ratio" of BM_ArchiveOverLoose).
#include <benchmark/benchmark.h>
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
            packed.push_back("packed/" + path);
        }
        archive::ArchiveWriteOptions options;
        options.keyString = "quvesta";
        std::vector<uint8_t> bytes;
        std::string error;
        archive::WriteArchive(root, options, &bytes, &error);
        std::ofstream("packed.dat", std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                            static_cast<std::streamsize>(bytes.size()));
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

// Both in turn within each iteration, so they see the same machine state.
void BM_ArchiveOverLoose(benchmark::State& state) {
    Fixture& f = GetFixture();
    using Clock = std::chrono::steady_clock;
    double looseSeconds = 0, archiveSeconds = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        ReadAll(f.loose);
        auto t1 = Clock::now();
        ReadAll(f.packed);
        auto t2 = Clock::now();
        looseSeconds += std::chrono::duration<double>(t1 - t0).count();
        archiveSeconds += std::chrono::duration<double>(t2 - t1).count();
    }
    state.counters["ratio"] = looseSeconds > 0 ? archiveSeconds / looseSeconds : 0;
    state.counters["files"] = static_cast<double>(f.loose.size());
}
BENCHMARK(BM_ArchiveOverLoose)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
