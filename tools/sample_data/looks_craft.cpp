// Craft: the ship, its wings and pods, the Diruvirode form's parts, enemies
// and bosses. The ship faces up (its picture's centre is the hit point); enemy
// pictures face down, the way the game turns them along their flight.
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "tools/sample_data/looks.h"

namespace sample_data {
namespace {

constexpr double kPi = std::numbers::pi;

constexpr Rgba kHull{214, 226, 242, 255};
constexpr Rgba kHullDark{92, 110, 140, 255};
constexpr Rgba kCanopy{70, 210, 255, 255};
constexpr Rgba kHitCore{255, 255, 255, 255};
constexpr Rgba kHitRing{255, 60, 120, 255};
constexpr Rgba kOrchid{236, 120, 230, 255};
constexpr Rgba kOrchidDark{110, 46, 120, 255};

// The ship's half outline, nose up, before it leans.
constexpr V2 kShipHalf[] = {{0, -21}, {2.5, -13}, {3.5, -5}, {12.5, 3}, {12.5, 8}, {4, 7},
                            {3.5, 14}, {7, 19}, {0, 17}};

std::vector<V2> Mirrored(std::span<const V2> half) {
    std::vector<V2> out(half.begin(), half.end());
    for (size_t i = half.size(); i-- > 0;)
        if (half[i].x != 0) out.push_back({-half[i].x, half[i].y});
    return out;
}

// Lean of each pose cell in degrees (negative: banking left), and the
// engine flame's length: the idle cells flicker, the roll turns the ship over.
struct Pose {
    double lean;
    double flame;
    bool methodGlow;
};
constexpr Pose kPoses[20] = {
    {0, 5, false},   {0, 7, false},   {0, 4, false},  {0, 6, true},    {0, 8, true},
    {0, 4, true},    {0, 6, true},    {0, 8, true},   {-50, 6, false}, {50, 6, false},
    {-25, 5, false}, {-52, 8, false}, {-72, 6, false}, {-88, 5, false}, {108, 5, false},
    {82, 6, false},  {66, 7, false},  {52, 8, false}, {25, 5, false},  {0, 3, false},
};

void PaintShip(CellPainter& p, const LookCell& c) {
    static const std::vector<V2> hull = Mirrored(kShipHalf);
    const Pose pose = kPoses[c.index % 20];
    const double a = pose.lean * kPi / 180;
    const double squash = std::max(std::abs(std::cos(a)), 0.16);
    const bool belly = std::abs(pose.lean) > 90;
    const double side = std::sin(a);  // which half faces the light
    // Engine flame under the tail, soft and bright.
    p.Shade([&](V2 q) {
        const double d = SdSegment(q, {0, 18}, {0, 18 + pose.flame}, 1.2);
        const Rgba col = Mix(Rgba{255, 255, 220, 255}, Rgba{80, 170, 255, 255}, Clamp01((q.y - 18) / pose.flame));
        return Ink{col, Falloff(d, 2.5)};
    });
    p.Shade([&](V2 q) {
        const V2 u{q.x / squash, q.y};
        const double sd = SdPolygon(u, hull) * squash;
        if (sd > 1) return Ink{kHull, 0};
        const double lit = 0.75 + 0.25 * Clamp01(-u.y / 21) + (u.x * side > 0 ? 0.2 : -0.15) * std::abs(side);
        Rgba col = Mix(kHullDark, kHull, lit);
        if (belly) col = Mix(col, Rgba{120, 90, 170, 255}, 0.5);
        if (sd > -1.2) col = Scale(col, 0.55);  // a darker rim separates it from the field
        // Wing tips in the accent colour; method poses light them.
        if (std::abs(u.x) > 9) col = pose.methodGlow ? Rgba{255, 240, 120, 255} : Mix(col, kCanopy, 0.6);
        const double canopy = SdEllipse(u, {0, -9}, 2.2, 4.5);
        if (canopy < 0 && !belly) col = Mix(kCanopy, Rgba{230, 250, 255, 255}, Clamp01(-(u.y + 11) / 4));
        return Ink{NotBlack(col), Cover(sd)};
    });
    // The hit point: a white dot in a red ring at the centre.
    p.Shade([&](V2 q) {
        const double d = std::hypot(q.x, q.y);
        const double ring = Cover(std::abs(d - 3.2) - 0.7);
        const double core = Cover(d - 1.8);
        return core > 0 ? Ink{kHitCore, std::max(core, ring)} : Ink{kHitRing, ring};
    });
}

// A wing is seven layers the game stacks at one pivot (the cell's centre):
// plate and pod drawn normally, leaves and core translucent, glows added.
void PaintWing(CellPainter& p, const LookCell& c) {
    const Rgba main = c.look->param == 0 ? kOrchid : Rgba{140, 235, 180, 255};
    const Rgba dark = c.look->param == 0 ? kOrchidDark : Rgba{40, 110, 80, 255};
    const V2 pod{0, 0};
    switch (c.index) {
        case 0:  // core lens and stripes (translucent)
            p.Shade([&](V2 q) {
                const double lens = SdCircle(q, {0, -4}, 3.5);
                const double stripe = SdBox(q, {0, 8}, 4, 1, 0);
                const double stripe2 = SdBox(q, {0, 12}, 3, 1, 0);
                return Ink{Rgba{255, 230, 255, 255}, std::max({Cover(lens), Cover(stripe), Cover(stripe2)})};
            });
            break;
        case 1: {  // leaf fins spreading outwards (translucent)
            p.Shade([&](V2 q) {
                const V2 a = Rotate({q.x - 16, q.y + 2}, -0.5);
                const V2 b = Rotate({q.x - 12, q.y - 14}, 0.6);
                const double sd = std::min(SdEllipse(a, {0, 0}, 16, 5), SdEllipse(b, {0, 0}, 11, 4));
                return Ink{Mix(main, Rgba{255, 255, 255, 255}, 0.2), Cover(sd)};
            });
            break;
        }
        case 2:  // energy around the pod (added)
            p.Shade([&](V2 q) {
                const double d = SdEllipse(q, pod, 16, 26);
                return Ink{main, 0.7 * Falloff(d + 10, 22)};
            });
            break;
        case 3: {  // the pod itself
            static const std::vector<V2> body = {{0, -24}, {7, -14}, {9, 6},  {6, 20}, {0, 24},
                                                 {-6, 20}, {-9, 6},  {-7, -14}};
            p.Shade([&](V2 q) {
                const double sd = SdPolygon(q, body);
                const double lit = Clamp01(0.5 - q.x / 18 - q.y / 60);
                Rgba col = Mix(dark, main, lit);
                if (sd > -1.3) col = Mix(col, Rgba{255, 210, 255, 255}, 0.6);
                return Ink{NotBlack(col), Cover(sd)};
            });
            break;
        }
        case 4:  // the shield plate behind a closed wing
            p.Shade([&](V2 q) {
                const double sd = SdEllipse(Rotate({q.x - 10, q.y}, 0.25), {0, 0}, 20, 32);
                const double rim = Cover(std::abs(sd + 1) - 1);
                return Ink{rim > 0 ? main : dark, std::max(rim, 0.35 * Cover(sd))};
            });
            break;
        case 5:  // engine glow under the pod (added)
            p.Shade([&](V2 q) { return Ink{Rgba{255, 200, 255, 255}, Falloff(SdCircle(q, {0, 26}, 2), 10)}; });
            break;
        default:  // the closed wing's outer rim (added)
            p.Shade([&](V2 q) {
                const double d = std::hypot(q.x, q.y);
                const double arc = q.x > 4 ? Falloff(std::abs(d - 34), 3) : 0.0;
                return Ink{main, arc};
            });
            break;
    }
}

Rgba PodColour(int family) {
    if (family <= 5) return HsvColor(0.83 + 0.03 * family, 0.45, 1.0, 255);
    return HsvColor(0.18 + 0.1 * (family - 6), 0.75, 0.95, 255);
}

void PaintPod(CellPainter& p, const LookCell& c) {
    const Rgba main = PodColour(c.look->param);
    const double r = std::min(p.HalfW(), p.HalfH()) * 0.62;
    const double spin = 2 * kPi * c.index / std::max(c.count, 1);
    const double bright = 0.6 + 0.4 * std::cos(spin);
    p.Shade([&](V2 q) {
        const double body = SdEllipse(q, {0, 0}, r * 0.8 * p.HalfW() / std::min(p.HalfW(), p.HalfH()),
                                      r * 0.8 * p.HalfH() / std::min(p.HalfW(), p.HalfH()));
        const double glow = Falloff(body, r * 0.35);
        if (body > 0) return Ink{main, 0.45 * glow};
        Rgba col = Mix(Scale(main, 0.35), main, Clamp01(0.6 - (q.x + q.y) / (2 * r)));
        if (body > -1.5) col = Mix(col, Rgba{255, 255, 255, 255}, 0.5);
        // Four spinner marks turn from cell to cell.
        const V2 s = Rotate(q, -spin);
        const double marks = std::min(std::abs(s.x), std::abs(s.y));
        if (marks < r * 0.08 && std::hypot(q.x, q.y) > r * 0.35) col = Scale(main, 1.3);
        const double lens = SdCircle(q, {0, 0}, r * 0.28);
        if (lens < 0) col = Mix(Rgba{255, 255, 255, 255}, main, 1 - bright);
        return Ink{NotBlack(col), Cover(body)};
    });
}

double FamilyHue(const LookCell& c, const std::string& path) {
    double hue = 0.07;  // the common enemies: amber
    if (path.find("data2/boss/") == 0) hue = 0.02;
    if (path.find("stage2") != std::string::npos) hue = 0.30;
    if (path.find("stage3") != std::string::npos) hue = 0.48;
    if (path.find("stage4") != std::string::npos) hue = 0.72;
    if (path.find("stage5") != std::string::npos) hue = 0.12;
    if (c.look->look == Look::Mech) hue = 0.78;
    return hue + (Hash01(c.seed) - 0.5) * 0.06;
}

enum class Shape { Hull, Insect, Shell, Crab };

// Insects and shelled kinds by their names, the rest a hull or a crab by seed.
Shape ShapeOf(const std::string& path, uint32_t seed) {
    for (const char* insect : {"Aphididae", "dragonfly", "gokiburi", "bee_core", "ToTSHi"})
        if (path.find(insect) != std::string::npos) return Shape::Insect;
    for (const char* shell : {"snail.png", "dango"})
        if (path.find(shell) != std::string::npos) return Shape::Shell;
    return Hash01(seed, 77) < 0.35 ? Shape::Crab : Shape::Hull;
}

// A symmetric hull made from the picture's seed, so each kind of enemy has a
// shape of its own; body cells move their fins and pulse their core, glow
// cells hold only the lights the game adds on top.
void PaintEnemy(CellPainter& p, const LookCell& c, const std::string& path) {
    const double hw = p.HalfW() * 0.88, hh = p.HalfH() * 0.88;
    const double hue = FamilyHue(c, path);
    const int bodies = c.look->look == Look::Mech ? c.count : std::max(c.look->param, 1);
    const bool glowOnly = c.index >= bodies;
    std::array<V2, 6> half;
    for (int i = 0; i < 6; ++i) {
        const double t = i / 5.0;
        const double width = 0.35 + 0.65 * Hash01(c.seed, uint32_t(i));
        half[size_t(i)] = {hw * width * (i == 0 || i == 5 ? 0.45 : 1.0), -hh + 2 * hh * t};
    }
    std::vector<V2> hull;
    for (const V2& v : half) hull.push_back(v);
    for (int i = 5; i >= 0; --i) hull.push_back({-half[size_t(i)].x, half[size_t(i)].y});
    const int phase = glowOnly ? 0 : c.index;
    const double swing = (phase % 4 - 1.5) * 0.18;
    const V2 core{0, hh * (0.15 + 0.2 * Hash01(c.seed, 9))};
    const double coreR = std::min(hw, hh) * 0.16;
    const Rgba body = HsvColor(hue, 0.5, 0.62, 255);
    const Rgba shade = HsvColor(hue, 0.55, 0.22, 255);
    const Rgba light = HsvColor(hue + 0.5, 0.7, 1.0, 255);
    if (glowOnly) {
        const int layer = c.index - bodies;
        p.Shade([&](V2 q) {
            const double eye = Falloff(SdCircle(q, core, coreR * (0.6 + 0.2 * layer)), coreR * 2.5);
            const double tail = Falloff(SdCircle(q, {0, -hh * 0.85}, coreR * 0.5), coreR * (1.5 + layer));
            const double eyes = std::max(eye, tail);
            return Ink{Mix(light, Rgba{255, 255, 255, 255}, 0.3 * eye), eyes};
        });
        return;
    }
    const Shape shape = ShapeOf(path, c.seed);
    p.Shade([&](V2 q) {
        double sd = 1e9;
        switch (shape) {
            case Shape::Insect: {
                // Head (towards the nose), thorax and abdomen, three pairs of legs.
                sd = std::min({SdEllipse(q, {0, hh * 0.55}, hw * 0.28, hh * 0.22),
                               SdEllipse(q, {0, hh * 0.1}, hw * 0.4, hh * 0.25),
                               SdEllipse(q, {0, -hh * 0.45}, hw * 0.55, hh * 0.45)});
                for (int leg = 0; leg < 3; ++leg)
                    for (int s = -1; s <= 1; s += 2) {
                        const V2 root{s * hw * 0.3, hh * (0.25 - 0.2 * leg)};
                        const double lift = swing * (leg % 2 == 0 ? 1 : -1);
                        const V2 tip{s * hw * 0.95, hh * (0.45 - 0.35 * leg + lift)};
                        sd = std::min(sd, SdSegment(q, root, tip, std::min(hw, hh) * 0.05));
                    }
                break;
            }
            case Shape::Shell: {
                // A round shell with a spiral groove, the head poking out in front.
                const double r = std::min(hw, hh) * 0.8;
                const V2 centre{0, -hh * 0.1};
                sd = std::min(SdCircle(q, centre, r), SdEllipse(q, {0, hh * 0.7}, hw * 0.3, hh * 0.25));
                const double a = std::atan2(q.y - centre.y, q.x - centre.x) + phase * 0.5;
                const double d = std::hypot(q.x - centre.x, q.y - centre.y);
                const double groove = std::abs(std::fmod(d / r * 3 + a / (2 * kPi) + 10, 1.0) - 0.5);
                if (sd < -1.5 && d < r && groove < 0.06) sd = 0.2;  // the groove shows the field through
                break;
            }
            case Shape::Crab: {
                sd = SdEllipse(q, {0, -hh * 0.15}, hw * 0.7, hh * 0.45);
                for (int s = -1; s <= 1; s += 2) {
                    const V2 root{s * hw * 0.45, hh * 0.15};
                    const V2 joint{s * hw * 0.6, hh * 0.55};
                    const V2 tip{s * hw * (0.25 - swing * 0.5), hh * 0.95};
                    sd = std::min({sd, SdSegment(q, root, joint, std::min(hw, hh) * 0.09),
                                   SdSegment(q, joint, tip, std::min(hw, hh) * 0.07)});
                }
                break;
            }
            default: {
                sd = SdPolygon(q, hull);
                // Two fins at the shoulders, swung by the animation phase.
                for (int s = -1; s <= 1; s += 2) {
                    const V2 root{s * hw * 0.5, -hh * 0.2};
                    const V2 tip{s * hw * 0.98, -hh * 0.2 + hh * (0.5 + swing * s)};
                    sd = std::min(sd, SdSegment(q, root, tip, std::min(hw, hh) * 0.08));
                }
            }
        }
        if (sd > 0.5) return Ink{body, 0};
        Rgba col = Mix(shade, body, Clamp01(0.55 - (q.x * 0.3 + q.y) / (2 * hh)));
        if (sd > -1.5) col = Mix(col, HsvColor(hue, 0.3, 0.95, 255), 0.7);  // a lit rim
        if (std::abs(q.x) < 1.0 && q.y < core.y) col = Scale(col, 0.7);     // the spine
        if (shape == Shape::Hull && std::fmod(q.y + 2 * hh, hh * 0.42) < 1.0) col = Scale(col, 0.75);  // seams
        const double eye = SdCircle(q, core, coreR);
        const double pulse = 0.3 + 0.7 * phase / std::max(bodies, 1);
        if (eye < 0) col = Mix(light, Rgba{255, 255, 255, 255}, 0.4 * pulse);
        else if (eye < coreR * 0.5) col = Mix(col, light, 0.5 * pulse);
        return Ink{NotBlack(col), Cover(sd)};
    });
}

}  // namespace

void PaintCraft(CellPainter& p, const LookCell& c) {
    switch (c.look->look) {
        case Look::Ship: PaintShip(p, c); break;
        case Look::Wing: PaintWing(p, c); break;
        case Look::Pod: PaintPod(p, c); break;
        default: PaintEnemy(p, c, c.look->path); break;
    }
}

}  // namespace sample_data
