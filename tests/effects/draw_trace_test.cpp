// What a few kinds draw, where their blend mode, order or picture is fixed:
// recorded through the null backend.
#include "core/game_system.h"
#include "effects/explosions.h"
#include "effects/particles.h"
#include "effects/score_items.h"
#include "effects/signs_and_fields.h"
#include "effects_test.h"

namespace effects_test {
namespace {

// Starts from a default GameSetup rather than the base's WithoutGameData.
class DrawTrace : public EffectsTest {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(StartWith(harness::GameSetup{})); }

    // Keeps every call that is not a box or a line, so a draw pass can be compared picture by
    // picture.
    static std::vector<RecordedCall> Images(const std::vector<RecordedCall>& calls) {
        std::vector<RecordedCall> out;
        for (const RecordedCall& c : calls) {
            if (c.kind != CallKind::DrawBox && c.kind != CallKind::DrawLine) out.push_back(c);
        }
        return out;
    }
    static int BlendNow() {
        int mode = -1, param = -1;
        GetBlendMode(&mode, &param);
        return mode;
    }
};

TEST_F(DrawTrace, KindsWithoutABlendModeDrawWithTheOneLeftBefore) {
    auto* smoke = new CEffectBase(3, 100, 100, 0);  // leaves alpha 255
    auto* spread = new CEffectBase(16, 100, 100, 0);
    auto* burst = new CEffectBase(34, 100, 100, 0);
    // The smoke leaves BLEND_ALPHA at 255, and kinds 16 and 34 draw in whatever mode they find.
    SetBlendMode(BLEND_NONE, 0);
    Recorder::Start();
    smoke->Draw(0.0f);
    spread->Draw(0.0f);
    burst->Draw(0.0f);
    Recorder::Stop();
    const auto calls = Recorder::Calls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].image, Game().images.kemuri01);
    EXPECT_EQ(calls[1].image, Game().images.shieldSpread[0]);
    EXPECT_EQ(calls[1].state.blendMode, BLEND_ALPHA);
    EXPECT_EQ(calls[1].state.blendParam, 255);
    EXPECT_EQ(calls[2].state.blendMode, BLEND_ALPHA);
    // Drawn again after ADD 77 is set, the burst takes that mode unchanged.
    SetBlendMode(BLEND_ADD, 77);
    const auto after = DrawOf(burst);
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(after[0].state.blendMode, BLEND_ADD);
    EXPECT_EQ(after[0].state.blendParam, 77);
}

TEST_F(DrawTrace, TheFadeOutDrawsAlphaThenAdditiveAndEndsAtNone) {
    auto* fade = new CShotFadeout(1, 0, 200, 200, 0, 0);
    for (int i = 0; i < 6; ++i) fade->Update();
    const auto calls = DrawOf(fade);
    ASSERT_EQ(calls.size(), 2u);
    // After 6 of 30 frames, 255 - int(51.0) = 204, for both the alpha pass and the additive pass.
    const int param = 255 - static_cast<int>(6.0f / 30.0f * 255.0f);
    EXPECT_EQ(calls[0].state.blendMode, BLEND_ALPHA);
    EXPECT_EQ(calls[1].state.blendMode, BLEND_ADD);
    EXPECT_EQ(calls[0].state.blendParam, param);
    EXPECT_EQ(calls[1].state.blendParam, param);
    // Cell (6 / 3) mod 3 of the round bullet's four in colour row 0.
    EXPECT_EQ(calls[0].image, Game().images.bullet[24 + 2]);
    EXPECT_EQ(BlendNow(), BLEND_NONE);
}

TEST_F(DrawTrace, TheLargeFlashShowsTheAxisThenTheBladeOfAnotherStageNot) {
    auto* flash = new CEffectBase(41, 300, 300, 0);
    flash->Update();
    const auto calls = DrawOf(flash);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].image, Game().images.bossAllaxis);
    // -1 is the handle of a picture that has no image.
    EXPECT_NE(calls[0].image, -1);
    // The blade is a stage-3 picture: in stage 1 it has no image.
    EXPECT_EQ(calls[1].image, -1);
    EXPECT_EQ(calls[1].state.blendMode, BLEND_ADD);
}

TEST_F(DrawTrace, TheWarningSignKeepsTheModeInForceUntilItsLastTenFrames) {
    auto* sign = new CCaution(400, 300, 0, 30, 150, 0);
    SetBlendMode(BLEND_ADD, 90);
    auto calls = DrawOf(sign);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].state.blendMode, BLEND_ADD);
    // 150 / 300 is exactly 0.5, so exact equality holds.
    EXPECT_EQ(calls[0].Arg(4), 0.5);  // scale 150 / 300
    EXPECT_EQ(BlendNow(), BLEND_ADD);
    // Twenty updates bring the 30-frame sign into its last ten frames, where it draws BLEND_ALPHA
    // from 0; nine more give 229.
    for (int i = 0; i < 20; ++i) sign->Update();
    calls = DrawOf(sign);
    EXPECT_EQ(calls[0].state.blendMode, BLEND_ALPHA);
    EXPECT_EQ(calls[0].state.blendParam, 0);
    for (int i = 0; i < 9; ++i) sign->Update();
    calls = DrawOf(sign);
    EXPECT_EQ(calls[0].state.blendParam, 229);
    EXPECT_EQ(BlendNow(), BLEND_NONE);
    // A last argument of 1 selects the inverted alpha mode.
    auto* inverted = new CCaution(400, 300, 0, 30, 150, 1);
    calls = DrawOf(inverted);
    EXPECT_EQ(calls[0].state.blendMode, BLEND_INVERT_ALPHA);
}

TEST_F(DrawTrace, TheLockOnCursorBlinksOffEveryFifthFrameAfterOpening) {
    auto* cursor = new CEffectBase(6, 300, 300, 0);
    EXPECT_EQ(DrawOf(cursor).size(), 2u);
    EXPECT_EQ(DrawOf(cursor)[0].state.blendParam, 0);  // created and drawn at frame 0
    for (int f = 0; f < 59; ++f) {
        cursor->Update();
        // Shown through frame 18; from 19 to 58 it is hidden on multiples of five; after 58 it
        // draws nothing.
        const size_t expected = cursor->frame <= 18 || (cursor->frame <= 58 && cursor->frame % 5 != 0) ? 2u : 0u;
        EXPECT_EQ(DrawOf(cursor).size(), expected) << cursor->frame;
    }
}

TEST_F(DrawTrace, AnExplosionFrameDrawsItsCellAtHalfItsSizeAndResetsTheBlend) {
    auto* blast = new CExplode(1001, 300, 200, 0, 0, 0);
    for (int i = 0; i < 5; ++i) blast->Update();
    const auto calls = DrawOf(blast, 10.0f);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].kind, CallKind::DrawImageF);
    EXPECT_EQ(calls[0].image, Game().images.explosion2[2]);
    // With the view offset of 10, the cell's top-left is 64 up and left of (310, 200).
    EXPECT_EQ(calls[0].Arg(0), 310.0 - 64.0);
    EXPECT_EQ(calls[0].Arg(1), 200.0 - 64.0);
    EXPECT_EQ(calls[0].state.blendMode, BLEND_ALPHA);
    EXPECT_EQ(calls[0].state.blendParam, 150);
    EXPECT_EQ(BlendNow(), BLEND_NONE);
}

TEST_F(DrawTrace, ARayIsAThinQuadWhoseFirstAndLastCornersMeetAtItsCentre) {
    auto* ray = new CExplode_Ray(400, 300, 0.0f, 0.05f);
    const auto calls = DrawOf(ray);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].kind, CallKind::DrawImageQuad);
    // The first and last corners both sit at the centre (400, 300); at angle 0 the third corner is
    // 1000 pixels to its right.
    EXPECT_EQ(calls[0].IntArg(0), 400);
    EXPECT_EQ(calls[0].IntArg(1), 300);
    EXPECT_EQ(calls[0].IntArg(6), 400);
    EXPECT_EQ(calls[0].IntArg(7), 300);
    EXPECT_EQ(calls[0].IntArg(2), 1400);
}

TEST_F(DrawTrace, OneFrameOfTheEffectsPassDrawsInCreationOrderAmongParticles) {
    // Made in this order; the pass draws them in the same order.
    new CExplode(1000, 100, 100, 0, 0, 0);
    new CStick(200, 200, 1, 0, 0, 1);
    new CItem(300, 300, 0, 12, 0.1f);
    Recorder::Start();
    Game().Pool(TaskPoolId::Effects).DrawAll(0.0f);
    Recorder::Stop();
    const auto calls = Images(Recorder::Calls());
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].image, Game().images.explosion[0]);
    EXPECT_EQ(calls[1].image, Game().images.particleMore[0]);
    EXPECT_EQ(calls[2].image, Game().images.cube[0]);
    // The item's alpha is the option value in field 9.
    EXPECT_EQ(calls[2].state.blendParam, Game().options.field[9]);
}

}  // namespace
}  // namespace effects_test
