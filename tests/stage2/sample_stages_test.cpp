// The sample stages 2 to 5 of the game folder: their files read without a
// complaint and together use every name, block, motion and pattern feature
// of the format; and a headless run of each stage, shot held, from its start
// to its boss entry.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "support/stage_run.h"
#include "bosses/haru.h"
#include "bosses/sp_boss.h"
#include "bosses/st3_fort_core.h"
#include "core/game_system.h"
#include "core/math_helpers.h"
#include "scenes/stage_start.h"
#include "stage/enemy2.h"
#include "stage/move_scripts.h"
#include "stage/ring_and_hornet.h"
#include "stage/sp_enemy.h"
#include "stage/script_files.h"
#include "stage/stage_script2.h"
#include "stage/stage_test.h"

using stage_test::DebugOutputOf;
using stage_test::Mentions;

namespace {

// Reads the whole file in binary, so CRLF endings reach DataLines with their '\r' intact.
std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Lines of a file that look like steps or stage lines (a digit first).
std::vector<std::string> DataLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        // A trailing '\r' is dropped so files with CRLF endings are read like LF ones.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // A leading '-' counts too, so steps that start with a negative number are kept. Comments,
        // blank lines and lines that start with a comma are not.
        if (!line.empty() && (std::isdigit(static_cast<unsigned char>(line[0])) || line[0] == '-')) lines.push_back(line);
    }
    return lines;
}

// Gathered over all four stages. Each set collects the distinct values met, and each flag latches
// once any stage shows its feature, so the final checks need every feature somewhere, not in every
// stage.
struct Coverage {
    std::set<int32_t> kinds, allDelete, bosses, hornetModes, forCounts;
    std::set<int> angleModes, directions, aimModes;
    bool passedLine = false, shortLine = false, blankCut = false, csvPattern = false;
    bool turn = false, accel = false, scrollLock = false, endStep = false, noEndStep = false;
    bool restart = false, patternEnd = false, randomAngle = false, laser = false;
};

void Cover(Coverage& c, const CGameSystem& game, const std::vector<StageEntry2>& entries, const std::string& text) {
    // A main-line line (not inside a block, not the line a counted block
    // passes over) earlier than a main-line line before it.
    int32_t latest = INT32_MIN;
    // endsLeft counts the end lines still to come in the current block: one for an endless block,
    // the count for a counted one. When a counted block's last end is met, passOver makes the line
    // right after it be skipped.
    int32_t endsLeft = 0;
    bool counted = false, passOver = false;
    for (const StageEntry2& e : entries) {
        c.kinds.insert(e.kind);
        if (e.kind == STAGE2_ALL_DELETE) c.allDelete.insert(e.param);
        if (e.kind == STAGE2_BOSS) c.bosses.insert(e.param);
        // Every positive count is folded to 1, so {-1, 1} means both an endless and a counted
        // block appear.
        if (e.kind == STAGE2_FOR) c.forCounts.insert(e.param == -1 ? -1 : 1);
        if (e.kind == ENEMY2_HORNET) c.hornetModes.insert(e.hornetMode);
        if (endsLeft > 0) {
            if (e.kind == STAGE2_END && --endsLeft == 0) passOver = counted;
            continue;
        }
        if (passOver) {
            passOver = false;
            continue;
        }
        // With main-line frames 3, 10, 5, the 5 is below the latest 10, so the flag is set.
        c.passedLine |= e.frame < latest;
        latest = std::max(latest, e.frame);
        if (e.kind == STAGE2_FOR) {
            endsLeft = e.param == -1 ? 1 : e.param;
            counted = e.param != -1;
        }
    }
    for (const std::string& line : DataLines(text)) {
        // A full line has nine columns and eight commas. Three to seven commas mark a short line
        // such as "90,Small_Red,8,350,-20", while a two-column for line is not counted.
        if (std::count(line.begin(), line.end(), ',') >= 3 && std::count(line.begin(), line.end(), ',') < 8) {
            c.shortLine = true;
        }
    }
    for (const MoveScript& m : game.moveScripts) {
        for (const MoveStep& s : m.steps) {
            // Only the low byte of the angle mode, and below of the control word, is compared.
            c.angleModes.insert(LowByte(s.angleMode));
            c.turn |= s.angularVelocity != 0.0f;
            c.accel |= s.accel != 0.0f;
            c.scrollLock |= s.scrollLock == 1;
            c.endStep |= LowByte(s.control) == kStepEnd;
        }
        // Set when some move script has no end step at all.
        c.noEndStep |= std::none_of(m.steps.begin(), m.steps.end(),
                                    [](const MoveStep& s) { return LowByte(s.control) == kStepEnd; });
    }
    for (const ShotScript& p : game.shotScripts) {
        // The name must be longer than ".csv" and end with it.
        c.csvPattern |= p.name.size() > 4 && p.name.compare(p.name.size() - 4, 4, ".csv") == 0;
        for (const ShotStep& s : p.steps) {
            if (s.control == kStepFire) {
                c.directions.insert(s.direction);
                c.aimModes.insert(LowByte(s.aimMode));
            }
            c.restart |= s.control == kStepRestart;
            c.patternEnd |= s.control == kStepEnd;
            // A fire step whose angle truncates to -1 counts as a random angle.
            c.randomAngle |= s.control == kStepFire && TruncToInt32(s.angle) == -1;
            c.laser |= s.bulletType == 1009;
        }
    }
}

TEST(SampleStages2To5, FilesReadCleanlyAndTogetherUseEveryFeature) {
    harness::GameHarness h;
    ASSERT_TRUE(h.Started());
    CGameSystem& game = h.Game();
    Coverage c;
    for (int stage = 2; stage <= 5; ++stage) {
        SCOPED_TRACE("stage " + std::to_string(stage));
        ClearMoveAndShotScripts();
        CStageScript2 script;
        const std::string dir = "data/stage" + std::to_string(stage);
        const std::string file = dir + "/stage" + std::to_string(stage) + ".csv";
        const std::string boss = dir + "/stage" + std::to_string(stage) + "_boss.csv";
        // Both the boss file and the main file must load with 0, and nothing printed during
        // loading may carry the stage script's complaint prefix.
        const std::string output = DebugOutputOf([&] {
            LoadMoveAndShotScripts(stage);
            EXPECT_EQ(script.Load(boss.c_str()), 0);
            EXPECT_EQ(script.Load(file.c_str()), 0);
        });
        EXPECT_FALSE(Mentions(output, "stage script:")) << output;
        ASSERT_FALSE(script.entries.empty());
        EXPECT_EQ(script.entries.back().kind, STAGE2_BOSS) << "the file ends with its boss line";
        Cover(c, game, script.entries, ReadText(file));
        // A pattern file cut by its blank line: more step lines than steps.
        for (const ShotScript& p : game.shotScripts) {
            // More step-like lines in the file than parsed steps means the loader stopped at a
            // blank line inside it.
            if (DataLines(ReadText(dir + "/dmq/" + p.name)).size() > p.steps.size()) c.blankCut = true;
        }
        if (stage == 5) {
            // Only the enemies whose pictures every stage's image table has.
            for (const StageEntry2& e : script.entries) {
                // Kinds below STAGE2_BOSS are enemies; the commands 501 to 505 are left out of the
                // check.
                if (e.kind < STAGE2_BOSS) {
                    EXPECT_TRUE(std::set<int32_t>({1, 2, 3, 4, 7, 9}).count(e.kind)) << e.kind;
                }
            }
        }
    }
    // Every enemy kind from 1 to 15 except 12, and the five commands 501 to 505.
    std::set<int32_t> everyKind = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 14, 15, 501, 502, 503, 504, 505};
    EXPECT_EQ(c.kinds, everyKind);
    EXPECT_EQ(c.allDelete, (std::set<int32_t>{0, 1}));
    // The boss numbers 2 to 5 and 200 must all appear across the stages.
    EXPECT_EQ(c.bosses, (std::set<int32_t>{2, 3, 4, 5, 200}));
    EXPECT_EQ(c.forCounts, (std::set<int32_t>{-1, 1}));
    EXPECT_EQ(c.hornetModes, (std::set<int32_t>{0, 1, 2}));
    EXPECT_EQ(c.angleModes, (std::set<int>{0, 1, 2}));
    EXPECT_EQ(c.directions, (std::set<int>{0, 1, 2}));
    EXPECT_EQ(c.aimModes, (std::set<int>{0, 1, 2}));
    EXPECT_TRUE(c.passedLine);
    EXPECT_TRUE(c.shortLine);
    EXPECT_TRUE(c.blankCut);
    EXPECT_TRUE(c.csvPattern);
    EXPECT_TRUE(c.turn && c.accel && c.scrollLock && c.endStep && c.noEndStep);
    EXPECT_TRUE(c.restart && c.patternEnd && c.randomAngle && c.laser);
}

// Shot held throughout; the ship sways and now and then moves slowly. A miss
// goes on as a continue would.
class SampleStageRun2 : public ::testing::TestWithParam<int> {
protected:
    uint32_t InputFor(int frame) const { return stage_run::SwayInput(h, frame, {90, 300, 3, BUTTON_SLOW}); }
    // Counts each continue for the recorded properties, then lets the helper resume play.
    void ContinueAfterAMiss() {
        ++continues;
        stage_run::ContinueAfterAMiss(h);
    }
    // Stage 5's entry is found by a CHaru in the boss pool, since boss number 5 summons one
    // without setting the approach flag. Every other stage's boss entry shows as bossApproach set
    // to 1.
    bool BossEntered() {
        CGameSystem& game = h.Game();
        if (GetParam() == 5) {
            CIter it(&game.Pool(TaskPoolId::Bosses));
            while (CObject* o = it.Next()) {
                if (dynamic_cast<CHaru*>(o)) return true;
            }
            return false;
        }
        return game.bossApproach == 1;
    }

    harness::GameHarness h;
    int continues = 0;
};

// Sets the stage and the start scene, and after one frame expects play with the stage's lines and
// move scripts loaded. It then runs one frame at a time until the boss enters, recording what
// appeared on the way.
TEST_P(SampleStageRun2, FromItsStartToItsBossEntry) {
    const int stage = GetParam();
    ASSERT_TRUE(h.Started());
    CGameSystem& game = h.Game();
    game.stageNo = static_cast<int8_t>(stage);
    game.sceneNo = SCENE_STAGE_START;
    h.RunFrames(1);
    ASSERT_EQ(game.sceneNo, SCENE_GAME);
    ASSERT_FALSE(game.stageScript2.entries.empty());
    ASSERT_FALSE(game.moveScripts.empty());

    std::set<int32_t> kindsSeen;
    int maxBullets = 0;
    bool bitsSeen = false;
    // Stage 3's coded timeline: its batteries and snails, the scenery's
    // parts and the fortress core.
    bool timelineEnemies = false, sceneryParts = false, fortressCore = false;
    int frames = 0;
    // The last line's frame plus 600 frames of slack bounds the run, so a last line at 5000 gives
    // up at 5600.
    const int limit = game.stageScript2.entries.back().frame + 600;
    while (!BossEntered() && frames < limit) {
        h.SetPadBits(InputFor(frames));
        ASSERT_EQ(h.RunFrames(1), 1);
        ++frames;
        // A miss that leads to the continue scene is played on at once, so the next check still
        // finds the game scene.
        if (game.sceneNo == SCENE_CONTINUE) ContinueAfterAMiss();
        ASSERT_EQ(game.sceneNo, SCENE_GAME) << "frame " << frames;
        maxBullets = std::max(maxBullets, game.Pool(TaskPoolId::EnemyBullets).LiveCount());
        CIter it(&game.Pool(TaskPoolId::Enemies));
        while (CObject* o = it.Next()) {
            // The cast takes every object in the enemy pool to be a CEnemyBase.
            kindsSeen.insert(static_cast<CEnemyBase*>(o)->kind);
            bitsSeen |= dynamic_cast<CHornetBit*>(o) != nullptr;
            timelineEnemies |= dynamic_cast<CSpEnemy*>(o) != nullptr;
        }
        CIter bosses(&game.Pool(TaskPoolId::Bosses));
        while (CObject* o = bosses.Next()) {
            sceneryParts |= dynamic_cast<CSpBoss*>(o) != nullptr;
            fortressCore |= dynamic_cast<CSt3FortCore*>(o) != nullptr;
        }
    }
    ASSERT_TRUE(BossEntered()) << "no boss after " << frames << " frames";
    EXPECT_EQ(game.stageScript2.finished, 1);
    // Some frame must have held more than 50 enemy bullets at once, and at least six distinct
    // enemy kinds must have been seen.
    EXPECT_GT(maxBullets, 50);
    EXPECT_GE(kindsSeen.size(), 6u);
    if (stage == 4) {
        EXPECT_TRUE(bitsSeen);
    }
    if (stage == 3) {
        EXPECT_TRUE(timelineEnemies);
        EXPECT_TRUE(sceneryParts);
        EXPECT_TRUE(fortressCore);
        // The camera has climbed its whole path to the top.
        EXPECT_GE(game.stage3Scenery.keyframeIndex, CStage3Scenery::kKeyframeCount - 1);
        EXPECT_EQ(game.stage3Scenery.cameraY, -2000.0f);
    }
    // Stages 2 to 4 summon the boss whose number is the stage's own; stage 5 ends on its CHaru
    // instead.
    if (stage != 5) {
        EXPECT_EQ(game.bossToSummon, stage);
    }
    // Frames, continues and the score with its pending points go to the test's recorded
    // properties.
    RecordProperty("frames", frames);
    RecordProperty("continues", continues);
    RecordProperty("score", static_cast<int>(game.score.score + game.score.pendingPoints));
}

// Names the four runs Stage2 to Stage5.
INSTANTIATE_TEST_SUITE_P(Stages, SampleStageRun2, ::testing::Values(2, 3, 4, 5),
                         [](const ::testing::TestParamInfo<int>& info) { return "Stage" + std::to_string(info.param); });

}  // namespace
