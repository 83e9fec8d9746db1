// The arm of stage 3's fortress core (the right one; the game mirrors it for
// the left), hung from its shoulder at the pivot (100, 115) of a 220 x 600
// cell: an armoured upper arm driven by a piston, an elbow, a forearm with a
// hazard band above the wrist, and a three-fingered grab at the foot. When
// the arm is shot off, the game lets the same picture tumble away as a wreck,
// so the silhouette alone must read as a machine's arm. Cell 1 is the glow
// the game adds over it: the joints' cores and a row of lamps.
#include <algorithm>
#include <cmath>

#include "tools/sample_data/armour.h"
#include "tools/sample_data/looks.h"

namespace sample_data {
namespace {

// The fortress's blue-grey armour, its dark frame, amber trim and red lamps.
constexpr Rgba kPlating{150, 160, 186, 255};
constexpr Rgba kFrame{70, 76, 96, 255};
constexpr Rgba kAmber{236, 170, 60, 255};
constexpr Rgba kLamp{255, 70, 50, 255};
constexpr JointColours kJoint{kFrame, kAmber, kPlating};

// From the cell's centre (110, 300).
constexpr V2 kShoulder{-10, -185}, kElbow{24, 40}, kWrist{2, 212};
// The grab's three fingers: root, knuckle, tip.
constexpr V2 kFingers[3][3] = {
    {{-8, 222}, {-44, 250}, {-24, 292}},
    {{10, 222}, {44, 252}, {26, 292}},
    {{0, 226}, {2, 262}, {0, 286}},
};

double SdUpperArm(V2 q) { return SdTaper(q, kShoulder, kElbow, 30, 25); }
double SdForearm(V2 q) { return SdTaper(q, kElbow, kWrist, 24, 18); }
double SdFinger(V2 q, int i) {
    const V2* f = kFingers[i];
    return std::min(SdTaper(q, f[0], f[1], 8, 6), SdTaper(q, f[1], f[2], 6, 1.2));
}
// The piston along the upper arm's outer side: barrel, then its rod.
constexpr V2 kPistonFoot{34, -150}, kPistonEnd{50, 20};
double SdBarrel(V2 q) { return SdTaper(q, kPistonFoot, Lerp(kPistonFoot, kPistonEnd, 0.55), 10, 10); }
double SdRod(V2 q) { return SdTaper(q, Lerp(kPistonFoot, kPistonEnd, 0.5), kPistonEnd, 4.5, 4.5); }

// Position along a segment (0 at a, 1 at b).
double Along(V2 q, V2 a, V2 b) {
    const double bx = b.x - a.x, by = b.y - a.y;
    return ((q.x - a.x) * bx + (q.y - a.y) * by) / (bx * bx + by * by);
}

void PaintArm(CellPainter& p) {
    // The shoulder's mounting flange behind everything.
    Plate(p, [](V2 q) { return SdBox(q, {kShoulder.x - 4, kShoulder.y - 12}, 52, 40, 14); }, kFrame, 4.0);
    for (int i = 0; i < 3; ++i) Plate(p, [i](V2 q) { return SdFinger(q, i); }, kPlating, 2.5);
    Plate(p, SdForearm, kPlating, 5.0);
    // Plates across the forearm, and a band of hazard stripes above the wrist.
    Grooves(p, [](V2 q) { return std::fmod(Along(q, kElbow, kWrist) * 172.0 + 600.0, 34.0) - 17.0; }, SdForearm,
            kPlating);
    p.Shade([](V2 q) {
        const double t = Along(q, kElbow, kWrist);
        if (SdForearm(q) > -1.5 || t < 0.72 || t > 0.9) return Ink{kAmber, 0};
        const bool stripe = std::fmod(q.x + q.y + 400.0, 16.0) < 8.0;
        return Ink{stripe ? kAmber : kFrame, 1.0};
    });
    Plate(p, SdBarrel, kFrame, 3.0);
    Plate(p, SdRod, Rgba{214, 220, 232, 255}, 2.0);
    Plate(p, SdUpperArm, kPlating, 6.0);
    // A raised armour shell along the upper arm, ribbed across.
    auto shell = [](V2 q) { return SdTaper(q, Lerp(kShoulder, kElbow, 0.2), Lerp(kShoulder, kElbow, 0.85), 17, 13); };
    Plate(p, shell, kPlating, 4.0);
    Grooves(p, [](V2 q) { return std::fmod(Along(q, kShoulder, kElbow) * 228.0 + 600.0, 24.0) - 12.0; }, shell,
            kPlating, 0.9);
    Joint(p, kShoulder, 44, kJoint);
    // The shoulder's ring of bolts.
    for (int i = 0; i < 8; ++i) {
        const double a = i * 0.785398;
        const V2 bolt{kShoulder.x + 36 * std::cos(a), kShoulder.y + 36 * std::sin(a)};
        Plate(p, [bolt](V2 q) { return SdCircle(q, bolt, 3.2); }, kPlating, 1.5);
    }
    Joint(p, kElbow, 30, kJoint);
    Joint(p, kWrist, 20, kJoint);
}

// The lamps: the joints' cores, a row down the forearm and the grab's palm.
void PaintArmGlow(CellPainter& p) {
    p.Shade([](V2 q) {
        double a = 0;
        for (const auto& [at, r] : {std::pair{kShoulder, 8.0}, std::pair{kElbow, 6.0}, std::pair{kWrist, 4.0}})
            a = std::max(a, Falloff(std::max(SdCircle(q, at, r), 0.0), 14));
        for (int i = 0; i < 4; ++i) {
            const V2 lamp = Lerp(kElbow, kWrist, 0.15 + 0.15 * i);
            a = std::max(a, Falloff(std::max(SdCircle(q, {lamp.x - 12, lamp.y}, 2.5), 0.0), 6));
        }
        return Ink{Mix(kLamp, Rgba{255, 230, 200, 255}, a * 0.5), a};
    });
}

}  // namespace

void PaintFortressArm(CellPainter& p, int cell) {
    if (cell == 1) {
        PaintArmGlow(p);
    } else {
        PaintArm(p);
    }
}

}  // namespace sample_data
