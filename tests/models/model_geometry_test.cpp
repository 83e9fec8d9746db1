// The geometry built from a read model: corner normals follow the smoothing
// rule (the mean of the faces around the vertex within the angle of the
// corner's face), checked against the rule worked out face by face on small
// shapes; and a model whose faces all meet at one vertex loads in bounded time.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "platform/model_geometry.h"
#include "platform/models.h"
#include "support/null_video.h"
#include "support/scoped_work_dir.h"

namespace {

using platform::MqoFace;
using platform::MqoObject;

Vector3 Sub(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// Each face's own normal (left-handed world: z turned round).
std::vector<Vector3> FaceNormals(const MqoObject& o) {
    std::vector<Vector3> p;
    for (Vector3 v : o.vertices) p.push_back({v.x, v.y, -v.z});
    std::vector<Vector3> n;
    for (const MqoFace& f : o.faces) {
        const Vector3 a = Sub(p[size_t(f.v[1])], p[size_t(f.v[0])]), b = Sub(p[size_t(f.v[2])], p[size_t(f.v[0])]);
        n.push_back(platform::NormalisedOrZero({a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}));
    }
    return n;
}

// The rule itself, face by face: every corner looks at every face of its
// vertex.
std::vector<Vector3> ReferenceNormals(const MqoObject& o, float smoothing) {
    const std::vector<Vector3> n = FaceNormals(o);
    const float cosLimit = std::cos(std::min(smoothing, o.facet * 3.14159265f / 180.0f));
    std::vector<Vector3> out;
    for (size_t f = 0; f < o.faces.size(); ++f)
        for (int c = 0; c < o.faces[f].count; ++c) {
            Vector3 sum{0, 0, 0};
            for (size_t g = 0; g < o.faces.size(); ++g)
                for (int d = 0; d < o.faces[g].count; ++d)
                    if (o.faces[g].v[d] == o.faces[f].v[c] && (g == f || Dot(n[f], n[g]) >= cosLimit))
                        sum = {sum.x + n[g].x, sum.y + n[g].y, sum.z + n[g].z};
            out.push_back(platform::NormalisedOrZero(sum));
        }
    return out;
}

MqoFace Face(std::initializer_list<int> corners) {
    MqoFace f;
    for (int v : corners) f.v[f.count++] = v;
    return f;
}

// A cone of `segments` faces around an apex at the origin, its rim at height
// -depth; with `cap` the rim is closed by faces meeting at a centre below.
MqoObject Cone(int segments, float depth, bool cap) {
    MqoObject o;
    o.facet = 180.0f;
    o.vertices.push_back({0, 0, 0});
    for (int i = 0; i < segments; ++i) {
        const float a = 6.2831853f * float(i) / float(segments);
        o.vertices.push_back({std::cos(a), -depth, std::sin(a)});
    }
    o.vertices.push_back({0, -depth, 0});
    for (int i = 0; i < segments; ++i) {
        const int a = 1 + i, b = 1 + (i + 1) % segments;
        o.faces.push_back(Face({0, b, a}));
        if (cap) o.faces.push_back(Face({segments + 1, a, b}));
    }
    return o;
}

// A unit cube of quads (sharp at 80 degrees, smooth past 90).
MqoObject Cube(float facet) {
    MqoObject o;
    o.facet = facet;
    for (int i = 0; i < 8; ++i) o.vertices.push_back({float(i & 1), float((i >> 1) & 1), float((i >> 2) & 1)});
    for (auto q : {std::initializer_list<int>{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 4, 6, 2},
                   {1, 3, 7, 5}})
        o.faces.push_back(Face(q));
    return o;
}

// A bumpy grid: every inner vertex has six faces of different directions.
MqoObject Terrain() {
    MqoObject o;
    constexpr int kSide = 9;
    for (int z = 0; z < kSide; ++z)
        for (int x = 0; x < kSide; ++x)
            o.vertices.push_back({float(x), float((x * 7 + z * 13) % 5) * 0.3f, float(z)});
    for (int z = 0; z + 1 < kSide; ++z)
        for (int x = 0; x + 1 < kSide; ++x) {
            const int a = z * kSide + x;
            o.faces.push_back(Face({a, a + kSide, a + 1}));
            o.faces.push_back(Face({a + 1, a + kSide, a + kSide + 1}));
        }
    return o;
}

// A quad whose first corner repeats: its vertex counts the face twice.
MqoObject RepeatedCorner() {
    MqoObject o = Cube(80.0f);
    o.faces.push_back(Face({0, 0, 1, 2}));
    o.faces.push_back(Face({0, 1, 3}));
    return o;
}

struct NormalCase {
    const char* name;
    MqoObject (*make)();
    float smoothing;
};

void PrintTo(const NormalCase& c, std::ostream* os) { *os << c.name; }

class CornerNormals : public ::testing::TestWithParam<NormalCase> {};

TEST_P(CornerNormals, FollowTheSmoothingRule) {
    const MqoObject o = GetParam().make();
    const platform::ModelObject built = platform::BuildModelObject(o, 0, GetParam().smoothing);
    ASSERT_EQ(built.groups.size(), 1u);
    const std::vector<Vector3> want = ReferenceNormals(o, GetParam().smoothing);
    const std::vector<Vertex3D>& got = built.groups[0].vertices;
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_NEAR(got[i].norm.x, want[i].x, 1e-5f) << i;
        EXPECT_NEAR(got[i].norm.y, want[i].y, 1e-5f) << i;
        EXPECT_NEAR(got[i].norm.z, want[i].z, 1e-5f) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, CornerNormals,
    ::testing::Values(NormalCase{"sharp_cube", [] { return Cube(80.0f); }, 1.3955556f},
                      NormalCase{"smooth_cube", [] { return Cube(100.0f); }, 1.7f},
                      NormalCase{"cube_narrowed_by_its_facet", [] { return Cube(30.0f); }, 1.7f},
                      NormalCase{"no_smoothing", [] { return Cube(80.0f); }, 0.0f},
                      NormalCase{"terrain", Terrain, 0.4f},
                      NormalCase{"terrain_smooth", Terrain, 1.3955556f},
                      NormalCase{"capped_cone_few_sides", [] { return Cone(12, 1.0f, true); }, 1.3955556f},
                      NormalCase{"sharp_cone_few_sides", [] { return Cone(40, 3.0f, false); }, 0.5f},
                      // More directions than the exact count, all within the angle of
                      // one another: the bins give the exact result.
                      NormalCase{"flat_cone_many_sides", [] { return Cone(500, 0.1f, false); }, 1.3955556f},
                      NormalCase{"repeated_corner", RepeatedCorner, 1.3955556f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CornerNormalsOfCrowdedVertices, StayUnitAndOnTheFacesSide) {
    // A sharp cone of 2,000 sides and its cap: the apex and the cap's centre
    // smooth by bins, so only the bounds are checked.
    const MqoObject o = Cone(2000, 4.0f, true);
    const platform::ModelObject built = platform::BuildModelObject(o, 0, 1.3955556f);
    const std::vector<Vertex3D>& v = built.groups.at(0).vertices;
    ASSERT_EQ(v.size(), o.faces.size() * 3);
    const std::vector<Vector3> faces = FaceNormals(o);
    for (size_t i = 0; i < v.size(); ++i) {
        EXPECT_NEAR(Dot(v[i].norm, v[i].norm), 1.0f, 1e-4f) << i;
        EXPECT_GT(Dot(v[i].norm, faces[i / 3]), 0.17f) << i;  // within 80 degrees of its face
    }
}

// Directions from damaged models: a square that overflows still has a
// direction; infinities and NaNs (wherever they stand) have none.
TEST(NormalisedOrZero, HugeAndBrokenVectors) {
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        Vector3 v, expected;
    };
    const Case cases[] = {
        {{3e30f, 0, 4e30f}, {0.6f, 0, 0.8f}}, {{0, 0, 0}, {0, 0, 0}},    {{inf, 1, 1}, {0, 0, 0}},
        {{1, nan, 1}, {0, 0, 0}},             {{nan, 1, 1}, {0, 0, 0}},  {{1, 1, nan}, {0, 0, 0}},
        {{1e30f, nan, 1e30f}, {0, 0, 0}},     {{-inf, inf, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        const Vector3 n = platform::NormalisedOrZero(c.v);
        EXPECT_NEAR(n.x, c.expected.x, 1e-6f) << c.v.x << " " << c.v.y << " " << c.v.z;
        EXPECT_NEAR(n.y, c.expected.y, 1e-6f) << c.v.x << " " << c.v.y << " " << c.v.z;
        EXPECT_NEAR(n.z, c.expected.z, 1e-6f) << c.v.x << " " << c.v.y << " " << c.v.z;
    }
}

// Every face at one vertex, and a fan of distinct faces round one apex: the
// corners of a 40,000-face model took minutes when each looked at every face
// of its vertex. The bound is generous (sanitizers, a loaded machine); the
// figure itself is in bench_model_load.
class CrowdedModelLoad : public NullVideo {
protected:
    testsupport::ScopedWorkDir dir_;
};

TEST_F(CrowdedModelLoad, FortyThousandFacesOnOneVertexLoadInSeconds) {
    constexpr int kFaces = 40000;
    std::string oneVertex = "Metasequoia Document\nFormat Text Ver 1.0\nObject \"o\" {\n\tvertex 1 {\n\t\t0 0 0\n\t}\n"
                            "\tface 40000 {\n";
    std::string fan = "Metasequoia Document\nFormat Text Ver 1.0\nObject \"o\" {\n\tvertex 40002 {\n\t\t0 0 0\n";
    for (int i = 0; i <= kFaces; ++i) {
        const float a = 6.2831853f * float(i) / float(kFaces);
        fan += "\t\t" + std::to_string(std::cos(a)) + " -1 " + std::to_string(std::sin(a)) + "\n";
    }
    fan += "\t}\n\tface 40000 {\n";
    for (int i = 0; i < kFaces; ++i) {
        oneVertex += "\t\t3 V(0 0 0)\n";
        fan += "\t\t3 V(0 " + std::to_string(i + 2) + " " + std::to_string(i + 1) + ")\n";
    }
    oneVertex += "\t}\n}\nEof\n";
    fan += "\t}\n}\nEof\n";
    testsupport::WriteTestFile("one_vertex.mqo", oneVertex);
    testsupport::WriteTestFile("fan.mqo", fan);
    for (const char* path : {"one_vertex.mqo", "fan.mqo"}) {
        const auto start = std::chrono::steady_clock::now();
        const int model = MV1LoadModel(path);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        EXPECT_GT(model, 0) << path;
        EXPECT_LT(seconds, 30.0) << path;
        DeleteModel(model);
    }
}

}  // namespace
