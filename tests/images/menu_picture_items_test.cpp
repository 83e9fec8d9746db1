// The menu pictures read back by the piece numbers the scenes draw: each
// piece of the generated wheel and explanation strips must show the words
// of what that item does, painted exactly as the generator paints them.
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "game_folder.h"
#include "scenes/menu_picture_items.h"
#include "tools/sample_data/menu_text.h"

namespace {

namespace mp = menu_piece;
using sample_data::Canvas;
using sample_data::Rgba;

struct Picture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    Rgba At(int x, int y) const {
        const uint8_t* p = &rgba[(size_t(y) * width + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
};

bool ReadPng(const std::string& file, Picture* out) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, file.c_str())) return false;
    image.format = PNG_FORMAT_RGBA;
    out->width = int(image.width);
    out->height = int(image.height);
    out->rgba.resize(PNG_IMAGE_SIZE(image));
    return png_image_finish_read(&image, nullptr, out->rgba.data(), 0, nullptr) != 0;
}

enum class Kind { Wheel, Caption };

struct PieceCase {
    const char* file;
    int piece;  // within this picture
    Kind kind;
    const char* words;  // what the item does, as a player should read it
};

// Pixels that differ between the piece at (x, y) of the picture and the
// words painted alone. The generator's one near-invisible marker pixel per
// cell (alpha 1) is not counted.
int Differences(const Picture& picture, int x, int y, const Canvas& expected) {
    int differing = 0;
    for (int row = 0; row < expected.Height(); ++row)
        for (int col = 0; col < expected.Width(); ++col) {
            const Rgba a = picture.At(x + col, y + row), b = expected.At(col, row);
            if (a.a <= 1 && b.a <= 1) continue;
            if (a.r != b.r || a.g != b.g || a.b != b.b || a.a != b.a) ++differing;
        }
    return differing;
}

TEST(MenuPieces, EachPieceShowsWhatItsItemDoes) {
    constexpr int kSecond = mp::kFirstStripPieces;
    const PieceCase cases[] = {
        {"data/system/menu.png", mp::kWheelStart, Kind::Wheel, "START"},
        {"data/system/menu.png", mp::kWheelOptions, Kind::Wheel, "OPTIONS"},
        {"data/system/menu.png", mp::kWheelQuit, Kind::Wheel, "QUIT"},
        {"data/system/menu_explanation1.png", mp::kExplainQuit, Kind::Caption, "Quit the game"},
        {"data/system/menu_explanation1.png", mp::kModeStart, Kind::Caption, "Start a new run from stage 1"},
        {"data/system/menu_explanation1.png", mp::kGoBack, Kind::Caption, "Leave this menu and go back"},
        {"data/system/menu_explanation1.png", mp::kResume, Kind::Caption, "Resume the saved run at its stage"},
        {"data/system/menu_explanation1.png", mp::kOptionBase, Kind::Caption,
         "Set the keys and the joypad buttons"},
        {"data/system/menu_explanation2.png", mp::kOptionBase + 5 - kSecond, Kind::Caption,
         "After a miss: \"default\" asks you to continue"},
    };
    for (const PieceCase& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " piece " + std::to_string(c.piece));
        Picture picture;
        ASSERT_TRUE(ReadPng(GameFile(c.file), &picture));
        const int w = c.kind == Kind::Wheel ? 446 : 512, h = c.kind == Kind::Wheel ? 80 : 34;
        ASSERT_LE((c.piece + 1) * h, picture.height);
        Canvas expected(w, h, false, Rgba{0, 0, 0, 0});
        const bool painted = c.kind == Kind::Wheel
                                 ? sample_data::PaintWheelLabel(expected, 0, 0, w, h, c.words)
                                 : sample_data::PaintExplanation(expected, 0, 0, w, h, c.words);
        ASSERT_TRUE(painted);
        EXPECT_EQ(Differences(picture, 0, c.piece * h, expected), 0) << "does not read \"" << c.words << "\"";
    }
}

// Every piece a menu shows has words; the pieces no menu shows stay blank.
TEST(MenuPieces, EveryShownPieceHasWords) {
    for (int item = mp::kWheelStart; item <= mp::kWheelQuit; ++item)
        EXPECT_FALSE(sample_data::WheelLabel(item).empty()) << "wheel piece " << item;
    std::vector<int> shown;
    for (int item = 0; item < 4; ++item) shown.push_back(mp::kExplainStart + item);
    for (int row = 0; row < 6; ++row) shown.push_back(mp::kModeBase + row);  // five rows and the resume
    for (int row = 0; row < 6; ++row) shown.push_back(mp::kOptionBase + row);
    for (int lesson = 2; lesson <= 17; ++lesson)
        if (mp::LessonExplanation(lesson) >= 0) shown.push_back(mp::LessonExplanation(lesson));
    for (int piece = 0; piece < mp::kExplanationPieces; ++piece) {
        const bool isShown = std::find(shown.begin(), shown.end(), piece) != shown.end();
        EXPECT_EQ(!sample_data::ExplanationCaption(piece).empty(), isShown) << "explanation piece " << piece;
    }
    EXPECT_EQ(mp::LessonExplanation(16), -1);
    EXPECT_EQ(mp::kResume, mp::kModeBase + 5);
}

// The wheel at rest: slot i (0-8) turned by a = (i - 4) x 30 degrees, the
// piece's centre (223, 40) at (350 cos a, 300 + 350 sin a). A label shows
// whole in the window or lies wholly outside it, in every slot.
TEST(MenuPieces, WheelLabelsShowWholeOrNotAtAllInEverySlot) {
    constexpr int kW = 446, kH = 80;
    constexpr double kPi = 3.14159265358979323846;
    Picture picture;
    ASSERT_TRUE(ReadPng(GameFile("data/system/menu.png"), &picture));
    Canvas bar(kW, kH, false, Rgba{0, 0, 0, 0});
    ASSERT_TRUE(sample_data::PaintWheelLabel(bar, 0, 0, kW, kH, ""));
    for (int piece = mp::kWheelStart; piece <= mp::kWheelQuit; ++piece) {
        std::vector<std::pair<double, double>> label;  // the label's pixels about the piece's centre
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const Rgba a = picture.At(x, piece * kH + y), b = bar.At(x, y);
                if (a.a <= 1 && b.a <= 1) continue;
                if (a.r != b.r || a.g != b.g || a.b != b.b || a.a != b.a)
                    label.emplace_back(x + 0.5 - kW / 2.0, y + 0.5 - kH / 2.0);
            }
        ASSERT_GT(label.size(), 200u) << "piece " << piece << " has no label";
        for (int slot = 0; slot < 9; ++slot) {
            const double a = (slot - 4) * 30 * kPi / 180;
            size_t inside = 0;
            for (const auto& [dx, dy] : label) {
                const double sx = 350 * std::cos(a) + dx * std::cos(a) - dy * std::sin(a);
                const double sy = 300 + 350 * std::sin(a) + dx * std::sin(a) + dy * std::cos(a);
                inside += sx >= 0 && sx < 800 && sy >= 0 && sy < 600;
            }
            EXPECT_TRUE(inside == 0 || inside == label.size())
                << "piece " << piece << " in slot " << slot << ": " << inside << " of " << label.size()
                << " label pixels in the window";
        }
    }
}

}  // namespace
