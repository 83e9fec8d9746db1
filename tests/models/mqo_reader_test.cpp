// The .mqo reader on small hand-written files, one per feature, and on
// malformed ones: a bad file gives a refusal or a model without its bad
// faces, never a crash.
#include <gtest/gtest.h>

#include <string>

#include "platform/model_mqo.h"

namespace {

using platform::MqoModel;
using platform::ParseMqo;

// Calls ParseMqo and throws the error text away, so tests that use it see only the boolean; the
// bad-file cases call ParseMqo directly because they need the reason.
bool Parse(const std::string& text, MqoModel& out) {
    std::string error;
    return ParseMqo(text.data(), text.size(), out, error);
}

// The two header lines every accepted file here starts with; the blank line after them shows that
// blank lines before the first block are read past.
const std::string kHeader = "Metasequoia Document\nFormat Text Ver 1.0\n\n";

// One object named "tri" with vertices (0,0,0), (10,0,0) and (0,10,0) and a single face taken from
// faceLine, so only indices 0, 1 and 2 are in range.
std::string Triangle(const std::string& faceLine) {
    return kHeader +
           "Object \"tri\" {\n\tvertex 3 {\n\t\t0 0 0\n\t\t10 0 0\n\t\t0 10 0\n\t}\n\tface 1 {\n\t\t" + faceLine +
           "\n\t}\n}\nEof\n";
}

TEST(MqoReader, ReadsOneTriangle) {
    MqoModel m;
    ASSERT_TRUE(Parse(Triangle("3 V(0 1 2)"), m));
    ASSERT_EQ(m.objects.size(), 1u);
    EXPECT_EQ(m.objects[0].name, "tri");
    ASSERT_EQ(m.objects[0].vertices.size(), 3u);
    EXPECT_FLOAT_EQ(m.objects[0].vertices[1].x, 10.0f);
    ASSERT_EQ(m.objects[0].faces.size(), 1u);
    EXPECT_EQ(m.objects[0].faces[0].count, 3);
    // A face with no M(...) has material -1, the same value an M(7) past the material list is
    // turned into further down.
    EXPECT_EQ(m.objects[0].faces[0].material, -1);
}

// The col(...) values land in r, g, b, a in that order, and M(1) picks the second material,
// "wood"; dif, amb and shader are read past without being checked here.
TEST(MqoReader, ReadsQuadWithMaterialAndUvs) {
    const std::string text = kHeader +
                             "Material 2 {\n"
                             "\t\"plain\" shader(3) col(1.000 0.500 0.250 0.750) dif(0.800) amb(0.600)\n"
                             "\t\"wood\" shader(3) col(1 1 1 1) dif(0.8) tex(\"wood.png\")\n"
                             "}\n"
                             "Object \"q\" {\n\tvertex 4 {\n\t\t0 0 0\n\t\t1 0 0\n\t\t1 1 0\n\t\t0 1 0\n\t}\n"
                             "\tface 1 {\n\t\t4 V(0 1 2 3) M(1) UV(0 0 1 0 1 1 0 1)\n\t}\n}\nEof\n";
    MqoModel m;
    ASSERT_TRUE(Parse(text, m));
    ASSERT_EQ(m.materials.size(), 2u);
    EXPECT_EQ(m.materials[0].name, "plain");
    EXPECT_FLOAT_EQ(m.materials[0].g, 0.5f);
    EXPECT_FLOAT_EQ(m.materials[0].a, 0.75f);
    EXPECT_EQ(m.materials[0].texture, "");
    EXPECT_EQ(m.materials[1].texture, "wood.png");
    const platform::MqoFace& f = m.objects.at(0).faces.at(0);
    EXPECT_EQ(f.count, 4);
    EXPECT_EQ(f.material, 1);
    // UVs are kept per corner as pairs: uv[2] is the third pair (1 0 → wait) of the list, so its u
    // is 1, and uv[3] is the fourth pair (0 1), so its v is 1.
    EXPECT_FLOAT_EQ(f.uv[2][0], 1.0f);
    EXPECT_FLOAT_EQ(f.uv[3][1], 1.0f);
}

// Scene nests blocks three deep and vertexattr two; both are skipped whole, and the object's own
// visible and facet lines still count. Object "b" has zero vertices and is still kept as an
// object.
TEST(MqoReader, StepsOverOtherBlocksAndKeepsObjectSettings) {
    const std::string text = kHeader +
                             "Scene {\n\tpos 0 0 1500\n\tdirlights 1 {\n\t\tlight {\n\t\t\tdir 0.4 0.4 0.8\n\t\t}\n\t}\n}\n"
                             "Object \"a\" {\n\tvisible 0\n\tfacet 30.5\n\tvertexattr {\n\t\tweit {\n\t\t}\n\t}\n"
                             "\tvertex 3 {\r\n\t\t0 0 0\r\n\t\t1 0 0\r\n\t\t0 1 0\r\n\t}\r\n\tface 1 {\n\t\t3 V(2 1 0)\n\t}\n}\n"
                             "Object \"b\" {\n\tvertex 0 {\n\t}\n}\nEof\n";
    MqoModel m;
    ASSERT_TRUE(Parse(text, m));
    ASSERT_EQ(m.objects.size(), 2u);
    EXPECT_FALSE(m.objects[0].visible);
    EXPECT_FLOAT_EQ(m.objects[0].facet, 30.5f);
    EXPECT_EQ(m.objects[0].vertices.size(), 3u);  // CR LF lines read like LF ones
    EXPECT_EQ(m.objects[0].faces.size(), 1u);
    EXPECT_EQ(m.objects[1].name, "b");
}

// The name becomes the test's name suffix; the line is put into Triangle as the face.
struct BadFace {
    const char* name;
    const char* line;
};

class MqoBadFaces : public ::testing::TestWithParam<BadFace> {};

// The file loads; only the bad face is gone.
TEST_P(MqoBadFaces, LeavesTheFaceOut) {
    MqoModel m;
    // The file as a whole must still parse, and droppedFaces records that exactly one face was
    // removed.
    ASSERT_TRUE(Parse(Triangle(GetParam().line), m));
    EXPECT_EQ(m.objects.at(0).faces.size(), 0u);
    EXPECT_EQ(m.droppedFaces, 1);
}

// Cases cover an index equal to the vertex count, a negative index, one too large for any integer,
// corner counts of 5 and 2, a list shorter than its count, no V(...), an unclosed list and
// non-text bytes.
INSTANTIATE_TEST_SUITE_P(Cases, MqoBadFaces,
                         ::testing::Values(BadFace{"IndexPastTheVertices", "3 V(0 1 3)"},
                                           BadFace{"NegativeIndex", "3 V(0 -1 2)"},
                                           BadFace{"HugeIndex", "3 V(0 1 99999999999999999999)"},
                                           BadFace{"FiveCorners", "5 V(0 1 2 0 1)"},
                                           BadFace{"TwoCorners", "2 V(0 1)"},
                                           BadFace{"FewerIndicesThanCorners", "3 V(0 1)"},
                                           BadFace{"NoIndexList", "3 M(0)"},
                                           BadFace{"UnclosedIndexList", "3 V(0 1 2"},
                                           BadFace{"Garbage", "\x01\xff\x80 V( junk"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MqoReader, MaterialOutsideTheListDrawsWithoutOne) {
    MqoModel m;
    ASSERT_TRUE(Parse(Triangle("3 V(0 1 2) M(7)"), m));
    EXPECT_EQ(m.objects.at(0).faces.at(0).material, -1);
}

TEST(MqoReader, CountsInTheFileAreNotTrusted) {
    // Claims a billion vertices and faces; only what is there is kept, and
    // nothing is allocated from the claim.
    const std::string text = kHeader +
                             "Object \"o\" {\n\tvertex 1000000000 {\n\t\t0 0 0\n\t\t1 0 0\n\t\t0 1 0\n\t}\n"
                             "\tface 1000000000 {\n\t\t3 V(0 1 2)\n\t}\n}\nEof\n";
    MqoModel m;
    ASSERT_TRUE(Parse(text, m));
    EXPECT_EQ(m.objects.at(0).vertices.size(), 3u);
    EXPECT_EQ(m.objects.at(0).faces.size(), 1u);
}

// NaN, infinity and 1e999, which overflows a float, all read as 0.
TEST(MqoReader, NumbersThatAreNotFiniteBecomeZero) {
    const std::string text = kHeader + "Object \"o\" {\n\tvertex 1 {\n\t\tnan inf 1e999\n\t}\n}\nEof\n";
    MqoModel m;
    ASSERT_TRUE(Parse(text, m));
    const Vector3 v = m.objects.at(0).vertices.at(0);
    EXPECT_EQ(v.x, 0.0f);
    EXPECT_EQ(v.y, 0.0f);
    EXPECT_EQ(v.z, 0.0f);
}

// text is a std::string rather than a pointer so cases can be built by adding to kHeader.
struct BadFile {
    const char* name;
    std::string text;
};

class MqoBadFiles : public ::testing::TestWithParam<BadFile> {};

TEST_P(MqoBadFiles, AreRefusedWithAReason) {
    MqoModel m;
    std::string error;
    // A refusal has to come with a non-empty reason.
    EXPECT_FALSE(ParseMqo(GetParam().text.data(), GetParam().text.size(), m, error));
    EXPECT_FALSE(error.empty());
}

// Each truncated case ends inside an open block, so the end of the text before its closing brace
// is refused; Empty and NotMetasequoia fail at the header.
INSTANTIATE_TEST_SUITE_P(
    Cases, MqoBadFiles,
    ::testing::Values(BadFile{"Empty", ""}, BadFile{"NotMetasequoia", "PNG\x89\r\n"},
                      BadFile{"TruncatedInVertices", kHeader + "Object \"o\" {\n\tvertex 3 {\n\t\t0 0 0\n"},
                      BadFile{"TruncatedInFaces",
                              kHeader + "Object \"o\" {\n\tvertex 3 {\n0 0 0\n1 0 0\n0 1 0\n}\n\tface 1 {\n3 V(0 1 2)"},
                      BadFile{"TruncatedInMaterials", kHeader + "Material 1 {\n\"m\" col(1 1 1 1)\n"},
                      BadFile{"TruncatedInSkippedBlock", kHeader + "Scene {\n\tamb 0.25 0.25 0.25\n"},
                      BadFile{"TruncatedObject", kHeader + "Object \"o\" {\n\tvisible 15\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MqoReader, BinaryGarbageAfterTheHeaderNeverCrashes) {
    std::string text = kHeader;
    // A linear congruential step with a fixed seed, so the same 20,000 bytes come every run; the
    // top byte of each state is appended.
    uint32_t x = 12345;
    for (int i = 0; i < 20000; ++i) {
        x = x * 1103515245u + 12345u;
        text += char(x >> 24);
        // Object, vertex and face headers are spliced in every 97 and 131 bytes so the parser
        // enters those blocks in the middle of garbage, with faces naming index 2 while a vertex
        // block claims only 2 vertices.
        if (i % 97 == 0) text += "\nObject \"g\" {\nvertex 2 {\n";
        if (i % 131 == 0) text += "\nface 3 {\n3 V(0 1 2)\n}\n";
    }
    MqoModel m;
    std::string error;
    // Whatever objects were kept, each face's indices must lie within that object's vertices; the
    // size_t cast makes a negative index show up as too large.
    ParseMqo(text.data(), text.size(), m, error);  // either answer will do; it must return
    for (const auto& o : m.objects)
        for (const auto& f : o.faces)
            for (int c = 0; c < f.count; ++c) EXPECT_LT(size_t(f.v[c]), o.vertices.size());
}

}  // namespace
