// The stage-1 background: its turn schedule, fades, terrain windows and
// tiling copies, and its pictures across a restart and leaving the stage.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "backgrounds/stage1_background.h"
#include "harness/game_harness.h"
#include "platform/platform.h"
#include "scenes/stage_start.h"

namespace {

using platform::null::CallKind;
using platform::null::Recorder;

enum Layer { L1, L2, L3, L4, L5, L6, L7, L8, L9, L10, L11, L12, L13 };

// A background without pictures runs its schedule all the same.
struct Stage1Schedule : ::testing::Test {
    CStage1Background bg;
    int next = 0;
    void RunTo(int lastFrame) {
        for (; next <= lastFrame; ++next) bg.Update(next);
    }
};

TEST_F(Stage1Schedule, TurnsAtTheDocumentedFrames) {
    struct Turn {
        int frame;
        int32_t mode;
        float factor, vx, vy;  // of L6, a layer that scrolls one pixel a frame
    };
    const Turn turns[] = {
        {1, CScrollLayer::kDown, 4.0f, 0.0f, 1.0f},     {480, CScrollLayer::kDown, 1.0f, 0.0f, 1.0f},
        {2160, CScrollLayer::kRight, 2.0f, 1.0f, 0.0f}, {2970, CScrollLayer::kDown, 1.0f, 0.0f, 1.0f},
        {3600, CScrollLayer::kLeft, 1.0f, -1.0f, 0.0f}, {3990, CScrollLayer::kDown, 1.0f, 0.0f, 1.0f},
        {5600, CScrollLayer::kDown, 2.0f, 0.0f, 1.0f},  {5800, CScrollLayer::kDown, 4.0f, 0.0f, 1.0f},
    };
    for (const Turn& t : turns) {
        RunTo(t.frame);
        const CScrollLayer& l = bg.layers[L6];
        EXPECT_EQ(l.scrollMode, t.mode) << "frame " << t.frame;
        EXPECT_EQ(l.speedFactor, t.factor) << "frame " << t.frame;
        EXPECT_EQ(l.scrollVX, t.vx) << "frame " << t.frame;
        EXPECT_EQ(l.scrollVY, t.vy) << "frame " << t.frame;
        EXPECT_EQ(bg.layers[L1].scrollMode, CScrollLayer::kStill);
    }
}

TEST_F(Stage1Schedule, ScrollsFourTimesAsFastBeforeFrame480) {
    RunTo(10);
    // Frame 0 restarts the layer and moves it at the plain speed.
    EXPECT_EQ(bg.layers[L4].offsetY, 3 + 10 * 3 * 4);  // 3 pixels a frame, times 4 on frames 1 to 10
    RunTo(479);
    const int before = bg.layers[L4].offsetY;
    RunTo(489);
    EXPECT_EQ((bg.layers[L4].offsetY - before + 800) % 800, 10 * 3);
}

TEST_F(Stage1Schedule, BaseTurnsAQuarterLeftAndBack) {
    RunTo(2249);
    EXPECT_FLOAT_EQ(bg.layers[L1].angle, -90.0f);
    RunTo(3059);
    EXPECT_FLOAT_EQ(bg.layers[L1].angle, 0.0f);
    RunTo(3689);
    EXPECT_FLOAT_EQ(bg.layers[L1].angle, -90.0f);
    RunTo(4079);
    EXPECT_FLOAT_EQ(bg.layers[L1].angle, 0.0f);
}

TEST_F(Stage1Schedule, FadesFollowTheDirectionChanges) {
    struct Fade {
        int frame;
        int l3, l5;
    };
    // L3: 50 -> 0 -> 50 -> 10 -> 50; L5: 0 -> 60 -> 0 -> 40 -> 0.
    const Fade fades[] = {{2100, 50, 0}, {2250, 0, 60}, {3100, 50, 0}, {3700, 10, 40}, {4100, 50, 0}};
    for (const Fade& f : fades) {
        RunTo(f.frame);
        EXPECT_EQ(bg.layers[L3].blendParam, f.l3) << "frame " << f.frame;
        EXPECT_EQ(bg.layers[L5].blendParam, f.l5) << "frame " << f.frame;
    }
    EXPECT_EQ(bg.layers[L3].blendMode, 2);  // additive from frame 480
}

TEST_F(Stage1Schedule, TerrainPiecesShowOnlyInTheirWindowsAndNeverWrap) {
    struct Window {
        Layer layer;
        int from1, to1, from2, to2;  // visible in [from, to)
    };
    const Window windows[] = {{L10, 1000, 2000, 4000, 5000}, {L11, 2300, 3000, 3200, 4000},
                              {L12, 700, 1500, 3200, 4000}, {L13, 2700, 3300, 2700, 3300}};
    for (int f = 0; f < 5100; ++f) {
        bg.Update(f);
        for (const Window& w : windows) {
            const bool inside = (f >= w.from1 && f < w.to1) || (f >= w.from2 && f < w.to2);
            ASSERT_EQ(bg.layers[w.layer].moving, inside) << "layer index " << w.layer << " frame " << f;
        }
        // L12 crosses 800 frames at (2, 3) from (-600, -1000): 2400 pixels
        // down, far past a tile, and is never pulled back.
        if (f == 1499) {
            EXPECT_EQ(bg.layers[L12].offsetX, -600 + 2 * 800);
            EXPECT_EQ(bg.layers[L12].offsetY, -1000 + 3 * 800);
        }
    }
}

// A harness with stage 1 loaded as the stage start loads it.
struct Stage1Loaded : ::testing::Test {
    harness::GameHarness h;
    CStage1Background& bg() { return h.Game().stage1Background; }
    void SetUp() override {
        ASSERT_TRUE(h.Started());
        h.EnterStage(1);
        LoadStage(1);
    }
    void TearDown() override { FreeStageResources(1); }
    static int CountImage(const std::vector<platform::null::RecordedCall>& calls, int image) {
        int n = 0;
        for (const auto& c : calls) n += c.image == image;
        return n;
    }
};

TEST_F(Stage1Loaded, EveryLayerGetsALivePicture) {
    for (const CScrollLayer& l : bg().layers) {
        int w = 0, h = 0;
        EXPECT_EQ(GetImageSize(l.image, &w, &h), 0) << "kind " << l.kind;
        EXPECT_GT(w, 0);
    }
}

TEST_F(Stage1Loaded, SideCopiesAppearWhileTheScrollCanTurnSideways) {
    struct Copies {
        int frame, l6;  // draws of L6's picture: itself, above, and the side copies
    };
    // Up to 2160: itself and above; 2161-3600: plus two on the left;
    // 3601-3999: plus two on the right too; from 4000 the left ones stop.
    const Copies table[] = {{2160, 2}, {2161, 4}, {3600, 4}, {3601, 6}, {3999, 6}, {4000, 4}};
    int next = 0;
    for (const Copies& c : table) {
        for (; next <= c.frame; ++next) bg().Update(next);
        Recorder::Start();
        bg().Draw();
        Recorder::Stop();
        EXPECT_EQ(CountImage(Recorder::Find(CallKind::DrawImageRotated), bg().layers[L6].image), c.l6)
            << "frame " << c.frame;
    }
}

TEST_F(Stage1Loaded, KindFourFlashesAdditivelyFrom480To519) {
    for (int f = 0; f < 480; ++f) bg().Update(f);
    const int image = bg().layers[L4].image;
    for (int f = 480; f <= 520; ++f) {
        bg().Update(f);
        Recorder::Start();
        bg().layers[L4].DrawStage1();
        Recorder::Stop();
        const auto calls = Recorder::Find(CallKind::DrawImageRotated);
        ASSERT_FALSE(calls.empty());
        const auto& first = calls.front();
        if (f < 520) {
            EXPECT_EQ(first.state.blendMode, 2);
            EXPECT_EQ(first.state.blendParam, 520 - f);
            EXPECT_EQ(first.IntArg(0), 400);  // at the centre, without the offsets
        } else {
            EXPECT_EQ(CountImage(calls, image), 2);  // the flash is over
            EXPECT_DOUBLE_EQ(bg().layers[L4].scale, 1.0);
        }
    }
}

TEST_F(Stage1Loaded, DetailLevelsLeaveOutTheirLayers) {
    // At frame 3200 three of the four terrain pieces are on screen (L11 to L13).
    for (int f = 0; f <= 3200; ++f) bg().Update(f);
    const int layersDrawn[] = {12, 11, 6};  // at levels 0, 1 and 2
    for (int level = 0; level <= 2; ++level) {
        bg().detailLevel = level;
        Recorder::Start();
        bg().Draw();
        Recorder::Stop();
        const auto calls = Recorder::Find(CallKind::DrawImageRotated);
        int drawn = 0;
        for (const CScrollLayer& l : bg().layers) drawn += CountImage(calls, l.image) > 0;
        EXPECT_EQ(drawn, layersDrawn[level]) << "level " << level;
        EXPECT_EQ(CountImage(calls, bg().layers[L13].image) > 0, true);
    }
}

TEST_F(Stage1Loaded, RestartKeepsLivePicturesAndLeavingDrawsNoFreedOne) {
    for (int f = 0; f < 2500; ++f) bg().Update(f);
    RestartStage(kShortEntry);
    for (const CScrollLayer& l : bg().layers) {
        int w = 0, h = 0;
        EXPECT_EQ(GetImageSize(l.image, &w, &h), 0) << "a restart must keep the pictures, kind " << l.kind;
        EXPECT_EQ(l.frame, 0);
        EXPECT_FLOAT_EQ(l.angle, 0.0f);
    }
    EXPECT_EQ(bg().layers[L6].scrollMode, CScrollLayer::kDown);
    EXPECT_EQ(bg().layers[L6].scrollVY, 1.0f);
    FreeStageResources(1);
    for (const CScrollLayer& l : bg().layers) EXPECT_EQ(l.image, 0);
    // Another picture may now take a freed handle: the background draws none.
    Recorder::Start();
    bg().Update(100);
    bg().Draw();
    Recorder::Stop();
    EXPECT_TRUE(Recorder::Calls().empty());
    LoadStage(1);  // TearDown frees again
}

}  // namespace
