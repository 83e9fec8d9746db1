// The pause menu's sheet, "data/graphic/pausemenu.png": the pieces the menu
// cuts from it (bar and highlight end caps, footer caps, bracket corners, a
// label, a title and a tile), drawn to read as what they are rather than as
// numbered cells, since the menu places them piece by piece.
#include "tools/sample_data/canvas.h"
#include "tools/sample_data/generator.h"

namespace sample_data {
namespace {

constexpr Rgba kLine{170, 250, 235, 255};
constexpr Rgba kDim{60, 110, 110, 200};
constexpr Rgba kGlow{120, 240, 200, 255};
constexpr Rgba kTileInk{90, 150, 170, 90};

// A capsule end: a filled cap with an outline.
void Cap(Canvas& c, int x, int y, int w, int h, Rgba fill) {
    c.FillRect(x + 1, y + 3, w - 2, h - 6, fill);
    c.Outline(x, y + 2, w, h - 4, 1, kLine);
}

// A corner of a bracket: an L opening down (upper) or up (lower).
void Corner(Canvas& c, int x, int y, bool upper, bool left) {
    const int vx = left ? x + 1 : x + 13;
    c.FillRect(vx, y + 1, 2, 14, kLine);
    c.FillRect(x + 1, upper ? y + 1 : y + 13, 14, 2, kLine);
}

bool Run(const std::string& gameDir) {
    Canvas c(512, 110, false, Rgba{0, 0, 0, 0});
    Cap(c, 0, 0, 12, 31, kDim);      // bar ends
    Cap(c, 222, 0, 17, 31, kDim);
    Cap(c, 0, 31, 12, 31, kGlow);    // highlight ends
    Cap(c, 222, 31, 17, 31, kGlow);
    Cap(c, 240, 0, 12, 31, kDim);    // footer ends
    Cap(c, 500, 0, 12, 31, kDim);
    Corner(c, 240, 31, true, true);
    Corner(c, 479, 31, true, false);
    Corner(c, 240, 47, false, true);
    Corner(c, 479, 47, false, false);
    // The label: a thin plate with ticks; the title: a plate with a number.
    c.FillRect(0, 65, 121, 5, kDim);
    for (int x = 4; x < 121; x += 8) c.FillRect(x, 64, 2, 7, kLine);
    c.FillRect(0, 72, 318, 24, Rgba{30, 70, 80, 220});
    c.Outline(0, 72, 318, 24, 1, kLine);
    // The tile: a small diamond.
    c.FillRect(6, 99, 2, 8, kTileInk);
    c.FillRect(3, 102, 8, 2, kTileInk);
    const std::string file = gameDir + "/data/graphic/pausemenu.png";
    return MakeParentDirectories(file) && c.WritePng(file);
}

static StepRegistrar reg("pause menu sheet", &Run);

}  // namespace
}  // namespace sample_data
