// What the 3D draws hand to the null backend's recorder, and their answers
// on bad input.
#include <gtest/gtest.h>

#include <vector>

#include "platform/null/recorder.h"
#include "support/null_video.h"
#include "support/png_fixture.h"

namespace {

using platform::null::CallKind;
using platform::null::Recorder;

// Leaves every other field zeroed and sets a fixed colour (255, 128, 0, 255), so the tests can
// check that the colour survives recording.
Vertex3D V(float x, float y, float z) {
    Vertex3D v{};
    v.pos = {x, y, z};
    v.dif = MakeColorBytes(255, 128, 0, 255);
    return v;
}

class Draw3DRecord : public NullVideo {};

TEST_F(Draw3DRecord, PrimitivesKeepTheirVerticesAndState) {
    const Vertex3D strip[4] = {V(0, 0, 0), V(1, 0, 0), V(0, 1, 0), V(1, 1, 0)};
    // The blend state is set before recording starts; each recorded call carries a snapshot of the
    // state in force when it was made.
    SetBlendMode(BLEND_ADD, 77);
    Recorder::Start();
    // Four strip vertices make two triangles.
    EXPECT_EQ(DrawPrimitive3D(strip, 4, PRIM_TRIANGLE_STRIP, kUntexturedImage, 1), 0);
    const uint16_t indices[6] = {0, 1, 2, 2, 1, 3};
    EXPECT_EQ(DrawIndexedTriangles3D(strip, 4, indices, 2, kUntexturedImage, 1), 0);
    Recorder::Stop();
    // Find returns only calls of the given kind, so the indexed draw does not show up here.
    const auto prim = Recorder::Find(CallKind::DrawPrimitive3D);
    ASSERT_EQ(prim.size(), 1u);
    EXPECT_EQ(prim[0].IntArg(0), 4);
    EXPECT_EQ(prim[0].IntArg(1), PRIM_TRIANGLE_STRIP);
    EXPECT_EQ(prim[0].state.blendMode, BLEND_ADD);
    EXPECT_EQ(prim[0].state.blendParam, 77);
    ASSERT_EQ(prim[0].vertices3D.size(), 4u);
    EXPECT_FLOAT_EQ(prim[0].vertices3D[3].pos.y, 1.0f);
    EXPECT_EQ(prim[0].vertices3D[0].dif.g, 128);
    const auto indexed = Recorder::Find(CallKind::DrawIndexedTriangles3D);
    ASSERT_EQ(indexed.size(), 1u);
    // The six indices are kept in order, not just counted.
    EXPECT_EQ(indexed[0].indices, std::vector<uint16_t>(indices, indices + 6));
}

TEST_F(Draw3DRecord, BadInputDrawsNothingAndNeverReadsPastTheArrays) {
    const Vertex3D tri[3] = {V(0, 0, 0), V(1, 0, 0), V(0, 1, 0)};
    // An index past the vertices leaves its triangle out; a degenerate one is fine.
    const uint16_t indices[6] = {0, 1, 7, 0, 0, 1};
    platform::ResetVideoStats();
    EXPECT_EQ(DrawIndexedTriangles3D(tri, 3, indices, 2, kUntexturedImage, 1), 0);
    EXPECT_EQ(platform::GetVideoStats().vertices, 3u);  // only the degenerate one reached the backend
    // A null vertex array or a negative triangle count fails before anything is drawn.
    EXPECT_EQ(DrawIndexedTriangles3D(nullptr, 3, indices, 1, kUntexturedImage, 1), -1);
    EXPECT_EQ(DrawIndexedTriangles3D(tri, 3, indices, -1, kUntexturedImage, 1), -1);
    // Line lists are refused for 3D primitives.
    EXPECT_EQ(DrawPrimitive3D(tri, 3, PRIM_LINE_LIST, kUntexturedImage, 1), -1);
    EXPECT_EQ(DrawPrimitive3D(tri, 3, PRIM_TRIANGLE_LIST, 12345, 1), -1);  // not an image
    EXPECT_EQ(DrawPrimitive3D(tri, 2, PRIM_TRIANGLE_STRIP, kUntexturedImage, 1), 0);  // too few: nothing
    // Image handle -1 is refused.
    EXPECT_EQ(DrawBillboard({0, 0, 0}, 0.5f, 0.5f, 16, 0, -1, 1), -1);
}

TEST_F(Draw3DRecord, BillboardsRecordPositionAndShape) {
    const int image = testpng::LoadFromBytes(testpng::SolidPng(4, 4, {255, 255, 255, 255}));
    Recorder::Start();
    // Arguments are recorded flat in call order, with the position taking indices 0 to 2, so 0.25
    // lands at 4, 32 at 5 and the final 1 at 9.
    EXPECT_EQ(DrawBillboard({400, 300, 50}, 0.5f, 0.25f, 32, 1.5f, image, 1, 1), 0);
    Recorder::Stop();
    const auto b = Recorder::Find(CallKind::DrawBillboard);
    ASSERT_EQ(b.size(), 1u);
    EXPECT_FLOAT_EQ(float(b[0].Arg(2)), 50.0f);
    EXPECT_FLOAT_EQ(float(b[0].Arg(4)), 0.25f);
    EXPECT_FLOAT_EQ(float(b[0].Arg(5)), 32.0f);
    EXPECT_EQ(b[0].image, image);
    EXPECT_EQ(b[0].IntArg(9), 1);
}

TEST_F(Draw3DRecord, MakeColorBytesKeepsTheLowEightBits) {
    // 257 & 0xFF = 1, -1 wraps to 255 and 1000 & 0xFF = 232.
    const ColorBytes c = MakeColorBytes(256 + 1, 2, -1, 1000);
    EXPECT_EQ(c.r, 1);
    EXPECT_EQ(c.g, 2);
    EXPECT_EQ(c.b, 255);
    EXPECT_EQ(c.a, 1000 & 0xFF);
}

}  // namespace
