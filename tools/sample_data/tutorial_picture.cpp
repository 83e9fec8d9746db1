// The tutorial's description label, "data/tutorial/Tutorial_Description.png":
// a tab that sits on the top edge of the lessons' text box (drawn with its
// top-left corner at (50, 370), 30 pixels above the box), with a slanted end
// and the word "DESCRIPTION", in the box's teal.
#include "tools/sample_data/canvas.h"
#include "tools/sample_data/generator.h"
#include "tools/sample_data/text_painter.h"

namespace sample_data {
namespace {

constexpr int kW = 260;
constexpr int kH = 44;
constexpr int kSlant = 24;  // the right end leans over this many pixels
constexpr Rgba kFill{24, 70, 76, 230};
constexpr Rgba kLine{150, 225, 205, 255};
constexpr Rgba kInkTop{225, 255, 245, 255};
constexpr Rgba kInkBottom{130, 220, 210, 255};
constexpr Rgba kInkEdge{8, 30, 36, 255};

bool Run(const std::string& gameDir) {
    Canvas c(kW, kH, false, Rgba{0, 0, 0, 0});
    // The plate, row by row, its right end slanting in towards the top.
    for (int y = 2; y < kH - 2; ++y) {
        const int right = kW - 2 - kSlant * (kH - 2 - y) / (kH - 4);
        c.FillRect(2, y, right - 2, 1, kFill);
        c.FillRect(right - 2, y, 2, 1, kLine);
    }
    c.FillRect(2, 2, kW - 4 - kSlant, 2, kLine);
    c.FillRect(2, kH - 4, kW - 4, 2, kLine);
    c.FillRect(2, 2, 2, kH - 4, kLine);
    // A marker square before the word.
    c.FillRect(12, kH / 2 - 5, 10, 10, kLine);
    if (!DrawText(c, 32, 8, kW - 32 - kSlant - 8, kH - 16, "DESCRIPTION",
                  TextStyle{"DejaVuSans-Bold.ttf", kInkTop, kInkBottom, kInkEdge, 1}))
        return false;
    const std::string file = gameDir + "/data/tutorial/Tutorial_Description.png";
    return MakeParentDirectories(file) && c.WritePng(file);
}

static StepRegistrar reg("tutorial description label", &Run);

}  // namespace
}  // namespace sample_data
