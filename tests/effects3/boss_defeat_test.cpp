// The boss-defeat sequence: when it clears the stage, the view lock, the
// escape path and the stage-4 panel that waits for a fresh shot press.
#include "effects/boss_defeat.h"

#include <cmath>
#include <map>
#include <vector>

#include "core/bitmap_font_layout.h"
#include "effects3_test.h"
#include "platform/platform.h"

namespace effects3_test {
namespace {

class BossDefeatTest : public SequenceTest, public ::testing::WithParamInterface<int32_t> {};

TEST_P(BossDefeatTest, ClearsTheStageOnFrame400AndReleasesTheViewAt850) {
    Game().viewLock = 0;
    auto* s = new CBossBigExplosion(300.0f, 200.0f, GetParam());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(Game().viewLock, 1);
    for (int i = 1; i < CBossBigExplosion::kClearFrame; ++i) ASSERT_TRUE(s->Update());
    EXPECT_EQ(Game().stageCleared, 0);
    Game().clearTallyCounter = 9;
    ASSERT_TRUE(s->Update());
    EXPECT_EQ(Game().stageCleared, 1);
    EXPECT_EQ(Game().clearTallyCounter, 0);
    Game().stageCleared = 0;  // the tally took it; the sequence runs on
    EXPECT_EQ(UpdatesUntilEnd(s), 850 - 400);
    EXPECT_EQ(Game().stageCleared, 0) << "cleared once only";
    EXPECT_EQ(Game().viewLock, 0);
}

INSTANTIATE_TEST_SUITE_P(Types, BossDefeatTest, ::testing::Values(1, 2, 3));

TEST_F(SequenceTest, TheEscapeReachesItsEndPointOnFrame700AndStays) {
    auto* s = new CBossBigExplosion(300.0f, 200.0f, 1);
    for (int i = 0; i < 580; ++i) s->Update();
    EXPECT_FLOAT_EQ(s->escapeX, 300.0f);
    EXPECT_FLOAT_EQ(s->escapeY, 200.0f);
    for (int i = 580; i < 700; ++i) s->Update();
    EXPECT_FLOAT_EQ(s->escapeX, 1300.0f);
    EXPECT_FLOAT_EQ(s->escapeY, -500.0f);
    s->Update();
    EXPECT_FLOAT_EQ(s->escapeX, 1300.0f);
    delete s;
}

// Type 4 in the running game: a shot held from before frame 700 does not
// end the panel; the next press does, and the view stays locked.
TEST_F(SequenceTest, StageFourEndsOnAFreshShotPressOnly) {
    Game().Pool(TaskPoolId::Enemies).DeleteAll();
    ASSERT_NE(new CBossBigExplosion(400.0f, 200.0f, 4), nullptr);
    h->Hold(BUTTON_SHOT);
    h->RunFrames(750);
    EXPECT_EQ(Live(TaskPoolId::Effects3), 1) << "a held shot does not count";
    EXPECT_EQ(Game().stageCleared, 0);
    h->Release(BUTTON_SHOT);
    h->RunFrames(2);
    EXPECT_EQ(Live(TaskPoolId::Effects3), 1);
    h->Hold(BUTTON_SHOT);
    // The press goes to the stage-clear scene at once: look at the flag
    // through the frame's own effect.
    h->RunFrames(1);
    EXPECT_EQ(Game().stageCleared, 1);
    EXPECT_EQ(Live(TaskPoolId::Effects3), 0);
    EXPECT_EQ(Game().viewLock, 1);
}

// What each boss type draws at a chosen frame, read back through stand-in
// image handles: the remains before frame 500, the escaping figure with its
// tinted glow from 580 to 700, the stage-4 panel's lines from 500.
TEST_F(SequenceTest, RecordedDrawTable) {
    using platform::null::CallKind;
    struct Draw {
        CallKind kind;
        int image;
        double x, y;
        double angle;  // NAN: not checked
    };
    struct Row {
        int32_t type, frame;
        std::vector<Draw> draws;
        int glowR, glowG, glowB;  // the glow pieces' brightness; -1: none drawn
    };
    ImageHandles& images = Game().images;
    auto tag = [](int* cells, int count, int base) {
        for (int i = 0; i < count; ++i) cells[i] = base + i;
    };
    tag(images.bossLeg, 2, 8000);
    tag(images.bossBottom, 2, 8010);
    tag(images.bossCore, 2, 8020);
    tag(images.bossBody, 2, 8030);
    tag(images.stage2Bottom, 2, 8040);
    tag(images.stage2Body, 2, 8050);
    tag(images.stage3Bottom, 2, 8060);
    tag(images.rovori, 3, 8070);
    tag(images.hLeaves, 6, 8080);
    tag(images.tau, 10, 8100);
    tag(images.effect, 11, 8200);
    const double tilt = 0.3490658700466156;
    const Row rows[] = {
        {1, 100,
         {{CallKind::DrawImageRotatedPivot, 8000, 250, 250, tilt},
          {CallKind::DrawImageRotatedPivot, 8000, 350, 250, -tilt},
          {CallKind::DrawImageRotated, 8010, 300, 315, 0.0},
          {CallKind::DrawImageRotated, 8020, 300, 200, 0.0},
          {CallKind::DrawImageRotated, 8030, 300, 95, 0.0}},
         -1, -1, -1},
        {2, 100,
         {{CallKind::DrawImageRotatedF, 8040, 300.5, 200.25, 0.0}, {CallKind::DrawImageRotatedF, 8050, 300.5, 200.25, 0.0}},
         -1, -1, -1},
        {3, 499, {{CallKind::DrawImageRotated, 8060, 300, 200, 0.0}}, -1, -1, -1},
        // the stage-4 boss's figure fading in, then its additive copy
        {4, 100,
         {{CallKind::DrawImage, 8070, 276, 176, NAN}, {CallKind::DrawImage, 8070, 276, 176, NAN}},
         -1, -1, -1},
        {1, 500, {}, -1, -1, -1},
        // the escape: P is (300 + 250, 200 − 175) on frame 610
        {1, 610,
         {{CallKind::DrawImage, 8071, 526, 1, NAN},  // cell (610 / 15) mod 3
          {CallKind::DrawImageRotatedPivotF, 8083, 450, 25, 0.0},
          {CallKind::DrawImageRotatedPivotF, 8083, 650, 25, 0.0},
          {CallKind::DrawImageRotatedPivotF, 8206, 550, 25, NAN},
          {CallKind::DrawImageRotatedPivotF, 8206, 550, 25, NAN}},
         255, 20, 20},
        {3, 610,
         {{CallKind::DrawImageRotatedPivotF, 8100, 550, 25, 0.0},  // cell (610 / 4) mod 4
          {CallKind::DrawImageRotatedPivotF, 8083, 450, 25, 0.0},
          {CallKind::DrawImageRotatedPivotF, 8083, 650, 25, 0.0},
          {CallKind::DrawImageRotatedPivotF, 8206, 550, 25, NAN},
          {CallKind::DrawImageRotatedPivotF, 8206, 550, 25, NAN}},
         20, 255, 20},
        {2, 610, {}, -1, -1, -1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "type " << r.type << " frame " << r.frame);
        auto* s = new CBossBigExplosion(300.5f, 200.25f, r.type);
        ASSERT_NE(s, nullptr);
        s->frame = r.frame;
        s->escapeX = 550.0f;
        s->escapeY = 25.0f;
        const auto calls = Record([&] { s->Draw(0.0f); });
        delete s;
        std::vector<platform::null::RecordedCall> mine;
        for (const auto& call : calls) {
            if (call.image >= 8000 && call.image < 8300) mine.push_back(call);
        }
        ASSERT_EQ(mine.size(), r.draws.size());
        for (size_t i = 0; i < mine.size(); ++i) {
            SCOPED_TRACE(i);
            const Draw& d = r.draws[i];
            EXPECT_EQ(mine[i].kind, d.kind);
            EXPECT_EQ(mine[i].image, d.image);
            EXPECT_NEAR(mine[i].Arg(0), d.x, 1e-3);
            EXPECT_NEAR(mine[i].Arg(1), d.y, 1e-3);
            const bool pivot = d.kind == CallKind::DrawImageRotatedPivot || d.kind == CallKind::DrawImageRotatedPivotF;
            if (!std::isnan(d.angle)) {
                EXPECT_NEAR(mine[i].Arg(pivot ? 5 : 3), d.angle, 1e-6);
            }
            if (d.image == 8206) {
                EXPECT_EQ(mine[i].state.blendMode, BLEND_ADD);
                EXPECT_EQ(mine[i].state.blendParam, 250);
                EXPECT_EQ(mine[i].state.brightR, r.glowR);
                EXPECT_EQ(mine[i].state.brightG, r.glowG);
                EXPECT_EQ(mine[i].state.brightB, r.glowB);
            }
        }
        // The legs pivot about (80, 48) of the leg picture, the wings about (75, 50).
        for (const auto& call : mine) {
            if (call.image == 8000) {
                EXPECT_EQ(call.IntArg(2), 80);
                EXPECT_EQ(call.IntArg(3), 48);
            }
            if (call.image == 8083) {
                EXPECT_NEAR(call.Arg(2), 75.0, 1e-9);
                EXPECT_NEAR(call.Arg(3), 50.0, 1e-9);
            }
        }
    }
}

// The stage-4 panel: eight lines from (200, 150), 50 pixels apart.
TEST_F(SequenceTest, StageFourPanelLines) {
    auto* s = new CBossBigExplosion(400.0f, 200.0f, 4);
    ASSERT_NE(s, nullptr);
    s->frame = 600;
    const CBitmapFont& font = Game().font;
    std::map<int, int> glyphs;
    for (int g = 0; g < bitmap_font::kLargeGlyphs; ++g) glyphs[font.LargeGlyphImage(0, 2, g)] = g;
    const auto calls = Record([&] { s->Draw(0.0f); });
    delete s;
    std::map<int, int> lineStart;  // y → leftmost x
    for (const auto& call : calls) {
        if (call.kind != platform::null::CallKind::DrawImage || !glyphs.count(call.image)) continue;
        const int y = call.IntArg(1);
        if (!lineStart.count(y) || call.IntArg(0) < lineStart[y]) lineStart[y] = call.IntArg(0);
    }
    std::vector<int> ys;
    for (const auto& [y, x] : lineStart) {
        ys.push_back(y);
        EXPECT_EQ(x, 200) << y;
    }
    EXPECT_EQ(ys, (std::vector<int>{150, 200, 250, 300, 350, 400, 450, 500}));
}

TEST_F(SequenceTest, StageFourThrowsItsSpecksOnEvenFramesThenOneBurst) {
    auto* s = new CBossBigExplosion(400.0f, 200.0f, 4);
    CTaskPool& particles = Game().Pool(TaskPoolId::Particles);
    // The specks are not updated here, so every one made stays.
    for (int i = 0; i < 579; ++i) s->Update();
    EXPECT_EQ(particles.LiveCount(), 289) << "frames 2, 4, ..., 578";
    s->Update();
    EXPECT_EQ(particles.LiveCount(), 289 + 600);
    delete s;
}

}  // namespace
}  // namespace effects3_test
