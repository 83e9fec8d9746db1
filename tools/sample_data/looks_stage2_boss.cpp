// The stage-2 boss, Rarirod, and its second form, Vavoro. Rarirod is an
// armoured walker seen from above, facing down the screen: the game stacks
// its pieces at fixed points, so every piece is drawn where the game puts it.
//   a_btm   the body: a segmented abdomen behind (up), the thorax with four
//           leg sockets at (+-60, +50) and (+-65, +5) from the picture's centre.
//   a_bdy   the head at the body's centre: a dome with eyes and two fangs
//           whose tips are the claw points (+-18, +49) the attacks fire from.
//   a_arm   the left claw arm (the game mirrors it for the right one), hung
//           from the shoulder at the top, its pincer at the bottom opening
//           towards the body; cell 0 the limb, 2 the armour and pincer over it.
//   a_leg   a limb along +y from its hip 120 above the picture's centre to
//           its claws at +140 (where the blade starts). Cell 0 bends at a knee
//           42 above the centre, cell 1 at a knee 16 below; a foot is both
//           stacked, a two-toed double limb, and splits into the two legs.
//   a_leg_2 the knee guards the game lays over each leg's knee.
//   blade   an energy blade along +x from its pivot (96, 128) on the claw tip,
//           as long and as wide (at the game's scale 0.7) as the blade's hit box.
// Vavoro is a slender dark figure (centre at (24, 48) of its 48 x 72 cells:
// first row open and raging, second row closed), with a flame aura and two
// pairs of blade wings of light (doom: the right wing, its root on the left).
// Cells after the plain ones are the glows the game adds on top.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/sample_data/armour.h"
#include "tools/sample_data/looks.h"

namespace sample_data {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr Rgba kWhite{255, 255, 255, 255};

// Rarirod's colours: slate armour, bronze trim, red eyes, a cyan-green glow.
constexpr Rgba kArmour{118, 116, 150, 255};
constexpr Rgba kArmourDark{62, 60, 84, 255};
constexpr Rgba kShine{226, 230, 250, 255};
constexpr Rgba kTrim{205, 160, 86, 255};
constexpr Rgba kEye{255, 52, 40, 255};
constexpr Rgba kGlow{110, 255, 215, 255};
constexpr Rgba kBladeHot{255, 214, 110, 255};
// Vavoro's colours: black-violet armour with blood-red edges, its wings and
// aura of fire (apart from the magenta of its own background).
constexpr Rgba kNight{46, 22, 58, 255};
constexpr Rgba kCrimson{255, 52, 30, 255};
constexpr Rgba kRage{255, 104, 40, 255};

enum Piece { kBottom, kHead, kArm, kLeg, kJoint, kCore, kBlade, kFigure, kAura, kWing };

V2 Mirror(V2 v, double side) { return {v.x * side, v.y}; }

// A lit glow: white at its core, the colour around, fading out by `reach`.
Ink GlowInk(double d, double reach, Rgba colour) {
    const double a = std::max(Cover(d), Falloff(std::max(d, 0.0), reach) * 0.75);
    return Ink{Mix(colour, kWhite, Clamp01(-d / 2.0 + 0.3)), a};
}

// A joint: a dark socket ring with a bronze rim and a lit boss.
void Joint(CellPainter& p, V2 at, double r) { sample_data::Joint(p, at, r, {kArmourDark, kTrim, kArmour}); }

// ---- the body: abdomen, waist and thorax (cell 0), its glow seams (cell 1)

constexpr V2 kHips[4] = {{60, 50}, {-60, 50}, {-65, 5}, {65, 5}};
constexpr V2 kAbdomen{0, -104};

double SdAbdomen(V2 q) {
    const double shell = SdEllipse(q, kAbdomen, 86, 90);
    const double sting = SdTaper(q, {0, -170}, {0, -194}, 14, 3);
    return std::min(shell, sting);
}
double SdThorax(V2 q) {
    double d = std::min(SdEllipse(q, {0, 24}, 102, 66), SdBox(q, {0, -12}, 40, 24, 8));
    // Spurs between the legs, pointing out.
    for (double s : {-1.0, 1.0}) d = std::min(d, SdTaper(q, {s * 84, 30}, {s * 118, 26}, 9, 1.5));
    return d;
}
// The abdomen's plates are bands bowed towards the sting.
double Band(V2 q) { return q.y + 0.0045 * q.x * q.x; }

void PaintBottom(CellPainter& p, bool glow) {
    if (glow) {
        p.Shade([&](V2 q) {
            double a = 0;
            if (SdAbdomen(q) < -6) {
                a = std::max(a, Falloff(std::abs(std::fmod(Band(q) + 414.0, 28.0) - 14.0), 3.0) * 0.8);
                a = std::max(a, Falloff(std::abs(q.x), 2.5) * 0.7);  // the spine's light
            }
            const double heart = Falloff(std::max(SdEllipse(q, {0, -104}, 12, 18), 0.0), 22);
            a = std::max(a, heart);
            for (const V2& h : kHips) a = std::max(a, Falloff(std::abs(SdCircle(q, h, 18)), 4.0));
            return Ink{Mix(kGlow, kWhite, heart * 0.6), a};
        });
        return;
    }
    Plate(p, SdAbdomen, kArmour, 7.0);
    Grooves(p, [](V2 q) { return std::fmod(Band(q) + 414.0, 28.0) - 14.0; }, SdAbdomen, kArmour);
    // Each band a plate overlapping the next towards the head: lit along its
    // rear edge, in shadow where it slides under the next one.
    p.Shade([&](V2 q) {
        if (SdAbdomen(q) > -2.5) return Ink{kArmour, 0};
        const double f = std::fmod(Band(q) + 414.0, 28.0) / 28.0;
        if (f < 0.18) return Ink{kShine, 0.45 * (1 - f / 0.18)};
        return Ink{kArmourDark, 0.5 * Clamp01((f - 0.55) / 0.45)};
    });
    // Spikes along the abdomen's flanks.
    for (int i = 0; i < 4; ++i) {
        const double y = -160 + 28 * i;
        for (double s : {-1.0, 1.0}) {
            const double x = s * 86 * std::sqrt(std::max(0.0, 1 - (y - kAbdomen.y) * (y - kAbdomen.y) / (90.0 * 90.0)));
            Plate(p, [=](V2 q) { return SdTaper(q, {x - s * 6, y}, {x + s * 12, y - 8}, 6, 1); }, kTrim, 2.0);
        }
    }
    Plate(p, [](V2 q) { return SdTaper(q, {0, -184}, {0, -20}, 5, 10); }, kTrim, 3.0);  // the spine ridge
    Plate(p, SdThorax, kArmour, 7.0);
    // Radial seams on the thorax from under the head.
    Grooves(p, [](V2 q) { return std::sin(std::atan2(q.y - 20, q.x) * 7.0) * std::hypot(q.x, q.y - 20) / 7.0; },
            [](V2 q) { return std::max(SdThorax(q), 60.0 - std::hypot(q.x, q.y - 20)); }, kArmour);
    Plate(p, [](V2 q) { return SdEllipse(q, {0, 82}, 44, 18); }, kArmourDark, 4.0);  // the chin plate
    for (const V2& h : kHips) Joint(p, h, 18);
}

// ---- the head: dome, eyes, fangs (claw points at (+-17.7, 48.8))

constexpr V2 kEyes[6] = {{-13, 20}, {13, 20}, {-28, 8}, {28, 8}, {-9, 3}, {9, 3}};
constexpr double kEyeR[6] = {8, 8, 5, 5, 4, 4};

double SdFang(V2 q, double s) { return SdLimb(q, {s * 22, 34}, {s * 26, 50}, {s * 12, 62}, 7, 1.5); }

void PaintHead(CellPainter& p, bool glow) {
    if (glow) {
        p.Shade([&](V2 q) {
            Ink best{kEye, 0};
            for (int i = 0; i < 6; ++i) {
                const Ink e = GlowInk(SdCircle(q, kEyes[i], kEyeR[i] * 0.5), kEyeR[i] * 1.6, kEye);
                if (e.alpha > best.alpha) best = e;
            }
            for (double s : {-1.0, 1.0}) {  // the muzzles at the fang tips
                const Ink m = GlowInk(SdCircle(q, {s * 17.7, 48.8}, 2.5), 9, kGlow);
                if (m.alpha > best.alpha) best = m;
            }
            return best;
        });
        return;
    }
    for (double s : {-1.0, 1.0}) Plate(p, [s](V2 q) { return SdFang(q, s); }, kTrim, 3.0);
    auto dome = [](V2 q) { return std::min(SdEllipse(q, {0, -4}, 54, 50), SdEllipse(q, {0, 24}, 40, 24)); };
    Plate(p, dome, kArmour, 6.0);
    Grooves(p, [](V2 q) { return std::sin(std::atan2(q.y + 4, q.x) * 6.0) * std::hypot(q.x, q.y + 4) / 6.0; },
            [&](V2 q) { return std::max(dome(q), 32.0 - std::hypot(q.x, q.y + 4)); }, kArmour);
    Plate(p, [](V2 q) { return SdTaper(q, {0, -48}, {0, -6}, 4, 9); }, kTrim, 2.5);  // the crest
    for (int i = 0; i < 6; ++i) {
        const V2 e = kEyes[i];
        const double r = kEyeR[i];
        p.Shade([&](V2 q) {
            const double d = SdCircle(q, e, r);
            if (d > 0.5) return Ink{kEye, 0};
            Rgba col = Mix(Rgba{90, 8, 12, 255}, kEye, Clamp01(0.3 + (q.y - e.y) / r));
            if (SdCircle(q, {e.x - r * 0.3, e.y - r * 0.35}, r * 0.28) < 0) col = kWhite;
            if (d > -1.0) col = Rgba{30, 10, 14, 255};
            return Ink{col, Cover(d)};
        });
    }
}

// ---- the left claw arm (80 x 200): shoulder at the top, pincer at the bottom

constexpr V2 kShoulder{0, -80}, kElbow{-12, -14}, kWrist{2, 42};

double SdUpperArm(V2 q) { return SdTaper(q, kShoulder, kElbow, 15, 12); }
double SdForearm(V2 q) { return SdLimb(q, kElbow, {-8, 16}, kWrist, 12, 10); }
double SdHook(V2 q) { return SdLimb(q, kWrist, {-22, 90}, {34, 96}, 12, 1.0); }
double SdThumb(V2 q) { return SdLimb(q, {8, 52}, {30, 52}, {35, 72}, 7, 1.0); }

void PaintArm(CellPainter& p, int cell) {
    switch (cell) {
        case 0:  // the limb and its joints
            Plate(p, SdUpperArm, kArmour, 4.0);
            Plate(p, SdForearm, kArmour, 4.0);
            // Serrations along the forearm's inner edge.
            for (int i = 0; i < 4; ++i) {
                const V2 at = Bezier(kElbow, {-8, 16}, kWrist, 0.2 + 0.2 * i);
                Plate(p, [at](V2 q) { return SdTaper(q, at, {at.x + 14, at.y + 4}, 3.5, 0.8); }, kTrim, 2.0);
            }
            Joint(p, kShoulder, 14);
            Joint(p, kElbow, 11);
            Joint(p, kWrist, 9);
            break;
        case 2:  // the pauldron, the forearm guard and the pincer
            Plate(p, [](V2 q) {
                return std::min({SdEllipse(q, {-4, -82}, 22, 15), SdTaper(q, {-14, -88}, {-34, -96}, 6, 1),
                                 SdTaper(q, {-20, -76}, {-37, -70}, 5, 1)});
            }, kArmour, 5.0);
            Plate(p, [](V2 q) { return SdLimb(q, {-14, -4}, {-11, 14}, {-2, 32}, 9, 6); }, kTrim, 3.0);
            Plate(p, SdHook, kTrim, 3.0);
            Plate(p, SdThumb, kTrim, 2.5);
            break;
        default: {  // the glows: 1 the joints and the limb's vein, 3 the pincer's edges
            const bool pincer = cell == 3;
            p.Shade([&](V2 q) {
                double a = 0;
                if (pincer) {  // a line of light just inside the pincer's edges
                    a = 0.85 * std::max(Falloff(std::abs(SdHook(q) + 2.0), 1.8), Falloff(std::abs(SdThumb(q) + 1.5), 1.5));
                } else {
                    for (V2 j : {kShoulder, kElbow, kWrist}) a = std::max(a, Falloff(std::max(SdCircle(q, j, 3.5), 0.0), 9));
                    a = std::max(a, 0.6 * Falloff(std::min(SdTaper(q, kShoulder, kElbow, 0, 0),
                                                          SdLimb(q, kElbow, {-8, 16}, kWrist, 0, 0)), 2.5));
                }
                return Ink{Mix(kGlow, kWhite, a * 0.4), a};
            });
            break;
        }
    }
}

// ---- legs (170 x 300): hip (0, -120), claws about (0, +140)

struct LegShape {
    V2 knee, femurBow, ankle, tibiaBow;
    double hipR, femurR, kneeR, tibiaR;
    double side;  // which way its claw hooks
};
constexpr V2 kHip{0, -120};
constexpr LegShape kLegs[2] = {
    {{0, -42}, {-4, -80}, {-3, 100}, {-22, 30}, 20, 19, 16, 13, -1},  // cell 0: knee 42 above the centre
    {{0, 16}, {16, -52}, {3, 100}, {10, 58}, 19, 17, 15, 12, 1},       // cell 1: knee 16 below it
};

double SdFemur(V2 q, const LegShape& l) { return SdLimb(q, kHip, l.femurBow, l.knee, l.femurR, l.femurR * 0.8); }
double SdTibia(V2 q, const LegShape& l) { return SdLimb(q, l.knee, l.tibiaBow, l.ankle, l.tibiaR, l.tibiaR * 0.65); }
double SdClaw(V2 q, const LegShape& l) {
    const double s = l.side;
    return std::min(SdLimb(q, l.ankle, {l.ankle.x, 130}, {l.ankle.x + s * 24, 145}, 8, 1.0),
                    SdLimb(q, {l.ankle.x, 102}, {l.ankle.x - s * 16, 118}, {l.ankle.x - s * 14, 138}, 5.5, 1.0));
}

void PaintLeg(CellPainter& p, int cell) {
    const LegShape& l = kLegs[cell % 2];
    if (cell >= 2) {  // the glow over the leg of cell - 2
        p.Shade([&](V2 q) {
            double a = 0.55 * std::max(Falloff(SdLimb(q, kHip, l.femurBow, l.knee, 0, 0), 2.5),
                                       Falloff(SdLimb(q, l.knee, l.tibiaBow, l.ankle, 0, 0), 2.0));
            for (V2 j : {kHip, l.knee, l.ankle}) a = std::max(a, Falloff(std::max(SdCircle(q, j, 3), 0.0), 10));
            a = std::max(a, Falloff(std::max(SdClaw(q, l) + 2.0, 0.0), 5.0));
            return Ink{Mix(kGlow, kWhite, a * 0.4), a};
        });
        return;
    }
    Plate(p, [&](V2 q) { return SdTibia(q, l); }, kArmour, 4.0);
    // Spines along the tibia's outer edge.
    for (int i = 0; i < 3; ++i) {
        const double t = 0.25 + 0.22 * i;
        const V2 at = Bezier(l.knee, l.tibiaBow, l.ankle, t);
        const V2 tip{at.x + l.side * 22, at.y + 10};
        Plate(p, [at, tip](V2 q) { return SdTaper(q, at, tip, 4.5, 0.8); }, kTrim, 2.0);
    }
    Plate(p, [&](V2 q) { return SdClaw(q, l); }, kTrim, 3.0);
    Plate(p, [&](V2 q) { return SdFemur(q, l); }, kArmour, 5.0);
    // A raised plate along the femur's top, ribbed across.
    auto ridge = [&](V2 q) {
        return SdLimb(q, Lerp(kHip, l.knee, 0.2), Lerp(kHip, l.femurBow, 0.9), Lerp(kHip, l.knee, 0.8), 9, 6);
    };
    Plate(p, ridge, kArmour, 3.0);
    Grooves(p, [](V2 q) { return std::fmod(q.y + 300.0, 12.0) - 6.0; }, ridge, kArmour, 0.8);
    Plate(p, [&](V2 q) { return SdTaper(q, l.ankle, Lerp(l.ankle, l.knee, 0.35), 9, 11); }, kArmourDark, 3.0);
    Joint(p, kHip, l.hipR);
    Joint(p, l.knee, l.kneeR);
    Joint(p, l.ankle, 9);
}

// ---- knee guards (70 x 100), centred on the knee, the leg along +y

void PaintKneeGuard(CellPainter& p, int cell) {
    switch (cell) {
        case 0:  // a shield over the upper knee with a spike back towards the hip
            Plate(p, [](V2 q) {
                return std::min({SdEllipse(q, {0, 2}, 22, 30), SdTaper(q, {0, -24}, {0, -46}, 8, 1),
                                 SdTaper(q, {-18, 10}, {-31, 24}, 6, 1), SdTaper(q, {18, 10}, {31, 24}, 6, 1)});
            }, kArmour, 5.0);
            Grooves(p, [](V2 q) { return q.y - 6 + 0.02 * q.x * q.x; }, [](V2 q) { return SdEllipse(q, {0, 2}, 22, 30); },
                    kArmour);
            Joint(p, {0, 0}, 8);
            break;
        case 1:  // a clamp over the lower knee with two spurs
            Plate(p, [](V2 q) {
                return std::min({SdBox(q, {0, 0}, 17, 22, 7), SdTaper(q, {-14, -6}, {-32, -22}, 6, 1),
                                 SdTaper(q, {14, -6}, {32, -22}, 6, 1)});
            }, kArmour, 4.0);
            Plate(p, [](V2 q) { return SdBox(q, {0, 0}, 9, 19, 4); }, kTrim, 3.0);
            Joint(p, {0, 0}, 7);
            break;
        default:  // a spare ring guard
            Plate(p, [](V2 q) { return std::abs(SdCircle(q, {0, 0}, 22)) - 6; }, kArmour, 3.0);
            Joint(p, {0, 0}, 9);
            break;
    }
}

// ---- a spare core (80 x 80): an armoured lens, then its glow

void PaintCore(CellPainter& p, bool glow) {
    if (glow) {
        p.Shade([](V2 q) { return GlowInk(SdCircle(q, {0, 0}, 8), 28, kGlow); });
        return;
    }
    Plate(p, [](V2 q) { return SdCircle(q, {0, 0}, 34); }, kArmour, 5.0);
    Joint(p, {0, 0}, 22);
    p.Shade([](V2 q) {
        const double d = SdCircle(q, {0, 0}, 12);
        return Ink{Mix(kGlow, kWhite, Clamp01(-d / 10)), Cover(d)};
    });
}

// ---- the blade: pivot (96, 128) on the claw tip, pointing along +x

void PaintBlade(CellPainter& p) {
    const double pivotX = 96 - p.HalfW();      // the pivot from the picture's centre
    const double back = -70, point = p.W() - 96 - 12;  // its ends from the pivot
    p.Shade([&](V2 q) {
        const double u = q.x - pivotX, v = q.y;
        const double t = (u - back) / (point - back);
        if (u < -92 || t > 1.05) return Ink{kWhite, 0};
        const double tc = Clamp01(t);
        // A single-edged blade curving a little towards +y, widest near the
        // claw and drawn out to a point; its cutting edge on the +y side.
        const double spine = -8 + 22 * tc * tc;
        const double width = 26 * std::sin(kPi * std::pow(tc, 0.5));
        const double across = v - spine;
        const double body = std::max(std::abs(across) - width, std::max(-t, t - 1) * 60);
        const double edge = Falloff(std::abs(across - width * 0.7), 3.5 + 4 * (1 - tc));
        const double halo = 0.55 * Falloff(std::max(body, 0.0), 8 + 40 * (1 - tc));
        double a = std::max(halo, Cover(body) * (0.7 + 0.3 * edge));
        a *= Falloff(std::max(-(u + 60), 0.0), 30);  // the back end fades out over the claw
        Rgba col = Mix(Rgba{255, 110, 30, 255}, kBladeHot, Clamp01(1 - body / 20));
        if (body < 0) col = Mix(col, kWhite, 0.25 + 0.75 * edge);
        return Ink{col, a};
    });
}

// ---- Vavoro (48 x 72): coordinates from its centre at (24, 48)

constexpr V2 kCentre{0, 12};  // from the cell's centre

void PaintFigure(CellPainter& p, int cell) {
    const bool open = cell < 6;  // the first row: raging, wings of blades up
    const double phase = 2 * kPi * (cell % 6) / 6.0;
    const double sway = std::sin(phase);
    auto at = [](V2 q) { return V2{q.x - kCentre.x, q.y - kCentre.y}; };
    // Petals of blades below the core: open, they fan out; closed, a bud.
    auto petals = [&](V2 r) {
        double d = 1e9;
        for (int i = 0; i < 5; ++i) {
            const double spread = open ? 0.42 : 0.16;
            const double a = kPi / 2 + (i - 2) * spread + 0.05 * sway;
            const double len = open ? 21 : 18 - std::abs(i - 2) * 2.0;
            const V2 tip{std::cos(a) * len, 2 + std::sin(a) * len};
            d = std::min(d, SdTaper(r, {0, 2}, tip, open ? 3.8 : 3.2, 0.5));
        }
        return d;
    };
    auto arms = [&](V2 r) {
        double d = 1e9;
        for (double s : {-1.0, 1.0}) {
            const V2 shoulder{s * 8, -22}, elbow = open ? V2{s * 16, -12} : V2{s * 11, -8};
            const V2 tip = open ? V2{s * (21 + 1.2 * sway), -33 - 2 * sway} : V2{s * 7, 10};
            d = std::min({d, SdTaper(r, shoulder, elbow, 3.0, 2.4), SdLimb(r, elbow, Mirror({19, -24}, s), tip, 2.4, 0.4)});
        }
        return d;
    };
    auto horns = [&](V2 r) {
        double d = 1e9;
        for (double s : {-1.0, 1.0})
            d = std::min(d, SdLimb(r, {s * 3, -38}, {s * 9, -44}, {s * (13 + (open ? 2 * sway : 0)), -47}, 1.8, 0.3));
        return d;
    };
    auto body = [&](V2 r) {
        return std::min({SdEllipse(r, {0, -34}, 5, 6), SdEllipse(r, {0, -22}, 10, 4), SdTaper(r, {0, -24}, {0, 0}, 6, 3.5),
                         SdCircle(r, {0, 0}, 5.5)});
    };
    auto dark = [&](V2 q, double d, Rgba rim) {
        Rgba col = Mix(kNight, Scale(kNight, 1.6), Clamp01(-(q.x + q.y) / 40 + 0.5));
        if (d > -0.9) col = rim;
        return Ink{NotBlack(col), Cover(d)};
    };
    p.Shade([&](V2 q) { const double d = petals(at(q)); return dark(at(q), d, kCrimson); });
    p.Shade([&](V2 q) { const double d = arms(at(q)); return dark(at(q), d, kCrimson); });
    p.Shade([&](V2 q) { const double d = std::min(horns(at(q)), body(at(q))); return dark(at(q), d, kRage); });
    // The eye slit and the core: white-hot, the core beating from cell to cell.
    const double beat = 0.5 + 0.5 * std::cos(phase);
    p.Shade([&](V2 q) {
        const V2 r = at(q);
        const double eye = SdBox(r, {0, -34}, 3.2, 0.9, 0.5);
        const double core = SdCircle(r, {0, 0}, 3.0 + (open ? 0.8 * beat : 0.0));
        const double d = std::min(eye, core);
        const Rgba hot = Mix(kRage, kWhite, open ? 0.4 + 0.5 * beat : 0.3);
        return Ink{hot, std::max(Cover(d), Falloff(std::max(d, 0.0), 2.5) * 0.6)};
    });
}

// The aura: a flame about the figure, tongues licking upwards, flickering
// from cell to cell; it fades out before the cell's edge.
void PaintAura(CellPainter& p, int cell) {
    const bool open = cell < 6;
    const double phase = 2 * kPi * (cell % 6) / 6.0;
    const Rgba colour = open ? kRage : Rgba{170, 80, 255, 255};
    p.Shade([&](V2 q) {
        const V2 r{q.x - kCentre.x, q.y - kCentre.y};
        const double ang = std::atan2(r.y + 10, r.x);
        const double up = Clamp01(-(r.y + 10) / 20);
        const double lick = up * 6 * (0.5 + 0.5 * std::sin(ang * 5 + phase * (open ? 2 : 1)));
        const double d = SdEllipse(r, {0, -10}, 11, 20) - lick;
        const double a = d < 0 ? 0.85 : 0.85 * Falloff(d, 9);
        const double room = Falloff(std::max(std::abs(q.x) - (p.HalfW() - 3), 0.0) +
                                        std::max(std::abs(q.y) - (p.HalfH() - 3), 0.0),
                                    1.0);
        return Ink{Mix(colour, kWhite, Clamp01(-d / 12) * 0.7), a * room};
    });
}

// Doom: the right wing. Its arm arches from the root at the cell's left up
// to the top right, and blade-feathers hang from it, longer towards the
// tip; energy runs out along the arm from cell to cell.
void PaintWing(CellPainter& p, int cell) {
    const V2 root{-p.HalfW() + 6, 8}, bend{-14, -72}, tip{p.HalfW() - 6, -62};
    const double pulse = cell / 4.0;
    constexpr int kFeathers = 7;
    p.Shade([&](V2 q) {
        double a = 0, hot = 0;
        const double arm = SdLimb(q, root, bend, tip, 7, 1.5);
        a = std::max(Cover(arm), Falloff(std::max(arm, 0.0), 7) * 0.6);
        for (int k = 0; k < kFeathers; ++k) {
            const double s = 0.14 + 0.85 * k / (kFeathers - 1);
            const V2 at = Bezier(root, bend, tip, s);
            // Inner feathers hang down, outer ones sweep out; each stops short of the cell.
            const double ang = (100 - 9.0 * k + 3 * std::sin(2 * kPi * pulse + k)) * kPi / 180;
            const V2 dir{std::cos(ang), std::sin(ang)};
            const double reach = std::min((p.HalfH() - 6 - at.y) / std::max(dir.y, 0.05),
                                          dir.x > 0 ? (p.HalfW() - 6 - at.x) / dir.x : 1e9);
            const double len = std::min(62 + 12.0 * k, reach);
            const V2 r{q.x - at.x, q.y - at.y};
            const double along = r.x * dir.x + r.y * dir.y, t = along / len;
            if (t < -0.1 || t > 1) continue;
            const double across = -r.x * dir.y + r.y * dir.x + 5 * t * t;  // curling back like a scythe
            const double width = 6.5 * std::sin(kPi * std::pow(Clamp01(t), 0.45)) + 0.4;
            const double d = std::abs(across) - width;
            const double lit = std::max(Cover(d) * (0.75 - 0.35 * t), Falloff(std::max(d, 0.0), 4) * 0.4 * (1 - t));
            a = std::max(a, lit);
            hot = std::max(hot, Falloff(std::abs(across + width * 0.5), 1.2) * Cover(d) * (1 - 0.5 * t));
        }
        // The pulse running out along the arm.
        const double run = Falloff(std::abs(q.x - (root.x + (tip.x - root.x) * pulse)), 10) * Cover(arm - 2);
        hot = std::max({hot, run, Falloff(std::max(SdCircle(q, root, 4), 0.0), 10)});
        return Ink{Mix(kCrimson, kWhite, hot * 0.85), std::max(a, hot)};
    });
}

}  // namespace

void PaintStage2Boss(CellPainter& p, const LookCell& c) {
    switch (Piece(c.look->param)) {
        case kBottom: PaintBottom(p, c.index == 1); break;
        case kHead: PaintHead(p, c.index == 1); break;
        case kArm: PaintArm(p, c.index); break;
        case kLeg: PaintLeg(p, c.index); break;
        case kJoint: PaintKneeGuard(p, c.index); break;
        case kCore: PaintCore(p, c.index == 1); break;
        case kBlade: PaintBlade(p); break;
        case kFigure: PaintFigure(p, c.index); break;
        case kAura: PaintAura(p, c.index); break;
        case kWing: PaintWing(p, c.index); break;
    }
}

}  // namespace sample_data
