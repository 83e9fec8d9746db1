// The screen sequences of the third family: how long they hold the world,
// when they clear the enemy bullets and when they clear the stage; the glass
// shatter's shards and picture, and the rank display's fades.
#include <algorithm>
#include <cmath>
#include <set>

#include "effects/effect3_base.h"
#include "effects/particles.h"
#include "platform/graphics.h"
#include "effects3_test.h"

namespace effects3_test {
namespace {

// Frames of the main loop until the third-effect pool is empty (at most
// `limit`).
int FramesUntilNoSequence(harness::GameHarness& h, int limit) {
    // Runs the game one frame at a time and returns the first count after which the third-effect
    // pool is empty; limit + 1 means it never emptied.
    for (int n = 1; n <= limit; ++n) {
        h.RunFrames(1);
        if (h.Game().Pool(TaskPoolId::Effects3).LiveCount() == 0) return n;
    }
    return limit + 1;
}

struct FreezeCase {
    int32_t kind;
    // The total frozen frames counted by the game once the sequence is over.
    int32_t frozenFrames;  // frames the world stands still
    int32_t runsFor;       // frames until the sequence is gone
};

class FreezeTest : public SequenceTest, public ::testing::WithParamInterface<FreezeCase> {};

TEST_P(FreezeTest, HoldsTheWorldForTheSequencesLength) {
    const FreezeCase c = GetParam();
    // Stage time read before the sequence starts, to measure how far it ran.
    const int32_t stageTime = Game().StageTime();
    ASSERT_NE(new CEffect3Base(c.kind, 0.0f, 0.0f, 0.0f, 0, 0), nullptr);
    // The limit of 2000 is far above the longest case, 360.
    EXPECT_EQ(FramesUntilNoSequence(*h, 2000), c.runsFor);
    // Five frames after the sequence has gone; the world must have thawed by then.
    h->RunFrames(5);
    EXPECT_EQ(Game().frozenFrames, c.frozenFrames);
    // The stage time stood still exactly while the world did.
    EXPECT_EQ(Game().StageTime() - stageTime, c.runsFor + 5 - c.frozenFrames);
    EXPECT_FALSE(Game().WorldFrozen());
}

// Example for the transformation: 360 frames of running plus 5 more, less 260 frozen, leaves 105
// frames of stage time; the false warning freezes nothing, so stage time runs 205.
INSTANTIATE_TEST_SUITE_P(Kinds, FreezeTest,
                         ::testing::Values(FreezeCase{CEffect3Base::kSummon, 120, 120},
                                           FreezeCase{CEffect3Base::kTransformation, 260, 360},
                                           FreezeCase{CEffect3Base::kFalseWarning, 0, 200}),
                         [](const auto& info) { return std::to_string(info.param.kind); });

TEST_F(SequenceTest, TransformationHandsOverToTheSecondFormOnItsFrame260) {
    auto* t = new CEffect3Base(CEffect3Base::kTransformation, 0.0f, 0.0f, 0.0f, 0, 0);
    // Updates 0 to 259; the next update is frame 260, the one that hands over.
    for (int i = 0; i < 260; ++i) ASSERT_TRUE(t->Update());
    EXPECT_EQ(Game().stagePhase, 0);
    // Beat layers left scrolled by an earlier second form start again.
    CBeatLayer& layer = Game().stage2BossPlusBackground.layers[0];
    // The first beat layer is dirtied here, so the handover's reset of offset and frame shows.
    layer.offsetY = 123;
    layer.frame = 77;
    ASSERT_TRUE(t->Update());
    EXPECT_EQ(Game().stagePhase, 2);
    // The new phase is stamped with the current frame count.
    EXPECT_EQ(Game().phaseStartFrame, Game().fps.frameCount);
    EXPECT_EQ(layer.offsetY, 0);
    EXPECT_EQ(layer.frame, 0);
    delete t;
}

// The parameter is the sequence kind.
class BulletClearTest : public SequenceTest, public ::testing::WithParamInterface<int32_t> {};

TEST_P(BulletClearTest, ClearsTheEnemyBulletsOnceOnFrame5) {
    // The fifth argument sets the run length; 50 is enough to cover the checks below.
    auto* s = new CEffect3Base(GetParam(), 400.0f, 300.0f, 0.0f, 50, 0);
    // A fresh bullet before each of updates 0 to 4; none of them may be cleared yet.
    for (int f = 0; f < 5; ++f) {
        CBulletBase* b = StillBullet();
        ASSERT_TRUE(s->Update());
        EXPECT_EQ(b->alive, 1) << "before frame 5, update " << f;
    }
    // Made just before update 5, so that update's clear must catch it.
    CBulletBase* early = StillBullet();
    ASSERT_TRUE(s->Update());  // frame 5
    EXPECT_EQ(early->alive, 0);
    CBulletBase* late = StillBullet();
    // Updates 6 to 48 leave the sequence alive (49 of its 50 updates), and the bullet made after
    // the clear must survive them all.
    for (int f = 6; f < 49; ++f) ASSERT_TRUE(s->Update());
    EXPECT_EQ(late->alive, 1) << "a bullet made after frame 5 stays";
    delete s;
}

INSTANTIATE_TEST_SUITE_P(Kinds, BulletClearTest,
                         ::testing::Values(CEffect3Base::kClearRing, CEffect3Base::kTransformation));

TEST_F(SequenceTest, OtherKindsLeaveTheBulletsAlone) {
    CBulletBase* b = StillBullet();
    // A player explosion given 28 frames lives exactly 28 updates and clears no bullet.
    auto* s = new CEffect3Base(CEffect3Base::kPlayerExplosion, 400.0f, 300.0f, 0.0f, 28, 0);
    EXPECT_EQ(UpdatesUntilEnd(s), 28);
    EXPECT_EQ(b->alive, 1);
}

TEST_F(SequenceTest, EndingClearsTheStageOnFrame660AndGivesWayToTheTally) {
    auto* e = new CEffect3Base(CEffect3Base::kEnding, 400.0f, 300.0f, 0.0f, 0, 0);
    // A lifetime of 9999 means the ending stops on the tally scene, not on its frame count.
    EXPECT_EQ(e->lifetime, 9999);
    for (int i = 0; i < 660; ++i) ASSERT_TRUE(e->Update());
    EXPECT_EQ(Game().stageCleared, 0);
    // Preset to 7, so the reset to 0 on frame 660 shows.
    Game().clearTallyCounter = 7;
    ASSERT_TRUE(e->Update());  // frame 660
    EXPECT_EQ(Game().stageCleared, 1);
    EXPECT_EQ(Game().clearTallyCounter, 0);
    ASSERT_TRUE(e->Update()) << "it waits for the tally scene";
    // Entering the stage-clear scene with its flags at 0 is what lets the next update end the
    // ending.
    Game().sceneNo = SCENE_STAGE_CLEAR;
    Game().sceneFlags = 0;
    EXPECT_FALSE(e->Update());
    EXPECT_EQ(Game().sceneFlags, 1) << "the tally leaves";
    EXPECT_EQ(Game().sceneCounter, 256) << "on its next frame, without showing";
    delete e;
}

TEST_F(SequenceTest, EndingKeepsTheShipFromBeingHit) {
    ASSERT_NE(Game().player, nullptr);
    Game().player->invulnerableFrames = 0;
    auto* e = new CEffect3Base(CEffect3Base::kEnding, 400.0f, 300.0f, 0.0f, 0, 0);
    ASSERT_TRUE(e->Update());
    // One update is enough to give the ship 3 frames of invulnerability.
    EXPECT_EQ(Game().player->invulnerableFrames, 3);
    delete e;
}

TEST_F(SequenceTest, AKindOutsideTheTableOnlyCountsItsFrames) {
    CBulletBase* b = StillBullet();
    // Kind 1234 is outside the table: it runs its 12 frames, clears no bullet and freezes nothing.
    auto* s = new CEffect3Base(1234, 400.0f, 300.0f, 0.0f, 12, 0);
    EXPECT_EQ(UpdatesUntilEnd(s), 12);
    EXPECT_EQ(b->alive, 1);
    EXPECT_FALSE(Game().WorldFrozen());
}

TEST_F(SequenceTest, AFullPoolMakesNoSequence) {
    while (Game().Pool(TaskPoolId::Effects3).FreeCount() > 0) new CEffect3Base(1234, 0, 0, 0, 1000, 0);
    // With no free node, making a sequence yields nullptr.
    EXPECT_EQ(new CEffect3Base(CEffect3Base::kSummon, 0.0f, 0.0f, 0.0f, 0, 0), nullptr);
    h->RunFrames(1);
    // The refused summon must not freeze the world, even for one frame.
    EXPECT_FALSE(Game().WorldFrozen());
    EXPECT_EQ(Game().frozenFrames, 0);
}

// The glass shatter: 30 shards of the four glows at once, then on frame 55
// the stage phase back to 0 and 200 pairs: a glow as before and a plain one
// of kind 3000 at speed 1 that lasts 150 frames.
TEST_F(SequenceTest, TheGlassShattersOnFrame55) {
    // Tallies of the effect pool's particles: glows, plain shards, odd ones (outside the 100–700
    // by 0–600 band or of neither pattern), and the range of positions.
    struct Shards {
        int glows = 0, plain = 0, odd = 0;
        int minX = 10000, maxX = -10000, minY = 10000, maxY = -10000;
        std::set<int32_t> glowKinds;
        std::set<int> glowSpeeds;
    };
    auto shards = [&] {
        Shards n;
        CIter it(&Game().Pool(TaskPoolId::Effects));
        while (CObject* o = it.Next()) {
            auto* p = dynamic_cast<CParticle*>(o);
            if (!p) continue;
            const float speed = std::hypot(p->vx, p->vy);
            // A glow is kind 3000 to 3003, lives 90 frames and moves at speed 1, 2 or 3, within
            // 1e-4.
            const bool glow = p->kind >= 3000 && p->kind <= 3003 && p->lifetime == 90 &&
                              (std::fabs(speed - 1.0f) < 1e-4f || std::fabs(speed - 2.0f) < 1e-4f ||
                               std::fabs(speed - 3.0f) < 1e-4f);
            // A plain shard lives 150 frames, so no particle can be both a glow and plain.
            const bool plain = p->kind == 3000 && p->lifetime == 150 && std::fabs(speed - 1.0f) < 1e-4f;
            const bool placed = p->x >= 100.0f && p->x <= 700.0f && p->y >= 0.0f && p->y <= 600.0f;
            n.odd += !placed || !(glow || plain);
            n.glows += glow && !plain;
            n.plain += plain;
            if (glow && !plain) {
                n.glowKinds.insert(p->kind);
                n.glowSpeeds.insert(static_cast<int>(std::lround(speed)));
            }
            n.minX = std::min(n.minX, static_cast<int>(p->x));
            n.maxX = std::max(n.maxX, static_cast<int>(p->x));
            n.minY = std::min(n.minY, static_cast<int>(p->y));
            n.maxY = std::max(n.maxY, static_cast<int>(p->y));
        }
        // Empties the pool after each tally, so the second count sees only what frame 55 made.
        Game().Pool(TaskPoolId::Effects).DeleteAll();
        return n;
    };
    // Set to 2, so the reset to 0 on frame 55 can be seen.
    Game().stagePhase = 2;
    auto* glass = new CEffect3Base(CEffect3Base::kGlassShatter, 0, 0, 0, 0, 0);
    EXPECT_EQ(glass->lifetime, 60);
    ASSERT_TRUE(glass->Update());
    Shards first = shards();
    EXPECT_EQ(first.odd, 0);
    EXPECT_EQ(first.glows, 30);
    EXPECT_EQ(first.plain, 0);
    // Updates 1 to 54 leave the phase alone.
    for (int f = 1; f < 55; ++f) ASSERT_TRUE(glass->Update());
    EXPECT_EQ(Game().stagePhase, 2);
    // The shards go into the effect pool, so the particle pool stays empty.
    EXPECT_EQ(Live(TaskPoolId::Particles), 0);
    ASSERT_TRUE(glass->Update());  // frame 55
    EXPECT_EQ(Game().stagePhase, 0);
    Shards second = shards();
    EXPECT_EQ(second.odd, 0);
    EXPECT_EQ(second.glows, 200);
    EXPECT_EQ(second.plain, 200);
    EXPECT_EQ(second.glowKinds, (std::set<int32_t>{3000, 3001, 3002, 3003}));
    EXPECT_EQ(second.glowSpeeds, (std::set<int>{1, 2, 3}));
    // Each edge of the spread must lie within 5 of the band's edge.
    EXPECT_LE(second.minX, 105);  // spread over the whole band
    EXPECT_GE(second.maxX, 695);
    EXPECT_LE(second.minY, 5);
    EXPECT_GE(second.maxY, 595);
    // Updates 56 to 58 live; update 59, the last of its 60 frames, returns false.
    for (int f = 56; f < 59; ++f) ASSERT_TRUE(glass->Update());
    EXPECT_FALSE(glass->Update());
    delete glass;
}

class RankDisplay : public WithGameData {};

// The rank fades in over 10 frames; its last 9 frames fade it out, divided by
// the whole lifetime (so it drops at once); between them the blend in force
// is kept.
TEST_F(RankDisplay, FadesInOverTenFramesAndOutByTheLifetime) {
    // Lifetime 100, showing the number 7.
    auto* rank = new CEffect3Base(CEffect3Base::kRankDisplay, 0, 0, 0, 100, 7);
    struct Case {
        int32_t frame;
        int mode, param;
    };
    // Fade-in: frame × 255 / 10, truncated (5 gives 127, 9 gives 229). Fade-out: (100 − frame) ×
    // 255 / 100 (91 gives 22, 99 gives 2). Frames 10 to 90 keep the preset subtractive blend of
    // 77.
    const Case cases[] = {{0, BLEND_ALPHA, 0},      {5, BLEND_ALPHA, 127},  {9, BLEND_ALPHA, 229},
                          {10, BLEND_SUB, 77},      {90, BLEND_SUB, 77},    {91, BLEND_ALPHA, 22},
                          {99, BLEND_ALPHA, 2}};
    for (const Case& c : cases) {
        rank->frame = c.frame;
        // The blend is preset before each case, so a frame that keeps the blend in force is told
        // apart from one that sets it.
        SetBlendMode(BLEND_SUB, 77);
        const auto calls = Record([&] { rank->Draw(0.0f); });
        int texts = 0;
        for (const auto& call : calls) {
            // Calls without a picture are skipped; only picture draws are checked.
            if (call.image < 0) continue;
            ++texts;
            EXPECT_EQ(call.state.blendMode, c.mode) << c.frame;
            EXPECT_EQ(call.state.blendParam, c.param) << c.frame;
        }
        EXPECT_EQ(texts, 5) << "\"Rank\" and the 7";
    }
    delete rank;
}

// The glass shatter's picture: the crack over the middle of the screen until
// frame 40; a white flash that fades over the first 20 frames; from frame 40
// a white screen that turns opaque over 5 frames.
TEST_F(RankDisplay, TheGlassCracksFlashesAndWhitensByItsFrames) {
    auto* glass = new CEffect3Base(CEffect3Base::kGlassShatter, 0, 0, 0, 0, 0);
    struct Case {
        int32_t frame;
        bool crack;
        std::vector<int> whites;  // the additive parameters of the white boxes
    };
    // Flash: (20 − frame) × 255 / 20, truncated (10 gives 127, 19 gives 12). White: (frame − 40) ×
    // 255 / 5 (42 gives 102), holding at 255 from frame 45.
    const Case cases[] = {{0, true, {255}},   {10, true, {127}}, {19, true, {12}},   {20, true, {}},
                          {39, true, {}},     {40, false, {0}},  {42, false, {102}}, {45, false, {255}},
                          {59, false, {255}}};
    for (const Case& c : cases) {
        glass->frame = c.frame;
        bool crack = false;
        std::vector<int> whites;
        for (const auto& call : Record([&] { glass->Draw(0.0f); })) {
            // The crack is drawn rotated at the screen centre 400, 300 with its third argument
            // 1.0.
            if (call.kind == platform::null::CallKind::DrawImageRotated && call.image == Game().images.hibi) {
                crack = true;
                EXPECT_EQ(call.IntArg(0), 400) << c.frame;
                EXPECT_EQ(call.IntArg(1), 300) << c.frame;
                EXPECT_DOUBLE_EQ(call.Arg(2), 1.0) << c.frame;
            } else if (call.kind == platform::null::CallKind::DrawBox) {
                EXPECT_EQ(call.state.blendMode, BLEND_ADD) << c.frame;
                // The white box spans 800 by 600, the whole screen.
                EXPECT_EQ(call.IntArg(2), 800) << c.frame;
                EXPECT_EQ(call.IntArg(3), 600) << c.frame;
                whites.push_back(call.state.blendParam);
            }
        }
        EXPECT_EQ(crack, c.crack) << c.frame;
        EXPECT_EQ(whites, c.whites) << c.frame;
    }
    delete glass;
}

}  // namespace
}  // namespace effects3_test
