// Screens: the side panels and HUD plates (dark, low in contrast, with thin
// frames, so the bitmap text over them reads), gauges, text pictures drawn
// with the bitmap-font sheets' faces, method icons and background tiles.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "scenes/menu_picture_items.h"
#include "tools/sample_data/looks.h"
#include "tools/sample_data/menu_text.h"
#include "tools/sample_data/screen_colours.h"
#include "tools/sample_data/text_painter.h"

namespace sample_data {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr Rgba kWhite{255, 255, 255, 255};
constexpr Rgba kInkEdge{8, 14, 30, 255};
constexpr const char* kBold = "DejaVuSans-Bold.ttf";
constexpr const char* kCondensed = "DejaVuSansCondensed-Bold.ttf";

bool Words(Canvas& canvas, int x, int y, int w, int h, const std::string& text, Rgba top, Rgba bottom,
           int outline = 1, const char* font = kBold) {
    return DrawText(canvas, x, y, w, h, text, TextStyle{font, top, bottom, kInkEdge, outline});
}

// A flat plate: its fill, and a one-pixel frame inset by one.
void PlateFill(CellPainter& p, Rgba fill, Rgba frame) {
    p.Shade([&](V2 q) {
        const double edge = std::max(std::abs(q.x) - (p.HalfW() - 1.5), std::abs(q.y) - (p.HalfH() - 1.5));
        return Ink{edge > -1 && edge <= 0 ? frame : fill, edge <= 0 ? 1.0 : 0.0};
    });
}

constexpr Rgba kMenuAccent{120, 200, 255, 255};

// The mode menu's head (at (440, 100)): the game writes its title
// "Channeling" at (445, 130) in 20-pixel glyphs, so the plate reaches past
// row 50 to hold it; a lit rule and a row of marks above the title make it
// read as the panel's head, not as one more row.
void PaintPanelHead(CellPainter& p) {
    PlateFill(p, kPlateFill, kPlateFrame);
    p.Shade([&](V2 q) {
        const double x = q.x + p.HalfW(), y = q.y + p.HalfH();
        if (y >= 4 && y < 6 && x >= 4 && x < p.W() - 4) return Ink{kMenuAccent, 1.0};
        // Marks along the top right, fading toward the middle.
        const int mark = int(x - (p.W() - 124)) / 12;
        if (y >= 11 && y < 19 && x >= p.W() - 124 && int(x) % 12 < 7 && mark < 10)
            return Ink{kMenuAccent, 0.25 + 0.07 * mark};
        if (y >= p.H() - 6 && y < p.H() - 4 && x >= 4 && x < p.W() - 4) return Ink{kPlateFrame, 1.0};
        return Ink{kPlateFill, 0.0};
    });
}

// The panel's foot (at (440, 410), under the last row): a thin rule with
// closing ticks at its ends, open between, so it does not read as one more
// (empty) row.
void PaintPanelFoot(CellPainter& p) {
    p.Shade([&](V2 q) {
        const double x = q.x + p.HalfW(), y = q.y + p.HalfH();
        const bool rule = y >= 14 && y < 16 && x >= 2 && x < p.W() - 2;
        const bool tick = (x < 4 || x >= p.W() - 4) && x >= 2 && x < p.W() - 2 && y >= 6 && y < 24;
        const bool middle = std::abs(q.x) < 24 && y >= 13 && y < 17;
        return Ink{kMenuAccent, rule || tick ? 0.8 : middle ? 1.0 : 0.0};
    });
}

void PaintSidePanel(CellPainter& p, const LookCell& c) {
    const bool right = c.index % 2 == 1;
    const Rgba tint = c.index < 2 ? kPanelTintShip : kPanelTintForm;
    p.Shade([&](V2 q) {
        const double x = q.x + p.HalfW(), y = q.y + p.HalfH();
        // The message log sits over the right panel: that stretch stays flat
        // and darkest.
        if (right && kLogArea.Contains(int(x), int(y))) return Ink{kPanelUnderLog, 1.0};
        const double inner = right ? x : p.W() - 1 - x;  // distance from the play field
        Rgba col = Mix(kPanelUnderLog, tint, 0.35 + 0.25 * y / p.H());
        if (inner < 1) col = kPanelFrame;
        else if (inner < 3) col = Mix(kPanelFrame, col, 0.6);
        return Ink{NotBlack(col), 1.0};
    });
}

// An open frame: a thin line along one edge and a label at its end, the
// rest transparent (the gauge ring and the numbers under it show through).
bool PaintOpenFrame(Canvas& canvas, CellPainter& p, int x, int y, const LookCell& c, bool top) {
    const double lineY = top ? -p.HalfH() + 1.5 : p.HalfH() - 1.5;
    p.Shade([&](V2 q) {
        const double line = Cover(std::abs(q.y - lineY) - 0.5);
        return Ink{kPlateFrame, line * Clamp01((q.x + p.HalfW()) / p.W() + 0.3)};
    });
    const int labelY = top ? y + 4 : y + p.H() - 17;
    return Words(canvas, x + p.W() - 80, labelY, 74, 13, Label(c.look->text, 0), kPlateLabel, kPlateLabel, 0);
}

bool PaintPlate(Canvas& canvas, CellPainter& p, int x, int y, const LookCell& c) {
    const int param = c.look->param;
    if (param == 4) {  // the menu's row bars: selected, other; then the panel's foot
        if (c.index == 2) {
            PaintPanelFoot(p);
            return true;
        }
        PlateFill(p, c.index == 0 ? Rgba{40, 70, 110, 255} : Rgba{18, 24, 40, 255},
                  c.index == 0 ? kMenuAccent : kPlateFrame);
        return true;
    }
    if (param == 2) return PaintOpenFrame(canvas, p, x, y, c, true);
    if (param == 5) return PaintOpenFrame(canvas, p, x, y, c, false);
    if (param == 3) {
        PaintPanelHead(p);
        return true;
    }
    PlateFill(p, kPlateFill, kPlateFrame);
    const Rgba label = kPlateLabel;
    if (param == 0)
        return Words(canvas, x + 6, y + 5, 70, 14, Label(c.look->text, 0), label, label, 0) &&
               Words(canvas, x + 6, y + 72, 60, 14, Label(c.look->text, 1), label, label, 0);
    return Words(canvas, x + 4, y + 4, p.W() - 8, p.H() - 8, Label(c.look->text, 0), Rgba{230, 180, 240, 255},
                 Rgba{180, 130, 220, 255}, 1);
}

void PaintLogPlate(CellPainter& p) { PlateFill(p, kLogPlateFill, kLogPlateFrame); }

void PaintGaugeRing(CellPainter& p) {
    p.Shade([&](V2 q) {
        const double d = std::hypot(q.x, q.y), ang = std::atan2(q.y, q.x);
        const double band = Cover(std::abs(d - 56) - 4);
        const double tick = std::abs(std::sin(ang * 16)) < 0.12 ? 0.5 : 1.0;
        return Ink{Mix(Rgba{90, 255, 200, 255}, kWhite, Clamp01(1 - std::abs(d - 56) / 2)), band * tick};
    });
}

void PaintShieldGauge(CellPainter& p, const LookCell& c) {
    static const Rgba kFill[] = {{40, 60, 80, 255}, {24, 30, 46, 255}, {90, 210, 255, 255}, {255, 60, 60, 255}};
    const V2 centre{0, -1};  // the gauge ring's centre in this cell
    p.Shade([&](V2 q) {
        const double d = std::hypot(q.x - centre.x, q.y - centre.y);
        const double sd = std::max(std::abs(d - 70) - 6, q.x - 10);
        const double frame = Cover(std::abs(sd + 0.5) - 0.6);
        const double inside = Cover(sd);
        if (c.index == 1) return Ink{inside > frame ? kFill[1] : kPlateFrame, std::max(inside, frame)};
        return Ink{kFill[c.index % 4], inside * (c.index == 0 ? 0.6 : 1.0)};
    });
}

void PaintHpGauge(CellPainter& p) {
    PlateFill(p, Rgba{20, 16, 24, 255}, Rgba{200, 90, 110, 255});
    p.Shade([&](V2 q) {
        const double slot = SdBox(q, {0, 0}, p.HalfW() - 6, p.HalfH() - 8, 0);
        return Ink{Rgba{50, 20, 30, 255}, Cover(slot)};
    });
}

// The continue prompt, drawn with its top-left corner at (150, 220) and
// pulsed about its centre (400, 370). The game draws the cursor "[ ]" over
// it at (340, 330) on "continue" and (402, 330) on "leave", in 20-pixel
// glyphs (their strokes stand about 24 pixels apart, round x 364 and 426), and the
// score as a percentage of the best ranking score at (330, 416), about 90
// pixels wide. The words sit around those places, in picture co-ordinates.
bool PaintContinuePrompt(Canvas& canvas, int x, int y) {
    constexpr Rgba kGold{255, 230, 150, 255}, kAmber{255, 170, 60, 255};
    constexpr Rgba kPale{220, 240, 255, 255}, kSky{150, 200, 240, 255};
    struct Place {
        int x, y, w, h;
        const char* words;
        Rgba top, bottom;
        int outline;
    };
    const Place places[] = {
        {60, 8, 380, 88, "CONTINUE?", kWhite, Rgba{150, 215, 255, 255}, 3},
        {50, 108, 136, 24, "CONTINUE", kGold, kAmber, 2},   // left of the first bracket
        {206, 106, 18, 26, "Y", kGold, kAmber, 1},          // between the first bracket's strokes
        {268, 106, 18, 26, "N", kPale, kSky, 1},            // between the second's
        {306, 108, 110, 24, "GIVE UP", kPale, kSky, 2},     // right of the second bracket
        {30, 150, 440, 22, "Z: choose    arrows: move the cursor", kPale, kSky, 1},
        {46, 194, 130, 24, "SCORE", kPale, kSky, 2},        // left of the percentage
        {272, 194, 180, 24, "% OF THE BEST", kPale, kSky, 2},  // right of it
    };
    for (const Place& w : places)
        if (!Words(canvas, x + w.x, y + w.y, w.w, w.h, w.words, w.top, w.bottom, w.outline)) return false;
    return true;
}

// The tally's six icons spell RESULT across the top of its panel; piece 0 is
// the ring each letter turns against as it grows in.
bool PaintResultIcon(Canvas& canvas, CellPainter& p, int x, int y, const LookCell& c) {
    if (c.index == 0) {
        p.Shade([&](V2 q) {
            const double d = std::hypot(q.x, q.y), ang = std::atan2(q.y, q.x);
            const double ring = Cover(std::abs(d - (p.HalfW() - 4)) - 1.2);
            const double tick = std::abs(std::sin(ang * 4)) > 0.92 ? Cover(std::abs(d - (p.HalfW() - 8)) - 3) : 0.0;
            return Ink{Rgba{255, 200, 90, 255}, std::max(ring, tick)};
        });
        return true;
    }
    return Words(canvas, x + 12, y + 10, p.W() - 24, p.H() - 20, Label(c.look->text, c.index),
                 Rgba{255, 200, 80, 255}, Rgba{255, 120, 30, 255}, 1);
}

bool PaintText(Canvas& canvas, CellPainter& p, int x, int y, const LookCell& c) {
    const std::string text = Label(c.look->text, c.index);
    switch (c.look->param) {
        case 1: return PaintWheelLabel(canvas, x, y, p.W(), p.H(), WheelLabel(c.index));
        case 2: return Words(canvas, x + 4, y + 5, p.W() - 8, p.H() - 10, text, kWhite, Rgba{200, 220, 240, 255}, 1, kCondensed);
        case 9: return PaintExplanation(canvas, x, y, p.W(), p.H(), ExplanationCaption(c.index));
        case 10:
            return PaintExplanation(canvas, x, y, p.W(), p.H(),
                                    ExplanationCaption(menu_piece::kFirstStripPieces + c.index));
        case 11: return PaintContinuePrompt(canvas, x, y);
        case 12: return PaintResultIcon(canvas, p, x, y, c);
        case 3: return Words(canvas, x + 2, y + 2, p.W() - 4, p.H() - 4, text, Rgba{255, 250, 170, 255}, Rgba{255, 200, 60, 255}, 1);
        case 4: return Words(canvas, x + 2, y + 2, p.W() - 4, p.H() - 4, text, Rgba{255, 170, 170, 255}, Rgba{255, 90, 90, 255}, 1);
        case 5:  // a badge over the gauge ring: words only, the ring shows around them
            return Words(canvas, x + 4, y + 14, p.W() - 8, p.H() - 28, text, Rgba{255, 240, 170, 255},
                         Rgba{230, 180, 70, 255}, 2);
        case 6: {
            const double k = 0.55 + 0.45 * double(c.index + 1) / c.count;
            return Words(canvas, x + 2, y + 1, p.W() - 4, p.H() - 2, text, Scale({255, 120, 110, 255}, k),
                         Scale({255, 40, 40, 255}, k), 1);
        }
        case 7: return Words(canvas, x + 4, y + 4, p.W() - 8, p.H() - 8, text, Rgba{255, 110, 100, 255}, Rgba{220, 30, 30, 255}, 2);
        case 8:
            return Words(canvas, x + 6, y + 8, p.W() - 12, p.H() - 16, text,
                         c.index == 0 ? Rgba{150, 240, 255, 255} : kWhite,
                         c.index == 0 ? Rgba{80, 160, 255, 255} : Rgba{200, 200, 220, 255}, 2);
        default: return Words(canvas, x + 4, y + 4, p.W() - 8, p.H() - 8, text, kWhite, Rgba{150, 215, 255, 255}, 3);
    }
}

bool PaintTitle(Canvas& canvas, CellPainter& p, int x, int y, const LookCell& c) {
    // A moon behind the name.
    const double r = p.HalfH() * 0.8;
    p.Shade([&](V2 q) {
        const double d = SdCircle(q, {-p.HalfW() * 0.55, 0}, r);
        const double cut = SdCircle(q, {-p.HalfW() * 0.55 + r * 0.45, -r * 0.2}, r * 0.85);
        return Ink{Rgba{200, 220, 255, 255}, 0.5 * Cover(std::max(d, -cut))};
    });
    if (c.look->param == 0)
        return Words(canvas, x + 10, y + 30, p.W() - 20, p.H() - 60, Label(c.look->text, 0), kWhite,
                     Rgba{150, 215, 255, 255}, 3);
    return Words(canvas, x + 10, y + 6, p.W() - 20, p.H() * 2 / 3, Label(c.look->text, 0), kWhite,
                 Rgba{150, 215, 255, 255}, 3) &&
           Words(canvas, x + 10, y + p.H() * 2 / 3 + 4, p.W() - 20, p.H() / 3 - 8, Label(c.look->text, 1),
                 Rgba{230, 200, 255, 255}, Rgba{190, 150, 240, 255}, 2);
}

bool PaintCaution(Canvas& canvas, CellPainter& p, int x, int y, const LookCell& c) {
    const double r = p.HalfW() * 0.8;
    p.Shade([&](V2 q) {
        const V2 t{q.x, q.y + 20};
        const double sd = SdPolygon(t, std::vector<V2>{{0, -r}, {r * 0.9, r * 0.6}, {-r * 0.9, r * 0.6}});
        const double rim = Cover(std::abs(sd + 6) - 6);
        return Ink{rim > 0 ? Rgba{255, 210, 40, 255} : Rgba{60, 40, 10, 255}, std::max(rim, 0.85 * Cover(sd))};
    });
    return Words(canvas, x + p.W() / 2 - 20, y + 70, 40, 110, "!", Rgba{255, 220, 60, 255}, Rgba{255, 160, 30, 255}, 2) &&
           Words(canvas, x + 20, y + p.H() - 64, p.W() - 40, 56, Label(c.look->text, 0), kWhite,
                 Rgba{255, 220, 120, 255}, 3);
}

bool PaintMethodIcon(Canvas& canvas, CellPainter& p, int x, int y, const LookCell& c) {
    const bool bright = c.index >= 14;
    const int n = c.index % 14;
    const Rgba tint = HsvColor(0.08 * n, bright ? 0.55 : 0.15, bright ? 0.95 : 0.55, 255);
    p.Shade([&](V2 q) {
        const double sd = SdBox(q, {0, 0}, p.HalfW() - 2, p.HalfH() - 2, 6);
        const double rim = Cover(std::abs(sd + 1) - 1);
        return Ink{rim > 0 ? tint : Scale(tint, 0.25), std::max(rim, Cover(sd))};
    });
    const std::string text = Label(c.look->text, n);
    return Words(canvas, x + 5, y + 8, p.W() - 10, p.H() - 16, text, bright ? kWhite : Rgba{170, 170, 180, 255},
                 bright ? tint : Rgba{120, 120, 130, 255}, 1);
}

// The continue screen's strip: chevrons that point the way it scrolls,
// repeating every 400 pixels across.
void PaintTile(CellPainter& p) {
    p.Shade([&](V2 q) {
        const double x = q.x + p.HalfW(), y = q.y + p.HalfH();
        const double chevron = std::fmod(x + std::abs(y - p.HalfH()) + 4000, 50.0);
        const double stripe = chevron < 10 ? 0.35 : 0.0;
        return Ink{Mix(Rgba{14, 22, 44, 255}, Rgba{60, 110, 170, 255}, stripe + 0.15 * y / p.H()), 1.0};
    });
}

// Screen static. With param 1 it fades out toward its edges, for a patch of
// interference laid over a picture (a hard-edged one reads as a box).
void PaintNoise(CellPainter& p, const LookCell& c) {
    const bool soft = c.look->param == 1;
    p.Shade([&](V2 q) {
        const double x = q.x + p.HalfW(), y = q.y + p.HalfH();
        const double n = 0.6 * Hash01(uint32_t(x), uint32_t(y), c.seed) + 0.4 * TileNoise(x / 8, y / 8, 64, c.seed);
        const double edge = std::min(1.0 - std::abs(q.x) / p.HalfW(), 1.0 - std::abs(q.y) / p.HalfH());
        const double a = soft ? std::clamp(edge * 3.0, 0.0, 1.0) : 1.0;
        return Ink{NotBlack(Mix(Rgba{10, 14, 24, 255}, Rgba{120, 140, 170, 255}, n * n)), a * a};
    });
}

}  // namespace

bool PaintScreen(Canvas& canvas, CellPainter& p, int x, int y, const LookCell& c) {
    switch (c.look->look) {
        case Look::SidePanel: PaintSidePanel(p, c); return true;
        case Look::Plate: return PaintPlate(canvas, p, x, y, c);
        case Look::LogPlate: PaintLogPlate(p); return true;
        case Look::GaugeRing: PaintGaugeRing(p); return true;
        case Look::ShieldGauge: PaintShieldGauge(p, c); return true;
        case Look::HpGauge: PaintHpGauge(p); return true;
        case Look::Title: return PaintTitle(canvas, p, x, y, c);
        case Look::Caution: return PaintCaution(canvas, p, x, y, c);
        case Look::MethodIcon: return PaintMethodIcon(canvas, p, x, y, c);
        case Look::Tile: PaintTile(p); return true;
        case Look::Noise: PaintNoise(p, c); return true;
        default: return PaintText(canvas, p, x, y, c);
    }
}

}  // namespace sample_data
