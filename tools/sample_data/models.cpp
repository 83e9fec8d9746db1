// The three Metasequoia models of the stage-3 shaft, written as text
// documents into "stage3bg": a pillar section (six textured wall slabs round
// the shaft's axis, 900 units tall, so seven stacked sections make one
// unbroken shaft), a flat square frame for the wire-frame panels that ring the
// shaft (untextured) and a small textured cube. The textures they name are
// drawn by the picture step (stage3_pillar01.png and stage3_cube.png; the game
// swaps in the other pillar skins itself).
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>
#include <vector>

#include "tools/sample_data/generator.h"
#include "tools/sample_data/output_file.h"

namespace sample_data {
namespace {

struct Point {
    double x, y, z;
};
struct Quad {
    int v[4];
    double uv[4][2];
};

class Mesh {
public:
    int Add(Point p) {
        points_.push_back(p);
        return int(points_.size()) - 1;
    }
    // A quad over four new corners, the texture stretched across it once.
    void Face(Point a, Point b, Point c, Point d) {
        quads_.push_back({{Add(a), Add(b), Add(c), Add(d)}, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
    }
    // A box from its eight corners: low and high x, y, z.
    void Box(Point lo, Point hi) {
        const auto p = [&](int i) {
            return Point{i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z};
        };
        const int faces[6][4] = {{2, 3, 1, 0}, {4, 5, 7, 6}, {0, 1, 5, 4}, {6, 7, 3, 2}, {0, 4, 6, 2}, {3, 7, 5, 1}};
        for (const auto& f : faces) Face(p(f[0]), p(f[1]), p(f[2]), p(f[3]));
    }
    // Every point turned about the y axis by `angle` radians.
    void TurnFrom(size_t first, double angle, double cx, double cz) {
        for (size_t i = first; i < points_.size(); ++i) {
            const double x = points_[i].x - cx, z = points_[i].z - cz;
            points_[i].x = cx + x * std::cos(angle) - z * std::sin(angle);
            points_[i].z = cz + x * std::sin(angle) + z * std::cos(angle);
        }
    }
    size_t PointCount() const { return points_.size(); }

    // The document: one material (textured or not) and one object.
    std::string Document(const std::string& name, const std::string& material) const {
        std::string s = "Metasequoia Document\nFormat Text Ver 1.0\n\nScene {\n\tpos 0.0000 0.0000 1500.0000\n}\n";
        s += "Material 1 {\n\t" + material + "\n}\n";
        s += "Object \"" + name + "\" {\n\tvisible 15\n\tshading 1\n\tfacet 59.5\n";
        s += "\tvertex " + std::to_string(points_.size()) + " {\n";
        char line[160];
        for (const Point& p : points_) {
            std::snprintf(line, sizeof line, "\t\t%.4f %.4f %.4f\n", p.x, p.y, p.z);
            s += line;
        }
        s += "\t}\n\tface " + std::to_string(quads_.size()) + " {\n";
        for (const Quad& q : quads_) {
            std::snprintf(line, sizeof line, "\t\t4 V(%d %d %d %d) M(0) UV(%.4f %.4f %.4f %.4f %.4f %.4f %.4f %.4f)\n",
                          q.v[0], q.v[1], q.v[2], q.v[3], q.uv[0][0], q.uv[0][1], q.uv[1][0], q.uv[1][1],
                          q.uv[2][0], q.uv[2][1], q.uv[3][0], q.uv[3][1]);
            s += line;
        }
        return s + "\t}\n}\nEof\n";
    }

private:
    std::vector<Point> points_;
    std::vector<Quad> quads_;
};

constexpr double kPi = std::numbers::pi;

// Six slabs facing the axis at 600 units, 420 wide and 40 thick, leaving a
// gap between neighbours through which the cubes outside show.
Mesh Pillar() {
    constexpr int kSlabs = 6;
    constexpr double kApothem = 600, kHalfWidth = 210, kThickness = 40, kHalfHeight = 450;
    Mesh m;
    for (int i = 0; i < kSlabs; ++i) {
        const size_t first = m.PointCount();
        m.Box({-kHalfWidth, -kHalfHeight, kApothem}, {kHalfWidth, kHalfHeight, kApothem + kThickness});
        m.TurnFrom(first, 2 * kPi * i / kSlabs, 0, 0);
    }
    return m;
}

// A square frame round the shaft, from 700 to 900 units out, cut into 200-unit
// cells so the wire frame reads as a lattice.
Mesh Panel() {
    constexpr int kCells = 9;
    constexpr double kCell = 200, kHalf = kCells * kCell / 2, kHalfThickness = 5;
    Mesh m;
    for (int row = 0; row < kCells; ++row)
        for (int col = 0; col < kCells; ++col) {
            if (row > 0 && row < kCells - 1 && col > 0 && col < kCells - 1) continue;  // the open middle
            const double x0 = -kHalf + col * kCell, z0 = -kHalf + row * kCell;
            m.Face({x0, kHalfThickness, z0}, {x0 + kCell, kHalfThickness, z0}, {x0 + kCell, kHalfThickness, z0 + kCell},
                   {x0, kHalfThickness, z0 + kCell});
        }
    return m;
}

Mesh Cube() {
    constexpr double kHalf = 50;
    Mesh m;
    m.Box({-kHalf, -kHalf, -kHalf}, {kHalf, kHalf, kHalf});
    return m;
}

bool Write(const std::string& path, const std::string& text) {
    OutputFile out(path);
    out.Write(text.data(), text.size());
    return out.Close();
}

bool Run(const std::string& gameDir) {
    const std::string dir = gameDir + "/stage3bg/";
    const std::string lit = "dif(0.800) amb(0.600) emi(0.400) spc(0.000) power(5.00)";
    return Write(dir + "pillar.mqo",
                 Pillar().Document("pillar", "\"wall\" shader(3) col(1.000 1.000 1.000 1.000) " + lit +
                                                 " tex(\"stage3_pillar01.png\")")) &&
           Write(dir + "panel.mqo", Panel().Document("panel", "\"frame\" shader(3) col(0.600 1.000 0.900 1.000) " + lit)) &&
           Write(dir + "cube.mqo", Cube().Document("cube", "\"cube\" shader(3) col(1.000 1.000 1.000 1.000) " + lit +
                                                              " tex(\"stage3_cube.png\")"));
}

static StepRegistrar reg("models", &Run);

}  // namespace
}  // namespace sample_data
