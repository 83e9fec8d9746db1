// Running the stage-1 script frame by frame: lines firing at their times,
// waits ended by empty frames or by their target, filler phases with their
// group clock and loops, the boss entry and the field wipe.
#include <vector>

#include "bosses/boss_base.h"
#include "core/game_system.h"
#include "effects/score_items.h"
#include "script_files.h"
#include "stage/enemy.h"
#include "stage/stage_script.h"
#include "stage_test.h"

namespace {

StageEntry Line(int32_t frame, int32_t kind, float x = 0.0f) {
    StageEntry e;
    e.frame = frame;
    e.kind = kind;
    e.x = x;
    if (kind <= 999) {
        e.y = 100.0f;
        e.hp = 10;
        e.motion = 0;  // stands still
    }
    return e;
}

class ScriptRunnerTest : public stage_test::StageTest {
protected:
    CStageScript& Script() { return Game().stageScript; }
    int Enemies() { return Live(TaskPoolId::Enemies); }
    void EmptyField() { Game().Pool(TaskPoolId::Enemies).DeleteAll(); }
    void PutGroup(const char* name, const std::vector<StageEntry>& entries) {
        Script().groups.emplace_back(name, entries);
    }
    // Runs the script for frames [from, to) and returns the enemies each made.
    std::vector<int> Run(int from, int to) {
        std::vector<int> made;
        for (int frame = from; frame < to; ++frame) {
            const int before = Enemies();
            Script().Update(frame);
            made.push_back(Enemies() - before);
        }
        return made;
    }
};

TEST_F(ScriptRunnerTest, LinesFireOnTheirFramesAndTheEndReturnsMinusOne) {
    Script().entries = {Line(0, ENEMY_SMALL), Line(5, ENEMY_SMALL), Line(5, ENEMY_BIG, 400.0f)};
    const std::vector<int> made = Run(0, 6);
    // The big enemy brings its two parts.
    EXPECT_EQ(made, (std::vector<int>{1, 0, 0, 0, 0, 4}));
    EXPECT_EQ(Script().Update(6), -1);
}

TEST_F(ScriptRunnerTest, AWaitEndsAfterAHundredEnemyFreeFramesNotInARow) {
    Script().entries = {Line(10, STAGE_WAIT_ENEMY_ZERO, 5000.0f), Line(20, ENEMY_SMALL), Line(40, ENEMY_SMALL)};
    Run(0, 11);
    EXPECT_EQ(Script().flags, CStageScript::kWaiting);
    int frame = 11;
    // 60 empty frames, 30 with an enemy, then 40 more empty ones.
    Run(frame, frame + 60);
    frame += 60;
    new CEnemy(ENEMY_SMALL, 100.0f, 100.0f, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    Run(frame, frame + 30);
    frame += 30;
    EmptyField();
    EXPECT_EQ(Run(frame, frame + 39), std::vector<int>(39, 0));
    frame += 39;
    EXPECT_EQ(Script().counter, 99);
    EXPECT_EQ(Run(frame, frame + 1), std::vector<int>{1});  // the 100th: the next line fires now
    EXPECT_EQ(Script().frameOffset, frame - 20);
    EmptyField();
    std::vector<int> after = Run(frame + 1, frame + 21);
    EXPECT_EQ(after.back(), 1);  // the later line keeps its spacing of 20
    after.pop_back();
    EXPECT_EQ(after, std::vector<int>(19, 0));
}

TEST_F(ScriptRunnerTest, AWaitEndsAtItsTargetTime) {
    Script().entries = {Line(10, STAGE_WAIT_ENEMY_ZERO, 200.0f), Line(20, ENEMY_SMALL)};
    new CEnemy(ENEMY_SMALL, 100.0f, 100.0f, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    const std::vector<int> made = Run(0, 201);
    EXPECT_EQ(made.back(), 1);
    EXPECT_EQ(std::count(made.begin(), made.end(), 1), 1);
    EXPECT_EQ(Script().frameOffset, 180);
}

TEST_F(ScriptRunnerTest, AWaitWhoseTargetHasPassedEndsOnlyOnAnEmptyField) {
    Script().entries = {Line(10, STAGE_WAIT_ENEMY_ZERO, 5.0f), Line(20, ENEMY_SMALL)};
    new CEnemy(ENEMY_SMALL, 100.0f, 100.0f, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(Run(0, 500), std::vector<int>(500, 0));
    EmptyField();
    const std::vector<int> made = Run(500, 600);
    EXPECT_EQ(made[99], 1);
}

TEST_F(ScriptRunnerTest, FillerPlaysOnceTheFieldIsEmptyAndStopsBeforeTheNextLine) {
    PutGroup("pairs", {Line(0, ENEMY_SMALL), Line(10, ENEMY_SMALL), Line(10, ENEMY_SMALL), Line(20, STAGE_LOOP)});
    Script().entries = {Line(0, STAGE_BUYTIME, 0.0f), Line(300, ENEMY_SMALL2)};
    new CEnemy(ENEMY_SMALL, 100.0f, 100.0f, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    Run(0, 50);  // the field is not empty: the group does not start
    EXPECT_EQ(Script().flags, CStageScript::kFiller);
    EXPECT_EQ(Script().counter, 0);
    EmptyField();
    std::vector<int> made = Run(50, 200);
    // Group time 0 at frame 50, 10 at 60, the loop at 70 plays time 0 again.
    EXPECT_EQ(made[0], 1);
    EXPECT_EQ(made[10], 2);
    EXPECT_EQ(made[20], 1);
    EXPECT_EQ(made[30], 2);
    // The group's own enemies stay on the field; once started it plays on.
    EXPECT_EQ(Script().flags, CStageScript::kFiller | CStageScript::kFillerPlaying);
    EXPECT_EQ(made[140], 1);
    // Nothing from 200 on: the last 100 frames before the next line are quiet.
    EXPECT_EQ(Run(200, 300), std::vector<int>(100, 0));
    EXPECT_EQ(Run(300, 301), std::vector<int>{1});
    EXPECT_EQ(Script().flags, 0);
    EXPECT_EQ(Script().frameOffset, 0);
}

TEST_F(ScriptRunnerTest, TheGroupClockStandsStillInFramesItDoesNotPlay) {
    PutGroup("late", {Line(5, ENEMY_SMALL)});
    Script().entries = {Line(0, STAGE_BUYTIME, 0.0f), Line(1000, ENEMY_SMALL2)};
    Run(0, 1);
    new CBossBase;  // a boss on the field holds the filler back too
    Run(1, 100);
    EXPECT_EQ(Script().counter, 0);
    Game().Pool(TaskPoolId::Bosses).DeleteAll();
    const std::vector<int> made = Run(100, 110);
    EXPECT_EQ(made[5], 1);
}

TEST_F(ScriptRunnerTest, ALoopAtGroupTimeZeroStartsAgainInTheNextFrame) {
    PutGroup("spin", {Line(0, ENEMY_SMALL), Line(0, STAGE_LOOP)});
    Script().entries = {Line(0, STAGE_BUYTIME, 0.0f), Line(1000, ENEMY_SMALL2)};
    Script().Update(0);
    const std::vector<int> made = Run(1, 6);
    EXPECT_EQ(made, (std::vector<int>{1, 1, 1, 1, 1}));  // once a frame, never without end
}

TEST_F(ScriptRunnerTest, AFillerWithoutAGroupPlaysNothingAndStillEnds) {
    Script().entries = {Line(0, STAGE_BUYTIME, -1.0f), Line(200, ENEMY_SMALL2), Line(210, STAGE_BUYTIME, 7.0f),
                        Line(400, ENEMY_SMALL)};
    const std::vector<int> made = Run(0, 401);
    EXPECT_EQ(made[200], 1);
    EXPECT_EQ(made[400], 1);
    EXPECT_EQ(std::count(made.begin(), made.end(), 1), 2);
}

TEST_F(ScriptRunnerTest, AWaitEndedEarlyShiftsLaterLinesAndTheNextFillerRealigns) {
    PutGroup("g", {Line(1000, ENEMY_SMALL)});  // never reached
    Script().entries = {Line(10, STAGE_WAIT_ENEMY_ZERO, 5000.0f), Line(500, ENEMY_SMALL), Line(520, STAGE_BUYTIME),
                        Line(800, ENEMY_SMALL2)};
    const std::vector<int> made = Run(0, 801);
    // Empty from frame 11: the wait ends at 110 and the line of 500 fires
    // then; the filler of 520 starts at 130 and lasts until 800 itself.
    EXPECT_EQ(made[110], 1);
    EXPECT_EQ(made[800], 1);
    EXPECT_EQ(std::count(made.begin(), made.end(), 1), 2);
}

TEST_F(ScriptRunnerTest, AFillerReachedAfterTheNextLinesTimeEndsAtOnce) {
    // The wait runs to its target (an enemy stays), so the filler line comes
    // later than the line after it: that line fires in the next frame and the
    // script goes on instead of standing still.
    Script().entries = {Line(10, STAGE_WAIT_ENEMY_ZERO, 900.0f), Line(20, STAGE_BUYTIME, 0.0f),
                        Line(300, ENEMY_SMALL2), Line(320, ENEMY_SMALL)};
    new CEnemy(ENEMY_SMALL, 100.0f, 100.0f, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    const std::vector<int> made = Run(0, 930);
    EXPECT_EQ(made[901], 1);
    EXPECT_EQ(made[921], 1);
    EXPECT_EQ(Script().Update(930), -1);
}

TEST_F(ScriptRunnerTest, ALineTimedBeforeTheStageFiresAtOnce) {
    Script().entries = {Line(-50, ENEMY_SMALL), Line(0, ENEMY_SMALL), Line(3, ENEMY_SMALL)};
    EXPECT_EQ(Run(0, 4), (std::vector<int>{2, 0, 0, 1}));
}

TEST_F(ScriptRunnerTest, BossLinesStartTheApproachAndTheLastOneNamesTheBoss) {
    CGameSystem& game = Game();
    game.bgm.current = 1;
    Script().entries = {Line(5, STAGE_BOSS, 1.9f), Line(8, STAGE_BOSS, 3.0f)};
    Run(0, 6);
    EXPECT_EQ(game.bossApproach, 1);
    EXPECT_EQ(game.bossToSummon, 1);
    EXPECT_EQ(game.bgm.current, CBgmTable::kNone);
    Run(6, 9);
    EXPECT_EQ(game.bossToSummon, 3);
}

TEST_F(ScriptRunnerTest, AllDeleteKillsEveryEnemyWithHitPointsForNothing) {
    CGameSystem& game = Game();
    game.score.rate = 2.0f;
    auto* small = new CEnemy(ENEMY_SMALL, 100.0f, 100.0f, 5, 0, 0, 0, 0, 0, 0, 0, 0, 3);
    auto* middle = new CEnemy(ENEMY_MIDDLE, 300.0f, 100.0f, 300, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    // Left the field unharmed: still lingering, alive flag cleared.
    auto* fled = new CEnemy(ENEMY_SMALL, 400.0f, 100.0f, 7, 0, 0, 0, 0, 0, 0, 0, 0, 2);
    fled->alive = 0;
    // Already killed: paid once, never again.
    auto* killed = new CEnemy(ENEMY_SMALL, 500.0f, 100.0f, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3);
    killed->alive = 0;
    Script().entries = {Line(0, STAGE_ALL_DELETE)};
    Script().Update(0);
    EXPECT_LE(small->hp, 0);
    EXPECT_LE(middle->hp, 0);
    EXPECT_EQ(fled->hp, 0);
    EXPECT_EQ(killed->hp, 0);
    EXPECT_EQ(game.score.pendingPoints, 0);
    EXPECT_EQ(LastLogLine(), "Score 0");
    // Three pop-ups, the small one's three items and the fled one's two.
    EXPECT_EQ(Live(TaskPoolId::Effects), 3 + 3 + 2);
}

TEST_F(ScriptRunnerTest, WaitsAndFillersAsTheLastLineDoNothing) {
    Script().entries = {Line(0, ENEMY_SMALL), Line(5, STAGE_WAIT_ENEMY_ZERO, 100.0f)};
    Run(0, 6);
    EXPECT_EQ(Script().Update(6), -1);
}

TEST_F(ScriptRunnerTest, RewindStartsOverAndClearForgetsTheLines) {
    Script().entries = {Line(0, ENEMY_SMALL), Line(1, STAGE_WAIT_ENEMY_ZERO, 50.0f), Line(60, ENEMY_SMALL)};
    Script().loaded = 1;
    Run(0, 10);
    Script().Rewind();
    EXPECT_EQ(Script().flags, 0);
    EXPECT_EQ(Script().cursor, 0);
    EXPECT_EQ(Script().counter, 0);
    EXPECT_EQ(Script().entries.size(), 3u);
    EXPECT_EQ(Run(0, 1), std::vector<int>{1});
    Script().Clear();
    EXPECT_TRUE(Script().entries.empty());
    EXPECT_EQ(Script().cursor, 0);
    EXPECT_EQ(Script().Update(1), -1);
}

TEST_F(ScriptRunnerTest, AHostileStageFileRunsWithoutHarm) {
    // Far-off and huge values, zero periods and steps, unknown words, lines
    // out of order: the stage plays on through the frame loop.
    stage_test::WriteText("hostile.csv",
                          "0,big,3e38,-3e38,2147483647,-5,2147483647,fort_limit,0,-30,bend2,1e30,1e9,-1e30\n"
                          "1,small,400,100,5,0,100000,circle,2000000000,1e9,sin,0,3e38,3e38\n"
                          "2,fortsnail,400,100,5,0,1,fort_limit_shotgun,1,0,player_homing,3e38,3e38,3e38\n"
                          "3,middle,400,100,-7,0,-1,big_1_1,0,0,parabola,0,1e20,1e20\n"
                          "4,gnat,400,100,5,0,1,aim_player,0,0,wiggle,0,0,0\n"
                          "-2147483648,small3,400,100,5,0,1,shotgun,1,2147483647,stay,2,2147483647,0\n"
                          "30,all_delete\n"
                          "40,wait_enemy_zero,-2147483648\n"
                          "50,buytime,nothing\n"
                          "60,middleboss,3e38\n"
                          "70,boss,-3e38\n");
    const std::string output = stage_test::DebugOutputOf([&] { EXPECT_EQ(Script().Load("hostile.csv"), 0); });
    EXPECT_FALSE(output.empty());
    PutShip(400.0f, 500.0f);
    h->RunFrames(400);
    EXPECT_EQ(Game().bossApproach, 1);
    EXPECT_EQ(Game().bossToSummon, INT32_MIN);
}

}  // namespace
