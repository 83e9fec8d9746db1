// Matrices, the default camera of each draw target and the 3D state on the
// null backend.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/camera3d.h"
#include "support/null_video.h"

namespace {

constexpr float kTolerance = 1e-3f;

void ExpectNear(Vector3 got, Vector3 want) {
    EXPECT_NEAR(got.x, want.x, kTolerance);
    EXPECT_NEAR(got.y, want.y, kTolerance);
    EXPECT_NEAR(got.z, want.z, kTolerance);
}

TEST(Matrices, RotationsTurnRowVectorsTheUsualWay) {
    const float a = 0.5f, c = std::cos(a), s = std::sin(a);
    const Vector3 p{1, 2, 3};
    ExpectNear(TransformVector(p, MakeRotationMatrixX(a)), {1, 2 * c - 3 * s, 2 * s + 3 * c});
    ExpectNear(TransformVector(p, MakeRotationMatrixY(a)), {1 * c + 3 * s, 2, -1 * s + 3 * c});
    ExpectNear(TransformVector(p, MakeRotationMatrixZ(a)), {1 * c - 2 * s, 1 * s + 2 * c, 3});
}

TEST(Matrices, ChainsApplyLeftToRight) {
    const Matrix4 scaleThenMove = MultiplyMatrix(MakeScaleMatrix({2, 3, 1}), MakeTranslationMatrix({10, 20, 30}));
    ExpectNear(TransformVector({1, 1, 1}, scaleThenMove), {12, 23, 31});
    const Matrix4 moveThenScale = MultiplyMatrix(MakeTranslationMatrix({10, 20, 30}), MakeScaleMatrix({2, 3, 1}));
    ExpectNear(TransformVector({1, 1, 1}, moveThenScale), {22, 63, 31});
    // A quarter turn about Z then a move: (1, 0, 0) -> (0, 1, 0) -> (5, 1, 0).
    const Matrix4 turnThenMove =
        MultiplyMatrix(MakeRotationMatrixZ(3.1415927f / 2), MakeTranslationMatrix({5, 0, 0}));
    ExpectNear(TransformVector({1, 0, 0}, turnThenMove), {5, 1, 0});
}

class Camera3DTest : public NullVideo {};

struct Mapping {
    int w, h;
};

// (x, y, 0) lands on pixel (x, h - y) for the default camera of a target.
void ExpectDefaultMapping(int w, int h) {
    for (Vector3 p : {Vector3{0, 0, 0}, Vector3{float(w) / 2, float(h) / 2, 0}, Vector3{100, 50, 0},
                      Vector3{float(w), float(h), 0}, Vector3{float(w) - 30, 17, 0}}) {
        float px = 0, py = 0;
        ASSERT_TRUE(platform::ProjectToTarget(p, px, py));
        EXPECT_NEAR(px, p.x, 0.01f) << w << "x" << h;
        EXPECT_NEAR(py, float(h) - p.y, 0.01f) << w << "x" << h;
    }
}

TEST_F(Camera3DTest, DefaultCameraOfTheBackBufferAndOfAnImage) {
    ExpectDefaultMapping(800, 600);
    const int image = MakeDrawableImage(1024, 1024);
    ASSERT_GT(image, 0);
    SetCameraPositionAngles({0, 0, 0}, 0.3f, 0.2f, 0.1f);
    ASSERT_EQ(SetDrawTarget(image), 0);
    ExpectDefaultMapping(1024, 1024);
    EXPECT_NEAR(platform::Camera().position.z, -512.0f / std::tan(3.14159265f / 6), 0.01f);
    ASSERT_EQ(SetDrawTarget(DRAW_TARGET_BACK), 0);
    ExpectDefaultMapping(800, 600);
}

TEST_F(Camera3DTest, SettersOnlyStoreAndATargetSwitchKeepsClipDepthAndFog) {
    SetCameraNearFar(0, 5000);
    SetZBufferEnabled3D(1);
    SetFogEnabled(1);
    SetFogColor(300, -5, 40);
    SetFogRange(1500, 2048);
    SetDrawTarget(DRAW_TARGET_BACK);
    const platform::Camera3D& c = platform::Camera();
    EXPECT_TRUE(c.depthTest);
    EXPECT_TRUE(c.depthWrite);
    EXPECT_TRUE(c.fog);
    EXPECT_EQ(c.fogR, 255);
    EXPECT_EQ(c.fogG, 0);
    EXPECT_EQ(c.fogB, 40);
    EXPECT_FLOAT_EQ(c.fogStart, 1500);
    EXPECT_FLOAT_EQ(c.farClip, 5000);
    // A near plane of 0 still draws: it is clamped.
    EXPECT_FLOAT_EQ(platform::EffectiveNear(c), kMinNearClip);
    SetZWriteEnabled3D(0);
    EXPECT_TRUE(c.depthTest);
    EXPECT_FALSE(c.depthWrite);
    SetCameraNearFar(100, 50);  // far in front of near
    EXPECT_GT(platform::EffectiveFar(c), platform::EffectiveNear(c));
}

TEST_F(Camera3DTest, CameraAnglesTurnTheView) {
    // Looking along +z from the origin, a point straight ahead lands in the
    // middle; turning right by a quarter turn brings +x there instead.
    SetCameraPositionAngles({0, 0, 0}, 0, 0, 0);
    float px, py;
    ASSERT_TRUE(platform::ProjectToTarget({0, 0, 100}, px, py));
    EXPECT_NEAR(px, 400, 0.01f);
    EXPECT_NEAR(py, 300, 0.01f);
    SetCameraPositionAngles({0, 0, 0}, 0, 3.1415927f / 2, 0);
    ASSERT_TRUE(platform::ProjectToTarget({100, 0, 0}, px, py));
    EXPECT_NEAR(px, 400, 0.01f);
    EXPECT_FALSE(platform::ProjectToTarget({0, 0, 100}, px, py) && std::abs(px - 400) < 1);
    // Looking down: a point below the eye ahead comes up to the middle.
    SetCameraPositionAngles({0, 0, 0}, 3.1415927f / 4, 0, 0);
    ASSERT_TRUE(platform::ProjectToTarget({0, -100, 100}, px, py));
    EXPECT_NEAR(py, 300, 0.01f);
    // Behind the eye is not drawn.
    SetCameraPositionAngles({0, 0, 0}, 0, 0, 0);
    EXPECT_FALSE(platform::ProjectToTarget({0, 0, -10}, px, py));
}

TEST_F(Camera3DTest, EndLibraryPutsEveryDefaultBack) {
    SetFogEnabled(1);
    SetCameraNearFar(3, 4);
    EndLibrary();
    ASSERT_EQ(InitLibrary(), 0);
    EXPECT_FALSE(platform::Camera().fog);
    EXPECT_FLOAT_EQ(platform::Camera().nearClip, 1.0f);
    EXPECT_FLOAT_EQ(platform::Camera().farClip, 10000.0f);
    EXPECT_EQ(platform::Camera().fogR, 255);
    EXPECT_FLOAT_EQ(platform::Camera().fogStart, 1000.0f);
    EXPECT_FLOAT_EQ(platform::Camera().fogEnd, 3500.0f);
}

}  // namespace
