// LZ decode throughput of the archive reader, on every file of the data set
// encoded by our packer's encoder. Goal: at least 300 MB/s of decoded output.
#include <benchmark/benchmark.h>

#include "archive/archive_lz.h"
#include "archive_bench_data.h"

namespace {

// decodedBytes gives the throughput total; largest sizes the single output buffer.
struct Corpus {
    std::vector<std::vector<uint8_t>> blocks;
    size_t decodedBytes = 0;
    size_t largest = 0;
};

const Corpus& GetCorpus() {
    // The corpus is built and encoded once, on first use, so encoding never falls inside the timed
    // loop.
    static const Corpus corpus = [] {
        Corpus c;
        archive::ArchiveWriterEntry root = benchdata::DataSet();
        std::vector<std::pair<std::string, const archive::ArchiveWriterEntry*>> files;
        benchdata::ListFiles(root, "", &files);
        for (const auto& [path, file] : files) {
            c.blocks.push_back(archive::EncodeArchiveData(file->data.data(), file->data.size()));
            c.decodedBytes += file->data.size();
            c.largest = std::max(c.largest, file->data.size());
        }
        return c;
    }();
    return corpus;
}

void BM_LzDecode(benchmark::State& state) {
    const Corpus& corpus = GetCorpus();
    // One buffer sized for the largest file is reused for every block.
    std::vector<uint8_t> out(corpus.largest);
    for (auto _ : state) {
        for (const auto& block : corpus.blocks) {
            int64_t n = archive::DecodeArchiveData(block.data(), block.size(), out.data(), out.size());
            benchmark::DoNotOptimize(n);
        }
        // This forces the decoded writes to count as visible, so the decoding cannot be dropped.
        benchmark::ClobberMemory();
    }
    // Decoded bytes times iterations makes the reported rate one of decoded output.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * corpus.decodedBytes));
}
BENCHMARK(BM_LzDecode)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
