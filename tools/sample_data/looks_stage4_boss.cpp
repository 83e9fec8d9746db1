// The stage-4 boss's mechanical body, drawn to read as its parts where the
// game places them: the head (its neck at the pivot near the bottom), the
// lower body (shoulders at the top, a tapering keel), the arm (the shoulder
// joint at the pivot, a blade hanging down), the cannon (a long barrel on the
// inner side, its muzzle at the bottom, the housing outward), the cover
// plates, and the rolling bit's hub, rings and glow. Each two-cell picture
// is the part and then the glow the game adds over it.
#include <algorithm>
#include <cmath>

#include "tools/sample_data/looks.h"

namespace sample_data {
namespace {

const Rgba kWhite{255, 255, 255, 255};
const Rgba kMetal{128, 104, 176, 255};   // orchid armour
const Rgba kDark{48, 38, 72, 255};
const Rgba kLight{120, 255, 200, 255};   // the green-cyan of its lights

// Armour of a signed distance: lit from the top left, a pale rim, dark seams
// every `seam` pixels across.
Ink Armour(V2 q, double sd, double reach, double seam = 0) {
    if (sd > 0.5) return Ink{kMetal, 0};
    Rgba col = Mix(kDark, kMetal, Clamp01(0.75 - (q.x * 0.5 + q.y) / (2 * reach)));
    if (sd > -2.0) col = Mix(col, Rgba{220, 200, 255, 255}, 0.55);
    if (seam > 0 && sd < -4 && std::fmod(std::abs(q.y) + 1000 * seam, seam) < 1.5) col = Scale(col, 0.6);
    return Ink{NotBlack(col), Cover(sd)};
}

// A light: a bright centre and a soft halo.
Ink Light(V2 q, double sd, double reach, Ink under) {
    if (sd < 0) return Ink{Mix(kLight, kWhite, Clamp01(-sd / reach)), 1.0};
    const double g = Falloff(sd, reach);
    if (g <= 0) return under;
    return Ink{Mix(under.color, kLight, g), std::max(under.alpha, g)};
}

// Only a glow of the distance, for the glow cells.
Ink Glow(double sd, double reach) {
    const double g = sd < 0 ? 1.0 : Falloff(sd, reach);
    return Ink{Mix(kLight, kWhite, sd < 0 ? 0.5 : 0.0), g * 0.9};
}

// The head, its neck at (0, 70) from the centre of a 220 × 300 cell: a
// crested helmet with a visor slit, pointing up.
double HeadShape(V2 q) {
    const V2 helmet[] = {{0, -140}, {46, -96}, {70, -20}, {56, 40}, {26, 70}, {-26, 70}, {-56, 40}, {-70, -20}, {-46, -96}};
    const double neck = SdBox(q, {0, 92}, 18, 26, 4);
    return std::min(SdPolygon(q, helmet), neck);
}
double VisorShape(V2 q) { return SdBox(q, {0, -10}, 44, 7, 6); }

// The lower body in a 210 × 290 cell: a broad chest at the top where the
// arms hang, a waist, and a keel tapering to a point.
double TrunkShape(V2 q) {
    const V2 keel[] = {{-100, -120}, {100, -120}, {80, -40}, {44, 20}, {30, 100}, {0, 140}, {-30, 100}, {-44, 20}, {-80, -40}};
    return SdPolygon(q, keel);
}
double TrunkCore(V2 q) { return SdCircle(q, {0, -60}, 18); }

// The arm in a 160 × 280 cell, the shoulder joint at (0, −92): an upper
// arm, an elbow and a blade hanging down to the bottom.
double ArmShape(V2 q) {
    const double joint = SdCircle(q, {0, -92}, 30);
    const double upper = SdSegment(q, {0, -92}, {4, 8}, 24);
    const double elbow = SdCircle(q, {4, 8}, 26);
    const V2 blade[] = {{-22, 14}, {32, 14}, {14, 134}, {-4, 134}};
    return std::min({joint, upper, elbow, SdPolygon(q, blade)});
}

// The left cannon in a 256 × 412 cell (the right one is drawn mirrored):
// the pivot at (92, 10) from the centre, the barrel running down from there
// to the muzzle at the bottom, the housing spreading out to the left.
double BarrelShape(V2 q) { return SdBox(q, {92, 44}, 18, 150, 4); }
double HousingShape(V2 q) {
    const V2 housing[] = {{72, -120}, {72, 110}, {20, 130}, {-100, 60}, {-118, -40}, {-70, -110}};
    return SdPolygon(q, housing);
}
double MuzzleShape(V2 q) { return SdBox(q, {92, 190}, 24, 12, 3); }

void PaintPart(CellPainter& p, const LookCell& c) {
    const bool glow = c.index % 2 == 1;
    const double reach = std::max(p.HalfW(), p.HalfH());
    switch (c.look->look) {
        case Look::BossHead:
            p.Shade([&](V2 q) {
                if (glow) return Glow(std::max(VisorShape(q), -HeadShape(q) - 60), 10);
                return Light(q, VisorShape(q), 8, Armour(q, HeadShape(q), reach, 36));
            });
            break;
        case Look::BossTrunk:
            p.Shade([&](V2 q) {
                // The glow: the core and a line down the keel's middle.
                const double line = q.y > -40 ? std::abs(q.x) - 1.5 : 1e9;
                if (glow) return Glow(std::min(TrunkCore(q), std::max(line, TrunkShape(q) + 8)), 10);
                return Light(q, TrunkCore(q), 10, Armour(q, TrunkShape(q), reach, 30));
            });
            break;
        case Look::BossArm:
            p.Shade([&](V2 q) {
                const double edge = SdSegment(q, {20, 24}, {12, 126}, 2);
                if (glow) return Glow(std::min(edge, SdCircle(q, {0, -92}, 8)), 8);
                return Light(q, SdCircle(q, {0, -92}, 8), 6, Armour(q, ArmShape(q), reach, 40));
            });
            break;
        case Look::BossCannon:
            p.Shade([&](V2 q) {
                const double lamp = SdBox(q, {92, 44}, 4, 120, 2);
                if (glow) return Glow(std::min(lamp, MuzzleShape(q)), 10);
                Ink ink = Armour(q, HousingShape(q), reach, 32);
                const double barrel = std::min(BarrelShape(q), MuzzleShape(q));
                if (barrel < 0.5) ink = Armour(q, barrel, reach * 0.5, 24);
                return Light(q, SdCircle(q, {92, 10}, 9), 6, ink);
            });
            break;
        default:  // the cover plates: three slabs, then their glows
            p.Shade([&](V2 q) {
                // Each plate has its own length of light and its own seams.
                const int k = c.index % 3;
                const double slab = SdBox(q, {0, 0}, p.HalfW() - 4, p.HalfH() - 6, 6);
                const double lamp = SdBox(q, {0, 0}, 2, p.HalfH() - 20 - 12 * k, 2);
                if (c.index >= 3) return Glow(lamp, 6);
                return Light(q, lamp, 2, Armour(q, slab, reach, 16 + 6 * k));
            });
            break;
    }
}

// The rolling bit: 0 the hub, 1 an outer ring with four teeth, 2 an inner
// ring with three vanes (the two turn against each other), 3 its glow.
void PaintRollingBit(CellPainter& p, const LookCell& c) {
    const double r = std::min(p.HalfW(), p.HalfH());
    constexpr double kPi = 3.14159265358979;
    p.Shade([&](V2 q) {
        const double d = std::hypot(q.x, q.y);
        const double a = std::atan2(q.y, q.x);
        switch (c.index) {
            case 0: {
                Ink ink = Armour(q, SdCircle(q, {0, 0}, r * 0.36), r * 0.4);
                return Light(q, SdCircle(q, {0, 0}, r * 0.12), r * 0.15, ink);
            }
            case 1: {
                const double ring = std::abs(d - r * 0.8) - r * 0.07;
                const double tooth = std::abs(d - r * 0.8) - r * 0.16;
                const bool atTooth = std::fmod(a + 2 * kPi + kPi / 4, kPi / 2) < 0.35;
                return Armour(q, atTooth ? tooth : ring, r);
            }
            case 2: {
                const double ring = std::abs(d - r * 0.55) - r * 0.05;
                const double vane = std::fmod(a + 2 * kPi, 2 * kPi / 3) < 0.3 && d < r * 0.6 ? -1.0 : 1.0;
                return Armour(q, std::min(ring, vane), r);
            }
            default: return Glow(std::abs(d - r * 0.55) - r * 0.04, r * 0.25);
        }
    });
}

}  // namespace

void PaintStage4Boss(CellPainter& p, const LookCell& c) {
    if (c.look->look == Look::RollingBit) {
        PaintRollingBit(p, c);
    } else {
        PaintPart(p, c);
    }
}

}  // namespace sample_data
