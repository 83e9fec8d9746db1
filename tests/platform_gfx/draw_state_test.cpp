/*
 * Tests the 2D draw state (blend mode, brightness, draw area, texture addressing and filter) and
 * the null backend's call recorder. Setters are checked through their getters or through the state
 * snapshot the recorder attaches to each call. For example, AreaInForce draws a 1x1 box while
 * recording and reads the draw area from that call. The recorder test shows the order it relies
 * on: Start before the calls to keep and Stop after them. Count and DrawCount go on counting
 * outside that window, while Calls and Find hold only what was recorded.
 */
#include <gtest/gtest.h>

#include "support/null_video.h"
#include "platform/gfx_internal.h"
#include "platform/null/recorder.h"
#include "support/png_fixture.h"

namespace {

using platform::null::CallKind;
using platform::null::Recorder;

class DrawState : public NullVideo {};

TEST_F(DrawState, BlendModeAndParameterAreCheckedAndClamped) {
    // Modes 0 to 3, 5 and 10 to 13 are accepted.
    for (int mode : {0, 1, 2, 3, 5, 10, 11, 12, 13}) EXPECT_EQ(SetBlendMode(mode, 100), 0) << mode;
    struct Case {
        int mode, param, wantMode, wantParam;
    };
    // Params clamp to 0..255; for an unknown mode (4, then -1) the mode and param from the case
    // before, BLEND_SUB and 255, stay in force.
    for (const Case c : {Case{BLEND_ADD, 300, BLEND_ADD, 255}, Case{BLEND_ALPHA, -20, BLEND_ALPHA, 0},
                         Case{BLEND_SUB, 255, BLEND_SUB, 255}, Case{4, 10, BLEND_SUB, 255},
                         Case{-1, 10, BLEND_SUB, 255}, Case{BLEND_ADD_X4, 0, BLEND_ADD_X4, 0}}) {
        SetBlendMode(c.mode, c.param);
        int mode = -9, param = -9;
        GetBlendMode(&mode, &param);
        EXPECT_EQ(mode, c.wantMode) << c.mode << "/" << c.param;
        EXPECT_EQ(param, c.wantParam) << c.mode << "/" << c.param;
    }
    EXPECT_EQ(SetBlendMode(4, 10), -1);  // an unknown mode changes nothing
}

TEST_F(DrawState, BrightnessClampsEachChannel) {
    struct Case {
        int r, g, b, wr, wg, wb;
    };
    // Each channel clamps on its own: 300 becomes 255, -5 and -100 become 0.
    for (const Case c : {Case{300, -5, 128, 255, 0, 128}, Case{255, -100, 113, 255, 0, 113}, Case{0, 0, 0, 0, 0, 0}}) {
        SetDrawBrightness(c.r, c.g, c.b);
        int r, g, b;
        GetDrawBrightness(&r, &g, &b);
        EXPECT_EQ((std::vector<int>{r, g, b}), (std::vector<int>{c.wr, c.wg, c.wb}));
    }
}

TEST_F(DrawState, ColoursKeepTheLowEightBits) {
    // -30 & 0xFF = 226 goes to bits 16 to 23, 256 & 0xFF = 0 gives green 0, and blue stays 255.
    EXPECT_EQ(GetColorValue(-30, 256, 255), (226u << 16) | 255u);
    // 18, 52 and 86 are 0x12, 0x34 and 0x56.
    EXPECT_EQ(GetColorValue(18, 52, 86), 0x123456u);
    const ColorBytes c = MakeColorBytes(300, -1, 2, 511);
    // 300 becomes 44 and 511 becomes 255 by masking, and -1 wraps to 255.
    EXPECT_EQ((std::vector<int>{c.r, c.g, c.b, c.a}), (std::vector<int>{44, 255, 2, 255}));
}

// The draw area as the recorder saw it on a box drawn now.
std::vector<int> AreaInForce() {
    Recorder::Start();
    DrawBox(0, 0, 1, 1, 0, 1);
    // Recording started just before the box, so the last call is that box.
    const platform::null::RecordedState s = Recorder::Calls().back().state;
    Recorder::Stop();
    return {s.areaX1, s.areaY1, s.areaX2, s.areaY2};
}

TEST_F(DrawState, DrawAreaStaysInsideTheTargetAndFollowsIt) {
    EXPECT_EQ(AreaInForce(), (std::vector<int>{0, 0, 800, 600}));
    // The requested area is clipped to the 800x600 back buffer.
    SetDrawArea(-10, -10, 900, 700);
    EXPECT_EQ(AreaInForce(), (std::vector<int>{0, 0, 800, 600}));
    SetDrawArea(50, 60, 40, 30);  // inverted: clips everything
    // An inverted request collapses to an empty rectangle at its first corner.
    EXPECT_EQ(AreaInForce(), (std::vector<int>{50, 60, 50, 60}));
    SetDrawArea(10, 20, 110, 220);
    EXPECT_EQ(AreaInForce(), (std::vector<int>{10, 20, 110, 220}));

    const int layer = MakeDrawableImage(64, 32, 1);
    ASSERT_EQ(SetDrawTarget(layer), 0);
    // On a 64x32 target the area becomes the whole target, and later requests are clipped to it.
    EXPECT_EQ(AreaInForce(), (std::vector<int>{0, 0, 64, 32}));
    SetDrawArea(0, 0, 100, 100);
    EXPECT_EQ(AreaInForce(), (std::vector<int>{0, 0, 64, 32}));
    ASSERT_EQ(SetDrawTarget(DRAW_TARGET_BACK), 0);
    // Going back to the back buffer brings back its full area, not the 10,20,110,220 area set
    // before the switch.
    EXPECT_EQ(AreaInForce(), (std::vector<int>{0, 0, 800, 600}));
    SetDrawArea(5, 5, 10, 10);
    ResetDrawArea();
    EXPECT_EQ(AreaInForce(), (std::vector<int>{0, 0, 800, 600}));
}

TEST_F(DrawState, TextureAddressModePerStage) {
    const platform::GraphicsState& g = platform::Gfx();
    // Stage -1 applies the mode to every stage.
    ASSERT_EQ(SetTextureAddressMode(TEXADDRESS_CLAMP, -1), 0);
    for (int s = 0; s < platform::kTextureStages; ++s) EXPECT_EQ(g.address[s], TEXADDRESS_CLAMP);
    ASSERT_EQ(SetTextureAddressMode(TEXADDRESS_MIRROR, 1), 0);
    EXPECT_EQ(g.address[0], TEXADDRESS_CLAMP);
    EXPECT_EQ(g.address[1], TEXADDRESS_MIRROR);
    // Modes 0 and 4 are out of range and stage kTextureStages is past the end; none of these
    // failures changes stage 0.
    EXPECT_EQ(SetTextureAddressMode(0, -1), -1);
    EXPECT_EQ(SetTextureAddressMode(4, 0), -1);
    EXPECT_EQ(SetTextureAddressMode(TEXADDRESS_WRAP, platform::kTextureStages), -1);
    EXPECT_EQ(g.address[0], TEXADDRESS_CLAMP);
    // Filter 3 is refused and 2 is accepted.
    EXPECT_EQ(SetTextureFilter(3), -1);
    EXPECT_EQ(SetTextureFilter(2), 0);
    EXPECT_EQ(g.filter, 2);
}

TEST_F(DrawState, RecorderKeepsCallsArgumentsAndStateInOrder) {
    const int image = testpng::LoadFromBytes(testpng::ProbePng(4, 2));
    Recorder::ResetCounts();
    DrawImage(1, 2, image, 1);  // counted, not kept
    Recorder::Start();
    SetBlendMode(BLEND_ADD, 160);
    SetDrawBrightness(255, 128, 0);
    DrawImageRotated(10, 20, 1.5, 0.25, image, 1, 1);
    SetBlendMode(BLEND_NONE, 255);
    DrawBox(1, 2, 3, 4, GetColorValue(1, 2, 3), 0);
    // Only the first vertex is filled in; its colour alpha of 4 is checked on calls[2].
    const Vertex2D strip[4] = {{0, 0, 0, 1, MakeColorBytes(1, 2, 3, 4), 0, 0}, {}, {}, {}};
    DrawPrimitive2DRhw(strip, 4, PRIM_TRIANGLE_STRIP, image, 1);
    DrawImage(0, 0, -1, 1);  // bad handles are recorded too
    FlipScreen();
    Recorder::Stop();
    DrawImage(1, 2, image, 1);

    const auto& calls = Recorder::Calls();
    // Five calls are kept: the rotated image, the box, the primitive, the bad-handle image and the
    // flip. SetBlendMode and SetDrawBrightness do not appear as calls; they show up only in each
    // call's state.
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_STREQ(calls[0].Name(), "DrawImageRotated");
    EXPECT_EQ(calls[0].argCount, 7);
    EXPECT_EQ(calls[0].IntArg(0), 10);
    EXPECT_DOUBLE_EQ(calls[0].Arg(2), 1.5);
    EXPECT_DOUBLE_EQ(calls[0].Arg(3), 0.25);
    EXPECT_EQ(calls[0].image, image);
    EXPECT_EQ(calls[0].IntArg(6), 1);
    EXPECT_EQ(calls[0].state.blendMode, BLEND_ADD);
    EXPECT_EQ(calls[0].state.blendParam, 160);
    EXPECT_EQ(calls[0].state.brightG, 128);
    EXPECT_EQ(calls[0].state.target, DRAW_TARGET_BACK);
    EXPECT_EQ(calls[1].kind, CallKind::DrawBox);
    EXPECT_EQ(calls[1].state.blendMode, BLEND_NONE);
    // GetColorValue(1, 2, 3) packs to 0x010203.
    EXPECT_EQ(static_cast<unsigned>(calls[1].Arg(4)), 0x010203u);
    EXPECT_EQ(calls[2].kind, CallKind::DrawPrimitive2DRhw);
    ASSERT_EQ(calls[2].vertices.size(), 4u);
    EXPECT_EQ(calls[2].vertices[0].color.a, 4);
    EXPECT_EQ(calls[3].image, -1);
    EXPECT_EQ(calls[4].kind, CallKind::FlipScreen);
    EXPECT_EQ(Recorder::Find(CallKind::DrawImage).size(), 1u);

    // One DrawImage before Start, one during recording and one after Stop.
    EXPECT_EQ(Recorder::Count(CallKind::DrawImage), 3u);
    EXPECT_EQ(Recorder::Count(CallKind::FlipScreen), 1u);
    // Three DrawImage calls plus the rotated image, box and primitive make 6; the flip is not a
    // draw.
    EXPECT_EQ(Recorder::DrawCount(), 6u);
}

}  // namespace
