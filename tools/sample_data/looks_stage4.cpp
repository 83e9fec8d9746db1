// The stage-4 pictures that must read as what they are: the wall blocks (with
// and without their laser battery), the armoured wall cells, the dumpling and
// the pieces of the insect mid-boss (antenna, head plate, leg, wing, body).
#include <algorithm>
#include <cmath>

#include "tools/sample_data/looks.h"

namespace sample_data {
namespace {

constexpr double kPi = 3.14159265358979;
const Rgba kWhite{255, 255, 255, 255};

// A bevelled metal plate: lit top-left edge, dark bottom-right edge, panel
// seams every `seam` pixels and rivets in the corners.
Ink Plate(V2 q, double hx, double hy, double seam, Rgba metal) {
    const double sd = SdBox(q, {0, 0}, hx - 0.5, hy - 0.5, 3.0);
    if (sd > 0.5) return Ink{metal, 0};
    const double bevel = std::min(hx - std::abs(q.x), hy - std::abs(q.y));
    Rgba col = Mix(Scale(metal, 0.7), metal, Clamp01(0.5 - (q.x + q.y) / (2 * (hx + hy))));
    if (bevel < 5) col = (q.x + q.y < 0) ? Mix(col, kWhite, 0.35) : Scale(col, 0.45);
    const double sx = std::fmod(q.x + hx + 2 * seam, seam), sy = std::fmod(q.y + hy + 2 * seam, seam);
    if (bevel >= 5 && (sx < 1.2 || sy < 1.2)) col = Scale(col, 0.6);
    for (int cx = -1; cx <= 1; cx += 2)
        for (int cy = -1; cy <= 1; cy += 2) {
            const double rivet = SdCircle(q, {cx * (hx - 9), cy * (hy - 9)}, 2.5);
            if (rivet < 0) col = Mix(Scale(metal, 0.5), kWhite, Clamp01(-(q.x - cx * (hx - 9)) * 0.2 + 0.4));
        }
    return Ink{NotBlack(col), Cover(sd)};
}

// A round laser port: a dark housing with a red lens.
Ink Port(V2 q, double r, Ink under) {
    const double housing = SdCircle(q, {0, 0}, r);
    const double lens = SdCircle(q, {0, 0}, r * 0.55);
    if (housing > 0) return under;
    Rgba col = Scale(Rgba{70, 60, 80, 255}, 1.0 - 0.3 * Clamp01(q.y / r));
    if (housing > -2) col = Rgba{160, 150, 175, 255};
    if (lens < 0) col = Mix(Rgba{255, 60, 40, 255}, kWhite, Clamp01(-lens / r) * 1.2);
    return Ink{NotBlack(col), 1.0};
}

void PaintWall(CellPainter& p, const LookCell& c) {
    const Rgba metal = HsvColor(0.72, 0.18, 0.58, 255);
    const double hx = p.HalfW(), hy = p.HalfH();
    const bool cells = c.count == 4;  // the wall battery's sheet: armour, battery, vents, glow
    if (cells && c.index == 3) {
        // Only the light the game adds over the battery's port.
        p.Shade([&](V2 q) {
            const double g = Falloff(SdCircle(q, {0, 0}, hx * 0.25), hx * 0.5);
            return Ink{Mix(Rgba{255, 90, 60, 255}, kWhite, g * 0.5), g};
        });
        return;
    }
    const bool battery = cells ? c.index == 1 : c.index == 2;
    const bool vents = cells && c.index == 2;
    const double seam = c.count == 3 && c.index == 0 ? hx : hx * 2;
    p.Shade([&](V2 q) {
        Ink ink = Plate(q, hx, hy, seam, metal);
        if (vents && std::abs(q.x) < hx * 0.5 && std::abs(q.y) < hy * 0.45 &&
            std::fmod(q.y + hy, hy * 0.3) < 3.0)
            ink.color = Scale(metal, 0.35);
        if (battery) ink = Port(q, std::min(hx, hy) * 0.45, ink);
        return ink;
    });
}

// Three rice dumplings (pink, white, green) round the middle, turned with
// the picture; the second cell lays the skewer and the shine over them.
void PaintDumpling(CellPainter& p, const LookCell& c) {
    const double r = std::min(p.HalfW(), p.HalfH());
    const Rgba colours[3] = {{245, 150, 180, 255}, {250, 245, 235, 255}, {150, 210, 120, 255}};
    auto centre = [&](int i) {
        const double a = -kPi / 2 + i * 2 * kPi / 3;
        return V2{std::cos(a) * r * 0.45, std::sin(a) * r * 0.45};
    };
    if (c.index == 0) {
        p.Shade([&](V2 q) {
            for (int i = 0; i < 3; ++i) {
                const V2 m = centre(i);
                const double sd = SdCircle(q, m, r * 0.4);
                if (sd > 0.5) continue;
                const double lit = Clamp01(0.6 - ((q.x - m.x) + (q.y - m.y)) / (r * 0.8));
                Rgba col = Mix(Scale(colours[i], 0.7), colours[i], lit);
                if (sd > -1.5) col = Scale(colours[i], 0.55);
                return Ink{NotBlack(col), Cover(sd)};
            }
            return Ink{kWhite, 0};
        });
        return;
    }
    p.Shade([&](V2 q) {
        // Three sticks from the middle, each through its dumpling.
        for (int i = 0; i < 3; ++i) {
            const V2 m = centre(i);
            const V2 shine{m.x - r * 0.13, m.y - r * 0.13};
            if (SdCircle(q, shine, r * 0.07) < 0) return Ink{kWhite, 0.85};
            const double stick = SdSegment(q, {0, 0}, {m.x * 0.55, m.y * 0.55}, r * 0.035);
            if (stick < 0.5) return Ink{Rgba{170, 120, 70, 255}, Cover(stick)};
        }
        const double hub = SdCircle(q, {0, 0}, r * 0.09);
        return Ink{Rgba{150, 100, 60, 255}, Cover(hub)};
    });
}

// The insect's pieces, by cut: 0 antenna, 1 head plate, 2 leg, 3 wing, 4
// body. Each points forward to the top of its picture (the game turns it by
// its heading plus 90°); the wing's hinge is on its left.
void PaintInsectPart(CellPainter& p, const LookCell& c) {
    const double hx = p.HalfW(), hy = p.HalfH();
    const Rgba shell = Rgba{120, 60, 30, 255};
    const Rgba dark = Rgba{55, 28, 16, 255};
    auto glossy = [&](V2 q, double sd, double reach) {
        Rgba col = Mix(dark, shell, Clamp01(0.7 - (q.x * 0.4 + q.y) / (2 * reach)));
        if (sd > -1.5) col = Mix(col, Rgba{200, 140, 90, 255}, 0.6);
        return Ink{NotBlack(col), Cover(sd)};
    };
    switch (c.index) {
        case 0:  // a thin feeler from its root at the bottom left, arching right
            p.Shade([&](V2 q) {
                double sd = 1e9;
                V2 last{-hx + 6, hy - 6};
                for (int i = 1; i <= 12; ++i) {
                    const double t = i / 12.0;
                    const V2 next{-hx + 6 + (hx * 1.4) * t * t, hy - 6 - (2 * hy - 10) * t};
                    sd = std::min(sd, SdSegment(q, last, next, 2.2 - t));
                    last = next;
                }
                return Ink{NotBlack(dark), Cover(sd)};
            });
            break;
        case 1:  // the head plate: a wide shield with the head and its eyes in front
            p.Shade([&](V2 q) {
                const double plate = SdEllipse(q, {0, hy * 0.15}, hx * 0.95, hy * 0.8);
                const double head = SdEllipse(q, {0, -hy * 0.55}, hx * 0.35, hy * 0.35);
                const double sd = std::min(plate, head);
                Ink ink = glossy(q, sd, hy);
                for (int s = -1; s <= 1; s += 2) {
                    if (SdCircle(q, {s * hx * 0.2, -hy * 0.65}, 5) < 0) ink.color = Rgba{20, 20, 20, 255};
                    if (SdCircle(q, {s * hx * 0.2 - 1.5, -hy * 0.68}, 1.5) < 0) ink.color = kWhite;
                }
                if (plate < 0 && std::abs(q.x) < 1.0 && q.y > -hy * 0.2) ink.color = Scale(ink.color, 0.6);
                return ink;
            });
            break;
        case 2:  // a leg from its hip at the bottom, two spiny segments
            p.Shade([&](V2 q) {
                const V2 hip{0, hy - 4}, knee{hx * 0.45, 0}, tip{-hx * 0.3, -hy + 3};
                double sd = std::min(SdSegment(q, hip, knee, 4.5), SdSegment(q, knee, tip, 3.0));
                for (int i = 1; i <= 3; ++i) {
                    const double t = i / 4.0;
                    const V2 on{knee.x + (tip.x - knee.x) * t, knee.y + (tip.y - knee.y) * t};
                    sd = std::min(sd, SdSegment(q, on, {on.x + 6, on.y - 3}, 1.0));
                }
                return glossy(q, sd, hy);
            });
            break;
        case 3:  // a wing case: hinge along the left, the tip behind
            p.Shade([&](V2 q) {
                const double sd = SdEllipse(q, {-hx * 0.1, hy * 0.05}, hx * 0.85, hy * 0.95);
                Ink ink = glossy(q, sd, hx);
                if (sd < 0 && std::abs(q.x + hx * 0.55) < 1.0) ink.color = Scale(ink.color, 0.5);  // the hinge seam
                if (sd < 0 && std::fmod(q.y + hy * 3, hy * 0.25) < 1.0 && q.x > -hx * 0.5)
                    ink.color = Scale(ink.color, 0.8);  // veins
                return ink;
            });
            break;
        default:  // the body: thorax at its pivot, a segmented abdomen behind
            p.Shade([&](V2 q) {
                const V2 thorax{0, 96.0 - hy};
                const double sd = std::min(SdEllipse(q, thorax, hx * 0.5, hy * 0.3),
                                           SdEllipse(q, {0, thorax.y + hy * 0.55}, hx * 0.6, hy * 0.55));
                Ink ink = glossy(q, sd, hy);
                if (sd < -2 && q.y > thorax.y + hy * 0.2 && std::fmod(q.y + 3 * hy, hy * 0.14) < 1.5)
                    ink.color = Scale(ink.color, 0.55);  // the abdomen's segments
                return ink;
            });
            break;
    }
}

}  // namespace

void PaintStage4Craft(CellPainter& p, const LookCell& c) {
    switch (c.look->look) {
        case Look::Wall: PaintWall(p, c); break;
        case Look::Dumpling: PaintDumpling(p, c); break;
        default: PaintInsectPart(p, c); break;
    }
}

}  // namespace sample_data
