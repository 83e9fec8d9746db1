// TrueType text through DrawStringWithFont: a screen of text a frame (37
// lines of 96 characters in a 16-pixel Gothic face, kana and letters mixed).
// Reports glyphs per second (items); after the first frame every glyph comes
// from the font's cache and the gl backend's atlas.
//
// Runs on an off-screen context (SDL_VIDEODRIVER=offscreen unless set);
// without an OpenGL 3.3 context it says so and skips.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/internal.h"
#include "platform/platform.h"
#include "platform/video.h"
#include "tests/support/pin_libraries.h"

namespace {

constexpr int kLines = 37;
constexpr int kCharsPerLine = 96;  // 48 letters and 48 kana

int g_font = -1;
std::vector<std::string> g_lines;

bool Open() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    platform::ChooseVideoBackend(platform::VideoChoice::Gl);
    if (InitLibrary() != 0) return false;
    testsupport::PinLoadedLibraries();
    g_font = CreateFontToHandle("IPA\x83\x53\x83\x56\x83\x62\x83\x4e", 16, -1, FONTTYPE_ANTIALIASING);
    for (int l = 0; l < kLines; ++l) {
        std::string line;
        for (int i = 0; i < kCharsPerLine / 2; ++i) {
            line += char('A' + (l + i) % 26);
            line += char(0x82);
            line += char(0x9F + (l * 7 + i) % 83);  // hiragana
        }
        g_lines.push_back(line);
    }
    return g_font > 0;
}

void FinishFrame() {
    std::vector<uint8_t> pixel;
    platform::ReadDrawTargetPixels(DRAW_TARGET_BACK, 0, 0, 1, 1, pixel);
}

void BM_TextScreen(benchmark::State& state) {
    if (g_font <= 0) {
        state.SkipWithError("no OpenGL 3.3 context or no font");
        return;
    }
    const unsigned white = GetColorValue(255, 255, 255);
    for (auto _ : state) {
        ClearDrawTarget(0);
        for (int l = 0; l < kLines; ++l) DrawStringWithFont(0, l * 16, g_lines[size_t(l)].c_str(), white, g_font);
        FinishFrame();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kLines * kCharsPerLine);
}

BENCHMARK(BM_TextScreen)->Unit(benchmark::kMicrosecond)->UseRealTime();  // the GL work runs on the driver's threads

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    if (!Open()) std::fprintf(stderr, "bench_text_glyphs: no OpenGL context or font; the benchmark is skipped\n");
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (platform::IsLibraryInitialised()) EndLibrary();
    return 0;
}
