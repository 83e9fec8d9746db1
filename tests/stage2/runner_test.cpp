// The stage file of stages 2 to 5: what its lines become, and the runner frame
// by frame: the main line, passed lines, blocks of both kinds, the boss
// lines and the field wipe.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bosses/haru.h"
#include "core/game_system.h"
#include "effects/effect2_base.h"
#include "stage/enemy2.h"
#include "stage/move_scripts.h"
#include "stage/ring_and_hornet.h"
#include "stage/script_files.h"
#include "stage/stage_script2.h"
#include "stage/stage_test.h"
#include "stage/standard_bullets.h"

using stage_test::DebugOutputOf;
using stage_test::Mentions;
using stage_test::WriteText;

namespace {

// Builds a stage line with the given frame, kind and param at the fixed point (400, 200). Every
// other field keeps the default of StageEntry2.
StageEntry2 Line(int32_t frame, int32_t kind, int32_t param = 10) {
    StageEntry2 e;
    e.frame = frame;
    e.kind = kind;
    e.param = param;
    e.x = 400.0f;
    e.y = 200.0f;  // inside the field: it enters at once and stands still
    return e;
}
StageEntry2 Enemy(int32_t frame) { return Line(frame, ENEMY2_SMALL_GREEN); }
// The count rides in param. -1 makes an endless block and a positive count a counted block of that
// many segments, while 0 and counts below -1 declare no block at all.
StageEntry2 For(int32_t frame, int32_t count) { return Line(frame, STAGE2_FOR, count); }
// An end line closes one segment of the block before it. Its frame is the segment's length,
// counted from the segment's start: End(120) after enemies at 0 and 60 gives a 120-frame segment.
StageEntry2 End(int32_t frame) { return Line(frame, STAGE2_END); }

// Drives the game's own stage script frame by frame and measures what it does by the number of
// live objects in the enemy pool.
class RunnerTest : public stage_test::StageTest {
protected:
    CStageScript2& Script() { return Game().stageScript2; }
    int Enemies() { return Live(TaskPoolId::Enemies); }
    void EmptyField() { Game().Pool(TaskPoolId::Enemies).DeleteAll(); }
    // Clearing first resets the cursor, the block state, the finished flag and the block ranges,
    // so no case inherits where an earlier one stopped.
    void Use(std::vector<StageEntry2> lines) {
        Script().Clear();
        Script().entries = std::move(lines);
    }
    // Runs frames [from, to) and returns the frames on which enemies came.
    std::vector<int> Run(int from, int to, bool emptyEachFrame = false) {
        std::vector<int> spawns;
        for (int t = from; t < to; ++t) {
            // Emptying the field before the count lets a block that waits for a clear field go on
            // every frame, as the table of harmless blocks needs.
            if (emptyEachFrame) EmptyField();
            const int before = Enemies();
            Script().Update(t);
            // Every enemy added during the frame records that frame once, so two lines at frame 3
            // give {3, 3}. Hornet satellites join the enemy pool and are counted too.
            for (int i = before; i < Enemies(); ++i) spawns.push_back(t);
        }
        return spawns;
    }
};

// A name is matched whole and with its case, except that a name starting with Hornet is a hornet.
// A name that matches nothing takes the kind of the line before, unless that kind was a command
// such as for or boss, which gives 0. So "small_green" after nothing gives 0, and " Small_Green"
// after kind 2 stays 2.
TEST_F(RunnerTest, NamesBecomeKinds) {
    struct Case {
        const char* name;
        int32_t previousKind;
        int32_t kind;
    };
    const Case cases[] = {
        {"Small_Green", 0, 1},      {"Small_Red", 0, 2},        {"Small_Brown", 0, 3},
        {"Middle_Turtle", 0, 7},    {"Middle_Dumpling", 0, 8},  {"Middle_Beetle", 0, 6},
        {"Big_Hawk", 0, 9},         {"Tank_Snail", 0, 4},       {"Big_Dragonfly", 0, 5},
        {"Wall_1", 0, 13},          {"Wall_2", 0, 14},          {"Wall_Battery", 0, 15},
        {"Hornet ROLL 1 2 3", 0, 10}, {"totshi_left", 0, 11},   {"middleboss", 0, 502},
        {"boss", 0, 501},           {"for", 0, 503},            {"end", 0, 504},
        {"alldelete", 0, 505},      {"small_green", 0, 0},      {" Small_Green", 2, 2},
        {"Dragonfly", 5, 5},        {"Mystery", STAGE2_FOR, 0}, {"Mystery", STAGE2_BOSS, 0},
    };
    for (const Case& c : cases) {
        StageScanRecord2 r;
        std::snprintf(r.name, sizeof r.name, "%s", c.name);
        EXPECT_EQ(ConvertStageRecord2(r, c.previousKind).kind, c.kind) << c.name;
    }
}

// The words after the name give mode, count, radius and smallest radius in that order. The mode
// word SPIRAL, or no words at all, gives HORNET_SHRINK, and missing numbers give 0. A doubled
// space is skipped. A count too large for 16 bits keeps its low 16 bits: 65538 is 65536 + 2, so
// the count is 2.
TEST_F(RunnerTest, AHornetNameCarriesItsSatellites) {
    struct Case {
        const char* name;
        int8_t mode;
        int16_t count, radius, minRadius;
    };
    const Case cases[] = {
        {"Hornet ROLL 6 80 3", HORNET_ROLL, 6, 80, 3},
        {"Hornet EXPAND 4 60 10", HORNET_EXPAND, 4, 60, 10},
        {"HornetQueen SPIRAL 3 120 20", HORNET_SHRINK, 3, 120, 20},
        {"Hornet  ROLL 2 70 0", HORNET_ROLL, 2, 70, 0},
        {"Hornet ROLL 65538 70 0", HORNET_ROLL, 2, 70, 0},  // the low 16 bits
        {"Hornet", HORNET_SHRINK, 0, 0, 0},
    };
    for (const Case& c : cases) {
        StageScanRecord2 r;
        std::snprintf(r.name, sizeof r.name, "%s", c.name);
        const StageEntry2 e = ConvertStageRecord2(r, 0);
        EXPECT_EQ(e.kind, ENEMY2_HORNET) << c.name;
        EXPECT_EQ(e.hornetMode, c.mode) << c.name;
        EXPECT_EQ(e.hornetCount, c.count) << c.name;
        EXPECT_EQ(e.hornetRadius, c.radius) << c.name;
        EXPECT_EQ(e.hornetMinRadius, c.minRadius) << c.name;
    }
}

// Only down.mov and aim.dmq are loaded for stage 9, so lines naming them get index 0 for each. A
// pattern name with no file gets -1 and a debug message.
TEST_F(RunnerTest, AStageFileIsReadLineByLine) {
    WriteText("data/stage9/emove/down.mov", "0,0,0,0,90,2,0,0,0,0\n");
    WriteText("data/stage9/dmq/aim.dmq", "0,0,0,40,1,0,4,0,0,0,0,0,0,0,1\n");
    LoadMoveAndShotScripts(9);
    WriteText("data/stage9/stage9.csv",
              "// stage nine\n"
              "\n"
              ",a comma line\n"
              "60,Small_Green,12,300.5,-20,down.mov,aim.dmq,5,3\n"
              "90,Small_Red,8,350,-20\n"           // short: the rest from the line before
              "120,for\n"                           // two columns: endless
              "150,for,3\n"
              "180,Hornet EXPAND 4 60 10,30,200,-40,down.mov,none.dmq,0,2\n"
              "200,boss,2\n");
    std::string out = DebugOutputOf([&] { EXPECT_EQ(Script().Load("data/stage9/stage9.csv"), 0); });
    const std::vector<StageEntry2>& e = Script().entries;
    // Nine text lines give six entries, because the // comment, the blank line and the line that
    // starts with a comma make none.
    ASSERT_EQ(e.size(), 6u);
    EXPECT_EQ(e[0].frame, 60);
    EXPECT_EQ(e[0].kind, ENEMY2_SMALL_GREEN);
    EXPECT_EQ(e[0].param, 12);
    EXPECT_FLOAT_EQ(e[0].x, 300.5f);
    EXPECT_FLOAT_EQ(e[0].y, -20.0f);
    EXPECT_EQ(e[0].moveIndex, 0);
    EXPECT_EQ(e[0].shotIndex, 0);
    EXPECT_EQ(e[0].invulFrames, 5);
    EXPECT_EQ(e[0].itemCount, 3);
    // The short line keeps the scripts, frames and items of the line before.
    EXPECT_EQ(e[1].kind, ENEMY2_SMALL_RED);
    EXPECT_EQ(e[1].param, 8);
    EXPECT_EQ(e[1].moveIndex, 0);
    EXPECT_EQ(e[1].shotIndex, 0);
    EXPECT_EQ(e[1].itemCount, 3);
    // A two-column line inherits nothing. The for at frame 120 gets count -1, which is endless,
    // and move index -1, while the five-column line before it kept the earlier line's scripts.
    EXPECT_EQ(e[2].kind, STAGE2_FOR);
    EXPECT_EQ(e[2].param, -1);
    EXPECT_EQ(e[2].moveIndex, -1);
    EXPECT_EQ(e[3].param, 3);
    EXPECT_EQ(e[4].hornetMode, HORNET_EXPAND);
    EXPECT_EQ(e[4].hornetCount, 4);
    EXPECT_EQ(e[4].shotIndex, -1);
    EXPECT_TRUE(Mentions(out, "no pattern file \"none.dmq\"")) << out;
    EXPECT_EQ(e[5].kind, STAGE2_BOSS);
    EXPECT_EQ(e[5].param, 2);
    // A fresh load leaves the script unfinished.
    EXPECT_EQ(Script().finished, 0);
}

// A failed load returns -1, empties the lines and puts the cursor back to 0, so the next Update
// finds nothing to run and marks the script finished.
TEST_F(RunnerTest, AMissingFileOrALeftStageLeavesNoStaleCursor) {
    Use({Enemy(0), Enemy(5), Enemy(9)});
    Run(0, 6);
    // Frames 0 to 5 fire the lines at 0 and 5, which leaves the cursor on the line at 9.
    EXPECT_EQ(Script().cursor, 2);
    EXPECT_EQ(Script().Load("data/stage9/none.csv"), -1);
    EXPECT_TRUE(Script().entries.empty());
    EXPECT_EQ(Script().cursor, 0);
    Script().Update(6);
    EXPECT_EQ(Script().finished, 1);
    // A counted block declared at frame 1 leaves block state behind after three frames. Clear must
    // drop all of it along with the cursor.
    Use({Enemy(0), For(1, 2), Enemy(0), End(10)});
    Run(0, 3);
    Script().Clear();
    EXPECT_EQ(Script().cursor, 0);
    EXPECT_EQ(Script().loopWaiting + Script().loopRunning + Script().finished, 0);
    EXPECT_TRUE(Script().ranges.empty());
}

TEST_F(RunnerTest, MainLineLinesFireInFileOrderAndPassedOnesAreDropped) {
    Use({Enemy(3), Enemy(3), Enemy(10), Enemy(5), Enemy(12), Line(14, STAGE2_BOSS, 3)});
    const std::vector<int> spawns = Run(0, 14);
    // The line at 5 comes after the one at 10 in the file: its time had
    // passed when it became current.
    EXPECT_EQ(spawns, (std::vector<int>{3, 3, 10, 12}));
    // Run stops before frame 14, so the boss line has not fired yet.
    EXPECT_EQ(Game().bossApproach, 0);
    Script().Update(14);
    EXPECT_EQ(Game().bossApproach, 1);
    EXPECT_EQ(Script().finished, 1);
}

// Unlike an enemy line, a boss line whose time has passed still fires when it becomes current. The
// line at 5 waits behind the enemy at 10 and then fires at once.
TEST_F(RunnerTest, ABossLineWhoseTimeHasPassedFiresLate) {
    Use({Enemy(10), Line(5, STAGE2_BOSS, 3), Enemy(30)});
    Run(0, 12);
    EXPECT_EQ(Game().bossToSummon, 3);
    EXPECT_EQ(Script().finished, 1);  // whatever its number
}

// Boss number 200 makes one object in the second effects pool, and 5 puts a CHaru in the boss
// pool. Neither sets the approach nor finishes the script, so the enemy at 3 still comes.
TEST_F(RunnerTest, TheBossNumbersThatDoNotEndTheScript) {
    Use({Line(1, STAGE2_BOSS, 200), Line(2, STAGE2_BOSS, 5), Enemy(3), Line(4, STAGE2_BOSS, 2)});
    Run(0, 2);
    EXPECT_EQ(Live(TaskPoolId::Effects2), 1);  // the blast
    EXPECT_EQ(Game().bossApproach, 0);
    Run(2, 3);
    EXPECT_EQ(ObjectsOf<CHaru>(TaskPoolId::Bosses).size(), 1u);
    EXPECT_EQ(Game().bossApproach, 0);
    Run(3, 4);
    EXPECT_EQ(Enemies(), 1);
    EXPECT_EQ(Script().finished, 0);
    // Any other number: entered enemies fall, bullets vanish, the approach.
    new CBulletC(100.0f, 100.0f, 0.0f, 0.0f, 10, 1, 0);
    Run(4, 5);
    EXPECT_EQ(Game().bossApproach, 1);
    EXPECT_EQ(Game().bossToSummon, 2);
    EXPECT_EQ(Script().finished, 1);
    // Number 2 drops the entered enemy's hp to 0 and clears the bullet's alive flag rather than
    // deleting either, so both can still be read here.
    EXPECT_EQ(Objects<CEnemyBase>(TaskPoolId::Enemies)[0]->hp, 0);
    EXPECT_EQ(Objects<CObject>(TaskPoolId::EnemyBullets)[0]->alive, 0);
}

// The block is declared at frame 10 but first waits for a clear field. Once it starts, each
// repetition follows the last at once: repetitions start at 30, 150, 270 and 390, each spawning at
// its start and 60 frames later. The spawn due at 450 never comes, because the main line's next
// time, 400, cuts the block off.
TEST_F(RunnerTest, AnEndlessBlockRepeatsBackToBackUntilTheNextMainLineTime) {
    // Segment: an enemy at 0 and at 60, the "end" at 120.
    Use({For(10, -1), Enemy(0), Enemy(60), End(120), Line(400, STAGE2_ALL_DELETE, 1), Enemy(500)});
    Game().Pool(TaskPoolId::Enemies).DeleteAll();
    new CEnemy2(-1, ENEMY2_SMALL_GREEN, -1, 400.0f, 200.0f, 10, 0, 0);  // the field is not clear
    std::vector<int> spawns = Run(0, 30);
    EXPECT_TRUE(spawns.empty()) << "the first repetition waits for a clear field";
    EmptyField();
    spawns = Run(30, 401);
    // Back to back, without waiting for the field again; stopped at 400.
    EXPECT_EQ(spawns, (std::vector<int>{30, 90, 150, 210, 270, 330, 390}));
    EXPECT_EQ(Script().loopRunning, 0);
    EXPECT_EQ(Enemies(), 0);  // the wipe at 400
    spawns = Run(401, 501);
    // After the block the main line resumes, and the enemy at 500 is the only spawn.
    EXPECT_EQ(spawns, (std::vector<int>{500}));
}

// The count gives the number of segments, and iteration holds the one playing. Segment 0 plays at
// frame 1. Segment 1 waits until the field is emptied at 60 and spawns at 60 and 65. The next
// clear field wraps back to segment 0 at 100, with the cursor on index 7, the enemy at 1000, past
// the enemy at 30 that the block passes over.
TEST_F(RunnerTest, ACountedBlockWaitsForAClearFieldBeforeEachSegmentAndWraps) {
    // Two segments: one enemy each, 20 frames long; the line after the last
    // "end" never fires.
    Use({For(0, 2), Enemy(0), End(20), Enemy(0), Enemy(5), End(20), Enemy(30), Enemy(1000)});
    std::vector<int> spawns = Run(0, 60);
    EXPECT_EQ(spawns, (std::vector<int>{1})) << "segment 0 once; segment 1 waits for a clear field";
    EmptyField();
    spawns = Run(60, 100);
    EXPECT_EQ(spawns, (std::vector<int>{60, 65}));
    EXPECT_EQ(Script().iteration, 1);
    EmptyField();
    spawns = Run(100, 130);
    EXPECT_EQ(spawns, (std::vector<int>{100})) << "wrapped to segment 0";
    EXPECT_EQ(Script().iteration, 0);
    EXPECT_EQ(Script().cursor, 7);
    EmptyField();
    spawns = Run(130, 1001, true);
    // The last spawn is the main line's enemy at 1000, after which the script is finished.
    EXPECT_EQ(spawns.back(), 1000);
    EXPECT_EQ(Script().finished, 1);
}

// Each case runs frames 0 to 9 with the field emptied every frame. None may stall the runner, and
// none may reach the boss approach, not even the boss command inside a block.
TEST_F(RunnerTest, BlocksThatWouldNeverEndOrNeverStartAreHarmless) {
    struct Case {
        const char* name;
        std::vector<StageEntry2> lines;
        std::vector<int> spawns;  // frames 0..9, the field emptied every frame
    };
    const Case cases[] = {
        {"a segment all at time 0 restarts in the next frame",
         {For(0, -1), Enemy(0), End(0), Enemy(20)}, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {"a counted segment all at time 0 plays once a frame",
         {For(0, 1), Enemy(0), End(0), Enemy(20), Enemy(20)}, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {"a count of 0 declares no block", {For(0, 0), Enemy(0), End(0), Enemy(5)}, {0, 5}},
        {"a count below -1 declares no block", {For(0, -3), Enemy(2), End(2)}, {2}},
        {"an endless block without its end", {For(0, -1), Enemy(0), Enemy(4)}, {0, 4}},
        {"fewer ends than the count use the segments found",
         {For(0, 3), Enemy(1), End(2), Enemy(1), End(2), Enemy(50), Enemy(60)}, {2, 5, 8}},
        {"a block whose last end closes the file finishes the script",
         {Enemy(0), For(0, 1), Enemy(0), End(3)}, {0}},
        {"an end that closes no block is nothing", {End(0), Enemy(1), End(2), Enemy(3)}, {1, 3}},
        {"a command inside a block makes nothing", {For(0, -1), Line(0, STAGE2_BOSS, 3), End(1), Enemy(30)}, {}},
    };
    for (const Case& c : cases) {
        EmptyField();
        // The approach flag and the field are reset so each case starts from the same state.
        Game().bossApproach = 0;
        Use(c.lines);
        EXPECT_EQ(Run(0, 10, true), c.spawns) << c.name;
        EXPECT_EQ(Game().bossApproach, 0) << c.name;
    }
}

// A hornet line with count 6 spreads six satellites evenly round its hornet. Satellite i starts at
// i × 60°, so satellite 2 sits at 120°, about 2.094 radians. Each gets the line's radius 80 and
// smallest radius 3, 20 hp whatever the line's param, and the hornet as parent.
TEST_F(RunnerTest, AHornetLineBringsItsSatellites) {
    StageEntry2 hornet = Line(0, ENEMY2_HORNET, 30);
    hornet.hornetMode = HORNET_ROLL;
    hornet.hornetCount = 6;
    hornet.hornetRadius = 80;
    hornet.hornetMinRadius = 3;
    Use({hornet, Enemy(100)});
    Run(0, 1);
    const auto bits = ObjectsOf<CHornetBit>(TaskPoolId::Enemies);
    ASSERT_EQ(bits.size(), 6u);
    for (size_t i = 0; i < bits.size(); ++i) {
        EXPECT_NEAR(bits[i]->angle, static_cast<float>(i) * 60.0f / 180.0f * 3.1415927f, 1e-5) << i;
        EXPECT_FLOAT_EQ(bits[i]->orbitRadius, 80.0f);
        EXPECT_FLOAT_EQ(bits[i]->minRadius, 3.0f);
        EXPECT_EQ(bits[i]->hp, 20);
        EXPECT_EQ(bits[i]->parent.Get(), ObjectsOf<CEnemy2>(TaskPoolId::Enemies)[0]);
    }
}

// Wipe 0 drops every enemy's hp to 0, satellites included, and lets each die in its own update.
// Wipe 1 removes the second hornet and its satellites at once and pays no points. An effect that
// follows that hornet must then run on without it.
TEST_F(RunnerTest, TheFieldWipeKillsOrRemovesAndWhatHeldTheEnemiesLetsGo) {
    StageEntry2 hornet = Line(0, ENEMY2_HORNET, 30);
    hornet.hornetCount = 3;
    hornet.hornetRadius = 60;
    StageEntry2 second = hornet;
    second.frame = 2;
    Use({hornet, Line(1, STAGE2_ALL_DELETE, 0), second, Line(3, STAGE2_ALL_DELETE, 1), Enemy(100)});
    Run(0, 2);
    for (CEnemyBase* e : Objects<CEnemyBase>(TaskPoolId::Enemies)) EXPECT_EQ(e->hp, 0);
    h->RunFrames(10);  // each dies in its own update
    EXPECT_EQ(Enemies(), 0);
    Run(2, 3);
    // Four enemies: the second hornet and its three satellites.
    ASSERT_EQ(Enemies(), 4);
    new CEffect_DependEnemy(ObjectsOf<CEnemy2>(TaskPoolId::Enemies)[0], 2, 0.0f, 0.0f, 0.0f, 1.0f);
    const int pointsBefore = Game().score.pendingPoints;
    Run(3, 4);
    EXPECT_EQ(Enemies(), 0);
    EXPECT_EQ(Game().score.pendingPoints, pointsBefore);
    h->RunFrames(3);  // the effect lets go of its enemy without touching it
}

}  // namespace
