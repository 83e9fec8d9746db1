// Stage 5's line trails: how long a body vertex lives, that alpha saturates,
// where the walkers jog and shrink, where a falling trail ends and its
// successor starts, and that the sets stay sound when they remove or spawn
// trails in the middle of their own update pass.
#include <gtest/gtest.h>

#include <cmath>
#include <tuple>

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

// A falling trail ends on the update that brings its head to y 1030: it
// lays its last pair and its successor starts at y 0, as far across from the
// old head as the old heading carries over (head y − 1018).
TEST(FallTrailSet, ATrailEndsAtY1030AndItsSuccessorStartsInLine) {
    struct Case {
        float y;       // before the step
        double heading;
        bool ends;
        float nextX;   // where the successor starts
    };
    const Case cases[] = {
        {1026.0f, 90.0, true, 300.0f},
        {1025.5f, 90.0, false, 0.0f},
        {1028.0f, 60.0, true, 308.0f},  // 302 + cos 60° × (1031.46 − 1018)
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.y);
        SeedRandom(5);
        CFallTrailSet set;
        CLineTrail& t = set.trails[0];
        t.speed = 4.0;
        t.fallWalker.x = 300.0f;
        t.fallWalker.y = c.y;
        t.fallWalker.heading = c.heading;
        t.fallWalker.turning = true;  // a jog under way: it moves, no chance of a pause
        const size_t before = t.ribbon.size();
        set.Update();
        const CLineTrail& old = set.trails[0];
        EXPECT_EQ(old.mode == CLineTrail::kFinished, c.ends);
        EXPECT_EQ(set.trails.size(), c.ends ? 6u : 5u);
        if (!c.ends) continue;
        EXPECT_EQ(old.ribbon.size(), before + 2) << "its last pair";
        const CLineTrail& next = set.trails.back();
        EXPECT_FLOAT_EQ(next.fallWalker.x, c.nextX);
        EXPECT_EQ(next.mode, CLineTrail::kFall);
    }
}

// A spare trail taken for a new one starts as a fresh one does: no body, its
// head at the origin, 8 pixels wide, speed 10, fading by 2, drawn additive at
// 255; only its texture stays.
TEST(LineTrail, InitStartsEverythingButTheImageAfresh) {
    CLineTrail t;
    t.Init(CLineTrail::kFall);
    t.image = 77;
    t.halfWidth = 9.0f;
    t.frame = 40;
    t.speed = 6.0;
    t.direction = 33.0;
    t.fadeStep = 5;
    t.blendMode = 1;
    t.blendParam = 12;
    t.justFinished = true;
    t.headY = 500.0f;
    t.AppendVertex(t.leftEdge);
    t.Init(CLineTrail::kOrbit);
    auto state = [](const CLineTrail& l) {
        return std::tuple(l.mode, l.ribbon.size(), l.image, l.headY, l.halfWidth, l.frame, l.speed, l.direction,
                          l.fadeStep, l.blendMode, l.blendParam, l.justFinished, l.orbitWalker.radius, l.rightEdge.u);
    };
    EXPECT_EQ(state(t), std::tuple(CLineTrail::kOrbit, size_t{0}, 77, 0.0f, 4.0f, 0, 10.0, 0.0, 2, 2, 255, false,
                                   300, 1.0f));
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
