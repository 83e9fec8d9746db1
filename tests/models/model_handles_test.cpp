// Model handles on the null backend: loading through the file functions,
// textures from the model's folder, duplicates sharing data, and handles that
// stay valid and independent when another is deleted.
#include <gtest/gtest.h>

#include <string>

#include "platform/image_table.h"
#include "platform/null/recorder.h"
#include "support/null_video.h"
#include "support/png_fixture.h"
#include "support/scoped_work_dir.h"

namespace {

using platform::null::CallKind;
using platform::null::Recorder;

const char* const kTexturedQuad =
    "Metasequoia Document\nFormat Text Ver 1.0\n"
    "Material 2 {\n\t\"plain\" col(1 0 0 1)\n\t\"tex\" col(1 1 1 1) tex(\"skin.png\")\n}\n"
    "Object \"q\" {\n\tvertex 4 {\n\t\t0 0 0\n\t\t1 0 0\n\t\t1 1 0\n\t\t0 1 0\n\t}\n"
    "\tface 2 {\n\t\t3 V(0 1 2) M(0)\n\t\t3 V(0 2 3) M(1) UV(0 0 1 1 0 1)\n\t}\n}\nEof\n";

class ModelHandles : public NullVideo {
protected:
    void SetUp() override {
        NullVideo::SetUp();
        testsupport::WriteTestFile("models/quad.mqo", kTexturedQuad);
        testpng::WriteFile("models/skin.png", testpng::SolidPng(4, 4, {0, 255, 0, 255}));
    }
    testsupport::ScopedWorkDir dir_;
};

TEST_F(ModelHandles, LoadsThroughGamePathsWithTexturesFromTheModelsFolder) {
    const int images = platform::ImageHandleCount();
    const int model = MV1LoadModel("models\\quad.mqo");
    ASSERT_GT(model, 0);
    EXPECT_EQ(platform::ImageHandleCount(), images + 1);  // skin.png, found beside the model
    EXPECT_EQ(GetModelMaterialTextureIndex(model, 0), -1);
    EXPECT_EQ(GetModelMaterialTextureIndex(model, 1), 0);
    EXPECT_EQ(GetModelMaterialTextureIndex(model, 2), -1);
    EXPECT_EQ(DrawModelFrame(model, 0), 0);
    EXPECT_EQ(DrawModelFrame(model, 1), -1);  // one object only
    EXPECT_EQ(DeleteModel(model), 0);
    EXPECT_EQ(platform::ImageHandleCount(), images);  // the model's texture went with it
}

TEST_F(ModelHandles, MissingOrBrokenFilesGiveMinusOne) {
    EXPECT_EQ(MV1LoadModel("models\\none.mqo"), -1);
    testsupport::WriteTestFile("models/cut.mqo", std::string(kTexturedQuad).substr(0, 150));
    EXPECT_EQ(MV1LoadModel("models\\cut.mqo"), -1);
    EXPECT_EQ(MV1LoadModel(nullptr), -1);
    EXPECT_EQ(platform::ModelHandleCount(), 0);
}

TEST_F(ModelHandles, DuplicatesStayValidAfterTheOriginalIsDeleted) {
    const int images = platform::ImageHandleCount();
    const int original = MV1LoadModel("models/quad.mqo");
    ASSERT_GT(original, 0);
    const int copy = DuplicateModel(original);
    ASSERT_GT(copy, 0);
    EXPECT_NE(copy, original);
    EXPECT_EQ(platform::ImageHandleCount(), images + 1);  // the texture is shared, not loaded again
    EXPECT_EQ(SetModelPosition(copy, {5, 6, 7}), 0);
    EXPECT_EQ(DeleteModel(original), 0);
    EXPECT_EQ(DeleteModel(original), -1);
    EXPECT_EQ(SetModelPosition(original, {1, 1, 1}), -1);
    EXPECT_EQ(DrawModelFrame(copy, 0), 0);
    EXPECT_EQ(GetModelMaterialTextureIndex(copy, 1), 0);
    EXPECT_EQ(platform::ImageHandleCount(), images + 1);  // still in use by the copy
    // A new model may take the freed slot; the old handle must not reach it.
    const int next = MV1LoadModel("models/quad.mqo");
    ASSERT_GT(next, 0);
    EXPECT_NE(next, original);
    EXPECT_EQ(DrawModelFrame(original, 0), -1);
    DeleteModel(copy);
    DeleteModel(next);
    EXPECT_EQ(platform::ImageHandleCount(), images);
}

TEST_F(ModelHandles, SettersRefuseBadHandlesAndArguments) {
    const int model = MV1LoadModel("models/quad.mqo");
    ASSERT_GT(model, 0);
    const int image = testpng::LoadFromBytes(testpng::SolidPng(2, 2, {1, 2, 3, 255}));
    EXPECT_EQ(SetModelTextureImage(model, 0, image, 1), 0);
    EXPECT_EQ(SetModelTextureImage(model, 1, image, 1), -1);  // only one texture
    EXPECT_EQ(SetModelTextureImage(model, 0, -1, 1), -1);
    EXPECT_EQ(SetModelMaterialBlendMode(model, 0, BLEND_ALPHA), 0);
    EXPECT_EQ(SetModelMaterialBlendMode(model, 0, 99), -1);
    EXPECT_EQ(SetModelMaterialBlendMode(model, 5, BLEND_ALPHA), -1);
    int mode = 0, param = 0;
    GetBlendMode(&mode, &param);
    EXPECT_EQ(mode, BLEND_NONE);  // the material's mode is not the global one
    for (int bad : {-1, 0, 12345})
        EXPECT_EQ(SetModelOpacity(bad, 0.5f), -1) << bad;
    // Deleting the texture image later leaves the model drawable.
    DeleteImage(image);
    EXPECT_EQ(DrawModelFrame(model, 0), 0);
}

TEST_F(ModelHandles, DrawsAreRecorded) {
    const int model = MV1LoadModel("models/quad.mqo");
    Recorder::Start();
    DrawModelFrame(model, 0);
    Recorder::Stop();
    const auto draws = Recorder::Find(CallKind::DrawModelFrame);
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].IntArg(0), model);
    EXPECT_EQ(draws[0].IntArg(1), 0);
}

}  // namespace
