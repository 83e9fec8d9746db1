// One frame of a lesson's description box: a short page (3 lines) against a
// page of 20,000 lines (a hostile page file still under the size bound).
// Only the lines that reach the screen are drawn, so the two should cost
// about the same. Reports the time of one DrawPages call; the page lines are
// built once, as a page turn builds them.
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
#include "scenes/tutorial_base.h"

namespace {

std::string g_dir;  // the temporary folder of the two page files

std::string PagePath(int lines) { return g_dir + "/page" + std::to_string(lines) + ".txt"; }

bool WritePage(int lines) {
    std::FILE* f = std::fopen(PagePath(lines).c_str(), "wb");
    if (!f) return false;
    for (int i = 0; i < lines; ++i) std::fprintf(f, "<0>A line of the page, number %d.\r\n", i);
    return std::fclose(f) == 0;
}

bool Open() {
    platform::ChooseVideoBackend(platform::VideoChoice::Null);
    if (InitLibrary() != 0) return false;
    char dir[] = "/tmp/orbalune_pages_XXXXXX";
    if (!mkdtemp(dir)) return false;
    g_dir = dir;
    return WritePage(3) && WritePage(20000);
}

void BM_DrawPage(benchmark::State& state) {
    const int lines = static_cast<int>(state.range(0));
    if (g_dir.empty()) {
        state.SkipWithError("the platform did not start");
        return;
    }
    TutorialBase page;
    page.SetPageFile(PagePath(lines));
    page.LoadPages();
    if (static_cast<int>(page.pageFile.lines.size()) != lines) {
        state.SkipWithError("the page file was not read whole");
        return;
    }
    page.opening = 0;
    page.BuildPageLines(0);
    page.frameCounter = 30;  // lines faded in, triangle shown
    for (auto _ : state) page.DrawPages();
    state.SetItemsProcessed(state.iterations());
}

BENCHMARK(BM_DrawPage)->Arg(3)->Arg(20000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    if (!Open()) std::fprintf(stderr, "bench_tutorial_pages: the platform did not start; the benchmark is skipped\n");
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (!g_dir.empty()) {
        for (int lines : {3, 20000}) unlink(PagePath(lines).c_str());
        rmdir(g_dir.c_str());
    }
    if (platform::IsLibraryInitialised()) EndLibrary();
    return 0;
}
