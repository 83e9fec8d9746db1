// make_sample_data [--debug-cells] <game folder>: writes sample pictures,
// sounds, music and fonts for every file the game loads. Deterministic: the
// same tables give the same bytes. --debug-cells draws every picture cell as
// a numbered box, for checking cell maps.
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

#include "tools/sample_data/generator.h"

namespace sample_data {
namespace {

struct Step {
    std::string name;
    StepFunction run;
};

bool debugCells = false;

std::vector<Step>& Steps() {
    static std::vector<Step> steps;
    return steps;
}

}  // namespace

bool DebugCells() { return debugCells; }
void SetDebugCells(bool on) { debugCells = on; }

StepRegistrar::StepRegistrar(const char* name, StepFunction run) { Steps().push_back({name, run}); }

bool MakeParentDirectories(const std::string& path) {
    for (size_t pos = path.find('/', 1); pos != std::string::npos; pos = path.find('/', pos + 1)) {
        std::string dir = path.substr(0, pos);
        if (mkdir(dir.c_str(), 0755) != 0 && errno != EEXIST) return false;
    }
    return true;
}

}  // namespace sample_data

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (!args.empty() && args.front() == "--debug-cells") {
        sample_data::SetDebugCells(true);
        args.erase(args.begin());
    }
    if (args.size() != 1) {
        std::fprintf(stderr, "usage: make_sample_data [--debug-cells] <game folder>\n");
        return 2;
    }
    std::string gameDir = args.front();
    auto steps = sample_data::Steps();
    std::sort(steps.begin(), steps.end(), [](auto& a, auto& b) { return a.name < b.name; });
    for (auto& step : steps) {
        if (!step.run(gameDir)) {
            std::fprintf(stderr, "make_sample_data: step '%s' failed\n", step.name.c_str());
            return 1;
        }
    }
    return 0;
}
