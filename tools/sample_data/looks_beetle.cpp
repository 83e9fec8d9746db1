// The middle beetle (150 x 200 cells), seen from above with its head towards
// +y, the way the game turns it along its path. The game draws all of it
// tinted (255, 0, 255): cell 0 the body, then adds cell 1 and cell 2 twice,
// once mirrored. So the body carries its shape in light and shade of red and
// blue (the tint takes the green away), and the added cells are only lights:
// cell 1 the sheen along the wing cases and the eyes, cell 2 the rim of the
// left wing case and the joints of the left legs (the mirrored draw lights
// the right side).
#include <algorithm>
#include <cmath>

#include "tools/sample_data/armour.h"
#include "tools/sample_data/looks.h"

namespace sample_data {
namespace {

constexpr Rgba kShell{168, 150, 212, 255};
constexpr Rgba kPlate{136, 120, 184, 255};
constexpr Rgba kLimb{98, 86, 140, 255};
constexpr Rgba kJaw{196, 170, 150, 255};
constexpr Rgba kLight{255, 235, 255, 255};

// From the cell's centre; the head is at +y.
constexpr V2 kHead{0, 58}, kThorax{0, 28};
// The left legs: root, knee, foot (the right ones mirror them).
constexpr V2 kLegs[3][3] = {
    {{-22, 40}, {-50, 58}, {-58, 88}},
    {{-26, 20}, {-58, 22}, {-68, 4}},
    {{-24, 0}, {-52, -26}, {-56, -70}},
};

V2 Side(V2 v, double s) { return {v.x * s, v.y}; }

// One wing case: the left (s -1) or right (s 1) half of the abdomen's shell.
double SdWingCase(V2 q, double s) {
    return std::max(SdEllipse(q, {0, -36}, 44, 62), -s * q.x - 0.8);
}
double SdShell(V2 q) { return std::min(SdWingCase(q, -1), SdWingCase(q, 1)); }
double SdLeg(V2 q, int i, double s) {
    const V2 root = Side(kLegs[i][0], s), knee = Side(kLegs[i][1], s), foot = Side(kLegs[i][2], s);
    return std::min(SdTaper(q, root, knee, 5, 4), SdTaper(q, knee, foot, 3.5, 1.2));
}
double SdJaw(V2 q, double s) { return SdLimb(q, Side({-10, 70}, s), Side({-26, 88}, s), Side({-4, 98}, s), 5, 1.2); }

void PaintBody(CellPainter& p) {
    for (double s : {-1.0, 1.0}) {
        for (int i = 0; i < 3; ++i) Plate(p, [i, s](V2 q) { return SdLeg(q, i, s); }, kLimb, 2.0);
        // The antennae, thin and bent outwards.
        Plate(p, [s](V2 q) { return SdLimb(q, Side({-8, 66}, s), Side({-20, 74}, s), Side({-30, 70}, s), 1.6, 1.0); },
              kLimb, 1.0);
        Plate(p, [s](V2 q) { return SdJaw(q, s); }, kJaw, 2.5);
    }
    Plate(p, [](V2 q) { return SdEllipse(q, kHead, 18, 14); }, kPlate, 3.0);
    Plate(p, [](V2 q) { return SdEllipse(q, kThorax, 34, 22); }, kPlate, 4.0);
    for (double s : {-1.0, 1.0}) Plate(p, [s](V2 q) { return SdWingCase(q, s); }, kShell, 6.0);
    // Grooves along the wing cases.
    Grooves(p, [](V2 q) { return std::fmod(std::abs(q.x) + 600.0, 12.0) - 6.0; }, SdShell, kShell, 0.8);
}

// The sheen down each wing case and the two eyes.
void PaintSheen(CellPainter& p) {
    p.Shade([](V2 q) {
        double a = 0;
        if (SdShell(q) < -3) {
            for (double s : {-1.0, 1.0})
                a = std::max(a, 0.45 * Falloff(std::abs(q.x - s * 20), 5) * Falloff(std::abs(q.y + 40), 40));
        }
        for (double s : {-1.0, 1.0}) a = std::max(a, Falloff(std::max(SdCircle(q, {s * 11, 64}, 2.5), 0.0), 5));
        return Ink{kLight, a};
    });
}

// The left wing case's rim and the left legs' joints.
void PaintLeftRim(CellPainter& p) {
    p.Shade([](V2 q) {
        double a = q.x < -3 ? 0.5 * Falloff(std::abs(SdEllipse(q, {0, -36}, 44, 62) + 2.5), 1.8) : 0.0;
        for (const auto& leg : kLegs) a = std::max(a, 0.8 * Falloff(std::max(SdCircle(q, leg[1], 2.0), 0.0), 5));
        return Ink{kLight, a};
    });
}

}  // namespace

void PaintBeetle(CellPainter& p, const LookCell& c) {
    switch (c.index) {
        case 0: PaintBody(p); break;
        case 1: PaintSheen(p); break;
        default: PaintLeftRim(p); break;
    }
}

}  // namespace sample_data
