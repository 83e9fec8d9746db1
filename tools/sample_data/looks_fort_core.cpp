// The fortress core that holds the top of stage 3 and its gun batteries: the
// core's armoured mount with its glowing conduits, the red heart that beats
// in its socket (three frames), the generator field that turns over it, and
// each battery's round mount and its twin barrel (pointing down, turned
// about the picture's centre). Blue-grey steel lit from the top left, red
// energy, cyan status lights, as the rest of the fortress.
#include <algorithm>
#include <cmath>

#include "tools/sample_data/looks.h"

namespace sample_data {
namespace {

constexpr double kPi = 3.14159265358979;
constexpr double kSteelHue = 0.6, kLightHue = 0.5, kRedHue = 0.02;
const Rgba kWhite{255, 255, 255, 255};
constexpr Ink kNone{Rgba{0, 0, 0, 0}, 0.0};

Rgba Steel(double value) { return HsvColor(kSteelHue, 0.22, Clamp01(value), 255); }
Rgba Red(double heat) { return Mix(HsvColor(kRedHue, 0.95, 0.55 + 0.45 * heat, 255), kWhite, Clamp01(heat - 0.6)); }
// Lit from the top left: 1 on the lit side of a round or flat body, 0 on the far side.
double Light(V2 q, double r) { return Clamp01(0.5 - (q.x + q.y) / (2.8 * r)); }
Ink Over(Ink under, Rgba color, double alpha) {
    if (alpha <= 0) return under;
    if (under.alpha <= 0) return Ink{color, alpha};
    return Ink{Mix(under.color, color, alpha), std::max(under.alpha, alpha)};
}
double Angle(V2 q) { return std::atan2(q.y, q.x); }
// Distance in radians from angle a to the nearest of n spokes starting at `first`.
double SpokeGap(double a, int n, double first) {
    const double step = 2 * kPi / n;
    const double w = std::fmod(std::fmod(a - first, step) + step, step);
    return std::min(w, step - w);
}

// --- the core --------------------------------------------------------------------

// The core's mount: an armoured octagon, a ring of eight plates round the
// socket, conduits glowing toward the four batteries, lights on its corners.
Ink Mount(V2 q, double half) {
    V2 corners[8];
    const double r = half - 6;
    for (int i = 0; i < 8; ++i) {
        const double a = kPi / 8 + i * kPi / 4;
        corners[i] = {r * std::cos(a), r * std::sin(a)};
    }
    const double sd = SdPolygon(q, corners);
    if (sd > 1) return kNone;
    const double d = std::hypot(q.x, q.y);
    const double a = Angle(q);
    double v = 0.30 + 0.22 * Light(q, r);
    if (-sd < 7) v = (q.x + q.y < 0) ? v + 0.22 : v - 0.14;  // bevelled rim
    // Seams of the outer plating, every 45°.
    if (d > 92 && d < r - 8 && SpokeGap(a, 8, 0) * d < 1.3) v -= 0.14;
    Rgba col = Steel(v);
    // The plate ring round the socket: darker, with a rivet on each plate.
    if (d > 46 && d < 86) {
        col = Steel(0.22 + 0.2 * Light(q, 86));
        if (SpokeGap(a, 8, kPi / 8) * d < 1.5 || std::abs(d - 86) < 1.5) col = Steel(0.1);
        if (std::abs(d - 74) < 3.2 && SpokeGap(a, 8, 0) * d < 3.2) col = Steel(0.7);
    }
    // Conduits toward the batteries (two low and wide, two high and close),
    // glowing red in their channels.
    for (double dir : {kPi - 0.17, 0.17, -3 * kPi / 4, -kPi / 4}) {
        const V2 tip{std::cos(dir) * (r - 14), std::sin(dir) * (r - 14)};
        const V2 root{std::cos(dir) * 86, std::sin(dir) * 86};
        const double channel = SdSegment(q, root, tip, 7);
        if (channel < 0) col = Steel(0.08);
        if (channel < -2) col = Red(0.35 + 0.5 * Clamp01(1 - std::hypot(q.x - root.x, q.y - root.y) / 60));
    }
    // The socket the heart sits in: a dark recess with a red rim of light.
    if (d < 46) {
        col = Mix(Rgba{20, 14, 22, 255}, Red(0.4), Falloff(46 - d, 10));
        if (d > 42) col = Steel(0.6 * Light(q, 46) + 0.1);
    }
    // Cyan lights on the eight corners.
    for (const V2& c : corners) {
        const V2 in{c.x * 0.86, c.y * 0.86};
        const double lamp = std::hypot(q.x - in.x, q.y - in.y);
        if (lamp < 4.5) col = Mix(HsvColor(kLightHue, 0.6, 1.0, 255), kWhite, Clamp01(1 - lamp / 3));
    }
    return Ink{NotBlack(col), Cover(sd)};
}

// The heart: a red capsule of energy in a steel cage, brighter and larger in
// the middle frame of its beat.
Ink Heart(V2 q, double hx, double hy, int frame) {
    const double beat[3] = {0.7, 1.0, 0.82};
    const double k = beat[frame % 3];
    const double rx = hx * (0.62 + 0.1 * k), ry = hy * (0.6 + 0.08 * k);
    const double sd = SdEllipse(q, {0, 0}, rx, ry);
    Ink ink = kNone;
    // A halo round the capsule.
    const double halo = Falloff(std::max(sd, 0.0), 6 + 4 * k) * 0.6 * k;
    if (halo > 0) ink = Ink{Red(0.5), halo};
    if (sd < 0.5) {
        const double depth = Clamp01(-sd / (rx * 0.9));
        ink = Over(ink, Red(0.45 + 0.6 * k * depth), Cover(sd));
    }
    // The cage: two clamps across the capsule and a rib down each side.
    const double bar = std::min(SdBox(q, {0, -hy * 0.62}, hx * 0.78, 2.2), SdBox(q, {0, hy * 0.62}, hx * 0.78, 2.2));
    const double rib = std::min(SdBox(q, {-hx * 0.74, 0}, 1.8, hy * 0.64), SdBox(q, {hx * 0.74, 0}, 1.8, hy * 0.64));
    const double cage = std::min(bar, rib);
    if (cage < 0.5) ink = Over(ink, Steel(0.45 + 0.4 * Light(q, hy)), Cover(cage));
    return ink;
}

// The generator field: a thin ring of energy with three bright arcs and six
// nodes, uneven so its turning shows.
Ink Field(V2 q, double half) {
    const double d = std::hypot(q.x, q.y);
    const double a = Angle(q);
    const double r = half * 0.86;
    const double ring = std::abs(d - r);
    double glow = Falloff(ring, 5) * 0.45;
    // Three arcs of 50° each, brighter and thicker.
    const double arc = SpokeGap(a, 3, 0);
    if (arc < 25 * kPi / 180) glow = std::max(glow, Falloff(ring, 9) * 0.9);
    Ink ink = glow > 0.01 ? Ink{Mix(Red(0.7), kWhite, Falloff(ring, 2) * 0.5), glow} : kNone;
    // Six nodes, one ahead of each arc and one behind.
    for (int i = 0; i < 6; ++i) {
        const double na = i * kPi / 3 + kPi / 6 + (i % 2) * 0.12;
        const double nd = std::hypot(q.x - r * std::cos(na), q.y - r * std::sin(na));
        if (nd < 8) ink = Over(ink, Mix(HsvColor(kLightHue, 0.5, 1.0, 255), kWhite, Clamp01(1 - nd / 5)), Cover(nd - 6));
    }
    return ink;
}

// --- the batteries -----------------------------------------------------------------

// A battery's mount: a round armoured base, a ring of six bolts, a dark
// turret well in the middle and two status lights.
Ink BatteryBase(V2 q, double half) {
    const double r = half - 4;
    const double d = std::hypot(q.x, q.y);
    const double sd = d - r;
    if (sd > 1) return kNone;
    double v = 0.32 + 0.26 * Light(q, r);
    if (-sd < 5) v = (q.x + q.y < 0) ? v + 0.2 : v - 0.15;
    Rgba col = Steel(v);
    if (std::abs(d - r * 0.72) < 1.2) col = Steel(0.12);
    for (int i = 0; i < 6; ++i) {
        const double ba = i * kPi / 3 + kPi / 6;
        if (std::hypot(q.x - r * 0.85 * std::cos(ba), q.y - r * 0.85 * std::sin(ba)) < 2.6) col = Steel(0.75);
    }
    if (d < r * 0.5) col = Mix(Rgba{18, 16, 24, 255}, Steel(0.3), Clamp01(d / (r * 0.5)) * 0.6);
    for (double lx : {-r * 0.62, r * 0.62}) {
        if (std::hypot(q.x - lx, q.y + r * 0.2) < 3) col = HsvColor(kLightHue, 0.5, 1.0, 255);
    }
    return Ink{NotBlack(col), Cover(sd)};
}

// The barrel: a turret cap on the picture's centre and twin barrels down to
// its bottom edge, with muzzle rings and a red glint in each bore.
Ink BatteryBarrel(V2 q, double hx, double hy) {
    Ink ink = kNone;
    for (double bx : {-hx * 0.3, hx * 0.3}) {
        const double barrel = SdBox(q, {bx, hy * 0.5}, 3.5, hy * 0.48, 1.5);
        if (barrel < 0.5) {
            const double lit = Clamp01(0.5 - (q.x - bx) / 7.0);
            ink = Over(ink, Steel(0.3 + 0.45 * lit), Cover(barrel));
        }
        const double muzzle = SdBox(q, {bx, hy - 6}, 5, 3, 1);
        if (muzzle < 0.5) ink = Over(ink, Steel(0.65), Cover(muzzle));
        const double bore = std::hypot(q.x - bx, q.y - (hy - 3));
        if (bore < 2.2) ink = Over(ink, Red(0.9), 1.0);
    }
    const double cap = std::hypot(q.x, q.y) - hx * 0.78;
    if (cap < 0.5) {
        Rgba col = Steel(0.3 + 0.45 * Light(q, hx * 0.78));
        if (std::abs(cap + 4) < 1) col = Steel(0.15);
        if (std::hypot(q.x, q.y) < 4) col = HsvColor(kLightHue, 0.5, 1.0, 255);
        ink = Over(ink, NotBlack(col), Cover(cap));
    }
    return ink;
}

}  // namespace

void PaintFortCore(CellPainter& p, const LookCell& c) {
    const double hx = p.HalfW(), hy = p.HalfH();
    switch (static_cast<FortCorePiece>(c.look->param)) {
        case FortCorePiece::Mount: p.Shade([&](V2 q) { return Mount(q, std::min(hx, hy)); }); break;
        case FortCorePiece::Heart: p.Shade([&](V2 q) { return Heart(q, hx, hy, c.index); }); break;
        case FortCorePiece::Field: p.Shade([&](V2 q) { return Field(q, std::min(hx, hy)); }); break;
        case FortCorePiece::BatteryBase: p.Shade([&](V2 q) { return BatteryBase(q, std::min(hx, hy)); }); break;
        case FortCorePiece::BatteryBarrel: p.Shade([&](V2 q) { return BatteryBarrel(q, hx, hy); }); break;
    }
}

}  // namespace sample_data
