// The boss-approach warning and the stage welcome: sprite values by frame,
// the calls of chosen frames, and what a missing picture draws.
#include <gtest/gtest.h>

#include "effects/approach_overlay.h"
#include "overlay_fixture.h"

namespace {

using platform::null::CallKind;

// A fresh overlay (no pictures) that has run the warning updates 0..last.
CApproachOverlay WarningAfter(int last) {
    CApproachOverlay o;
    o.Init();
    for (int t = 0; t <= last; ++t) o.UpdateWarning(t);
    return o;
}

CApproachOverlay WelcomeAfter(int last) {
    CApproachOverlay o;
    o.Init();
    for (int t = 0; t <= last; ++t) o.UpdateWelcome(t);
    return o;
}

TEST(ApproachOverlay, BuildsFifteenSpritesInTheDrawOrder) {
    CApproachOverlay o;
    o.Init();
    o.Init();  // a second boot-time call rebuilds instead of doubling the list
    ASSERT_EQ(o.Sprites().size(), 15u);
    const int order[] = {42, 43, 40, 41, 36, 37, 38, 39, 33, 48, 30, 31, 32, 34, 35};
    for (size_t i = 0; i < 15; ++i) EXPECT_EQ(o.Sprites()[i].kind, order[i]);
}

struct WarningRow {
    int lastUpdate;
    int kind;
    int blend, alpha, counter, x, cy;
    bool mirrored, visible;
};

TEST(ApproachOverlay, WarningValuesByFrame) {
    const WarningRow rows[] = {
        // scan-line layer: its counter wraps after 75 updates; flicker by t
        {0, 40, 2, 150, 1, 0, 300, true, true},
        {73, 40, 1, 150, 74, 0, 300, false, true},
        {74, 40, 3, 150, 0, 0, 300, true, true},
        // layer 43 on a multiple of 20 and 3: mirrored, alpha 200, multiply
        {60, 43, 11, 200, 0, 0, 300, true, true},
        {59, 43, 1, 130, 0, 0, 300, false, true},
        // layer 42: jitter (8 wins over 5) and the flash every 60
        {40, 42, 3, 150, 0, 0, 305, false, true},
        {120, 42, 2, 220, 0, 0, 305, false, true},
        {35, 42, 3, 150, 0, 0, 295, false, true},
        // banners: 4 pixels a frame, wrapping at 400 and -400
        {9, 31, 2, 255, 0, 40, 0, false, true},
        {99, 31, 2, 255, 0, 0, 0, false, true},
        {99, 32, 2, 255, 0, 0, 300, false, true},
        {100, 32, 2, 255, 0, -4, 300, false, true},
        // resonance streaks: counter c before the update, flicker at 60, 61, 62
        {60, 34, 11, 200, 61, 210, 224, false, false},
        {61, 34, 2, 200, 62, 210, 224, false, true},
        {62, 34, 2, 200, 63, 210, 224, false, false},
        {29, 35, 2, 200, 30, 590, 224, false, true},
        {30, 35, 11, 200, 31, 590, 224, false, false},
        // pulses: a 31-frame loop
        {30, 30, 2, 255, 31, 0, 300, false, true},
        {31, 30, 2, 255, 1, 0, 300, false, true},
        {5, 48, 2, 100, 0, 0, 300, false, false},
    };
    for (const WarningRow& r : rows) {
        SCOPED_TRACE(::testing::Message() << "kind " << r.kind << " after update " << r.lastUpdate);
        const CApproachOverlay o = WarningAfter(r.lastUpdate);
        const CApproachSprite& s = *o.Find(r.kind);
        EXPECT_EQ(s.blend, r.blend);
        EXPECT_EQ(s.alpha, r.alpha);
        EXPECT_EQ(s.counter, r.counter);
        EXPECT_EQ(s.x, r.x);
        EXPECT_EQ(s.cy, r.cy);
        EXPECT_EQ(s.mirrored, r.mirrored);
        EXPECT_EQ(s.visible, r.visible);
    }
}

TEST(ApproachOverlay, StreakLoopSteersAndRestarts) {
    // Kind 34 falls at 3 px a frame, slowing by 1 at c = 20, 40, 50; the
    // 71-frame loop then restarts at y 0.
    const CApproachOverlay o = WarningAfter(70);
    const CApproachSprite& s = *o.Find(34);
    EXPECT_EQ(s.counter, 71);
    EXPECT_EQ(s.vy, 0);
    // The update moves before it steers: 21 steps of 3, 20 of 2, 10 of 1.
    EXPECT_EQ(s.y, 21 * 3 + 20 * 2 + 10 * 1);
    const CApproachOverlay next = WarningAfter(71);
    EXPECT_EQ(next.Find(34)->counter, 1);
    EXPECT_EQ(next.Find(34)->y, 0);
    EXPECT_EQ(next.Find(34)->vy, 3);
}

TEST(ApproachOverlay, RingsTurnAndKeepTurningIntoTheNextRun) {
    CApproachOverlay o = WarningAfter(99);
    EXPECT_FLOAT_EQ(o.Find(38)->angle, -400.0f);
    EXPECT_FLOAT_EQ(o.Find(36)->angle, 100.0f);
    // A second approach resets the sprites but not the ring angles or loops.
    o.UpdateWarning(0);
    EXPECT_FLOAT_EQ(o.Find(38)->angle, -404.0f);
    EXPECT_EQ(o.Find(40)->counter, 101 % 75);
}

struct WelcomeRow {
    int lastUpdate;
    int kind;
    int alpha;
    double scale;
    bool visible;
};

TEST(ApproachOverlay, WelcomeValuesByFrame) {
    const WelcomeRow rows[] = {
        {0, 40, 200, 1.0, true},
        {0, 42, 220, 1.0, true},   // the flash of frame 0 alone
        {1, 42, 0, 1.0, true},
        {20, 42, 30, 2.0, true},
        {30, 42, 130, 1.0, true},  // ten steps of +10 and -0.1
        {10, 41, 30, 2.0, true},
        {20, 41, 70, 1.0, true},
        {20, 43, 130, 1.0, true},  // flashes on multiples of 10
        {39, 43, 220, 1.1, true},  // 130 from the flash of frame 30, then +10
        {9, 36, 255, 2.0, false},
        {10, 36, 255, 2.0, true},
        {20, 36, 255, 1.0, true},
        {30, 37, 255, 2.0, true},
        {10, 39, 255, 1.0, true},
        {35, 31, 255, 1.0, false},  // the warning's sprites stay hidden
        {60, 41, 70 - 7 * 10, 2.0, true},
        {81, 40, 0, 1.0 + 0.1 * 30, false},
    };
    for (const WelcomeRow& r : rows) {
        SCOPED_TRACE(::testing::Message() << "kind " << r.kind << " after update " << r.lastUpdate);
        const CApproachOverlay o = WelcomeAfter(r.lastUpdate);
        const CApproachSprite& s = *o.Find(r.kind);
        EXPECT_EQ(s.alpha, r.alpha);
        EXPECT_NEAR(s.scale, r.scale, 1e-5);
        EXPECT_EQ(s.visible, r.visible);
    }
}

TEST(ApproachOverlay, WelcomeCaptionPulsesFromFrame41) {
    const CApproachOverlay before = WelcomeAfter(40);
    EXPECT_FALSE(before.Find(48)->visible);
    const CApproachOverlay o = WelcomeAfter(45);
    EXPECT_TRUE(o.Find(48)->visible);
    EXPECT_EQ(o.Find(48)->counter, 5);
    EXPECT_DOUBLE_EQ(o.Find(48)->pulse, 1.0 + 4 / 50.0);
}

// Drawing changes nothing: the same updates with no draws, every draw and
// every third draw leave every sprite alike.
TEST(ApproachOverlay, DrawsLeaveTheSpritesAlone) {
    CApproachOverlay none, every, third;
    none.Init();
    every.Init();
    third.Init();
    for (int t = 0; t < 280; ++t) {
        none.UpdateWarning(t);
        every.UpdateWarning(t);
        third.UpdateWarning(t);
        every.DrawWarning(t + 1);
        if (t % 3 == 0) third.DrawWarning(t + 1);
    }
    for (size_t i = 0; i < 15; ++i) {
        for (const CApproachOverlay* o : {&every, &third}) {
            const CApproachSprite& a = none.Sprites()[i];
            const CApproachSprite& b = o->Sprites()[i];
            EXPECT_EQ(std::tie(a.x, a.y, a.cx, a.cy, a.blend, a.alpha, a.t, a.counter, a.vy, a.visible),
                      std::tie(b.x, b.y, b.cx, b.cy, b.blend, b.alpha, b.t, b.counter, b.vy, b.visible));
            EXPECT_EQ(a.angle, b.angle);
            EXPECT_EQ(a.scale, b.scale);
            EXPECT_EQ(a.pulse, b.pulse);
        }
    }
}

class ApproachDraw : public OverlayNullTest {};

TEST_F(ApproachDraw, RadarAtFrame90IsAtItsWidest) {
    CApproachOverlay o;  // no pictures: the shapes are drawn all the same
    o.Init();
    for (int t = 0; t < 90; ++t) o.UpdateWarning(t);
    const Calls calls = Record([&] { o.DrawWarning(90); });
    EXPECT_EQ(ImageDraws(calls), 0);
    const Calls circles = OfKind(calls, CallKind::DrawCircle);
    ASSERT_EQ(circles.size(), 2u);
    EXPECT_EQ(circles[0].IntArg(2), 150);
    EXPECT_EQ(circles[1].IntArg(2), 0);
    const Calls ellipses = OfKind(calls, CallKind::DrawEllipse);
    ASSERT_EQ(ellipses.size(), 2u);
    EXPECT_EQ(ellipses[0].IntArg(2), 120);
    EXPECT_EQ(ellipses[0].IntArg(3), 0);
    EXPECT_EQ(ellipses[1].IntArg(2), 0);
    EXPECT_EQ(ellipses[1].IntArg(3), 80);
    // Radar at alpha 150 - 100 under the layer's blend (t 89 is neither even
    // nor a multiple of 3: alpha blending).
    EXPECT_EQ(circles[0].state.blendMode, BLEND_ALPHA);
    EXPECT_EQ(circles[0].state.blendParam, 50);
    // Twenty scan lines: counter 90 % 75 = 15, so down at 120 - i, up at 480 + i.
    const Calls lines = OfKind(calls, CallKind::DrawLine);
    ASSERT_EQ(lines.size(), 20u);
    EXPECT_EQ(lines[0].IntArg(1), 120);
    EXPECT_EQ(lines[1].IntArg(1), 480);
    EXPECT_EQ(lines[19].IntArg(1), 489);
    EXPECT_EQ(lines[0].state.blendParam, 30);
    EXPECT_EQ(static_cast<unsigned>(lines[6].Arg(4)), 0xE2E671u);   // (-30, 230, 113), low bits
    EXPECT_EQ(static_cast<unsigned>(lines[12].Arg(4)), 0x88E0F9u);  // (136, 224, 249)
    int mode = 0, param = 0;
    GetBlendMode(&mode, &param);
    EXPECT_EQ(mode, BLEND_ALPHA);
    EXPECT_EQ(param, 255);
}

TEST_F(ApproachDraw, WarningFrameDrawsEachPictureWhereItsKindSays) {
    CApproachOverlay o;
    o.LoadImages();
    for (int kind : {30, 31, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 48})
        ASSERT_GE(o.ImageOf(kind), 0) << "sample picture of kind " << kind;
    o.Init();
    o.UpdateWarning(0);
    const Calls calls = Record([&] { o.DrawWarning(1); });
    const Calls draws = OfKind(calls, CallKind::DrawImageRotated);
    auto drawsOf = [&](int image) {
        Calls out;
        for (const auto& c : draws)
            if (c.image == image) out.push_back(c);
        return out;
    };
    // The banner of kind 31 (at x 4): copies at 4 - 393 and 400 + 4, y 50;
    // kind 32 shares the picture: copies at -4 + 1190 and 396, y 550.
    const Calls banner = drawsOf(o.ImageOf(31));
    ASSERT_EQ(banner.size(), 4u);
    EXPECT_EQ(banner[0].IntArg(0), -389);
    EXPECT_EQ(banner[0].IntArg(1), 50);
    EXPECT_EQ(banner[1].IntArg(0), 404);
    EXPECT_EQ(banner[2].IntArg(0), 1186);
    EXPECT_EQ(banner[2].IntArg(1), 550);
    EXPECT_EQ(banner[3].IntArg(0), 396);
    // Layer 42: the subtractive copy and the plain one.
    const Calls layer42 = drawsOf(o.ImageOf(42));
    ASSERT_EQ(layer42.size(), 2u);
    EXPECT_EQ(layer42[0].state.blendMode, BLEND_SUB);
    // The welcome caption is hidden during the warning.
    EXPECT_TRUE(drawsOf(o.ImageOf(48)).empty());
}

TEST_F(ApproachDraw, WelcomeOpensOnABlackScreen) {
    CApproachOverlay o;
    o.Init();
    o.UpdateWelcome(0);
    const Calls calls = Record([&] { o.DrawWelcome(0); });
    const Calls boxes = OfKind(calls, CallKind::DrawBox);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].IntArg(2), 800);
    EXPECT_EQ(boxes[0].IntArg(3), 600);
    EXPECT_EQ(boxes[0].state.blendParam, 200);
    // After frame 80 nothing of the welcome draws.
    for (int t = 1; t <= 81; ++t) o.UpdateWelcome(t);
    const Calls late = Record([&] { o.DrawWelcome(81); });
    EXPECT_TRUE(OfKind(late, CallKind::DrawBox).empty());
    EXPECT_EQ(ImageDraws(late), 0);
}

}  // namespace
