// The stage-5 background and finale overlay on the null backend with the
// generated data: the schedule (trail fade, ring, tubes), the mirrored copies
// by level, the finale's rings, flashes and noise, and the stage loader,
// restart, leaving and boot that drive them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "backgrounds/stage5_background.h"
#include "core/stage_background_dispatch.h"
#include "harness/game_harness.h"
#include "live_image.h"
#include "platform/image_table.h"
#include "platform/platform.h"
#include "scenes/scenes.h"
#include "scenes/stage_start.h"

namespace {

using platform::null::CallKind;
using platform::null::RecordedCall;
using platform::null::Recorder;

// Runs `draw` between Recorder::Start and Recorder::Stop, then returns the calls captured in that
// window, so each test inspects only what its own lambda drew.
template <class F>
std::vector<RecordedCall> Recorded(F draw) {
    Recorder::Start();
    draw();
    Recorder::Stop();
    return Recorder::Calls();
}

// The DrawImageRotated calls that drew `image`, made while `target` was the target.
std::vector<RecordedCall> DrawsOf(const std::vector<RecordedCall>& calls, int image, int target) {
    std::vector<RecordedCall> out;
    for (const RecordedCall& c : calls)
        if (c.kind == CallKind::DrawImageRotated && c.image == image && c.state.target == target) out.push_back(c);
    return out;
}

// Each test starts on stage 5 with both the background and the finale sprites loaded and then
// reset. Load comes before Reset so the reset state refers to live handles. TearDown frees the
// images of both again, which keeps the image handle count balanced across tests.
struct Stage5 : ::testing::Test {
    harness::GameHarness h;
    CStage5Background& bg() { return h.Game().stage5Background; }
    CStage5Sprites& sprites() { return h.Game().stage5Sprites; }
    void SetUp() override {
        ASSERT_TRUE(h.Started());
        h.EnterStage(5);
        bg().Load();
        sprites().Load();
        bg().Reset();
        sprites().Reset();
    }
    // AVisitAndARestartGiveBackEveryPicture calls this directly, before taking its own baseline of
    // handles.
    void TearDown() override {
        bg().FreeImages();
        sprites().FreeImages();
    }
    // Updates until the background's frame is f.
    void RunTo(int32_t f) {
        while (bg().frame < f) bg().Update();
    }
};

// All eight handles must be live after Load. Only the sizes checked here are pinned: the 1024×1024
// tube target, a 64-wide character cell (index 31) and a 48×96 flash cell (index 5). Every tube
// mesh samples the tube target and every falling trail the line image.
TEST_F(Stage5, LoadsItsPicturesAndTargets) {
    for (int image : {bg().lineImage, bg().ringImage, bg().panoramaImage, bg().tubeTarget, bg().backdropTarget,
                      sprites().ringImage, sprites().characterSheet, sprites().flashSheet})
        EXPECT_TRUE(Live(image)) << image;
    int w = 0, hgt = 0;
    GetImageSize(bg().tubeTarget, &w, &hgt);
    EXPECT_EQ(w, 1024);
    EXPECT_EQ(hgt, 1024);
    GetImageSize(sprites().characterCells[31], &w, &hgt);
    EXPECT_EQ(w, 64);
    GetImageSize(sprites().flashCells[5], &w, &hgt);
    EXPECT_EQ(w, 48);
    EXPECT_EQ(hgt, 96);
    for (const CTunnelMesh& tube : bg().tubes) EXPECT_EQ(tube.image, bg().tubeTarget);
    for (const CLineTrail& t : bg().fallTrails.trails) EXPECT_EQ(t.image, bg().lineImage);
}

TEST_F(Stage5, TheFallingTrailsFadeBetween1201And1439) {
    struct Case {
        int32_t frame, blend;
    };
    // FallBlend is 255 up to 1200 and again from 1440. Inside the window the value is not clamped:
    // 1201 gives 317, 1260 is back at 255 and 1439 falls to 64.
    for (Case c : {Case{0, 255}, Case{1200, 255}, Case{1201, 317}, Case{1260, 255}, Case{1439, 64}, Case{1440, 255}})
        EXPECT_EQ(CStage5Background::FallBlend(c.frame), c.blend) << c.frame;
    // What reaches the platform and the new body vertices is saturated.
    RunTo(1201);
    // RunTo(1201) stops once frame reaches 1201, so this single Update is the one that runs frame
    // 1201 and gives the trails its out-of-range blend.
    bg().Update();  // f 1201
    // The trails themselves keep the raw 317, yet no new ribbon vertex gets a negative alpha.
    for (const CLineTrail& t : bg().fallTrails.trails) {
        EXPECT_EQ(t.blendParam, 317);
        for (const Vertex3D& v : t.ribbon) EXPECT_GE(int(v.dif.a), 0);
    }
    const auto calls = Recorded([&] { bg().Draw(); });
    int trailDraws = 0;
    // At the platform the trail draws go to the tube target with the blend clamped to 255. Every
    // vertex alpha stays above 3.
    for (const RecordedCall& c : calls)
        if (c.kind == CallKind::DrawPrimitive3D && c.state.target == bg().tubeTarget) {
            ++trailDraws;
            EXPECT_EQ(c.state.blendParam, 255);
            for (const Vertex3D& v : c.vertices3D) EXPECT_GT(int(v.dif.a), 3);
        }
    EXPECT_GT(trailDraws, 0);
}

TEST_F(Stage5, TheRingBrightensTo254AndGoesAt1740) {
    RunTo(1739);
    // At 1739 the ring is drawn once, additively, to the back buffer with blend 254. At 1740 it is
    // no longer drawn.
    auto ring = DrawsOf(Recorded([&] { bg().Draw(); }), bg().ringImage, DRAW_TARGET_BACK);
    ASSERT_EQ(ring.size(), 1u);
    EXPECT_EQ(ring[0].state.blendParam, 254);
    EXPECT_EQ(ring[0].state.blendMode, BLEND_ADD);
    EXPECT_NEAR(ring[0].Arg(2), 0.3, 1e-6);
    RunTo(1740);
    EXPECT_TRUE(DrawsOf(Recorded([&] { bg().Draw(); }), bg().ringImage, DRAW_TARGET_BACK).empty());
}

TEST_F(Stage5, TheTubesLineUpAndSpeedUpAt1800AndARestartPutsThemBack) {
    // Before frame 1800 runs, the third tube's centre is still at 4052.
    RunTo(1800);
    EXPECT_EQ(bg().tubes[2].centreZ, 4052);
    // Running frame 1800 snaps the three tubes to centres 0, 2048 and 4096. Their speed is
    // compared as double(-0.6f) because the stored value carries float precision.
    bg().Update();  // f 1800
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(bg().tubes[k].centreZ, 2048 * k);
        EXPECT_EQ(bg().tubes[k].vSpeed, double(-0.6f));
    }
    // From 1801 the panorama scrolls into the tube texture under a tint.
    const auto panorama = DrawsOf(Recorded([&] { bg().Draw(); }), bg().panoramaImage, bg().tubeTarget);
    ASSERT_EQ(panorama.size(), 2u);
    EXPECT_EQ(panorama[0].IntArg(0), 1801 % 1024 - 1024);
    EXPECT_EQ(panorama[1].IntArg(0), 1801 % 1024);
    const size_t trailsBefore = bg().fallTrails.trails.size();
    // Reset rewinds the frame and the tube layout (centre 2026, speed -0.1f for tube 1). It leaves
    // the existing trails in place, so their count is unchanged.
    bg().Reset();
    EXPECT_EQ(bg().frame, 0);
    EXPECT_EQ(bg().tubes[1].centreZ, 2026);
    EXPECT_EQ(bg().tubes[1].vSpeed, double(-0.1f));
    EXPECT_EQ(bg().fallTrails.trails.size(), trailsBefore);  // they run on
}

TEST_F(Stage5, MirroredCopiesByLevel) {
    struct Case {
        int32_t level;
        size_t tubeCopies, backdropCopies;
    };
    // Frame 1300 lies inside the trail fade window.
    RunTo(1300);
    // Each level sets how many copies each target draws onto itself. Level 0 gives 5 tube and 2
    // backdrop copies, level 1 gives 2 and 1, and levels 2 and 3 give none.
    for (Case c : {Case{0, 5, 2}, Case{1, 2, 1}, Case{2, 0, 0}, Case{3, 0, 0}}) {
        bg().level = c.level;
        const auto calls = Recorded([&] { bg().Draw(); });
        EXPECT_EQ(DrawsOf(calls, bg().tubeTarget, bg().tubeTarget).size(), c.tubeCopies) << "level " << c.level;
        EXPECT_EQ(DrawsOf(calls, bg().backdropTarget, bg().backdropTarget).size(), c.backdropCopies)
            << "level " << c.level;
        // The backdrop always reaches the screen.
        EXPECT_EQ(DrawsOf(calls, bg().backdropTarget, DRAW_TARGET_BACK).size(), 1u);
    }
    // Level 0's tube copies in their order, mirrored.
    bg().level = 0;
    // A copy is a draw of the tube target onto itself. The five copies come in x order 0, 512,
    // 1024, 256, 768, and each passes 1 as argument 6.
    const auto copies = DrawsOf(Recorded([&] { bg().Draw(); }), bg().tubeTarget, bg().tubeTarget);
    std::vector<int> xs;
    for (const RecordedCall& c : copies) {
        xs.push_back(c.IntArg(0));
        EXPECT_EQ(c.IntArg(6), 1);
    }
    EXPECT_EQ(xs, (std::vector<int>{0, 512, 1024, 256, 768}));
}

TEST_F(Stage5, BetweenTheFadeAndThePanoramaTheTubeTextureIsEmpty) {
    // Frame 1500 is past the end of the fade (1439) and before the panorama starts (1801). In that
    // frame the only call that touches the tube target is its clear.
    RunTo(1500);
    const auto calls = Recorded([&] { bg().Draw(); });
    for (const RecordedCall& c : calls) EXPECT_NE(c.state.target == bg().tubeTarget && c.kind != CallKind::ClearDrawTarget, true) << c.Name();
}

// --- the finale overlay ---------------------------------------------------------------

std::vector<RecordedCall> Finale(CStage5Sprites& s, int32_t f) {
    // Sets finaleFrame directly instead of running updates. Only the sprites' own state carries
    // over from one call to the next.
    s.finaleFrame = f;
    return Recorded([&] { DrawStage5Finale(s); });
}

TEST_F(Stage5, FinaleDrawsNothingBefore1200OrAfter1843) {
    // Frames outside 1200..1843 draw nothing at all.
    for (int32_t f : {0, 1199, 1844, 1900, 5000}) EXPECT_TRUE(Finale(sprites(), f).empty()) << f;
}

// A linear search through the flash cells, used to pick the flash draws out of a recording.
bool IsFlashCell(const CStage5Sprites& s, int image) {
    return std::find(std::begin(s.flashCells), std::end(s.flashCells), image) != std::end(s.flashCells);
}

// The same 30 flash frames must come out whether each frame is drawn once or three times, so the
// flash schedule advances per frame and not per draw. Early gaps are 15 and 9 frames, and from
// 1704 they are 3. The blend is subtractive before 1704 and alpha after it.
TEST_F(Stage5, ThirtyFlashesComeFasterAndARedrawDoesNotAdvanceThem) {
    const std::vector<int32_t> expected = {1560, 1575, 1584, 1587, 1606, 1617, 1620, 1634, 1638, 1649,
                                           1664, 1665, 1666, 1677, 1680, 1683, 1690, 1692, 1696, 1701,
                                           1704, 1705, 1708, 1710, 1713, 1716, 1719, 1722, 1725, 1728};
    for (int redraws : {1, 3}) {
        // The previous pass left the flash schedule advanced, so it is rewound before each pass.
        sprites().Reset();
        std::vector<int32_t> flashes;
        for (int32_t f = 1560; f <= 1728; ++f) {
            for (int r = 0; r < redraws; ++r) {
                int shown = 0;
                for (const RecordedCall& c : Finale(sprites(), f)) {
                    if (!IsFlashCell(sprites(), c.image)) continue;
                    ++shown;
                    EXPECT_EQ(c.state.blendMode, f < 1704 ? BLEND_SUB : BLEND_ALPHA) << f;
                }
                // Only the first draw of a frame adds to the list. Later draws of the same frame
                // must agree with it.
                if (r == 0 && shown) flashes.push_back(f);
                if (r > 0) {
                    EXPECT_EQ(shown > 0, !flashes.empty() && flashes.back() == f) << "redraw of " << f;
                }
            }
        }
        EXPECT_EQ(flashes, expected) << redraws << " draws a frame";
        // The interval ends at 3, down from the 26 it holds after a restart.
        EXPECT_EQ(sprites().flashInterval, 3);
    }
}

TEST_F(Stage5, FinaleRingsAt1739) {
    const auto calls = Finale(sprites(), 1739);
    std::vector<RecordedCall> rings;
    for (const RecordedCall& c : calls)
        if (c.image == sprites().ringImage) rings.push_back(c);
    // At 1739 the two rings differ by 0.2 in argument 2. Their tint is (1739 % 3) × 50 = 2 × 50 =
    // 100, in red for the first ring and in green for the second.
    ASSERT_EQ(rings.size(), 2u);
    EXPECT_NEAR(rings[0].Arg(2), 3.1458, 1e-3);
    EXPECT_NEAR(rings[1].Arg(2), 2.9458, 1e-3);
    EXPECT_EQ(rings[0].state.blendParam, 255);
    EXPECT_EQ(rings[0].state.brightR, (1739 % 3) * 50);
    EXPECT_EQ(rings[1].state.brightG, (1739 % 3) * 50);
    // At 1200 both are drawn, invisible.
    for (const RecordedCall& c : Finale(sprites(), 1200))
        if (c.image == sprites().ringImage) {
            EXPECT_EQ(c.state.blendParam, 0);
        }
}

TEST_F(Stage5, NoiseThenAWhiteBoxFadingIn) {
    struct Case {
        int32_t frame;
        size_t boxes;
        int whiteParam;  // -1: no white box
    };
    // The noise box and 160 tiles appear from 1729. From 1801 a second, additive box is added
    // whose blend rises from 4 at 1801 to 198 at 1843.
    for (Case c : {Case{1728, 0, -1}, Case{1729, 1, -1}, Case{1800, 1, -1}, Case{1801, 2, 4}, Case{1843, 2, 198}}) {
        const auto calls = Finale(sprites(), c.frame);
        std::vector<RecordedCall> boxes;
        size_t tiles = 0;
        for (const RecordedCall& call : calls) {
            if (call.kind == CallKind::DrawBox) boxes.push_back(call);
            if (call.kind == CallKind::DrawImageRotated &&
                std::count(std::begin(sprites().characterCells), std::end(sprites().characterCells), call.image))
                ++tiles;
        }
        ASSERT_EQ(boxes.size(), c.boxes) << c.frame;
        EXPECT_EQ(tiles, c.boxes ? 160u : 0u) << c.frame;
        if (c.whiteParam >= 0) {
            EXPECT_EQ(boxes[1].state.blendParam, c.whiteParam) << c.frame;
            EXPECT_EQ(boxes[1].state.blendMode, BLEND_ADD);
        }
    }
}

TEST_F(Stage5, NoiseTilesDrawOneSixtyCellsWith480RandomCalls) {
    // DrawNoiseTiles must consume exactly 480 random draws. This is checked by reseeding with the
    // same seed, making 480 calls by hand and comparing the next value. 480 draws over 160 tiles
    // comes to 3 per tile.
    SeedRandom(11);
    const auto calls = Recorded([&] { DrawNoiseTiles(sprites()); });
    const int after = GetRandom(1 << 30);
    SeedRandom(11);
    for (int i = 0; i < 480; ++i) GetRandom(7);
    EXPECT_EQ(GetRandom(1 << 30), after);
    size_t tiles = 0;
    for (const RecordedCall& c : calls) {
        if (c.kind != CallKind::DrawImageRotated) continue;
        ++tiles;
        // No tile uses the first character cell.
        EXPECT_NE(c.image, sprites().characterCells[0]);
        EXPECT_EQ(c.state.blendMode, BLEND_ADD);
    }
    EXPECT_EQ(tiles, 160u);
}

// --- the stage loader, restart, leaving and boot -----------------------------------

TEST_F(Stage5, AVisitAndARestartGiveBackEveryPicture) {
    // The fixture's own load is freed first, so the baseline counts no stage-5 handles.
    TearDown();  // the fixture's own load
    const int images = platform::ImageHandleCount();
    CGameSystem& game = h.Game();
    game.stageNo = 5;
    game.stageCleared = 0;
    SceneStageStart(0);
    EXPECT_TRUE(Live(bg().backdropTarget));
    EXPECT_TRUE(Live(sprites().flashSheet));
    // The background dispatch advances the background frame and the finale frame together: 30
    // calls give 30 on each.
    for (int i = 0; i < 30; ++i) UpdateStageBackground(&game);
    EXPECT_EQ(bg().frame, 30);
    EXPECT_EQ(sprites().finaleFrame, 30);
    // A restart zeroes both frames and sets the flash interval back to 26.
    RestartStage(0x80);
    EXPECT_EQ(bg().frame, 0);
    EXPECT_EQ(sprites().finaleFrame, 0);
    EXPECT_EQ(sprites().flashInterval, 26);
    // Leaving the game must free every handle the visit loaded, bringing the count back to the
    // baseline.
    SceneLeaveGame();
    EXPECT_EQ(platform::ImageHandleCount(), images);
    // A second visit loads afresh and leaves nothing behind either.
    game.stageNo = 5;
    SceneStageStart(0);
    SceneLeaveGame();
    EXPECT_EQ(platform::ImageHandleCount(), images);
}

TEST(Stage5Boot, ALevelAboveZeroMeansNoCopies) {
    // The boot scene maps background option 0 to level 0 and options 1, 2 and 3 to level 2. Each
    // option gets a fresh harness, so no earlier boot leaks into it.
    for (auto [option, level] : {std::pair{0, 0}, std::pair{1, 2}, std::pair{2, 2}, std::pair{3, 2}}) {
        harness::GameHarness h;
        ASSERT_TRUE(h.Started());
        h.Game().options.field[cfg::kBackgroundLevel] = option;
        h.RunFrames(1);  // the boot scene's set-up
        EXPECT_EQ(h.Game().stage5Background.level, level) << "option " << option;
    }
}

}  // namespace
