// Step "font": the game's TrueType font, "data/system/ipagp.ttf", is IPA P
// Gothic from Debian's fonts-ipafont-gothic package, copied as it is.
#include <cstdio>
#include <string>
#include <vector>

#include "tools/sample_data/generator.h"
#include "tools/sample_data/output_file.h"

namespace sample_data {
namespace {

constexpr const char* kSource = "/usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf";
constexpr const char* kTarget = "data/system/ipagp.ttf";

bool CopyFont(const std::string& gameDir) {
    std::FILE* in = std::fopen(kSource, "rb");
    if (!in) {
        std::fprintf(stderr, "make_sample_data: %s is missing (install fonts-ipafont-gothic)\n", kSource);
        return false;
    }
    OutputFile out(gameDir + "/" + kTarget);
    std::vector<char> buffer(1 << 16);
    size_t got;
    while ((got = std::fread(buffer.data(), 1, buffer.size(), in)) > 0) out.Write(buffer.data(), got);
    bool readOk = !std::ferror(in);
    std::fclose(in);
    if (!readOk) std::fprintf(stderr, "make_sample_data: cannot read %s\n", kSource);
    return out.Close() && readOk;
}

const StepRegistrar kRegister("font", CopyFont);

}  // namespace
}  // namespace sample_data
