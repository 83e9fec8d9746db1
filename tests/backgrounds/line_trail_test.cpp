// Stage 5's line trails: how long a body vertex lives, that alpha saturates,
// where the walkers jog and shrink, and that the sets stay sound when they
// remove or spawn trails in the middle of their own update pass.
#include <gtest/gtest.h>

#include <cmath>

#include "backgrounds/line_trail.h"
#include "platform/platform.h"

namespace {

// A finished trail (nothing moves, nothing is laid) holding one vertex.
CLineTrail OneVertex(int blendParam) {
    CLineTrail t;
    t.Init(CLineTrail::kFinished);
    t.blendParam = blendParam;
    t.AppendVertex(t.leftEdge);
    return t;
}

TEST(LineTrail, AVertexAtAlpha100RisesFor76UpdatesAndFallsFor125) {
    CLineTrail t = OneVertex(100);
    ASSERT_EQ(t.ribbon[0].dif.a, 100);
    int rising = 0, falling = 0;
    while (!t.ribbon.empty()) {
        const bool wasRising = t.ribbon[0].pos.z > 0;
        t.Update();
        (wasRising ? rising : falling) += 1;
        ASSERT_LT(rising + falling, 1000);
    }
    EXPECT_EQ(rising, 76);
    EXPECT_EQ(falling, 125);
}

TEST(LineTrail, AlphaSaturatesInsteadOfWrapping) {
    struct Case {
        const char* name;
        int blendParam, fadeStep, updates;
        int alpha;
        bool rising;
    };
    const Case cases[] = {
        {"a blend parameter past 255 gives full alpha", 317, 2, 0, 255, true},
        {"a negative one gives none", -5, 2, 0, 0, true},
        {"full alpha turns at once instead of wrapping", 255, 2, 1, 255, false},
        {"and then dims", 255, 2, 2, 253, false},
        {"254 turns at once as well", 254, 2, 1, 255, false},
        {"a big step stops at 255", 250, 20, 1, 255, false},
    };
    for (const Case& c : cases) {
        CLineTrail t = OneVertex(c.blendParam);
        t.fadeStep = c.fadeStep;
        for (int i = 0; i < c.updates; ++i) t.Update();
        ASSERT_EQ(t.ribbon.size(), 1u) << c.name;
        EXPECT_EQ(t.ribbon[0].dif.a, c.alpha) << c.name;
        EXPECT_EQ(t.ribbon[0].pos.z > 0, c.rising) << c.name;
    }
    // A falling vertex near 0 is removed, never wrapped round to bright.
    CLineTrail t = OneVertex(4);
    t.ribbon[0].pos.z = -1;
    t.fadeStep = 10;
    t.Update();
    EXPECT_TRUE(t.ribbon.empty());
}

TEST(FallWalker, JogsTurnBackTowardTheMiddleNearTheEdges) {
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        SeedRandom(seed);
        for (auto [x, heading] : {std::pair{50.0f, 60.0}, std::pair{950.0f, 120.0}}) {
            CFallWalker w;
            w.Start(x, 0, 0);
            int steps = 0;
            while (!w.turning && steps < 5000) {
                const float before = w.y;
                w.Step();
                ++steps;
                if (w.turning) {
                    EXPECT_EQ(w.y, before) << "no move on the jog's first step";
                }
            }
            ASSERT_TRUE(w.turning);
            EXPECT_DOUBLE_EQ(w.heading, heading) << "from x " << x << ", seed " << seed;
            // Thirty moving steps at the jog's heading, then a standing restart.
            const float jogX = w.x;
            for (int i = 0; i < 30; ++i) w.Step();
            EXPECT_NEAR(w.x - jogX, 30 * 4 * std::cos(heading * 3.141592653589793 / 180), 0.01);
            const float endX = w.x, endY = w.y;
            w.Step();
            EXPECT_FALSE(w.turning);
            EXPECT_DOUBLE_EQ(w.heading, 90.0);
            EXPECT_EQ(w.x, endX);
            EXPECT_EQ(w.y, endY);
        }
    }
}

TEST(OrbitWalker, AnInwardStepMovesOnePixelAStepThenDrawsANewWait) {
    SeedRandom(7);
    COrbitWalker w;
    w.Start(0, 0, 0, 450, 30.0, 1.0);
    w.shrinking = true;
    w.shrinkFrames = 450 / 4;
    for (int i = 1; i <= 112; ++i) {
        w.Step();
        EXPECT_EQ(w.radius, 450 - i);
    }
    EXPECT_NEAR(std::hypot(w.x - 512, w.y - 512), 338, 0.01);
    w.Step();  // starts over: a new wait and inward step
    EXPECT_FALSE(w.shrinking);
    EXPECT_EQ(w.radius, 338);
    EXPECT_GE(w.shrinkFrames, 338 / 6);
    EXPECT_LE(w.shrinkFrames, 338 / 3);
}

TEST(OrbitTrailSet, ATrailVanishesWhenItsRadiusReaches29) {
    COrbitTrailSet set;
    ASSERT_EQ(set.trails.size(), 5u);
    for (CLineTrail& t : set.trails) {
        t.orbitWalker.shrinking = true;
        t.orbitWalker.shrinkFrames = 5;
        t.orbitWalker.radius = 31;
    }
    set.trails[2].orbitWalker.radius = 30;  // shrinks to 29 now
    set.trails[3].orbitWalker.radius = 30;
    set.Update();
    EXPECT_EQ(set.trails.size(), 3u);
    for (const CLineTrail& t : set.trails) EXPECT_EQ(t.orbitWalker.radius, 30);
}

TEST(FallTrailSet, ATrailLeavingAtTheBottomSpawnsItsSuccessorInTheSamePass) {
    SeedRandom(3);
    CFallTrailSet set;
    set.SetImage(42);
    ASSERT_EQ(set.trails.size(), 5u);
    // The list is full to its capacity, so the spawn moves it while the pass runs.
    set.trails.shrink_to_fit();
    CLineTrail& leaving = set.trails[1];
    leaving.fallWalker.y = 1029;
    leaving.fallWalker.x = 300;
    set.Update();
    ASSERT_EQ(set.trails.size(), 6u);
    const CLineTrail& old = set.trails[1];
    EXPECT_EQ(old.mode, CLineTrail::kFinished);
    EXPECT_GE(old.ribbon.size(), 2u);  // its last pair, fading out
    const CLineTrail& next = set.trails.back();
    EXPECT_EQ(next.mode, CLineTrail::kFall);
    EXPECT_EQ(next.frame, 1);  // updated in the pass that made it
    EXPECT_EQ(next.image, 42);
    EXPECT_NEAR(next.headX, 300, 9);
    EXPECT_LE(next.headY, 8.0f);
    EXPECT_GE(next.speed, 4.0);
    EXPECT_LE(next.speed, 8.0);
    // The finished trail goes once its body has faded; five keep running.
    for (int i = 0; i < 300; ++i) set.Update();
    int running = 0;
    for (const CLineTrail& t : set.trails) running += t.mode == CLineTrail::kFall;
    EXPECT_EQ(running, 5);
    for (const CLineTrail& t : set.trails)
        if (t.mode == CLineTrail::kFinished) {
            EXPECT_GE(t.ribbon.size(), 2u);
        }
}

}  // namespace
