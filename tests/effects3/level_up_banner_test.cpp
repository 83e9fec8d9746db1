// The stage-4 boss fight's banner and warning: the level-up effect restarts
// the banner, runs its schedule and its shards and draws it; the emergency
// warning pulses and scrolls.
#include <algorithm>
#include <cmath>

#include "backgrounds/stage4_overlays.h"
#include "effects/effect2_base.h"
#include "effects3_test.h"
#include "platform/graphics.h"
#include "platform/system.h"
#include "scenes/stage_start.h"

namespace effects3_test {
namespace {

using platform::null::CallKind;
using platform::null::RecordedCall;
using platform::null::Recorder;

// Stage 4's pictures loaded as its start loads them.
class Stage4Pictures : public WithGameData {
protected:
    // A fixed seed keeps the random shard placement the same on every run; TearDown frees what
    // LoadStage loaded.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(WithGameData::SetUp());
        SeedRandom(7);
        LoadStage(4);
    }
    void TearDown() override { FreeStageResources(4); }
    CEnemyLevelUpDisplay& Banner() { return Game().levelUpDisplay; }
    // Starts a level-up effect and runs `updates` of it.
    CEffect2Base* LevelUp(int32_t level, int updates) {
        auto* e = new CEffect2Base(CEffect2Base::kLevelUp, level, 0.0f, 0.0f, 0.0f, 0);
        for (int i = 0; i < updates; ++i) EXPECT_TRUE(e->Update()) << "update " << i + 1;
        return e;
    }
};

TEST_F(Stage4Pictures, TheEffectStartsTheBannerWithItsLevelsPanel) {
    // Levels 2 and below use panel 0, and higher levels use panel level - 2 up to panel 3, so 3
    // gives 1 and both 5 and 9 give 3. Frame 50 and three shards are set first to show that the
    // start resets them.
    const int32_t cases[][2] = {{-3, 0}, {1, 0}, {2, 0}, {3, 1}, {5, 3}, {9, 3}};
    for (const auto& c : cases) {
        Banner().frame = 50;
        Banner().shards.resize(3);
        CEffect2Base* e = LevelUp(c[0], 0);
        EXPECT_EQ(Banner().panelIndex, c[1]) << "level " << c[0];
        EXPECT_TRUE(Banner().active);
        EXPECT_EQ(Banner().frame, 0);
        EXPECT_TRUE(Banner().shards.empty());
        EXPECT_EQ(e->lifetime, 120);
        delete e;
    }
}

// The effect's 120 updates run the banner's frames 0 to 119, and the 120th returns false. The
// banner stops at frame 120 marked finished, and its shards stay until the next level-up clears
// them.
TEST_F(Stage4Pictures, TheBannerRunsItsFrames0To119AndKeepsItsShardsUntilTheNextStart) {
    CEffect2Base* e = LevelUp(3, 119);
    EXPECT_FALSE(e->Update());
    delete e;
    EXPECT_EQ(Banner().frame, 120);
    EXPECT_TRUE(Banner().finished);
    EXPECT_FALSE(Banner().shards.empty());
    delete LevelUp(4, 0);
    EXPECT_TRUE(Banner().shards.empty());
}

// The banner's values after a number of updates of its effect (the banner
// frames 0 .. updates - 1 have run).
struct ScheduleRow {
    int updates;
    float grow, echo;
    int32_t echoAlpha, alpha;
    float headlineX, captionX, panelY;
    size_t shards, growing;
};

TEST_F(Stage4Pictures, ScheduleAndShardsByFrame) {
    // After the first frame the grow scale rises 0.1 a frame (0.9 after ten updates) up to 1. The
    // echo scale rises 0.15 and its alpha falls 4, both stopping after 80 steps at 12 and 255 -
    // 320 = -65. From frame 101 the alpha drops 2 a frame, and the pieces part by 3, 6, 9 pixels
    // and so on, reaching 3 * (1 + ... + 19) = 570 after 120 updates.
    const ScheduleRow rows[] = {
        {1, 0.0f, 0.0f, 255, 255, 400, 400, 370, 0, 0},
        {10, 0.9f, 1.35f, 219, 255, 400, 400, 370, 9, 1},
        {11, 1.0f, 1.5f, 215, 255, 400, 400, 370, 10, 2},
        {21, 1.0f, 3.0f, 175, 255, 400, 400, 370, 20, 4},
        // A growing shard is gone after 43 steps: the one of frame 5 by now.
        {50, 1.0f, 7.35f, 59, 255, 400, 400, 370, 19, 3},
        {101, 1.0f, 12.0f, -65, 255, 400, 400, 370, 16, 0},
        // From frame 101 one shard a frame from the flying pieces.
        {102, 1.0f, 12.0f, -65, 253, 403, 397, 373, 17, 0},
        {103, 1.0f, 12.0f, -65, 251, 409, 391, 379, 18, 0},
        {120, 1.0f, 12.0f, -65, 217, 400 + 570, 400 - 570, 370 + 570, 35, 0},
    };
    CEffect2Base* e = LevelUp(2, 0);
    int done = 0;
    for (const ScheduleRow& r : rows) {
        SCOPED_TRACE(::testing::Message() << "after " << r.updates << " updates");
        // The return values are ignored because the 120th update ends the effect.
        for (; done < r.updates; ++done) e->Update();
        const CEnemyLevelUpDisplay& b = Banner();
        EXPECT_NEAR(b.growScale, r.grow, 1e-4);
        EXPECT_NEAR(b.echoScale, r.echo, 1e-3);
        EXPECT_EQ(b.echoAlpha, r.echoAlpha);
        EXPECT_EQ(b.alpha, r.alpha);
        EXPECT_FLOAT_EQ(b.headlinePos[0], r.headlineX);
        EXPECT_FLOAT_EQ(b.captionPos[0], r.captionX);
        EXPECT_FLOAT_EQ(b.panelPos[1], r.panelY);
        EXPECT_EQ(b.shards.size(), r.shards);
        EXPECT_EQ(std::count_if(b.shards.begin(), b.shards.end(), [](const ShardRecord& s) { return s.grow; }),
                  static_cast<long>(r.growing));
        // Every shard uses the banner's one shard image.
        for (const ShardRecord& s : b.shards) EXPECT_EQ(s.image, b.shardImage);
    }
    delete e;
}

TEST_F(Stage4Pictures, AnchoredShardsLeaveTheirPieceInItsDirectionAndFall) {
    struct Row {
        int frame;
        const float* anchor;
        float lowest, highest;  // direction in degrees
    };
    CEffect2Base* e = LevelUp(2, 101);
    const CEnemyLevelUpDisplay& b = Banner();
    // Anchored shards leave the panel upwards (-120 to -60 degrees) on frame 101, the headline to
    // the left on frame 102, and the caption to the right on frame 104.
    const Row rows[] = {{101, b.panelPos, -120, -60}, {102, b.headlinePos, 150, 210}, {104, b.captionPos, -30, 30}};
    for (const Row& r : rows) {
        // The loop updates until banner frame r.frame has run, which shows as frame r.frame + 1;
        // only that update's shard is checked.
        while (b.frame <= r.frame) {
            // Where the pieces stand when this frame's shard leaves them.
            const float ax = r.anchor[0], ay = r.anchor[1];
            e->Update();
            if (b.frame != r.frame + 1) continue;
            const ShardRecord& s = b.shards.back();
            EXPECT_FALSE(s.freePlacement);
            EXPECT_FLOAT_EQ(s.fallFactor, 0.05f);
            EXPECT_GE(s.direction, r.lowest) << "frame " << r.frame;
            EXPECT_LE(s.direction, r.highest);
            // Within the spread round the anchor, moved by one step.
            EXPECT_LE(std::abs(s.x - ax), 30.0f + 7.0f);
            EXPECT_LE(std::abs(s.y - ay), 20.0f + 7.0f);
        }
    }
    delete e;
}

struct StepRow {
    bool grow, freePlacement;
    double scale;
    int32_t alpha;
    float fall;  // y moved besides the flight after the second step
};

// Speed 0 removes the flight, so only scale, alpha, spin and fall change. The first step adds the
// spin of 3 and never falls; on the second step only the anchored shard drops, by its fall factor
// of 0.05.
TEST(ShardStep, GrowingFadingAndFalling) {
    // A shrinking free shard loses 0.001 scale and 2 alpha per step. A growing one gains 0.1 and
    // loses 6, and a shrinking anchored one loses 0.002 and 4.
    const StepRow rows[] = {
        {false, true, 0.1 - 0.001, 253, 0.0f},
        {true, true, 0.2, 249, 0.0f},
        {false, false, 0.1 - 0.002, 251, 0.05f},
    };
    for (const StepRow& r : rows) {
        ShardRecord s(r.freePlacement);
        s.grow = r.grow;
        s.speed = 0.0f;
        s.spin = 3.0f;
        const float y = s.y;
        s.Step();
        EXPECT_NEAR(s.scale, r.scale, 1e-6);
        EXPECT_EQ(s.alpha, r.alpha);
        EXPECT_FLOAT_EQ(s.angle, 3.0f);
        EXPECT_FLOAT_EQ(s.y, y) << "no fall on the first step";
        s.Step();
        EXPECT_FLOAT_EQ(s.y - y, r.fall);
    }
    // A shrinking shard stops at nothing.
    ShardRecord tiny(false);
    // Sixty steps of an anchored shard, which lost 0.002 from 0.1 on its first step, must not take
    // the scale below zero.
    for (int i = 0; i < 60; ++i) tiny.Step();
    EXPECT_GE(tiny.scale, 0.0);
}

// The dark band and the bars by frame.
struct BannerDrawRow {
    int32_t frame;
    bool band;
    int bandAlpha, bandTop, bandBottom;
    int barTop, barBottom, barMode;
};

TEST_F(Stage4Pictures, BandAndBarsByFrame) {
    // At frames 4 and 6 the band is at alpha 120 from y 100 to 500, with the bars 10 pixels inside
    // it, subtracted at 4 and added at 6. At frame 100 there is no band. At 110 the band widens to
    // 80 to 520 at alpha 100, and the bars sit outside it at 50 and 550.
    const BannerDrawRow rows[] = {
        {4, true, 120, 100, 500, 110, 490, BLEND_SUB},
        {6, true, 120, 100, 500, 110, 490, BLEND_ADD},
        {100, false, 0, 0, 0, 0, 0, 0},
        {110, true, 100, 80, 520, 50, 550, BLEND_SUB},
    };
    // The effect only starts the banner; the frame is then set by hand for each row.
    delete LevelUp(2, 0);
    CEnemyLevelUpDisplay& b = Banner();
    for (const BannerDrawRow& r : rows) {
        SCOPED_TRACE(::testing::Message() << "frame " << r.frame);
        b.frame = r.frame;
        const auto calls = Record([&] { b.Draw(); });
        std::vector<RecordedCall> boxes, bars, panels;
        for (const RecordedCall& c : calls) {
            if (c.kind == CallKind::DrawBox) boxes.push_back(c);
            if (c.image == b.bar) bars.push_back(c);
            if (c.image == b.levelPanels[0]) panels.push_back(c);
        }
        EXPECT_EQ(panels.size(), 1u + 3u + 4u) << "main, pulse and echo copies";
        if (!r.band) {
            EXPECT_TRUE(boxes.empty());
            EXPECT_TRUE(bars.empty());
            continue;
        }
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].state.blendParam, r.bandAlpha);
        EXPECT_EQ(boxes[0].IntArg(1), r.bandTop);
        EXPECT_EQ(boxes[0].IntArg(3), r.bandBottom);
        ASSERT_EQ(bars.size(), 2u);
        EXPECT_EQ(bars[0].IntArg(1), r.barTop);
        EXPECT_EQ(bars[1].IntArg(1), r.barBottom);
        EXPECT_EQ(bars[0].state.blendMode, r.barMode);
    }
    b.active = false;
    EXPECT_TRUE(Record([&] { b.Draw(); }).empty()) << "an inactive banner draws nothing";
}

// GetImageSize must return 0 for each piece and report its listed width and height.
TEST_F(Stage4Pictures, PiecesAreCutFromTheSheet) {
    const CEnemyLevelUpDisplay& b = Banner();
    const CEmergencyOverlay& o = Game().emergencyOverlay;
    const int32_t pieces[] = {b.headline, b.caption, b.levelPanels[0], b.levelPanels[3], b.bar, o.stripe, o.band};
    const int sizes[][2] = {{512, 51}, {512, 103}, {256, 153}, {256, 153}, {512, 51}, {256, 32}, {512, 32}};
    for (size_t i = 0; i < std::size(pieces); ++i) {
        int w = 0, hgt = 0;
        ASSERT_EQ(GetImageSize(pieces[i], &w, &hgt), 0) << "piece " << i;
        EXPECT_EQ(w, sizes[i][0]);
        EXPECT_EQ(hgt, sizes[i][1]);
    }
}

// After FreeStageResources the banner's handles are -1, and any draw of the banner or the overlay
// may only name -1, never a freed handle. Loading again gives TearDown something to free.
TEST_F(Stage4Pictures, LeavingTheStageLeavesNothingFreedToDraw) {
    delete LevelUp(2, 30);
    FreeStageResources(4);
    EXPECT_EQ(Banner().sheet, -1);
    EXPECT_EQ(Banner().bar, -1);
    Banner().frame = 10;
    const auto calls = Record([&] {
        Banner().Draw();
        Game().emergencyOverlay.Draw();
    });
    for (const RecordedCall& c : calls) EXPECT_EQ(c.image, -1) << c.Name();
    LoadStage(4);  // TearDown frees again
}

// --- the emergency warning ---------------------------------------------------------

TEST(EmergencyPulse, RunsFrom0To100AndRepeatsEveryPeriodPlusOneSteps) {
    struct Row {
        int32_t counter, period, pulse;
    };
    // The pulse is read from the counter before the step. With period 180 it rises from 50 to 100
    // at 45, returns to 50 at 90 and falls to 0 at 135, and 181 starts over like 0, so a cycle
    // spans period + 1 counts. Period 90 gives 99 at 22, and a period of 0 or below keeps the
    // pulse at 50.
    const Row rows[] = {{0, 180, 50}, {45, 180, 100}, {90, 180, 50}, {135, 180, 0}, {181, 180, 50},
                        {226, 180, 100}, {22, 90, 99}, {0, 0, 50}, {7, -1, 50}};
    for (const Row& r : rows) {
        CEmergencyOverlay o;
        o.counter = r.counter;
        o.StepPulse(r.period);
        EXPECT_EQ(o.pulse, r.pulse) << "counter " << r.counter << " period " << r.period;
        EXPECT_EQ(o.period, r.period);
        EXPECT_EQ(o.counter, r.counter + 1);
    }
}

// Pulse 100 draws the band at scale 1.25 and alpha 100. Counter 37 puts the first bottom stripe at
// x 2 * 37 - 400 = -326, y 580, and the first top one at -74, y 20, so the two rows scroll two
// pixels a step in opposite directions.
TEST_F(Stage4Pictures, TheWarningsBandGrowsWithThePulseAndItsStripesRepeatEvery200Steps) {
    CEmergencyOverlay& o = Game().emergencyOverlay;
    o.pulse = 100;
    o.counter = 37;
    auto draws = [&] {
        std::vector<RecordedCall> out;
        for (const RecordedCall& c : Record([&] { o.Draw(); }))
            if (c.kind == CallKind::DrawImageRotated) out.push_back(c);
        return out;
    };
    const auto now = draws();
    ASSERT_EQ(now.size(), 2u + 14u);
    EXPECT_EQ(now[0].image, o.band);
    EXPECT_DOUBLE_EQ(now[0].Arg(2), 1.25);
    EXPECT_EQ(now[0].state.blendParam, 100);
    EXPECT_EQ(now[1].state.blendParam, 255);
    EXPECT_EQ(now[2].IntArg(0), 2 * 37 - 400);
    EXPECT_EQ(now[2].IntArg(1), 580);
    EXPECT_EQ(now[3].IntArg(0), -2 * 37);
    EXPECT_EQ(now[3].IntArg(1), 20);
    // 237 is 200 counts later, and every stripe lands where it did at 37.
    o.counter = 237;
    const auto later = draws();
    ASSERT_EQ(later.size(), now.size());
    for (size_t i = 0; i < now.size(); ++i) EXPECT_EQ(later[i].IntArg(0), now[i].IntArg(0)) << i;
    // Find reads the last recording, the draw at counter 237; its one tint box takes alpha 100
    // from the pulse.
    const auto tint = Recorder::Find(CallKind::DrawBox);
    ASSERT_EQ(tint.size(), 1u);
    EXPECT_EQ(tint[0].state.blendParam, 100);
}

}  // namespace
}  // namespace effects3_test
