// The pieces of the stage-2 backgrounds on their own: the boss wall's tiles,
// rows and fold, the beat layers' music cues, petals, flowers and the strip
// pictures. None of them needs a picture to move.
#include <gtest/gtest.h>

#include <vector>

#include "backgrounds/stage2_background.h"
#include "backgrounds/stage2_boss_background.h"

namespace {

// --- the wall

TEST(WallRow, ElevenTilesOneEverySevenFramesFromEitherSide) {
    // Each case runs a fresh row at y 300 for some updates, then checks the tile count and one
    // tile's place.
    struct Case {
        bool reversed;
        int updates;
        size_t tiles;
        int tile, x;  // a tile's x after the updates
    };
    // A tile left of the screen edge creeps right one pixel a frame (the
    // cosine of 90 degrees here is a hair above 0); one at x >= 0 stays put.
    const Case cases[] = {
        {false, 1, 1, 0, -139},  {false, 7, 1, 0, -133},  {false, 8, 2, 1, 0},
        {false, 70, 10, 9, 1120}, {false, 71, 11, 10, 1260}, {false, 71, 11, 0, -69},
        {false, 200, 11, 0, 0},  {true, 1, 1, 0, 910},    {true, 50, 8, 7, -69},   {true, 71, 11, 7, -48},
        {true, 71, 11, 10, -489},
    };
    // Traced: a row adds a tile on updates 1, 8, 15 and so on, so 71 updates make eleven.
    // Unreversed, tile 0 starts at -140 and tile k at (k - 1) * 140, so tile 10 sits at 1260. Tile
    // 0 has crept to -140 + 71 = -69 and has stopped at 0 by update 200. Reversed, tile k starts
    // at 910 - 140 * k, so tile 7, added on update 50, reads -69 then and -48 after 21 more.
    for (const Case& c : cases) {
        CWallRow row;
        row.reversed = c.reversed;
        row.y = 300;
        for (int i = 0; i < c.updates; ++i) row.Update(1.0, 90.0);
        ASSERT_EQ(row.tiles.size(), c.tiles) << "reversed " << c.reversed << " after " << c.updates;
        EXPECT_EQ(row.tiles[size_t(c.tile)].offsetX, c.x) << "reversed " << c.reversed << " after " << c.updates;
        EXPECT_EQ(row.tiles[size_t(c.tile)].offsetY, 300);
    }
}

TEST(WallTile, OpensAlongAQuarterSineOverThirtyFrames) {
    const struct {
        int updates;
        double growth;
    } steps[] = {{1, 0.0}, {16, 0.7071}, {31, 1.0}, {40, 1.0}};
    // The steps fit a quarter sine counted from the second update: 15 of 30 steps after 16 updates
    // give sin 45 = 0.7071, and from update 31 on it holds at 1.
    for (const auto& s : steps) {
        CWallTile tile;
        tile.Init(0, 100, 100);
        for (int i = 0; i < s.updates; ++i) tile.Update(1.0, 90.0);
        EXPECT_NEAR(tile.growth, s.growth, 1e-4) << "after " << s.updates;
    }
}

TEST(Wall, RowsAboveTheTopCreepDownAndAllJumpUpEvery240Updates) {
    CStage2BossBackground wall;
    wall.Start();
    // Start builds nine rows at y = (i - 1) * 120, from -120 to 840, with every odd row reversed.
    ASSERT_EQ(wall.rows.size(), 9u);
    EXPECT_TRUE(wall.active);
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(wall.rows[size_t(i)].y, (i - 1) * 120);
        EXPECT_EQ(wall.rows[size_t(i)].reversed, i % 2 == 1);
    }
    struct Step {
        int updates;
        int y[5];  // rows 0 to 4
    };
    // The first update already shifts every row up by 240.
    const Step steps[] = {{1, {-359, -240, -120, 0, 120}},
                          {240, {-120, -1, 0, 0, 120}},
                          {241, {-359, -240, -240, -240, -120}}};
    // Traced through the table: within an update a row below 0 first creeps down one, then the
    // shift lifts it 240, so row 0 goes -120, -119, -359. After 239 more creeps it is back at
    // -120, and rows 2 and 3 have stopped at 0. Update 241 then lifts every row by 240 again.
    int done = 0;
    for (const Step& s : steps) {
        for (; done < s.updates; ++done) wall.Update(1.0, 90.0);
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(wall.rows[size_t(i)].y, s.y[i]) << "row " << i << " after " << s.updates;
            for (const CWallTile& t : wall.rows[size_t(i)].tiles) EXPECT_EQ(t.offsetY, s.y[i]);
        }
    }
}

TEST(Wall, FoldsAwayInSixtyUpdatesAndEmptiesItself) {
    CStage2BossBackground wall;
    wall.Start();
    // A hundred updates give every row its eleven tiles before the fold starts.
    for (int i = 0; i < 100; ++i) wall.Update(1.0, 90.0);
    wall.BeginEnding();
    const int yBefore = wall.rows[4].y;
    for (int i = 0; i < 59; ++i) wall.Update(1.0, 90.0);
    EXPECT_TRUE(wall.active);
    EXPECT_EQ(wall.rows[4].y, yBefore);  // no more shifts while folding
    for (const CWallRow& row : wall.rows) {
        ASSERT_EQ(row.tiles.size(), 11u);
        for (const CWallTile& t : row.tiles) {
            EXPECT_TRUE(t.spinning);
            EXPECT_FLOAT_EQ(t.angle, 58 * 3.0f);       // counters 1 to 58 so far
            EXPECT_NEAR(t.scale, 1.0 - 58 * 0.016, 1e-9);
        }
    }
    wall.Update(1.0, 90.0);  // the last turn, and the wall is gone
    EXPECT_FALSE(wall.active);
    EXPECT_FALSE(wall.ending);
    EXPECT_TRUE(wall.rows.empty());
    EXPECT_EQ(wall.counter, 0);
}

// --- the beat layers

TEST(BeatLayers, FollowTheMusicPosition) {
    CStage2BossPlusBackground bg;
    bg.Reset();
    struct Cue {
        int32_t position;
        const char* shown;  // B0..B4, '1' visible
        int b0Alpha, b4Alpha, b4Blend;
        float b0Speed, b2Speed;
    };
    // Positions only ever grow within a play of the track, so the table runs
    // in order: B0 flashes back in by ten per update at 3292800.
    const Cue cues[] = {
        {-1, "00000", 0, 0, 1, 20.0f, 20.0f},
        {0, "10001", 255, 50, 1, 20.0f, 20.0f},
        {860000, "10001", 255, 1200 - 860000 / 735, 1, 20.0f, 20.0f},
        {867300, "10001", 255, 1200 - 867300 / 735, 1, 5.0f, 20.0f},
        {882000, "10001", 255, 30, 3, 5.0f, 20.0f},
        {1290000, "10001", 255, 31, 3, 5.0f, 20.0f},  // one more every fifth update
        {1295070, "11001", 255, -1, 3, 5.0f, 20.0f},
        {1301686, "01001", 0, 100, 3, 5.0f, 20.0f},
        {1307565, "00011", 0, 100, 3, 5.0f, 20.0f},
        {1308300, "00111", 0, 100, 3, 5.0f, 20.0f},
        {1323000, "00101", 0, 100, 3, 5.0f, 20.0f},
        {1452360, "00101", 0, 99, 3, 5.0f, 20.0f},
        {2646000, "00101", 0, 98, 3, 5.0f, 0.0f},
        {2866500, "00101", 0, 97, 3, 5.0f, 50.0f},
        {3292800, "10111", 10, 96, 3, 5.0f, 50.0f},
        {3292801, "10111", 20, 95, 3, 5.0f, 50.0f},
        {3307500, "00101", 0, 94, 3, 5.0f, 50.0f},
    };
    // One Update per cue, so step-counted changes move once per row. B4's alpha is 1200 - 1170 =
    // 30 at 860000 with integer division, and 20 at 867300. From 1452360 it drops one a row. B0
    // regains 10 and then 20 over the rows at 3292800 and 3292801.
    for (const Cue& c : cues) {
        bg.Update(c.position);
        for (int k = 0; k < 5; ++k) EXPECT_EQ(bg.layers[k].moving, c.shown[k] == '1') << "B" << k << " at " << c.position;
        EXPECT_EQ(bg.layers[0].blendParam, c.b0Alpha) << c.position;
        // A negative b4Alpha marks a cue whose B4 alpha is not checked.
        if (c.b4Alpha >= 0) {
            EXPECT_EQ(bg.layers[4].blendParam, c.b4Alpha) << c.position;
        }
        EXPECT_EQ(bg.layers[4].blendMode, c.b4Blend) << c.position;
        // Speeds compare exactly. B0 slows from 20 to 5 at 867300, and B2 stops at 2646000, then
        // runs at 50 from 2866500.
        EXPECT_EQ(bg.layers[0].scrollVY, c.b0Speed) << c.position;
        EXPECT_EQ(bg.layers[2].scrollVY, c.b2Speed) << c.position;
    }
}

// --- petals and flowers

TEST(Petals, FadeInHoldAndFadeOutThenLeaveBelowTheScreen) {
    CPetalStream stream;
    stream.petals.emplace_back();
    CPetal& p = stream.petals.back();
    p.Init(0, 1);
    p.offsetY = -300;
    p.velocityY = 1;
    const struct {
        int updates, alpha;
        bool shown;
    } steps[] = {{150, 150, true}, {201, 150, true}, {202, 149, true}, {351, 0, true}, {1500, 0, true},
                 {1501, 0, false}};
    int done = 0;
    for (const auto& s : steps) {
        // Alpha climbs one a step to 150 after 150 updates, holds through update 201, then falls
        // one a step to 0 at update 351. The petal stays shown at alpha 0 until update 1501 hides
        // it.
        for (; done < s.updates; ++done) stream.UpdateAll();
        EXPECT_EQ(p.blendParam, s.alpha) << "after " << s.updates;
        EXPECT_EQ(p.moving, s.shown) << "after " << s.updates;
    }
}

TEST(Petals, StartWithinTheirRanges) {
    // Each kind is tried 50 times against the ranges, and kinds 0, 4 and 5 must stay at half scale
    // or less.
    for (int k = 0; k < 6; ++k) {
        for (int n = 0; n < 50; ++n) {
            CPetal p;
            p.Init(7, k);
            EXPECT_GE(p.offsetX, 100);
            EXPECT_LE(p.offsetX, 700);
            EXPECT_LE(p.offsetY, 0);
            EXPECT_GE(p.offsetY, -300);
            EXPECT_GE(p.velocityY, 1);
            EXPECT_LE(p.velocityY, 8);
            EXPECT_LE(p.scale, (k == 0 || k == 4 || k == 5) ? 0.5 : 1.0);
            EXPECT_EQ(p.blendMode, 3);
            EXPECT_EQ(p.blendParam, 0);
        }
    }
}

TEST(Petals, RemovalTakesOneHiddenPetalACall) {
    CPetalStream stream;
    stream.RemoveFirstHidden();  // empty: nothing happens
    EXPECT_TRUE(stream.petals.empty());
    for (int i = 0; i < 4; ++i) {
        stream.petals.emplace_back();
        stream.petals.back().kind = i;
        stream.petals.back().moving = i == 2;  // only the third is on screen
    }
    // Each call removes the first hidden petal: kinds 0, 1 and 3 go in that order. The fourth call
    // finds none hidden and leaves the on-screen petal alone.
    for (size_t left : {3u, 2u, 1u, 1u}) {
        stream.RemoveFirstHidden();
        ASSERT_EQ(stream.petals.size(), left);
    }
    EXPECT_EQ(stream.petals[0].kind, 2);
}

TEST(Flowers, FallStraightDownALittleSlowerOnceOnScreen) {
    struct Case {
        float speed;
        int y0, stepAbove, stepBelow;
    };
    // Above the screen a flower steps 4 at speed 3.5, and by the speed itself at whole speeds.
    // Once at or below 0, each step is one less.
    const Case cases[] = {{3.5f, -1300, 4, 3}, {3.0f, -300, 3, 2}, {6.0f, -1300, 6, 5}};
    for (const Case& c : cases) {
        CFlowerField field;
        field.Spawn(1, 250, c.y0, c.speed, 90.0);
        CFlower& f = field.flowers.back();
        f.Update();
        EXPECT_EQ(f.y, c.y0 + c.stepAbove) << "speed " << c.speed;
        while (f.y < 0) f.Update();
        const int y = f.y;
        f.Update();
        EXPECT_EQ(f.y - y, c.stepBelow) << "speed " << c.speed;
        EXPECT_EQ(f.x, 250);
        for (const CFlowerPart& part : f.parts) EXPECT_EQ(part.offsetY, f.y);
    }
}

TEST(Flowers, TypesShowTheirPartsAndOldFlowersGoOneACall) {
    CFlowerField field;
    for (int i = 0; i < 10; ++i) field.flowerImages[i] = i < 8 ? 100 + i : 0;
    field.glowImage = 99;
    const struct {
        int type;
        const char* shown;     // parts 0..4
        const char* pictured;  // parts with a picture
    } types[] = {{1, "11001", "11001"}, {7, "11001", "11000"}, {8, "11101", "11101"}, {2, "11111", "11110"}};
    for (const auto& t : types) {
        field.Spawn(t.type, 300, 0, 3.0f, 90.0);
        const CFlower& f = field.flowers.back();
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(f.parts[i].moving, t.shown[i] == '1') << "type " << t.type << " part " << i;
            EXPECT_EQ(f.parts[i].image > 0, t.pictured[i] == '1') << "type " << t.type << " part " << i;
        }
        EXPECT_EQ(f.glowImage, 99);
    }
    field.flowers[1].frame = 3001;
    field.flowers[3].frame = 3001;
    // The first old flower is type 7 at index 1, so type 8 moves into its place. The second call
    // takes type 2, and the third finds no old flower and removes nothing.
    field.RemoveFirstOld();
    ASSERT_EQ(field.flowers.size(), 3u);
    EXPECT_EQ(field.flowers[1].type, 8);
    field.RemoveFirstOld();
    field.RemoveFirstOld();
    EXPECT_EQ(field.flowers.size(), 2u);
}

// --- the strip pictures and the background's own schedule

TEST(StripPicture, WavingStaysDarkForTwoHundredUpdatesAndKeepsItsCounterOnReset) {
    CStripPicture w;
    w.Init(0, 0);
    // The waving picture holds blend 0 through 200 updates and shows on the 201st.
    for (int i = 0; i < 200; ++i) {
        w.Update();
        ASSERT_EQ(w.blendParam, 0) << "update " << i;
    }
    w.Update();
    EXPECT_GT(w.blendParam, 60);
    // Reset keeps the update counter, so the next update shows the picture at once.
    w.Reset();
    w.Update();
    EXPECT_GT(w.blendParam, 0) << "a later play shows it at once";
}

TEST(StripPicture, CurtainMiddleStripsFlowFastestAndWrap) {
    CStripPicture c;
    c.Init(1, 0);
    // On a 100-line picture a strip moves 1.0 plus 0.1 for each strip it lies from the nearer end.
    // Strip 0 moves 1.0, strips 49 and 50 move 5.9 and 6.0, and strip 99 moves 1.1.
    c.imageHeight = 100;
    c.Update();
    const struct {
        int strip;
        float step;
    } strips[] = {{0, 1.0f}, {49, 5.9f}, {50, 6.0f}, {99, 1.1f}};
    for (const auto& s : strips) EXPECT_NEAR(c.stripY[s.strip], s.step, 1e-5) << "strip " << s.strip;
    for (int i = 1; i < 16; ++i) c.Update();
    EXPECT_FLOAT_EQ(c.stripY[0], 16.0f);
    EXPECT_LT(c.stripY[50], 100.0f);  // 96 after 16 frames, then back to 0 at 102
    c.Update();
    // The wrap lands on 0, not on the 2 left over past 100.
    EXPECT_FLOAT_EQ(c.stripY[50], 0.0f);
}

struct Stage2Schedule : ::testing::Test {
    CStage2Background bg;
    int next = 0;
    void SetUp() override { bg.Reset(); }
    void RunTo(int last) {
        for (; next <= last; ++next) bg.Update(next);
    }
    // A petal spawned by the latest update sits at the back of the stream with age 0.
    bool SpawnedPetal() const { return !bg.petals.petals.empty() && bg.petals.petals.back().age == 0; }
};

TEST_F(Stage2Schedule, PetalsFallEveryFifthFrameInTheirTwoStretches) {
    const struct {
        int from, to;
        bool spawns;
    } stretches[] = {{0, 1000, false}, {1001, 1599, true}, {1600, 2500, false}, {2501, 5199, true}, {5200, 5600, false}};
    // Petals spawn on frames divisible by 5 within 1001 to 1599 and 2501 to 5199, and on no other
    // frame up to 5600.
    for (const auto& s : stretches) {
        for (; next <= s.to; ++next) {
            bg.Update(next);
            ASSERT_EQ(SpawnedPetal(), s.spawns && next % 5 == 0) << "frame " << next;
        }
    }
}

TEST_F(Stage2Schedule, FlowersDriftInFromFrame5560AndFourLargeOnesFollow) {
    RunTo(5559);
    EXPECT_TRUE(bg.flowers.flowers.empty());
    RunTo(5560);
    ASSERT_EQ(bg.flowers.flowers.size(), 1u);
    const CFlower& small = bg.flowers.flowers.back();
    EXPECT_GE(small.type, 5);
    EXPECT_LE(small.type, 8);
    EXPECT_GE(small.x, 100);
    EXPECT_LE(small.x, 700);
    EXPECT_LE(small.y, -300);
    EXPECT_GE(small.speed, 3.0);
    EXPECT_LE(small.speed, 5.0);
    const struct {
        int frame, type, x;
        double speed;
    } large[] = {{6300, 1, 0, 3.5}, {6500, 2, 700, 6.0}, {6700, 3, 200, 4.5}, {6900, 4, 600, 5.0}};
    // The four large flowers have a fixed type, x and speed at frames 6300 to 6900. Each starts at
    // y -1300 with frame 0, spawned by that very update.
    for (const auto& l : large) {
        RunTo(l.frame);
        const CFlower& f = bg.flowers.flowers.back();
        EXPECT_EQ(f.type, l.type);
        EXPECT_EQ(f.x, l.x);
        EXPECT_EQ(f.y, -1300);
        EXPECT_EQ(f.speed, l.speed);
        EXPECT_EQ(f.frame, 0);
    }
}

TEST_F(Stage2Schedule, ScrollLayersAppearOnTheirFrames) {
    enum { S1, S2, S3, S4, S5 };
    const struct {
        int frame;
        const char* shown;  // S1..S5
        int s1Alpha;
    } steps[] = {{0, "00100", 140}, {1999, "00100", 140}, {2000, "10100", -20}, {2020, "10100", 0},
                 {2200, "10100", 80}, {6000, "11100", 80}, {7200, "11110", 80}, {7300, "11111", 80}};
    // S3 shows from frame 0, and S1 joins at 2000 at blend -20. Its blend rises one a frame to 0
    // at 2020 and is held at 80 by 2200. S2 follows at 6000, S4 at 7200 and S5 at 7300.
    for (const auto& s : steps) {
        RunTo(s.frame);
        for (int i = S1; i <= S5; ++i) EXPECT_EQ(bg.scroll[i].moving, s.shown[i] == '1') << "S" << i + 1 << " frame " << s.frame;
        EXPECT_EQ(bg.scroll[S1].blendParam, s.s1Alpha) << "frame " << s.frame;
    }
}

TEST_F(Stage2Schedule, LateSceneryTurnsOrangeAStepADrawnFrame) {
    // A draw at 6999 leaves the tint alone, and the change is counted in Draw calls from frame
    // 7000.
    bg.Draw(6999);
    EXPECT_EQ(bg.tintGreen, 255);
    const struct {
        int draws, green, blue;
    } steps[] = {{1, 254, 254}, {127, 128, 128}, {255, 128, 0}, {400, 128, 0}};
    int done = 0;
    // Each draw lowers green and blue by one, and red stays at 255. Green stops at 128 after 127
    // draws, and blue reaches 0 after 255.
    for (const auto& s : steps) {
        for (; done < s.draws; ++done) bg.Draw(7000 + done);
        EXPECT_EQ(bg.tintRed, 255);
        EXPECT_EQ(bg.tintGreen, s.green) << s.draws;
        EXPECT_EQ(bg.tintBlue, s.blue) << s.draws;
    }
    bg.Reset();
    EXPECT_EQ(bg.tintGreen, 255);
    EXPECT_EQ(bg.tintBlue, 255);
}

}  // namespace
