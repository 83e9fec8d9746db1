// Shots: enemy bullets whose solid part matches their hit size (a soft halo
// around it stays faint), lasers and beams as bands that tile along their
// length, player bolts, missiles and blades.
#include <cmath>
#include <numbers>
#include <vector>

#include "tools/sample_data/armour.h"
#include "tools/sample_data/looks.h"

namespace sample_data {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr Rgba kWhite{255, 255, 255, 255};
// The halo around a bullet stays below half opacity: only the solid part,
// which matches the hit size, reads as the bullet.
constexpr double kHalo = 0.4;

// A round bullet: white core, its colour out to the hit radius, a faint halo.
void Orb(CellPainter& p, double r, Rgba colour, int frame, int style) {
    // The halo reaches over the room left between the hit radius and the nearer cell edge, less
    // one pixel, and never less than 1. For example, HalfW 16, HalfH 12 and r = 6 give min(16, 12)
    // - 6 - 1 = 5.
    const double reach = std::max(1.0, std::min(p.HalfW(), p.HalfH()) - r - 1);
    // Frames 0 to 3 dim the halo to 1.0, 0.85, 0.70 and 0.55 of its strength.
    const double pulse = 1.0 - 0.15 * frame;
    p.Shade([&](V2 q) {
        const double d = std::hypot(q.x, q.y);
        const double halo = kHalo * pulse * Falloff(d - r, reach);
        const double body = Cover(d - r);
        // Where the solid part has no coverage, only the halo shows, in the bullet's own colour.
        if (body <= 0) return Ink{colour, halo};
        // Whiteness is 1 out to d = 0.15 r and falls to 0 at d = 0.9 r. So with r = 10 the core is
        // white to 1.5 px and plain colour from 9 px on.
        double whiteness = Clamp01(1.2 - d / (r * 0.75));
        if (style == 1 && std::abs(d - r * 0.62) < 0.7) whiteness = 0.1;  // an inner ring
        if (style == 2) {                                                  // a turning cross
            // Each frame turns the cross a further 30 degrees.
            const V2 s = Rotate(q, frame * kPi / 6);
            if (std::min(std::abs(s.x), std::abs(s.y)) < 0.8) whiteness = 1.0;
        }
        const Ink solid{Mix(colour, kWhite, whiteness), 1.0};
        // The body is laid over the halo, so an edge pixel with body 0.5 and halo 0.4 gets alpha
        // 0.5 + 0.4 * 0.5 = 0.7.
        const double a = body + halo * (1 - body);
        return Ink{solid.color, a};
    });
}

// A rectangular bullet: a capsule w wide and h long (along y), centred.
void Needle(CellPainter& p, double w, double h, Rgba colour, int frame) {
    // The capsule's ends are half circles of radius w/2, and its segment runs h - w between their
    // centres, so its full length is h. The 8 x 24 needle has a 16 px segment.
    const double r = w / 2;
    // For the 8 x 24 needle this is min(HalfW - 4, HalfH - 12) - 1, kept at 1 or more.
    const double reach = std::max(1.0, std::min(p.HalfW() - r, p.HalfH() - h / 2) - 1);
    const double pulse = 1.0 - 0.15 * frame;
    p.Shade([&](V2 q) {
        const double sd = SdSegment(q, {0, -h / 2 + r}, {0, h / 2 - r}, r);
        const double halo = kHalo * pulse * Falloff(sd, reach);
        const double body = Cover(sd);
        // Whiteness peaks on the centre line and is gone 0.6 r to either side.
        const double whiteness = Clamp01(1.0 - std::abs(q.x) / (r * 0.6));
        return Ink{body > 0 ? Mix(colour, kWhite, whiteness) : colour, body + halo * (1 - body)};
    });
}

// The enemy bullet sheet: which cut is which bullet type (by its position in
// a colour row's 28 cuts) and that type's hit size.
void PaintEnemyBullet(CellPainter& p, const LookCell& c) {
    // For example, index 65 is row 2, k = 9, which falls in the second orb group at frame 9 - 8 =
    // 1. Each branch passes k less its group's start as the frame.
    const int row = c.index / 28, k = c.index % 28;
    const Rgba colour = BulletColour(row);
    if (k < 4) Needle(p, 8, 24, colour, k);                  // type 1001
    else if (k < 8) Needle(p, 8, 36, colour, k - 4);         // type 1002
    else if (k < 12) Orb(p, 10, colour, k - 8, 1);           // type 2
    else if (k < 15) Orb(p, 6, colour, k - 12, 2);           // type 4
    else if (k < 18) Orb(p, 6, colour, k - 15, 1);           // type 3
    else if (k < 21) Needle(p, 6, 20, colour, k - 18);       // type 1004
    else if (k < 24) Needle(p, 10, 16, colour, k - 21);      // type 1003
    else Orb(p, 4, colour, k - 24, 0);                       // type 1
}

// Draws a soft band along the cell's longer side, coloured by the look's param. Its ripple phase
// advances with the cell index, so the look's cells run through one full ripple cycle.
void PaintBand(CellPainter& p, const LookCell& c) {
    const int param = c.look->param;
    static const Rgba kBandColours[] = {
        {90, 200, 255, 255}, {120, 255, 220, 255}, {255, 190, 90, 255}, {200, 120, 255, 255},
        {120, 210, 255, 255}, {255, 150, 220, 255}, {255, 240, 140, 255}, {80, 120, 255, 255},
        {220, 230, 255, 255}, {120, 255, 160, 255}, {190, 255, 255, 255}, {255, 80, 80, 255},
        {150, 220, 255, 255}};
    // The param picks one of 13 colours, wrapping round, so param 13 reuses the first.
    const Rgba colour = kBandColours[param % 13];
    const bool across = p.W() > p.H();  // the band runs along the longer side
    // The band's half width is 90% of the short side's half, or 25% for param 11.
    const double half = (across ? p.HalfH() : p.HalfW()) * (param == 11 ? 0.25 : 0.9);
    const double length = across ? p.W() : p.H();
    // Cell i of n shifts the ripple by 2*pi*i/n. The max keeps a zero count from dividing by zero.
    const double phase = 2 * kPi * c.index / std::max(c.count, 1);
    p.Shade([&](V2 q) {
        const double x = across ? q.y : q.x, along = across ? q.x : q.y;
        // d is the distance from the band's centre line in half widths, so it is 1 at the band's
        // nominal edge.
        const double d = std::abs(x) / half;
        // Ripples with a whole number of waves over the length, so it tiles.
        const double ripple = 0.8 + 0.2 * std::sin(2 * kPi * 2 * along / length + phase);
        // The ripple keeps alpha between 0.6 and 1.0 of the falloff.
        const double a = Falloff(d, 1.0) * ripple;
        // The mix is fully white on the centre line and plain colour from d = 0.4 outwards.
        return Ink{Mix(colour, kWhite, Clamp01(1.0 - d * 2.5)), a};
    });
}

// Builds a zigzag of 10 segments from the top edge to the bottom edge, its inner points pushed
// sideways by values hashed from the cell's seed.
void PaintLightning(CellPainter& p, const LookCell& c) {
    std::vector<V2> path;
    const int steps = 10;
    for (int i = 0; i <= steps; ++i) {
        // The two end points stay on x = 0. The inner points are offset by (Hash01 - 0.5) times
        // 0.6 of the width.
        const double x = (i == 0 || i == steps) ? 0 : (Hash01(c.seed, uint32_t(i)) - 0.5) * p.W() * 0.6;
        // y steps evenly, by H/10, from -HalfH to HalfH.
        path.push_back({x, -p.HalfH() + p.H() * double(i) / steps});
    }
    p.Shade([&](V2 q) {
        double d = 1e9;
        // d is the distance to the nearest of the 10 segments, each thickened by radius 1.
        for (size_t i = 1; i < path.size(); ++i) d = std::min(d, SdSegment(q, path[i - 1], path[i], 1.0));
        // The bolt is white on its path and fully blue 4 px away.
        return Ink{Mix(Rgba{255, 255, 255, 255}, Rgba{150, 190, 255, 255}, Clamp01(d / 4)),
                   Falloff(d, p.HalfW() * 0.4)};
    });
}

// The look's param picks one of three colours. Near-square cuts get a spiked flash; longer cuts
// get a glowing capsule along their long side.
void PaintBolt(CellPainter& p, const LookCell& c) {
    static const Rgba kBolt[] = {{120, 230, 255, 255}, {255, 220, 120, 255}, {255, 140, 250, 255}};
    const Rgba colour = kBolt[c.look->param % 3];
    // The long side over the short side: a 16 x 16 cut gives 1 and a flash, while 16 x 32 gives 2
    // and a capsule.
    const double ratio = double(std::max(p.W(), p.H())) / std::min(p.W(), p.H());
    if (ratio < 1.3) {  // square cuts: a round flash
        const double r = std::min(p.HalfW(), p.HalfH());
        // Indices 0, 1, 2 give 4, 6 and 8 spikes, repeating.
        const double spikes = 4 + c.index % 3 * 2;
        p.Shade([&](V2 q) {
            const double d = std::hypot(q.x, q.y), a = std::atan2(q.y, q.x);
            // The outline swings between 0.45 r and 0.8 r. |cos(a*n/2)| peaks at n evenly spaced
            // angles, and the sixth power keeps the spikes narrow.
            const double star = r * (0.45 + 0.35 * std::pow(std::abs(std::cos(a * spikes / 2)), 6));
            return Ink{Mix(colour, kWhite, Clamp01(1 - d / (r * 0.4))), Falloff(d, star) };
        });
        return;
    }
    const bool across = p.W() > p.H();
    const double len = (across ? p.HalfW() : p.HalfH()) * 0.9;
    const double w = std::max(1.5, (across ? p.HalfH() : p.HalfW()) * 0.35);
    p.Shade([&](V2 q) {
        // Wide cuts swap the axes, so the capsule always runs along r.y.
        const V2 r = across ? V2{q.y, q.x} : q;
        // With radius 0.6 w, the capsule's ends stop 0.4 w short of plus and minus len.
        const double sd = SdSegment(r, {0, -len + w}, {0, len - w}, w * 0.6);
        const double glow = 0.5 * Falloff(sd, w * 1.2);
        const double body = Cover(sd);
        return Ink{Mix(colour, kWhite, Clamp01(1 - std::abs(r.x) / w)), body + glow * (1 - body)};
    });
}

// The param picks one of five body colours and, for param 4, the y orientation. The cell index
// lengthens the exhaust flame.
void PaintMissile(CellPainter& p, const LookCell& c) {
    static const Rgba kBody[] = {{210, 225, 240, 255}, {150, 160, 175, 255}, {70, 72, 86, 255},
                                 {245, 245, 250, 255}, {230, 90, 80, 255}};
    const int param = c.look->param;
    const Rgba body = kBody[param % 5];
    const double dir = param == 4 ? 1.0 : -1.0;  // enemy missiles point down
    const double hh = p.HalfH() * 0.92, w = std::max(2.0, p.HalfW() * 0.32);
    // The flame grows by 5% of hh per cell: 0.2 hh at index 0 and 0.35 hh at index 3.
    const double flame = hh * (0.2 + 0.05 * c.index);
    p.Shade([&](V2 q) {
        const V2 r{q.x, q.y * dir};  // nose towards negative y
        const double hull = SdSegment(r, {0, -hh + w}, {0, hh * 0.45}, w);
        // The fins are a triangle with corners at plus and minus 2.2 w, 0.55 hh and a point at 0.1
        // hh.
        const double fins = SdPolygon(r, std::vector<V2>{{-w * 2.2, hh * 0.55}, {0, hh * 0.1}, {w * 2.2, hh * 0.55}});
        const double sd = std::min(hull, fins);
        const double fire = Falloff(SdSegment(r, {0, hh * 0.5}, {0, hh * 0.5 + flame}, w * 0.5), w);
        // Pixels within 0.5 of the hull or fins take the body colour; everywhere else only the
        // flame is drawn.
        if (sd < 0.5) {
            Rgba col = Mix(Scale(body, 0.6), body, Clamp01(0.6 - r.x / (2 * w)));
            // The front 2.5 w of the hull is painted yellow for param 4 and red otherwise.
            if (r.y < -hh + w * 2.5) col = param == 4 ? Rgba{255, 220, 120, 255} : Rgba{255, 90, 90, 255};
            return Ink{NotBlack(col), Cover(sd)};
        }
        // The flame is pale at the tail and turns orange by its far end.
        return Ink{Mix(Rgba{255, 250, 200, 255}, Rgba{255, 120, 40, 255}, Clamp01((r.y - hh * 0.5) / flame)), fire};
    });
}

// The blade star, a spinning enemy whose hit circle reaches almost to its
// blade tips: four steel blades swept back from a riveted hub with a red
// ring and a hole through the middle, each with a bright cutting edge
// ahead of the spin (clockwise on screen).
void PaintBladeStar(CellPainter& p) {
    constexpr int kBlades = 4, kSteps = 12;
    constexpr Rgba kSteel{150, 164, 190, 255}, kHubRing{220, 50, 60, 255}, kEdge{235, 248, 255, 255};
    // Blade tips sit 3 px inside the nearer cell edge, with the blade roots at 30% of that radius.
    const double tip = std::min(p.HalfW(), p.HalfH()) - 3, root = tip * 0.3, sweep = 0.55;
    // One blade's outline: the leading edge bows out to the tip, the
    // trailing edge comes back to the hub.
    std::vector<V2> blades[kBlades];
    // Each outline has kSteps + 1 points out along the leading edge and kSteps + 1 points back
    // along the trailing edge: 26 vertices forming one polygon.
    for (int k = 0; k < kBlades; ++k) {
        const double base = k * kPi / 2;
        for (int i = 0; i <= kSteps; ++i) {
            const double t = double(i) / kSteps, r = root + (tip - root) * t;
            // The angle grows with t squared, so the blade curls more towards its tip, ending
            // sweep radians ahead of base.
            const double a = base + sweep * t * t;
            blades[k].push_back({r * std::cos(a), r * std::sin(a)});
        }
        for (int i = kSteps; i >= 0; --i) {
            const double t = double(i) / kSteps, r = root + (tip - root) * t * 0.97;
            // The trailing edge lags the leading one by 0.67 radians at the root, narrowing to
            // 0.05 at the tip, and reaches only 97% of the tip radius.
            const double a = base + sweep * t * t - 0.62 * (1 - t) * (1 - t) - 0.05;
            blades[k].push_back({r * std::cos(a), r * std::sin(a)});
        }
    }
    auto leadingEdge = [&](V2 q) {
        double d = 1e9;
        // Only the first kSteps segments of each blade are used, which are the outward leading
        // edge.
        for (const auto& blade : blades)
            for (size_t i = 0; i < kSteps; ++i) d = std::min(d, SdSegment(q, blade[i], blade[i + 1], 0));
        return d;
    };
    auto star = [&](V2 q) {
        double d = SdCircle(q, {0, 0}, root * 1.15);
        for (const auto& blade : blades) d = std::min(d, SdPolygon(q, blade));
        // The hub is cut through by a hole of radius 0.3 root.
        return std::max(d, -SdCircle(q, {0, 0}, root * 0.3));
    };
    // Each layer paints over the last: the steel star, then the edge highlight, the red ring and
    // the rivets.
    Plate(p, star, kSteel, 4.0);
    p.Shade([&](V2 q) {
        const double sd = star(q);
        // The edge line is kept to within 0.5 px of the star and drawn at 90% opacity.
        return Ink{kEdge, sd < 0.5 ? Cover(leadingEdge(q) - 1.3) * 0.9 : 0.0};
    });
    auto ring = [&](V2 q) { return std::max(SdCircle(q, {0, 0}, root * 0.85), -SdCircle(q, {0, 0}, root * 0.55)); };
    Plate(p, ring, kHubRing, 2.0);
    for (int k = 0; k < kBlades; ++k) {
        // The rivets sit midway between the blades, at 0.7 root from the centre.
        const double a = k * kPi / 2 + kPi / 4;
        const V2 rivet{root * 0.7 * std::cos(a), root * 0.7 * std::sin(a)};
        Plate(p, [rivet](V2 q) { return SdCircle(q, rivet, 2.2); }, kSteel, 1.0);
    }
}

// Param 3 draws the blade star, param 1 a turning three-pointed star, and any other param a
// leaf-shaped blade. Param 2 also takes hues hashed from the seed.
void PaintBlade(CellPainter& p, const LookCell& c) {
    const int param = c.look->param;
    // Over all the cells, the turn adds up to a quarter turn for param 1 and a full turn
    // otherwise. The max guards a zero count.
    const double turn = 2 * kPi * c.index / std::max(c.count, 1) / (param == 1 ? 4 : 1);
    const Rgba edge = param == 2 ? HsvColor(Hash01(c.seed) * 0.2, 0.35, 0.95, 255) : Rgba{200, 240, 255, 255};
    const Rgba steel = param == 2 ? HsvColor(Hash01(c.seed) * 0.2, 0.4, 0.55, 255) : Rgba{120, 150, 200, 255};
    if (param == 3) {
        PaintBladeStar(p);
        return;
    }
    if (param == 1) {  // a spinning star of blades
        const double r = std::min(p.HalfW(), p.HalfH()) * 0.88;
        const int points = 3;
        p.Shade([&](V2 q) {
            const V2 s = Rotate(q, -turn);
            const double a = std::atan2(s.y, s.x), d = std::hypot(s.x, s.y);
            // The reach runs from 0.3 r to r, with three peaks around the circle.
            const double reach = r * (0.3 + 0.7 * std::pow(std::abs(std::cos(a * points / 2)), 8));
            const double sd = d - reach;
            return Ink{Mix(steel, edge, Clamp01(d / r)), Cover(sd)};
        });
        return;
    }
    const bool across = p.W() > p.H();
    const double len = (across ? p.HalfW() : p.HalfH()) * 0.92;
    const double w = (across ? p.HalfH() : p.HalfW()) * 0.45;
    // The bend cycles through -0.12, 0 and 0.12 with the index.
    const double bend = (c.index % 3 - 1) * 0.12;
    p.Shade([&](V2 q) {
        const V2 r = across ? V2{q.y, q.x} : q;
        // The blade is sheared sideways in proportion to r.y.
        const double x = r.x - bend * r.y;
        // A leaf-shaped blade, widest a third of the way down.
        const double t = Clamp01((r.y + len) / (2 * len));
        const double width = w * std::sin(kPi * std::pow(t, 0.7));
        const double sd = std::max(std::abs(x) - width, std::abs(r.y) - len);
        // The 0.5 floor keeps the division finite at the tips, where the width reaches zero.
        return Ink{Mix(steel, edge, Clamp01(1 - std::abs(x) / std::max(width, 0.5))), Cover(sd)};
    });
}

void PaintSlash(CellPainter& p, const LookCell& c) {
    // The ellipse is centred 0.55 ry below the middle and reaches past the cell, so only an arc of
    // it shows.
    const double rx = p.HalfW() * 0.9, ry = p.HalfH() * 1.6;
    p.Shade([&](V2 q) {
        const double d = SdEllipse(q, {0, ry * 0.55}, rx, ry);
        // The band follows 3 px inside the outline. It is full strength to |x| = 0.2 rx and gone
        // by 1.2 rx.
        const double band = Falloff(std::abs(d + 3), p.HalfH() * 0.25) * Clamp01(1.2 - std::abs(q.x) / rx);
        return Ink{Mix(Rgba{255, 255, 255, 255}, Rgba{150, 220, 255, 255}, Clamp01(std::abs(d + 3) / 6)),
                   band * (c.look->param == 0 ? 1.0 : 0.85)};
    });
}

void PaintFlame(CellPainter& p, const LookCell&) {
    // The base is fixed at y = 66 whatever the cell size, and the tip sits at 95% of the half
    // height above the centre.
    const double base = 66, top = -p.HalfH() * 0.95, w = p.HalfW() * 0.7;
    p.Shade([&](V2 q) {
        const double t = Clamp01((base - q.y) / (base - top));
        // For example, t = 0.25 gives w * 0.75 * sqrt(1.2) / 2.1, about 0.39 w, and at t = 1 the
        // width is zero.
        const double width = w * (1 - t) * std::sqrt(t * 4 + 0.2) / 2.1;
        const double d = std::abs(q.x) - width;
        // Nothing is drawn more than 4 px below the base.
        const double a = q.y > base + 4 ? 0.0 : Falloff(d, 6) * (1 - t * 0.7);
        return Ink{Mix(Rgba{255, 255, 230, 255}, Rgba{255, 140, 40, 255}, Clamp01(std::abs(q.x) / w + t * 0.5)), a};
    });
}

void PaintHitMark(CellPainter& p, const LookCell& c) {
    const Rgba ring = c.index < 3 ? Rgba{255, 80, 120, 255} : Rgba{90, 220, 255, 255};
    // The ring radius cycles through 4, 5.5 and 7; indices below 3 are pink and the rest cyan.
    const double r = 4 + c.index % 3 * 1.5;
    p.Shade([&](V2 q) {
        const double d = std::hypot(q.x, q.y);
        const double dot = Cover(d - 2.2);
        const double band = Cover(std::abs(d - r) - 0.8);
        // Over the dot, the ring's alpha is kept where it is the stronger of the two.
        return dot > 0 ? Ink{kWhite, std::max(dot, band)} : Ink{ring, band};
    });
}

}  // namespace

// Sends each cell to its painter by the look's kind. Any kind not listed falls through to the hit
// mark.
void PaintShot(CellPainter& p, const LookCell& c) {
    const int param = c.look->param;
    switch (c.look->look) {
        case Look::EnemyBullet: PaintEnemyBullet(p, c); break;
        case Look::BigOrb:  // radius 30 at full size; the rows differ in colour
            // Cells 0 to 2 are purple and the rest orange, each taking frame index % 3.
            Orb(p, 30, c.index < 3 ? Rgba{190, 90, 255, 255} : Rgba{255, 150, 60, 255}, c.index % 3, 1);
            break;
        case Look::Orb:
            // Param 10 has a fixed radius of 9, and other params use 45% of the shorter half side.
            // Param 21 is green, and the cell index is passed straight through as the frame.
            Orb(p, param == 10 ? 9 : std::min(p.HalfW(), p.HalfH()) * 0.45,
                param == 21 ? Rgba{140, 255, 200, 255} : Rgba{255, 120, 200, 255}, c.index, 0);
            break;
        case Look::BulletBeam: {  // types 1005 and 1006: 6 x 28 and 12 x 56, one cell per colour
            // Param 0 gives the small beam and any other param the large one.
            const double w = param == 0 ? 6 : 12, h = param == 0 ? 28 : 56;
            Needle(p, w, h, BulletColour(c.index), 0);
            break;
        }
        case Look::Band: PaintBand(p, c); break;
        case Look::Lightning: PaintLightning(p, c); break;
        case Look::Bolt: PaintBolt(p, c); break;
        case Look::Missile: PaintMissile(p, c); break;
        case Look::Blade: PaintBlade(p, c); break;
        case Look::Slash: PaintSlash(p, c); break;
        case Look::Flame: PaintFlame(p, c); break;
        default: PaintHitMark(p, c); break;
    }
}

}  // namespace sample_data
