// The stage-3 boss's pictures, which must read as its parts: the bladed body
// (under-frame, hull, nose, visor, core, side blades), the chain's segments,
// the tail with its fins and cannons, the charge and wing glows, and the
// pilot, a small figure in a violet dress with orchid hair. Every picture
// faces down (forward), as the game turns it; each two-cell sheet holds the
// armour in cell 0 and the lights the game adds over it in cell 1.
#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/sample_data/looks.h"

namespace sample_data {
namespace {

constexpr double kPi = 3.14159265358979;
const Rgba kWhite{255, 255, 255, 255};
const Rgba kArmour{96, 82, 128, 255};     // steel violet
const Rgba kArmourDark{34, 28, 52, 255};
const Rgba kTrim{205, 190, 235, 255};
const Rgba kLight{255, 120, 235, 255};    // orchid lights
const Rgba kEdge{225, 215, 240, 255};     // blade steel

// Armour shading of a shape with signed distance sd: lit from the upper
// left, a bright rim and panel seams across every `seam` pixels.
Ink Armour(V2 q, double sd, double size, double seam) {
    if (sd > 0.5) return Ink{kArmour, 0};
    Rgba col = Mix(kArmourDark, kArmour, Clamp01(0.6 - (q.x * 0.4 + q.y) / (2 * size)));
    if (sd > -2.0) col = Mix(col, kTrim, 0.75);
    else if (seam > 0 && std::fmod(std::abs(q.y) + seam * 10, seam) < 1.2) col = Scale(col, 0.7);
    return Ink{NotBlack(col), Cover(sd)};
}

// The light layer: a soft line along the outline plus the given spots.
Ink Lights(double sd, double spots) {
    const double rim = Falloff(std::abs(sd + 2.0), 3.0) * 0.6;
    const double a = std::max(rim, spots);
    return Ink{Mix(kLight, kWhite, 0.4 * spots), Clamp01(a)};
}

std::vector<V2> Mirror(std::initializer_list<V2> half) {
    std::vector<V2> out(half);
    for (auto it = half.end(); it != half.begin();) {
        --it;
        if (it->x != 0) out.push_back({-it->x, it->y});
    }
    return out;
}

// A crescent blade from its root (rx, ry) to its tip (tx, ty), bowing by
// `bow` pixels to the left of the root-to-tip line (negative: to the right).
double SdBlade(V2 q, V2 root, V2 tip, double bow, double width) {
    const double dx = tip.x - root.x, dy = tip.y - root.y;
    const double len = std::hypot(dx, dy);
    const V2 u{dx / len, dy / len}, n{u.y, -u.x};
    const double along = ((q.x - root.x) * u.x + (q.y - root.y) * u.y) / len;
    const double across = (q.x - root.x) * n.x + (q.y - root.y) * n.y;
    if (along < 0 || along > 1) return std::min(std::hypot(q.x - root.x, q.y - root.y) - width * 0.2,
                                                 std::hypot(q.x - tip.x, q.y - tip.y));
    const double centre = bow * 4 * along * (1 - along);
    const double half = width * std::sin(kPi * std::pow(along, 0.7)) * 0.5 + 0.5;
    return std::abs(across - centre) - half;
}

// --- the body --------------------------------------------------------------------------

double SdBottom(V2 q, double s) {
    // A wide under-frame: a rounded diamond plate with four swept fins.
    double sd = SdPolygon(q, Mirror({{0, -150 * s}, {95 * s, -60 * s}, {120 * s, 20 * s}, {60 * s, 120 * s},
                                     {0, 140 * s}}));
    for (int side = -1; side <= 1; side += 2) {
        sd = std::min(sd, SdSegment(q, {side * 90.0 * s, -20 * s}, {side * 200.0 * s, -150 * s}, 9 * s));
        sd = std::min(sd, SdSegment(q, {side * 80.0 * s, 60 * s}, {side * 170.0 * s, 20 * s}, 7 * s));
    }
    return sd;
}

double SdHull(V2 q) {
    return SdPolygon(q, Mirror({{0, -105}, {22, -95}, {40, -40}, {44, 20}, {30, 70}, {12, 100}, {0, 106}}));
}

double SdNose(V2 q) { return SdPolygon(q, Mirror({{0, -20}, {16, -14}, {14, 10}, {0, 30}})); }

double SdVisor(V2 q) {
    return std::max(SdPolygon(q, Mirror({{0, -4}, {22, -16}, {26, -8}, {0, 14}})), -SdCircle(q, {0, -22}, 10));
}

void PaintBody(CellPainter& p, int part, bool light) {
    const double s = part == 0 ? p.HalfW() / 256.0 : 1.0;
    auto sd = [&](V2 q) {
        switch (part) {
            case 0: return SdBottom(q, s);
            case 1: return SdHull(q);
            case 2: return SdNose(q);
            default: return SdVisor(q);
        }
    };
    p.Shade([&](V2 q) {
        const double d = sd(q);
        if (light) {
            double spots = 0;
            if (part == 1) spots = Falloff(SdSegment(q, {0, -80}, {0, 80}, 1.5), 5);  // the spine
            if (part == 2) spots = Falloff(SdEllipse(q, {0, 8}, 8, 3), 5);           // the eye
            if (part == 0) spots = Falloff(std::abs(SdCircle(q, {0, 0}, 100 * s)) - 1.5, 4);
            return d < 6 ? Lights(d, spots) : Ink{kLight, 0};
        }
        Ink ink = Armour(q, d, part == 0 ? 150 * s : 60, part == 1 ? 26 : 0);
        if (part == 0 && d < -6 && SdCircle(q, {0, 0}, 60 * s) < 0) ink.color = Scale(kArmourDark, 0.8);
        return ink;
    });
}

// The pilot's core: an orb in a dark frame; its light a soft halo.
void PaintCore(CellPainter& p, bool light) {
    const double r = p.HalfW() * 0.45;
    p.Shade([&](V2 q) {
        const double d = std::hypot(q.x, q.y);
        if (light) return Ink{Mix(kLight, kWhite, Falloff(d, r)), Falloff(d - r * 0.5, p.HalfW() * 0.45)};
        if (d > r + 6) return Ink{kArmour, 0};
        if (d > r) return Ink{kArmourDark, Cover(d - r - 5.5)};
        const double hi = Falloff(std::hypot(q.x + r * 0.35, q.y + r * 0.35), r * 0.9);
        return Ink{Mix(kLight, kWhite, hi), 1.0};
    });
}

// A side blade about its root near the bottom of the cell (the game's pivot),
// sweeping back and bowing outwards.
void PaintBlade(CellPainter& p, const LookCell& c, bool light, double rootY, double tipX, double bow,
                double width) {
    const V2 root{0, rootY}, tip{tipX, -p.HalfH() + 10};
    p.Shade([&](V2 q) {
        const double d = SdBlade(q, root, tip, bow, width);
        if (light) {
            const double edge = Falloff(std::abs(d + 1.5), 2.5) * (q.x < 0 ? 1.0 : 0.4);
            return Ink{Mix(kLight, kWhite, 0.5), Clamp01(edge)};
        }
        if (d > 0.5) return Ink{kEdge, 0};
        Rgba col = Mix(Scale(kEdge, 0.55), kEdge, Clamp01(0.5 + q.x / width));
        if (d > -2) col = kWhite;
        (void)c;
        return Ink{NotBlack(col), Cover(d)};
    });
}

// --- the chain -------------------------------------------------------------------------------

// A vertebra: a round hub, a joint toward the leader (down), a socket behind
// and a pair of spikes swept back.
double SdSegment3(V2 q) {
    double sd = SdEllipse(q, {0, 0}, 40, 36);
    sd = std::min(sd, SdBox(q, {0, 44}, 14, 16, 4));
    sd = std::min(sd, SdBox(q, {0, -42}, 20, 10, 3));
    for (int side = -1; side <= 1; side += 2) {
        sd = std::min(sd, SdBlade(q, {side * 30.0, 6}, {side * 96.0, -70}, side * 14.0, 16));
    }
    return sd;
}

// The tail: a tapering sting pointing back from a ring joint at the front.
double SdTail(V2 q) {
    double sd = SdPolygon(q, Mirror({{0, -120}, {16, -80}, {36, -10}, {44, 30}, {30, 60}, {0, 66}}));
    return std::min(sd, SdEllipse(q, {0, 60}, 34, 14));
}

// A tail cannon: a banded barrel from the root up to its muzzle.
double SdCannon(V2 q, double rootY, double top) {
    double sd = SdBox(q, {0, (rootY + top) / 2}, 11, (rootY - top) / 2, 4);
    return std::min(sd, SdBox(q, {0, rootY - 4}, 20, 14, 5));
}

void PaintChain(CellPainter& p, int part, bool light) {
    const double rootY = 220 - p.HalfH();  // the pivot (64, 220) of the tail pieces
    p.Shade([&](V2 q) {
        double d = 0;
        double spots = 0;
        switch (part) {
            case 6:
                d = SdSegment3(q);
                spots = Falloff(std::abs(SdCircle(q, {0, 0}, 22)), 3) + Falloff(SdCircle(q, {0, 0}, 8), 6);
                break;
            case 7:
                d = SdTail(q);
                spots = Falloff(SdSegment(q, {0, -100}, {0, 40}, 1.5), 5);
                break;
            default:
                d = SdCannon(q, rootY, -p.HalfH() + 20);
                spots = Falloff(SdCircle(q, {0, -p.HalfH() + 22}, 7), 8);  // the muzzle
                break;
        }
        if (light) return d < 6 ? Lights(d, Clamp01(spots)) : Ink{kLight, 0};
        Ink ink = Armour(q, d, 80, part == 8 ? 0 : 18);
        if (part == 9 && d < -2 && std::fmod(q.y + 400, 40) < 5) ink.color = Scale(ink.color, 0.6);  // bands
        return ink;
    });
}

// --- glows ---------------------------------------------------------------------------------------

// The charge's energy blades: a soft spear pointing back; the second about
// the pivot (64, 220) near its bottom.
void PaintChargeBlade(CellPainter& p, bool pivoted) {
    const double rootY = pivoted ? 220 - p.HalfH() : p.HalfH() - 30;
    const V2 root{0, rootY}, tip{0, -p.HalfH() + 14};
    p.Shade([&](V2 q) {
        const double d = SdBlade(q, root, tip, 0, 36);
        const double g = Falloff(d, 12);
        const double core = Falloff(d + 8, 8);
        return Ink{Mix(kLight, kWhite, core), Clamp01(g)};
    });
}

// The wings opened by the second method: feathers of light fanning out to
// the right from the game's pivot (300, 800), from up and out to down and out.
void PaintWing(CellPainter& p, bool flash) {
    const V2 pivot{300 - p.HalfW(), 800 - p.HalfH()};
    p.Shade([&](V2 q) {
        double a = 0;
        for (int k = 0; k < 7; ++k) {
            const double ang = (-70 + 15 * k) * kPi / 180;
            const double len = 470 - 30 * std::abs(k - 3);
            const V2 tip{pivot.x + len * std::cos(ang), pivot.y + len * std::sin(ang)};
            const double d = SdBlade(q, pivot, tip, 30, 46);
            a = std::max(a, Falloff(d, 10) * (0.55 + 0.06 * k));
        }
        a *= flash ? 1.0 : 0.7;
        return Ink{Mix(kLight, kWhite, flash ? 0.5 : 0.2), a};
    });
}

// --- the pilot -------------------------------------------------------------------------------------

struct Pose {
    double bob;        // the figure rises by this
    double armL, armR; // arm angles from hanging down, radians (positive: out and up)
    double turn;       // 0 facing the viewer; a spinning cell's turn in radians
    bool casting;      // light at the hands
    double sway;       // the hair's swing, pixels
};

// In the 48 × 96 cell (72 × 96 spinning) about the game's pivot (24, 72)
// (36, 72): head with an orchid fringe and long hair behind, a violet dress
// flaring to the knees, arms and legs.
void PaintPilot(CellPainter& p, const Pose& pose) {
    const double py = 72 - p.HalfH();  // the pivot's row in centred co-ordinates
    const double squeeze = std::max(std::abs(std::cos(pose.turn)), 0.35);
    const bool back = std::cos(pose.turn) < 0;
    const double flare = pose.turn != 0 ? 1.3 : 1.0;  // the skirt swings out in a spin
    const Rgba hair{236, 120, 230, 255}, skin{250, 222, 205, 255}, dress{98, 60, 160, 255};
    const Rgba trim{230, 210, 255, 255};
    p.Shade([&](V2 q0) {
        const V2 q{q0.x / squeeze, q0.y + pose.bob};
        const double headY = py - 52, waistY = py - 20;
        const double head = SdCircle(q, {0, headY}, 9);
        const double fringe = std::max(head - 1.5, q.y - (headY - 3 + 1.5 * std::sin(q.x * 0.5)));
        const double longHair = SdEllipse(q, {pose.sway, headY + 8}, 11, 16);
        const double torso = SdBox(q, {0, waistY - 10}, 7, 11, 3);
        const double skirt = SdPolygon(
            q, std::vector<V2>{{-6, waistY}, {6, waistY}, {15 * flare, py + 4}, {-15 * flare, py + 4}});
        const double legs = std::min(SdSegment(q, {-4, py + 4}, {-5, py + 20}, 2.5),
                                     SdSegment(q, {4, py + 4}, {5, py + 20}, 2.5));
        auto arm = [&](int side, double ang) {
            const V2 shoulder{side * 7.0, waistY - 18};
            const V2 hand{shoulder.x + side * 13 * std::sin(ang), shoulder.y + 13 * std::cos(ang)};
            return std::pair{SdSegment(q, shoulder, hand, 2.2), hand};
        };
        const auto [armL, handL] = arm(-1, pose.armL);
        const auto [armR, handR] = arm(1, pose.armR);
        double glow = 0;
        if (pose.casting)
            glow = std::max(Falloff(std::hypot(q.x - handL.x, q.y - handL.y), 7),
                            Falloff(std::hypot(q.x - handR.x, q.y - handR.y), 7));
        const double dressSd = std::min(torso, skirt);
        const double body = std::min({head, longHair, dressSd, legs, armL, armR});
        if (body > 0.5) return Ink{kLight, glow};
        // Front to back: face and fringe, arms, dress, legs, the long hair.
        Rgba col = hair;
        if (legs < 0.5) col = Scale(dress, 0.7);
        if (dressSd < 0.5) col = skirt > -1.5 && skirt < 0.5 ? trim : dress;
        if (back && longHair < 0.5 && q.y < waistY + 4) col = hair;
        if (std::min(armL, armR) < 0.5) col = skin;
        if (head < 0.5) col = back || fringe < 0.5 ? hair : skin;
        if (!back && head < 0 && std::abs(q.y - headY - 1) < 1.5 && std::abs(std::abs(q.x) - 3.5) < 1.3)
            col = Rgba{70, 30, 90, 255};  // the eyes
        if (glow > 0.3) col = Mix(col, kWhite, glow);
        return Ink{NotBlack(col), Cover(body)};
    });
}

Pose PilotPose(int cell, int count) {
    if (count == 8) return Pose{0, 0.9, 0.9, cell * kPi / 4, false, 0};
    if (cell < 4) return Pose{cell == 2 ? 2.0 : cell % 2 * 1.0, 0.15, 0.15, 0, false, (cell - 1.5) * 0.8};
    if (cell < 8) return Pose{0, 0.15, 0.6 + 0.45 * (cell - 4), 0, false, 0};  // the right arm swings up
    return Pose{1, 2.6 + 0.3 * (cell - 8), 2.6 + 0.3 * (cell - 8), 0, true, 0};  // both arms raised
}

}  // namespace

// param: 0 under-frame, 1 hull, 2 nose, 3 visor, 4 core, 5 side blade,
// 6 chain segment, 7 tail, 8 tail fin, 9 tail cannon, 10 charge glow,
// 11 the tail's charge glow, 12 wing, 13 wing flash, 14 pilot.
void PaintStage3Boss(CellPainter& p, const LookCell& c) {
    const int part = c.look->param;
    const bool light = c.count == 2 && c.index == 1;
    switch (part) {
        case 0:
        case 1:
        case 2:
        case 3: PaintBody(p, part, light); break;
        case 4: PaintCore(p, light); break;
        case 5: PaintBlade(p, c, light, 234 - p.HalfH(), -30, 26, 46); break;
        case 8: PaintBlade(p, c, light, 220 - p.HalfH(), -22, 16, 30); break;
        case 6:
        case 7:
        case 9: PaintChain(p, part, light); break;
        case 10: PaintChargeBlade(p, false); break;
        case 11: PaintChargeBlade(p, true); break;
        case 12:
        case 13: PaintWing(p, part == 13); break;
        default: PaintPilot(p, PilotPose(c.index, c.count)); break;
    }
}

}  // namespace sample_data
