// The pieces every 3D background shares: the camera setting as it reaches
// the platform, the tunnel's rings, indices and scrolling texture, and the
// skybox's faces and the addressing it leaves behind.
#include <gtest/gtest.h>

#include <cmath>

#include "backgrounds/camera_setting.h"
#include "backgrounds/skybox.h"
#include "backgrounds/tunnel_mesh.h"
#include "platform/camera3d.h"
#include "platform/gfx_internal.h"
#include "platform/models.h"
#include "platform/null/recorder.h"
#include "platform/platform.h"
#include "support/null_video.h"

namespace {

using platform::null::CallKind;
using platform::null::Recorder;

using CameraSetting = NullVideo;

// The fields changed beforehand are overwritten by the defaults, and those defaults reach the
// platform: fog comes on again although it was switched off first, and depth test and depth write
// are both on.
TEST_F(CameraSetting, InitAndApplyPushesTheDefaultsAndDiscardsChanges) {
    CCameraSetting camera;
    camera.fogRed = 10;
    camera.cameraX = -5.0f;
    camera.angleTwist = 1.0f;
    camera.zBufferEnabled = false;
    SetFogEnabled(0);
    camera.InitAndApply();
    EXPECT_EQ(camera.fogRed, 255);
    EXPECT_EQ(camera.cameraX, 400.0f);
    EXPECT_EQ(camera.angleTwist, 0.0f);
    const platform::Camera3D& c = platform::Camera();
    EXPECT_TRUE(c.fog);
    EXPECT_EQ(c.fogR, 255);
    EXPECT_EQ(c.fogG, 255);
    EXPECT_EQ(c.fogB, 255);
    EXPECT_EQ(c.fogStart, 1000.0f);
    EXPECT_EQ(c.fogEnd, 3500.0f);
    EXPECT_TRUE(c.depthTest);
    EXPECT_TRUE(c.depthWrite);
    EXPECT_EQ(c.nearClip, 1.0f);
    EXPECT_EQ(c.farClip, 10000.0f);
    EXPECT_EQ(c.position.x, 400.0f);
    EXPECT_EQ(c.position.y, 300.0f);
    EXPECT_EQ(c.position.z, 0.0f);
    EXPECT_EQ(c.vertical, 0.0f);
    EXPECT_EQ(c.horizontal, 0.0f);
    EXPECT_EQ(c.twist, 0.0f);
    // 80 degrees with the game's 3.14, not pi (which would give 1.3962634).
    EXPECT_FLOAT_EQ(platform::ModelLoadSmoothingAngle(), 1.3955556f);
}

// Apply pushes the fog colour and range, the clip planes, the position and the angles, but not the
// depth or fog switches, which stay off as they were set just before.
TEST_F(CameraSetting, ApplyMovesTheCameraButNotTheSwitches) {
    CCameraSetting camera;
    camera.InitAndApply();
    SetZBufferEnabled3D(0);
    SetFogEnabled(0);
    camera.fogGreen = 100;
    camera.fogEnd = 2000.0f;
    camera.nearClip = 20.0f;
    camera.cameraY = -50.0f;
    camera.angleVertical = 1.57f;
    camera.smoothingAngleDegrees = 10.0f;
    camera.Apply();
    const platform::Camera3D& c = platform::Camera();
    EXPECT_EQ(c.fogG, 100);
    EXPECT_EQ(c.fogEnd, 2000.0f);
    EXPECT_EQ(c.nearClip, 20.0f);
    EXPECT_EQ(c.position.y, -50.0f);
    EXPECT_EQ(c.vertical, 1.57f);
    EXPECT_FALSE(c.depthTest);
    EXPECT_FALSE(c.fog);
    // The 10-degree smoothing field does not change the model smoothing angle, which keeps the
    // value InitAndApply set.
    EXPECT_FLOAT_EQ(platform::ModelLoadSmoothingAngle(), 1.3955556f);
}

using TunnelMesh = NullVideo;

// Quad i uses vertices 2i to 2i+3 as two triangles, (a, a+1, a+2) and (a+3, a+2, a+1); for quad 1
// that is 2,3,4,5,4,3. The 29 quads fill 174 of the 180 indices.
TEST_F(TunnelMesh, IndicesJoinTheRingsIntoTwentyNineQuads) {
    CTunnelMesh tube;
    tube.Init();
    for (int i = 0; i < 29; ++i) {
        const uint16_t a = uint16_t(2 * i);
        const uint16_t want[6] = {a, uint16_t(a + 1), uint16_t(a + 2), uint16_t(a + 3), uint16_t(a + 2),
                                  uint16_t(a + 1)};
        for (int k = 0; k < 6; ++k) EXPECT_EQ(tube.indices[6 * i + k], want[k]) << "quad " << i;
    }
    // The six indices past the last quad stay zero.
    for (int k = 174; k < 180; ++k) EXPECT_EQ(tube.indices[k], 0);
    // The seam at angle 0 points to +x, and the last vertex repeats the first
    // with u 1.
    EXPECT_FLOAT_EQ(tube.frontRing[0].pos.x, 900.0f);
    // With the spin test below placing the seam at (400, 800), the rings are centred on (400, 300)
    // with radius 500, so angle 0 gives x 900; the two rings sit 1024 either side of z -100.
    EXPECT_FLOAT_EQ(tube.frontRing[0].pos.y, 300.0f);
    EXPECT_FLOAT_EQ(tube.frontRing[0].pos.z, -100.0f + 1024.0f);
    EXPECT_FLOAT_EQ(tube.backRing[0].pos.z, -100.0f - 1024.0f);
    // Vertex 29 lies back on the seam only to within 1e-3, since it comes from the sine and cosine
    // of a full turn.
    EXPECT_NEAR(tube.frontRing[29].pos.x, 900.0f, 1e-3f);
    EXPECT_NEAR(tube.frontRing[29].pos.y, 300.0f, 1e-3f);
    EXPECT_FLOAT_EQ(tube.frontRing[29].u, 1.0f);
    // v runs from 0 on the front ring to 1 on the back ring: one texture repeat along the tube.
    EXPECT_EQ(tube.frontRing[0].v, 0.0f);
    EXPECT_EQ(tube.backRing[0].v, 1.0f);
}

// Fifty updates move both rings' v down by exactly one repeat (front 0 to -1, back 1 to 0), a step
// of -0.02 per update, and frame counts the updates.
TEST_F(TunnelMesh, TheTextureScrollsOneRepeatInFiftyUpdatesAndStaysWithinOne) {
    CTunnelMesh tube;
    tube.Init();
    for (int i = 0; i < 50; ++i) tube.Update();
    EXPECT_NEAR(tube.frontRing[7].v, -1.0f, 1e-5f);
    EXPECT_NEAR(tube.backRing[7].v, 0.0f, 1e-5f);
    EXPECT_EQ(tube.frame, 50);
    // Hours of scrolling both ways: the co-ordinates stay within one repeat
    // of 0, the rings one repeat apart and the seam column one u past the
    // first, so the texture keeps its precision.
    tube.uSpeed = 0.7;
    tube.vSpeed = 3.3;
    for (int i = 0; i < 400000; ++i) tube.Update();
    for (int i = 0; i < CTunnelMesh::kRingVertices; ++i) {
        EXPECT_LE(std::fabs(tube.frontRing[i].v), 1.0f + 0.034f) << i;
        EXPECT_NEAR(tube.backRing[i].v - tube.frontRing[i].v, 1.0f, 1e-4f) << i;
        EXPECT_LE(std::fabs(tube.frontRing[i].u), 2.0f + 0.01f) << i;
        // Column i keeps a u offset of i/29 from column 0, so column 29 sits exactly one u past
        // it.
        EXPECT_NEAR(tube.frontRing[i].u - tube.frontRing[0].u, i / 29.0f, 1e-4f) << i;
    }
}

// The first Update places the rings at the current turn and then adds 90 degrees; the second
// places them at 90, moving the seam from (900, 300) to (400, 800).
TEST_F(TunnelMesh, SpinTurnsTheRingsAndDrawLeavesAlphaBlending) {
    CTunnelMesh tube;
    tube.Init();
    tube.spinDegrees = 90.0;
    tube.Update();  // placed at 0 degrees, then the turn grows
    tube.Update();  // placed at 90
    EXPECT_NEAR(tube.frontRing[0].pos.x, 400.0f, 1e-3f);
    EXPECT_NEAR(tube.frontRing[0].pos.y, 800.0f, 1e-3f);
    tube.blendMode = BLEND_ADD;
    tube.blendParam = 128;
    Recorder::Start();
    tube.Draw();
    tube.visible = false;
    tube.Draw();
    // Only the visible Draw produces a call: one indexed draw of both 30-vertex rings with all 180
    // indices, in the tube's own blend. Afterwards the platform blend is alpha at 255.
    Recorder::Stop();
    const auto draws = Recorder::Find(CallKind::DrawIndexedTriangles3D);
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].vertices3D.size(), 60u);
    EXPECT_EQ(draws[0].indices.size(), 180u);
    EXPECT_EQ(draws[0].state.blendMode, BLEND_ADD);
    EXPECT_EQ(draws[0].state.blendParam, 128);
    int mode = 0, param = 0;
    GetBlendMode(&mode, &param);
    EXPECT_EQ(mode, BLEND_ALPHA);
    EXPECT_EQ(param, 255);
}

using Skybox = NullVideo;

// A default-constructed skybox records no calls at all, not even state changes.
TEST_F(Skybox, NothingIsDrawnBeforeItsSizeAndCentreAreGiven) {
    CSkybox box;
    Recorder::Start();
    box.Draw();
    Recorder::Stop();
    EXPECT_TRUE(Recorder::Calls().empty());
}

// Init with size 1000 and centre (400, 300, 200) puts the corners 1000 from the centre on each
// axis, for example x 400 - 1000 = -600 and z 200 + 1000 = 1200.
TEST_F(Skybox, FacesSitAroundTheCentreAndWrapAddressingIsLeftOn) {
    CSkybox box;
    box.Init(1000.0f, 400, 300, 200);
    EXPECT_EQ(box.faces[0][0].pos.x, -600.0f);
    EXPECT_EQ(box.faces[0][0].pos.y, -700.0f);
    EXPECT_EQ(box.faces[0][0].pos.z, 1200.0f);
    EXPECT_EQ(box.faces[5][3].pos.x, 1400.0f);
    EXPECT_EQ(box.faces[5][3].pos.y, 1300.0f);
    EXPECT_EQ(box.faces[5][3].pos.z, 1200.0f);
    EXPECT_EQ(box.faces[2][3].u, 1.0f);
    EXPECT_EQ(box.faces[2][3].v, 1.0f);
    SetTextureAddressMode(TEXADDRESS_MIRROR);
    SetBlendMode(BLEND_SUB, 40);
    Recorder::Start();
    box.Draw();
    Recorder::Stop();
    const auto faces = Recorder::Find(CallKind::DrawPrimitive3D);
    ASSERT_EQ(faces.size(), 6u);
    for (const auto& f : faces) {
        // Faces are drawn clamped, whatever addressing the caller left, and in the caller's blend.
        EXPECT_EQ(f.state.addressMode, TEXADDRESS_CLAMP);
        EXPECT_EQ(f.state.blendMode, BLEND_SUB);  // the caller's blend
    }
    const auto glows = Recorder::Find(CallKind::DrawBillboard);
    ASSERT_EQ(glows.size(), 2u);
    for (const auto& g : glows) {
        // The two glows are additive billboards at 90.
        EXPECT_EQ(g.state.blendMode, BLEND_ADD);
        EXPECT_EQ(g.state.blendParam, 90);
        EXPECT_EQ(g.Arg(1), -700.0);  // 1000 above the centre
    }
    // Glow angle 0: both unrotated, on top of each other.
    EXPECT_EQ(glows[0].Arg(6), 0.0);
    EXPECT_EQ(glows[1].Arg(6), 0.0);
    // After Draw, texture stage 0 addressing is left on wrap rather than the caller's mirror, and
    // the blend is reset to alpha at 255.
    EXPECT_EQ(platform::Gfx().address[0], TEXADDRESS_WRAP);
    int mode = 0, param = 0;
    GetBlendMode(&mode, &param);
    EXPECT_EQ(mode, BLEND_ALPHA);
    EXPECT_EQ(param, 255);
}

}  // namespace
