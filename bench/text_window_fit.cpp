// The first-launch page's line fitting on a hostile page: 40 lines of 499
// tabs (each expanded to 3,992 blanks), broken by width into the text
// window's rows, page after page until the file ends. Reports the time of the
// whole file and the rows it made (items).
//
// Runs on the null backend with the IPA Gothic face of Debian's fonts.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/internal.h"
#include "platform/platform.h"
#include "platform/video.h"
#include "scenes/text_window.h"

namespace {

constexpr int kLines = 40;
constexpr int kTabs = 499;
// The first-launch page's rectangles.
constexpr TextBox kBox{50, 50, 750, 550};
constexpr TextBox kText{100, 150, 710, 500};

std::string g_page;  // the hostile page's path

bool Open() {
    platform::ChooseVideoBackend(platform::VideoChoice::Null);
    if (InitLibrary() != 0) return false;
    char dir[] = "/tmp/orbalune_fit_XXXXXX";
    if (!mkdtemp(dir)) return false;
    g_page = std::string(dir) + "/page.txt";
    std::FILE* f = std::fopen(g_page.c_str(), "wb");
    if (!f) return false;
    for (int l = 0; l < kLines; ++l) std::fprintf(f, "%s\r\n", std::string(kTabs, '\t').c_str());
    std::fclose(f);
    return true;
}

void BM_FitHostilePage(benchmark::State& state) {
    CTextWindow window(kBox, kText);
    if (g_page.empty() || window.Font() <= 0) {
        state.SkipWithError("no platform or no IPA Gothic font");
        return;
    }
    int64_t rows = 0;
    for (auto _ : state) {
        CTextFileReader reader(g_page.c_str());
        for (int page = 0; page < kLines * 100 && !reader.Finished(); ++page) {
            window.FillPage(reader);
            rows += window.LastLineShown() + 1;
        }
    }
    state.SetItemsProcessed(rows);
}

BENCHMARK(BM_FitHostilePage)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    if (!Open()) std::fprintf(stderr, "bench_text_window_fit: the platform did not start; the benchmark is skipped\n");
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (!g_page.empty()) {
        unlink(g_page.c_str());
        rmdir(g_page.substr(0, g_page.rfind('/')).c_str());
    }
    if (platform::IsLibraryInitialised()) EndLibrary();
    return 0;
}
