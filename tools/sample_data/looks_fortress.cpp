// Stage 3's fortress, which the camera climbs: the wall mosaic (near plating
// with windows and a central slot, the stepped outer ramparts, the front
// buttresses), their glow layers, the core with its arms, cap and armour, the
// head with its compound eyes and generators, and the shaft the camera falls
// down. The wall cells are painted in world coordinates, so neighbouring
// sectors meet without a seam; every pair's cell 1 is its glow, drawn added.
#include <algorithm>
#include <cmath>

#include "tools/sample_data/looks.h"

namespace sample_data {
namespace {

constexpr double kSteel = 0.6;   // the fortress's blue-grey
constexpr double kLight = 0.5;   // its cyan lights
constexpr double kCoreHue = 0.02;  // the core's and the eyes' red

constexpr Ink kNone{Rgba{0, 0, 0, 0}, 0.0};

double Wrap(double v, double period) { return std::fmod(std::fmod(v, period) + period, period); }
// Distance to the nearest line of a grid of the given spacing.
double GridLine(double v, double spacing) {
    const double w = Wrap(v, spacing);
    return std::min(w, spacing - w);
}
Ink Solid(Rgba c) { return Ink{NotBlack(c), 1.0}; }
Ink Lit(double hue, double strength) {
    return strength <= 0.01 ? kNone : Ink{HsvColor(hue, 0.55 - 0.35 * strength, 1.0, 255), Clamp01(strength)};
}

// Where a wall cell stands in the world (the right half; the left is its mirror).
V2 WallOrigin(FortressPiece piece, int index) {
    const bool lower = index >= 2;
    const int column = index % 2;
    switch (piece) {
        case FortressPiece::WallFar:
        case FortressPiece::WallFarGlow: return {1600.0 + 750.0 * column, lower ? 50.0 : -900.0};
        case FortressPiece::WallFront: return {700.0 * column, lower ? 0.0 : -950.0};
        default: return {800.0 * column, lower ? 50.0 : -900.0};
    }
}

// --- the wall, in world coordinates --------------------------------------------

// The central slot the ship climbs, open to what lies behind.
constexpr double kSlot = 90.0;
// The ledges the batteries stand on, across the outer wall.
constexpr double kLedgeTop = 200.0, kLedgeBottom = 262.0;

// The wall is drawn over the core and the head, so it leaves recesses open
// where they stand: the core's round bay about (0, 850), the head's niche
// about (0, -900). Negative inside.
double Recess(double wx, double wy) {
    const double core = SdBox({wx, wy}, {0, 850}, 330, 290, 120);
    const double head = SdBox({wx, wy}, {0, -905}, 455, 215, 60);
    return std::min(core, head);
}

bool NearWindow(double wx, double wy, uint32_t seed, double* rim) {
    const int px = int(std::floor(wx / 200.0)), py = int(std::floor(wy / 240.0));
    if (Hash01(uint32_t(px), uint32_t(py + 1000), seed) < 0.45) return false;
    const double lx = Wrap(wx, 200.0) - 100.0, ly = Wrap(wy, 240.0) - 125.0;
    const double sd = SdBox({lx, ly}, {0, 0}, 42, 62, 10);
    *rim = sd;
    return true;
}

Ink NearWall(double wx, double wy, uint32_t seed) {
    const double recess = Recess(wx, wy);
    if (wx < kSlot || recess < 0) return kNone;
    // The battlements along the top.
    if (wy < -860.0 && Wrap(wx, 120.0) > 70.0) return kNone;
    double rim = 1e9;
    if (NearWindow(wx, wy, seed, &rim) && rim < 0) return kNone;
    const double grime = TileNoise(wx / 40.0, wy / 40.0, 64, seed);
    double v = 0.2 + 0.1 * grime;
    const double plateRow = std::floor(wy / 120.0);
    const double seamX = GridLine(wx + (int(plateRow) % 2) * 100.0, 200.0);
    const double seamY = GridLine(wy, 120.0);
    if (seamY < 2.0 || seamX < 2.0) v = 0.09;
    // Rivets at the plates' corners.
    if (std::hypot(Wrap(wx + (int(plateRow) % 2) * 100.0, 200.0) - 14.0, Wrap(wy, 120.0) - 14.0) < 4.0) v = 0.45;
    // Girders every 475 pixels, lit from above.
    const double girder = Wrap(wy + 425.0, 475.0);
    if (girder < 40.0) {
        v = 0.34 - 0.004 * girder;
        if (GridLine(wx + girder, 80.0) < 4.0) v = 0.16;  // its truss
    }
    if (rim < 5.0) v = 0.55;  // window frames
    if (wx < kSlot + 14.0) v = 0.5 - 0.02 * (wx - kSlot);  // the slot's lip
    if (recess < 16.0) v = 0.3 + 0.02 * (16.0 - recess);    // the recesses' rims
    // Ledges across the outer part of the near wall.
    if (wx > 1100.0 && wy > kLedgeTop && wy < kLedgeBottom) v = wy < kLedgeTop + 8.0 ? 0.62 : 0.3;
    return Solid(HsvColor(kSteel, 0.3, v, 255));
}

Ink NearWallGlow(double wx, double wy, uint32_t seed) {
    const double recess = Recess(wx, wy);
    if (wx < kSlot || recess < 0) return kNone;
    double strength = Falloff(recess, 6.0);
    // Rails of light down the slot's edges.
    strength = std::max(strength, Falloff(std::abs(wx - kSlot - 6.0), 5.0));
    // Strips under every girder.
    strength = std::max(strength, 0.8 * Falloff(std::abs(Wrap(wy + 425.0, 475.0) - 43.0), 3.0));
    double rim = 1e9;
    if (NearWindow(wx, wy, seed, &rim) && rim >= 0) strength = std::max(strength, Falloff(rim - 5.0, 6.0));
    if (wx > 1100.0) strength = std::max(strength, Falloff(std::abs(wy - kLedgeTop - 4.0), 3.0));
    return Lit(kLight, strength);
}

// The outer ramparts step down away from the middle.
double RampartTop(double wx) { return -900.0 + 75.0 * std::floor((wx - 1600.0) / 150.0); }

Ink FarWall(double wx, double wy, uint32_t seed) {
    if (wy < RampartTop(wx)) return kNone;
    const double grime = TileNoise(wx / 60.0, wy / 60.0, 64, seed);
    double v = 0.3 + 0.08 * grime;
    if (GridLine(wy, 90.0) < 2.0 || GridLine(wx + (int(std::floor(wy / 90.0)) % 2) * 75.0, 150.0) < 2.0) v = 0.18;
    if (wy < RampartTop(wx) + 10.0) v = 0.6;
    // Arrow slits, open to the sky.
    if (Wrap(wx, 150.0) > 66.0 && Wrap(wx, 150.0) < 84.0 && Wrap(wy, 270.0) > 100.0 && Wrap(wy, 270.0) < 170.0) {
        return kNone;
    }
    if (wy > kLedgeTop && wy < kLedgeBottom) v = wy < kLedgeTop + 8.0 ? 0.7 : 0.36;
    return Solid(HsvColor(kSteel - 0.02, 0.22, v, 255));
}

Ink FarWallGlow(double wx, double wy, uint32_t seed) {
    if (wy < RampartTop(wx)) return kNone;
    // Small lit windows, a few to a block.
    const int bx = int(std::floor(wx / 50.0)), by = int(std::floor(wy / 60.0));
    const double lx = Wrap(wx, 50.0), ly = Wrap(wy, 60.0);
    double strength = 0.0;
    if (Hash01(uint32_t(bx), uint32_t(by + 5000), seed) > 0.8 && lx > 18 && lx < 32 && ly > 20 && ly < 40) {
        strength = 0.9;
    }
    strength = std::max(strength, 0.6 * Falloff(std::abs(wy - RampartTop(wx) - 5.0), 3.0));
    strength = std::max(strength, Falloff(std::abs(wy - kLedgeTop - 4.0), 3.0));
    return Lit(0.12, strength);
}

// Buttresses standing in front of the near wall, tied by catwalks.
Ink FrontWall(double wx, double wy, uint32_t seed) {
    // Clear of the core's arms and the head's generators.
    for (const double pillar : {590.0, 1180.0}) {
        const double d = std::abs(wx - pillar);
        if (d < 44.0) {
            const double round = std::cos(d / 44.0 * 1.4);
            double v = 0.18 + 0.4 * round;
            if (GridLine(wy, 160.0) < 3.0) v *= 0.5;
            if (d < 6.0 && Wrap(wy, 160.0) > 40 && Wrap(wy, 160.0) < 120) v = 0.85;  // a lit conduit
            return Solid(HsvColor(kSteel + 0.02, 0.35, v, 255));
        }
    }
    // The cornice along the top and the catwalks.
    if (wy < -905.0 && wx > 480.0) {
        return Solid(HsvColor(kSteel, 0.3, 0.3 + 0.2 * TileNoise(wx / 20.0, 0, 64, seed), 255));
    }
    for (const double walk : {-330.0, 300.0, 810.0}) {
        const double d = wy - walk;
        if (d > 0 && d < 26.0 && wx > 630.0) {
            double v = d < 5.0 ? 0.7 : 0.28;
            if (d > 5.0 && GridLine(wx, 36.0) < 3.0) v = 0.12;
            return Solid(HsvColor(kSteel, 0.3, v, 255));
        }
    }
    return kNone;
}

void PaintWall(CellPainter& p, const LookCell& c, FortressPiece piece) {
    const V2 origin = WallOrigin(piece, c.index);
    p.Shade([&](V2 q) {
        const double wx = origin.x + q.x + p.HalfW(), wy = origin.y + q.y + p.HalfH();
        switch (piece) {
            case FortressPiece::WallNear: return NearWall(wx, wy, c.seed);
            case FortressPiece::WallNearGlow: return NearWallGlow(wx, wy, c.seed);
            case FortressPiece::WallFar: return FarWall(wx, wy, c.seed);
            case FortressPiece::WallFarGlow: return FarWallGlow(wx, wy, c.seed);
            default: return FrontWall(wx, wy, c.seed);
        }
    });
}

// --- the core ----------------------------------------------------------------------

// A metal shade for a shape: brighter towards its upper left, a lit rim.
Ink Armour(double sd, V2 q, double radius, double hue, double base) {
    if (sd > 0.5) return kNone;
    const double light = 0.5 - 0.5 * (q.x + q.y) / (2.0 * radius);
    double v = base + 0.18 * light;
    if (sd > -4.0) v = base + 0.35;
    return Ink{NotBlack(HsvColor(hue, 0.3, Clamp01(v), 255)), Cover(sd)};
}

void PaintCoreBody(CellPainter& p, int cell) {
    const double r = p.HalfW() - 6.0;
    p.Shade([&](V2 q) {
        const double d = std::hypot(q.x, q.y);
        const double octagon = std::max({std::abs(q.x), std::abs(q.y), (std::abs(q.x) + std::abs(q.y)) / 1.3});
        const double sd = octagon - r;
        if (cell == 1) {
            // The heart's glow and the rings' seams.
            const double heart = Falloff(d - 40.0, 70.0);
            const double seams = 0.6 * Falloff(std::abs(d - 120.0), 3.0) + 0.4 * Falloff(std::abs(d - 170.0), 2.0);
            return sd > 0 ? kNone : Lit(kCoreHue + 0.03 * heart, std::max(heart, seams));
        }
        if (d < 60.0) return Solid(HsvColor(kCoreHue, 0.9, 0.45 + 0.5 * (1.0 - d / 60.0), 255));
        Ink ink = Armour(sd, q, r, kSteel, 0.22);
        if (ink.alpha > 0 && (std::abs(d - 120.0) < 3.0 || std::abs(d - 170.0) < 2.0)) ink.color = HsvColor(kSteel, 0.3, 0.08, 255);
        // Vents around the heart.
        const double a = std::atan2(q.y, q.x);
        if (ink.alpha > 0 && d > 72.0 && d < 110.0 && Wrap(a * 12.0 / 6.283185, 1.0) < 0.35) {
            ink.color = HsvColor(kCoreHue, 0.6, 0.25, 255);
        }
        return ink;
    });
}

// The cap: a pointed shield with a gem.
void PaintCoreCap(CellPainter& p, int cell) {
    const double hw = p.HalfW() - 6.0, hh = p.HalfH() - 6.0;
    const V2 shield[] = {{-hw, -hh}, {hw, -hh}, {hw, hh * 0.25}, {0.0, hh}, {-hw, hh * 0.25}};
    p.Shade([&](V2 q) {
        const double sd = SdPolygon(q, shield);
        const double gem = SdEllipse(q, {0, -hh * 0.2}, 34.0, 52.0);
        if (cell == 1) {
            if (sd > 0) return kNone;
            return Lit(kCoreHue + 0.05, std::max(Falloff(gem, 26.0), 0.7 * Falloff(std::abs(sd + 14.0), 2.5)));
        }
        if (gem < 0) return Solid(HsvColor(kCoreHue + 0.02, 0.8, 0.55 - gem / 120.0, 255));
        Ink ink = Armour(sd, q, hw, kSteel, 0.26);
        if (ink.alpha > 0 && std::abs(sd + 14.0) < 2.0) ink.color = HsvColor(kSteel, 0.3, 0.1, 255);
        return ink;
    });
}

// A side piece: a curved armour plate, ribbed.
void PaintCoreSide(CellPainter& p, int cell) {
    const V2 centre{-p.HalfW() - 40.0, 0.0};
    const double outer = p.W() + 10.0, inner = p.W() - 60.0;
    p.Shade([&](V2 q) {
        const double d = std::hypot(q.x - centre.x, (q.y - centre.y) * 0.62);
        const double sd = std::max({d - outer * 0.62 - 60.0, inner * 0.62 + 20.0 - d, std::abs(q.y) - p.HalfH() + 6.0});
        if (cell == 1) {
            return sd > 0 ? kNone : Lit(kLight, 0.8 * Falloff(GridLine(q.y, 48.0), 2.0));
        }
        Ink ink = Armour(sd, q, p.HalfH(), kSteel, 0.22);
        if (ink.alpha > 0 && GridLine(q.y, 48.0) < 3.0) ink.color = HsvColor(kSteel, 0.3, 0.1, 255);
        return ink;
    });
}

// The top piece: an emitter's cone.
void PaintCoreTop(CellPainter& p) {
    const double hw = p.HalfW() - 6.0, hh = p.HalfH() - 6.0;
    const V2 cone[] = {{-hw * 0.45, -hh}, {hw * 0.45, -hh}, {hw, hh}, {-hw, hh}};
    p.Shade([&](V2 q) {
        const double sd = SdPolygon(q, cone);
        Ink ink = Armour(sd, q, hw, kSteel, 0.2);
        if (ink.alpha > 0 && GridLine(q.y, 30.0) < 2.0) ink.color = HsvColor(kCoreHue, 0.7, 0.5, 255);
        return ink;
    });
}

// --- the head --------------------------------------------------------------------

// The head is an armoured crown with two eye sockets and two generator bays,
// open so the eyes and generators behind it show through.
void PaintHead(CellPainter& p, int cell) {
    const double hw = p.HalfW(), hh = p.HalfH();
    const V2 crown[] = {{-hw + 4, -hh * 0.2}, {-hw * 0.7, -hh + 4}, {-hw * 0.25, -hh * 0.75}, {0, -hh + 4},
                        {hw * 0.25, -hh * 0.75}, {hw * 0.7, -hh + 4},  {hw - 4, -hh * 0.2},     {hw * 0.8, hh - 4},
                        {hw * 0.35, hh * 0.55},  {0, hh - 4},          {-hw * 0.35, hh * 0.55}, {-hw * 0.8, hh - 4}};
    // The eyes open on (±210, -55) of the head's centre; the generators on (±360, 85).
    p.Shade([&](V2 q) {
        const double sd = SdPolygon(q, crown);
        const V2 m{std::abs(q.x), q.y};
        const double socket = SdEllipse(Rotate({m.x - 215.0, m.y + 55.0}, -0.12), {0, 0}, 175.0, 62.0);
        const double bay = SdCircle(m, {360.0, 85.0}, 52.0);
        const double hole = std::min(socket, bay);
        if (cell == 1) {
            if (sd > 0 || hole < 0) return kNone;
            return Lit(kLight, std::max(Falloff(hole - 3.0, 10.0), 0.6 * Falloff(std::abs(q.x), 3.0)));
        }
        if (hole < 0) return kNone;
        Ink ink = Armour(sd, q, hw, kSteel + 0.02, 0.2);
        if (ink.alpha <= 0) return ink;
        if (hole < 8.0) ink.color = HsvColor(kSteel, 0.3, 0.55, 255);  // the sockets' rims
        if (std::abs(q.x) < 3.0 || GridLine(q.x * 0.7 + q.y, 70.0) < 1.5) ink.color = HsvColor(kSteel, 0.3, 0.1, 255);
        return ink;
    });
}

// A compound eye, its hinge at (40, 60): hexagonal facets, red.
void PaintEye(CellPainter& p, int cell) {
    const V2 hinge{40.0 - p.HalfW(), 60.0 - p.HalfH()};
    p.Shade([&](V2 q) {
        const V2 e{q.x - hinge.x - 185.0, q.y - hinge.y - 30.0};
        const double sd = SdEllipse(e, {0, 0}, 195.0, 78.0);
        if (sd > 0.5) return kNone;
        // Facets on a hexagonal grid.
        const double fy = e.y / 17.0, row = std::floor(fy);
        const double fx = e.x / 20.0 + (int(row) % 2 ? 0.5 : 0.0);
        const double facet = std::min({Wrap(fx, 1.0), 1.0 - Wrap(fx, 1.0), (fy - row), 1.0 - (fy - row)});
        const double bright = 1.0 - std::hypot(e.x / 195.0, e.y / 78.0);
        if (cell == 1) return Lit(kCoreHue + 0.9, (facet > 0.12 ? 0.5 * bright + 0.2 : 0.0) * Cover(sd));
        const double v = facet < 0.12 ? 0.12 : 0.35 + 0.45 * bright;
        return Ink{NotBlack(HsvColor(kCoreHue + 0.95, 0.85, v, 255)), Cover(sd)};
    });
}

// A generator: a ring of coils round a bright core.
void PaintGenerator(CellPainter& p) {
    const double r = std::min(p.HalfW(), p.HalfH()) - 3.0;
    p.Shade([&](V2 q) {
        const double d = std::hypot(q.x, q.y);
        if (d > r + 0.5) return kNone;
        const double a = std::atan2(q.y, q.x);
        double v = 0.3;
        Rgba c = HsvColor(kSteel, 0.3, v, 255);
        if (d < r * 0.35) c = HsvColor(kLight, 0.3, 0.7 + 0.3 * (1.0 - d / (r * 0.35)), 255);
        else if (d < r * 0.8 && Wrap(a * 10.0 / 6.283185, 1.0) < 0.5) c = HsvColor(0.08, 0.7, 0.55, 255);
        else if (d > r - 5.0) c = HsvColor(kSteel, 0.3, 0.6, 255);
        return Ink{NotBlack(c), Cover(d - r)};
    });
}

// --- the shaft -------------------------------------------------------------------

// The shaft's far wall: dark ribs down a deep well.
void PaintShaftBack(CellPainter& p) {
    p.Shade([&](V2 q) {
        const double depth = 1.0 - std::abs(q.x) / p.HalfW();
        double v = 0.05 + 0.12 * depth;
        if (GridLine(q.x, 80.0) < 6.0) v += 0.06;
        if (GridLine(q.y, 125.0) < 3.0) v += 0.05;
        return Solid(HsvColor(kSteel + 0.02, 0.4, v, 255));
    });
}

// The shaft's middle: a ladder track, its half to the left of the centre
// (the right half is its mirror). Its 265 middle rows tile; the rest is open.
void PaintShaftCentre(CellPainter& p, int cell) {
    p.Shade([&](V2 q) {
        if (std::abs(q.y) > 132.5) return kNone;
        const double x = q.x + p.HalfW();  // 0 at the outside, 190 at the centre line
        const bool rail = std::abs(x - 40.0) < 12.0;
        const bool rung = x > 40.0 && GridLine(q.y, 66.25) < 5.0;
        if (cell == 1) return Lit(kLight, rail ? 0.7 * Falloff(std::abs(x - 40.0), 4.0) + 0.2 : (rung ? 0.25 : 0.0));
        if (rail) return Solid(HsvColor(kSteel, 0.3, 0.55 - std::abs(x - 40.0) / 40.0, 255));
        if (rung) return Solid(HsvColor(kSteel, 0.3, 0.38, 255));
        if (x < 28.0) return Solid(HsvColor(kSteel, 0.3, 0.22, 255));
        return kNone;
    });
}

// The shaft's sides: plating on the left (mirrored on the right), ribbed every
// 130 pixels, its 130 middle rows tiling.
void PaintShaftSide(CellPainter& p, int cell) {
    p.Shade([&](V2 q) {
        if (std::abs(q.y) > 65.0) return kNone;
        const double x = q.x + p.HalfW();  // 0 at the outer edge, 340 towards the middle
        if (x > 300.0) return kNone;
        const bool rib = std::abs(q.y) > 52.0;
        if (cell == 1) return Lit(0.1, x > 270.0 && x < 290.0 && std::abs(q.y) < 30.0 ? 0.8 : 0.0);
        double v = 0.16 + 0.14 * (x / 300.0);
        if (rib) v = 0.4;
        if (x > 292.0) v = 0.55;
        return Solid(HsvColor(kSteel, 0.3, v, 255));
    });
}

// A strut between the side wall and the ladder track.
void PaintShaftStrut(CellPainter& p, int cell) {
    const V2 a{-p.HalfW() + 10.0, -p.HalfH() + 20.0}, b{p.HalfW() - 10.0, p.HalfH() - 30.0};
    p.Shade([&](V2 q) {
        const double sd = std::min(SdSegment(q, a, b, 12.0), SdBox(q, {0, -p.HalfH() + 20.0}, p.HalfW() - 6.0, 7.0));
        if (cell == 1) return sd > 0 ? kNone : Lit(kLight, 0.7 * Falloff(std::abs(SdSegment(q, a, b, 0.0)), 2.5));
        return Armour(sd, q, p.HalfW(), kSteel, 0.28);
    });
}

}  // namespace

void PaintFortress(CellPainter& p, const LookCell& c) {
    const auto piece = static_cast<FortressPiece>(c.look->param);
    const int cell = c.index % 2;
    switch (piece) {
        case FortressPiece::WallNear:
        case FortressPiece::WallFar:
        case FortressPiece::WallFront:
        case FortressPiece::WallNearGlow:
        case FortressPiece::WallFarGlow: PaintWall(p, c, piece); break;
        case FortressPiece::Head: PaintHead(p, cell); break;
        case FortressPiece::Eye: PaintEye(p, cell); break;
        case FortressPiece::Generator: PaintGenerator(p); break;
        case FortressPiece::CoreBody: PaintCoreBody(p, cell); break;
        case FortressPiece::CoreArm: PaintFortressArm(p, cell); break;
        case FortressPiece::CoreCap: PaintCoreCap(p, cell); break;
        case FortressPiece::CoreSide: PaintCoreSide(p, cell); break;
        case FortressPiece::CoreTop: PaintCoreTop(p); break;
        case FortressPiece::ShaftBack: PaintShaftBack(p); break;
        case FortressPiece::ShaftCentre: PaintShaftCentre(p, cell); break;
        case FortressPiece::ShaftSide: PaintShaftSide(p, cell); break;
        case FortressPiece::ShaftStrut: PaintShaftStrut(p, cell); break;
    }
}

}  // namespace sample_data
