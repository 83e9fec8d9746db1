// The stage-3 background on the null backend with the generated data: what
// loading and freeing leave behind, the camera's flight and the sprites'
// schedule, the model field's scrolling, fading and wrapping, the detail
// levels, missing files, and the stage loader, restart, leaving and boot
// that drive it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "backgrounds/stage3_background.h"
#include "core/stage_background_dispatch.h"
#include "harness/game_harness.h"
#include "live_image.h"
#include "platform/camera3d.h"
#include "platform/image_table.h"
#include "platform/platform.h"
#include "scenes/scenes.h"
#include "scenes/stage_start.h"

namespace {

using platform::null::CallKind;
using platform::null::RecordedCall;
using platform::null::Recorder;

float OpacityOf(int model) {
    float opacity = -1.0f;
    platform::GetModelPlacement(model, nullptr, &opacity);
    return opacity;
}

Vector3 PositionOf(int model) {
    Vector3 p{-1, -1, -1};
    platform::GetModelPlacement(model, &p, nullptr);
    return p;
}

struct Stage3 : ::testing::Test {
    harness::GameHarness h;
    CStage3Background& bg() { return h.Game().stage3Background; }
    CStage3ModelField& field() { return bg().modelField; }
    void SetUp() override {
        ASSERT_TRUE(h.Started());
        h.Game().options.field[cfg::kBackgroundLevel] = 0;
        h.EnterStage(3);
    }
    void TearDown() override { bg().FreeResources(); }
    void Load() {
        bg().Load();
        bg().Reset();
    }
    // Updates for stage frames first..last.
    void Run(int32_t first, int32_t last) {
        for (int32_t f = first; f <= last; ++f) bg().Update(f);
    }
    std::vector<RecordedCall> DrawRecorded() {
        Recorder::Start();
        bg().Draw();
        Recorder::Stop();
        return Recorder::Calls();
    }
};

size_t CountOf(const std::vector<RecordedCall>& calls, CallKind kind) {
    return size_t(std::count_if(calls.begin(), calls.end(), [&](const RecordedCall& c) { return c.kind == kind; }));
}

TEST_F(Stage3, LoadingTwiceAndFreeingLeaveNoPictureOrModelBehind) {
    const int images = platform::ImageHandleCount(), models = platform::ModelHandleCount();
    Load();
    // The ten pictures, and the textures the pillar and cube files name
    // (loaded with them; the field then swaps in its own).
    EXPECT_EQ(platform::ImageHandleCount(), images + 12);
    // Seven pillars, seven panels, the cube model and its 300 duplicates.
    EXPECT_EQ(platform::ModelHandleCount(), models + 315);
    ASSERT_EQ(field().cubes.size(), 300u);
    for (int i = 0; i < CStage3Background::kImages; ++i) EXPECT_TRUE(Live(bg().images[i])) << i;
    for (int i = 0; i < CStage3ModelField::kTextures; ++i) EXPECT_TRUE(Live(field().textures[i])) << i;
    for (int i = 0; i < CStage3ModelField::kModels; ++i) EXPECT_GT(field().models[i], 0) << i;
    EXPECT_EQ(bg().sprites[4].image, bg().images[2]);  // a green pattern
    EXPECT_EQ(bg().sprites[2].image, bg().images[9]);  // the last backdrop
    EXPECT_EQ(field().parts[0].textureIndex, 0);       // the pillar's material 0 is textured
    EXPECT_EQ(field().parts[7].textureIndex, -1);      // the panel's is not
    EXPECT_EQ(field().cubes[0].textureIndex, 0);

    // A second load without a free replaces the first instead of doubling it.
    Load();
    EXPECT_EQ(platform::ImageHandleCount(), images + 12);
    EXPECT_EQ(platform::ModelHandleCount(), models + 315);
    EXPECT_EQ(field().cubes.size(), 300u);

    bg().FreeResources();
    EXPECT_EQ(platform::ImageHandleCount(), images);
    EXPECT_EQ(platform::ModelHandleCount(), models);
    EXPECT_FALSE(field().loaded);
    EXPECT_TRUE(field().cubes.empty());
    for (int i = 0; i < CStage3ModelField::kTextures; ++i) EXPECT_TRUE(Live(field().textures[i])) << "kept " << i;
    // Nothing draws a freed handle.
    for (const RecordedCall& c : DrawRecorded()) EXPECT_LE(c.image, 0) << c.Name();
}

TEST_F(Stage3, TheCameraLooksStraightDownTheShaftFromFrame830) {
    Load();
    EXPECT_EQ(field().camera.nearClip, 20.0f);
    EXPECT_EQ(field().camera.farClip, 7500.0f);
    Run(0, 829);
    EXPECT_NE(field().camera.angleVertical, 1.57f);
    bg().Update(830);
    EXPECT_EQ(field().camera.angleVertical, 1.57f);
    EXPECT_EQ(field().scrollSpeed, 15.0f);
    Run(831, 1599);
    EXPECT_EQ(field().camera.angleVertical, 1.57f);
    bg().Update(1600);
    EXPECT_FLOAT_EQ(field().camera.angleVertical, 1.57f + 0.062800002f);
    // The platform's camera follows, at (400, 300, 0) with the field's clips.
    const platform::Camera3D& c = platform::Camera();
    EXPECT_FLOAT_EQ(c.vertical, field().camera.angleVertical);
    EXPECT_EQ(c.position.x, 400.0f);
    EXPECT_EQ(c.position.y, 300.0f);
    EXPECT_EQ(c.position.z, 0.0f);
    EXPECT_EQ(c.nearClip, 20.0f);
    EXPECT_EQ(c.farClip, 7500.0f);
    // Frames before the stage starts change nothing.
    const CCameraSetting before = field().camera;
    bg().Update(-5);
    EXPECT_EQ(field().camera.angleHorizontal, before.angleHorizontal);
}

TEST_F(Stage3, PartsFadeWithHeightAndWrapAt3600) {
    Load();
    // Pillars fade in floating point: 0.8 at the middle, 0.05 at 2700.
    field().parts[0].offsetY = 2695;
    field().parts[3].offsetY = -5;
    field().cubes[0].offsetY = 2695;
    bg().Update(6120);  // scroll speed 5: cubes move 2.5, truncated to 2
    EXPECT_EQ(field().scrollSpeed, 5.0f);
    EXPECT_EQ(field().parts[0].offsetY, 2700);
    EXPECT_NEAR(OpacityOf(field().parts[0].model), 0.05f, 1e-6f);
    EXPECT_NEAR(OpacityOf(field().parts[3].model), 0.8f, 1e-6f);
    EXPECT_EQ(field().cubes[0].offsetY, 2697);
    EXPECT_EQ(OpacityOf(field().cubes[0].model), 0.0f);  // 0.5 - 0.749, clamped

    // At 3600 a pillar comes back at -2700 in the same step; its model
    // follows at the next step.
    field().parts[1].offsetY = 3590;
    for (CStage3ModelPart& cube : field().cubes) cube.offsetY = 3595;
    bg().Update(2400);  // scroll speed 10: cubes move 5
    EXPECT_EQ(field().parts[1].offsetY, -2700);
    EXPECT_EQ(PositionOf(field().parts[1].model).y, 3600.0f);
    bg().Update(2401);
    EXPECT_EQ(field().parts[1].offsetY, -2690);
    EXPECT_EQ(PositionOf(field().parts[1].model).y, -2690.0f);
    // Every cube took a new place out of the shaft's column.
    for (const CStage3ModelPart& cube : field().cubes) {
        EXPECT_EQ(cube.offsetY, -2695);  // wrapped, then one step at half speed
        if (cube.offsetX >= -299 && cube.offsetX <= 1099) {
            EXPECT_TRUE(cube.z < -299 || cube.z > 1099) << cube.z;
        }
    }
}

TEST_F(Stage3, SpritesFollowTheirScheduleAndBlendsAreClampedWhenDrawn) {
    Load();
    Run(0, 2409);
    EXPECT_TRUE(bg().sprites[0].moving);
    EXPECT_FALSE(bg().sprites[1].moving);
    EXPECT_FALSE(bg().sprites[7].moving);
    Run(2410, 2489);
    // The second backdrop fades in by 4 a frame: 316 at its frame 2489.
    EXPECT_EQ(bg().sprites[1].blendParam, 316);
    EXPECT_TRUE(bg().sprites[1].moving);
    EXPECT_EQ(bg().sprites[3].blendMode, BLEND_SUB);
    EXPECT_NEAR(bg().sprites[11].scale, 2.0 - 70 * 0.018, 1e-9);
    const auto calls = DrawRecorded();
    const auto second = std::find_if(calls.begin(), calls.end(), [&](const RecordedCall& c) {
        return c.kind == CallKind::DrawImageRotated && c.image == bg().images[1];
    });
    ASSERT_NE(second, calls.end());
    EXPECT_EQ(second->state.blendParam, 255);
    bg().Update(2490);
    EXPECT_FALSE(bg().sprites[0].moving);
    EXPECT_EQ(bg().sprites[11].scale, double(0.7f));
    EXPECT_EQ(bg().sprites[7].blendParam, 200);
}

struct LevelCase {
    int32_t level;
    size_t sprites, models;
};

TEST_F(Stage3, DetailLevelsLeaveOutModelsThenTheLastSixSprites) {
    Load();
    for (const LevelCase& c : {LevelCase{0, 12, 314}, LevelCase{1, 12, 0}, LevelCase{2, 6, 0}}) {
        bg().detailLevel = c.level;
        const auto calls = DrawRecorded();
        EXPECT_EQ(CountOf(calls, CallKind::DrawImageRotated), c.sprites) << "level " << c.level;
        EXPECT_EQ(CountOf(calls, CallKind::DrawModelFrame), c.models) << "level " << c.level;
    }
    // Level 1 still moves the field and flies the camera.
    const int32_t y = field().parts[0].offsetY;
    Run(0, 10);
    EXPECT_NE(field().parts[0].offsetY, y);
    EXPECT_NE(field().camera.angleHorizontal, 0.0f);
}

TEST_F(Stage3, TheStageLoaderRestartAndLeavingDriveIt) {
    const int models = platform::ModelHandleCount();
    CGameSystem& game = h.Game();
    game.stageNo = 3;
    game.stageCleared = 0;
    SceneStageStart(0);
    EXPECT_TRUE(field().loaded);
    EXPECT_EQ(platform::ModelHandleCount(), models + 315);
    // The in-game frame's background step runs it through the stage-3 scenery.
    for (int i = 0; i < 20; ++i) UpdateStageBackground(&game);
    EXPECT_EQ(bg().sprites[0].frame, 20);
    Recorder::Start();
    DrawStageBackground(&game);
    Recorder::Stop();
    EXPECT_EQ(Recorder::Find(CallKind::DrawModelFrame).size(), 314u);  // cubes, panels, pillars
    RestartStage(0x80);
    EXPECT_EQ(bg().sprites[0].frame, 0);
    EXPECT_EQ(field().camera.angleHorizontal, 0.0f);
    EXPECT_EQ(field().parts[0].offsetY, 2700);
    EXPECT_TRUE(field().loaded);
    SceneLeaveGame();
    EXPECT_FALSE(field().loaded);
    EXPECT_EQ(platform::ModelHandleCount(), models);
}

TEST(Stage3Boot, CopiesTheBackgroundLevelOnce) {
    for (int32_t level : {0, 2}) {
        harness::GameHarness h;
        ASSERT_TRUE(h.Started());
        h.Game().options.field[cfg::kBackgroundLevel] = level;
        h.RunFrames(1);  // the boot scene's set-up
        EXPECT_EQ(h.Game().stage3Background.detailLevel, level);
    }
}

// With no "stage3bg" folder the background says so once and draws what it
// has; the stage plays on.
TEST(Stage3Missing, NamesTheMissingFilesOnceAndPlaysOn) {
    harness::GameSetup setup;
    setup.files.push_back({"stage3bg/readme.txt", {'x'}});
    harness::GameHarness h(setup);
    ASSERT_TRUE(h.Started());
    CStage3Background& bg = h.Game().stage3Background;
    testing::internal::CaptureStderr();
    bg.Load();
    bg.Reset();
    bg.Load();
    const std::string said = testing::internal::GetCapturedStderr();
    size_t lines = 0;
    for (size_t at = said.find("stage 3:"); at != std::string::npos; at = said.find("stage 3:", at + 1)) ++lines;
    EXPECT_EQ(lines, 1u) << said;
    EXPECT_NE(said.find("stage3bg"), std::string::npos) << said;
    // Failed models and the duplicates never made hold -1, never 0.
    for (int32_t m : bg.modelField.models) EXPECT_EQ(m, -1);
    for (int32_t m : bg.modelField.cubeModels) EXPECT_EQ(m, -1);
    for (int32_t f = 0; f < 3000; f += 7) bg.Update(f);
    Recorder::Start();
    bg.Draw();
    Recorder::Stop();
    EXPECT_EQ(Recorder::Find(CallKind::DrawModelFrame).size(), 314u);  // each refused harmlessly
    bg.FreeResources();
}

}  // namespace
