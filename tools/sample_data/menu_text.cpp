#include "tools/sample_data/menu_text.h"

#include <algorithm>

#include "scenes/menu_picture_items.h"
#include "tools/sample_data/shapes.h"
#include "tools/sample_data/text_painter.h"

namespace sample_data {
namespace {

namespace mp = menu_piece;

struct PieceWords {
    int piece;
    const char* words;
};

constexpr PieceWords kWheel[] = {
    {mp::kWheelStart, "START"},
    {mp::kWheelOptions, "OPTIONS"},
    {mp::kWheelRanking, "RANKING"},
    {mp::kWheelQuit, "QUIT"},
};

// What each menu row does, at the piece its scene shows for it.
constexpr PieceWords kCaptions[] = {
    {mp::kExplainStart, "Start: a new run, one stage or a lesson"},
    {mp::kExplainOptions, "Options: volumes, shield, continue, keys"},
    {mp::kExplainRanking, "Ranking: the ten best runs"},
    {mp::kExplainQuit, "Quit the game"},
    {mp::kModeStart, "Start a new run from stage 1"},
    {mp::kModeStageSelect, "Play one stage of your choice on its own"},
    {mp::kModeFreeMode, "Free mode: fly and try the methods"},
    {mp::kModeTutorial, "Lessons on the ship and its methods"},
    {mp::kGoBack, "Leave this menu and go back"},
    {mp::kResume, "Resume the saved run at its stage"},
    {mp::LessonExplanation(2), "Lesson: moving and shooting"},
    {mp::LessonExplanation(3), "Lesson: the shield"},
    {mp::LessonExplanation(4), "Lesson: wings absorb bullets (gauge)"},
    {mp::LessonExplanation(5), "Lesson: the delay field"},
    {mp::LessonExplanation(6), "Lesson: B.Blast"},
    {mp::LessonExplanation(7), "Lesson: d.scissors"},
    {mp::LessonExplanation(8), "Lesson: a.chaser"},
    {mp::LessonExplanation(9), "Lesson: a.stinger"},
    {mp::LessonExplanation(10), "Lesson: a.seed"},
    {mp::LessonExplanation(11), "Lesson: M.Rejector"},
    {mp::LessonExplanation(12), "Lesson: A.Other"},
    {mp::LessonExplanation(13), "Lesson: J.Driver"},
    {mp::LessonExplanation(14), "Lesson: D.Prognosis"},
    {mp::LessonExplanation(15), "Lesson: the Diruvirode form"},
    {mp::kLessonBoss, "Lesson: a boss fight"},
    {mp::kOptionBase + 0, "Set the keys and the joypad buttons"},
    {mp::kOptionBase + 1, "Music volume (left / right)"},
    {mp::kOptionBase + 2, "Sound effects volume (left / right)"},
    {mp::kOptionBase + 3, "Shield key: switch, or open / shut while held"},
    {mp::kOptionBase + 4, "Shield open or shut when a stage starts"},
    {mp::kOptionBase + 5, "After a miss: \"default\" asks you to continue"},
};

std::string Find(const PieceWords* table, size_t count, int piece) {
    for (size_t i = 0; i < count; ++i)
        if (table[i].piece == piece) return table[i].words;
    return {};
}

constexpr Rgba kWhite{255, 255, 255, 255};
constexpr Rgba kInkEdge{8, 14, 30, 255};

}  // namespace

std::string WheelLabel(int piece) { return Find(kWheel, std::size(kWheel), piece); }
std::string ExplanationCaption(int piece) { return Find(kCaptions, std::size(kCaptions), piece); }

// The wheel turns its pieces about their centres on a circle round (0, 300):
// the slots at 60 degrees above and below the middle straddle the window's top
// and bottom edges, those at 90 degrees its left edge. A label spread over the
// whole piece would be cut there. Kept to the piece's lower left (toward the
// hub, below its centre line) it shows whole in the five slots that reach into
// the window and lies wholly outside in the others.
constexpr int kLabelLeft = 8, kLabelRight = 164;  // of the 446-pixel piece
constexpr int kLabelTop = 44, kLabelBottom = 78;  // of its 80 rows

bool PaintWheelLabel(Canvas& canvas, int x, int y, int w, int h, const std::string& label) {
    CellPainter p(canvas, x, y, w, h);
    const V2 tab{(kLabelLeft + kLabelRight) / 2.0 - p.HalfW(), (kLabelTop + kLabelBottom) / 2.0 - p.HalfH()};
    p.Shade([&](V2 q) {
        const double band = 0.35 * Cover(SdBox(q, {0, 0}, p.HalfW() - 4, p.HalfH() - 14, 6));
        const double under = 0.6 * Cover(SdBox(q, tab, (kLabelRight - kLabelLeft) / 2.0 + 2,
                                               (kLabelBottom - kLabelTop) / 2.0, 6));
        return Ink{Rgba{30, 60, 110, 255}, std::max(band, under)};
    });
    if (label.empty()) return true;
    return DrawText(canvas, x + kLabelLeft, y + kLabelTop, kLabelRight - kLabelLeft, kLabelBottom - kLabelTop, label,
                    TextStyle{"DejaVuSans-Bold.ttf", kWhite, Rgba{160, 220, 255, 255}, kInkEdge, 2});
}

bool PaintExplanation(Canvas& canvas, int x, int y, int w, int h, const std::string& caption) {
    if (caption.empty()) return true;
    return DrawText(canvas, x + 4, y + 5, std::min(w, 344) - 8, h - 10, caption,
                    TextStyle{"DejaVuSansCondensed-Bold.ttf", kWhite, Rgba{200, 220, 240, 255}, kInkEdge, 1});
}

}  // namespace sample_data
