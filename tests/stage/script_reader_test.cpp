// Reading the stage-1 stage file and its filler groups: the scan rules
// (comments, carry-over of missing fields, collapsing commas, cut lines,
// unknown words) and the group headers, as tables of small files.
#include <cstring>

#include "platform/files.h"
#include "script_files.h"
#include "stage/enemy.h"
#include "stage/stage_script.h"
#include "stage_test.h"

using stage_test::DebugOutputOf;
using stage_test::Mentions;
using stage_test::WriteText;

namespace {

// LoadStage rewrites this one path before every Load, so a test that loads twice sees only the
// text of its second load.
constexpr const char* kStageFile = "data2/stage1/stage1.csv";
// LoadBuyTimeGroups takes no path; these tests write the group text here first, and with nothing
// written it returns -1.
constexpr const char* kGroupFile = "data2/stage1/ac_bt.csv";
// Fourteen fields in the order frame, type, x, y, hp, invulFrames, itemCount, shot, two shot
// parameters, motion and three motion parameters, as the first test maps them onto StageEntry.
constexpr const char* kFullLine = "10,small,100,50,5,3,2,aim_player,60,4,straight,15,2,0.5\n";

class ScriptReaderTest : public stage_test::StageTest {
protected:
    // The script belongs to the fixture's game object, so groups loaded earlier in a test are
    // still there when a later LoadStage resolves buytime names.
    CStageScript& Script() { return Game().stageScript; }

    // Loads a stage file of these lines; returns the debug output.
    std::string LoadStage(const std::string& text) {
        // The EXPECT sits inside the captured call, so a failing Load is flagged and its messages
        // are still returned for the caller to search.
        WriteText(kStageFile, text);
        return DebugOutputOf([&] { EXPECT_EQ(Script().Load(kStageFile), 0); });
    }
    // Same write-then-load pattern as LoadStage, but for the filler groups, which land in groups
    // rather than entries.
    std::string LoadGroups(const std::string& text) {
        WriteText(kGroupFile, text);
        return DebugOutputOf([&] { EXPECT_EQ(Script().LoadBuyTimeGroups(), 0); });
    }
};

TEST_F(ScriptReaderTest, AFullLineFillsEveryField) {
    LoadStage(kFullLine);
    ASSERT_EQ(Script().entries.size(), 1u);
    const StageEntry& e = Script().entries[0];
    EXPECT_EQ(e.frame, 10);
    EXPECT_EQ(e.kind, ENEMY_SMALL);
    EXPECT_FLOAT_EQ(e.x, 100.0f);
    EXPECT_FLOAT_EQ(e.y, 50.0f);
    EXPECT_EQ(e.hp, 5);
    EXPECT_EQ(e.invulFrames, 3);
    EXPECT_EQ(e.itemCount, 2);
    EXPECT_EQ(e.shot, SHOT_AIM_PLAYER);
    EXPECT_EQ(e.shotParam[0], 60);
    EXPECT_EQ(e.shotParam[1], 4);
    EXPECT_EQ(e.motion, MOTION_STRAIGHT);
    EXPECT_FLOAT_EQ(e.motionParam[0], 15.0f);
    EXPECT_FLOAT_EQ(e.motionParam[1], 2.0f);
    EXPECT_FLOAT_EQ(e.motionParam[2], 0.5f);
    // loaded goes to 1 after a successful Load; Clear and a failed Load leave it at 0.
    EXPECT_EQ(Script().loaded, 1);
}

TEST_F(ScriptReaderTest, MissingFieldsRepeatTheLineBefore) {
    // The second line gives only frame, type and x, so y, hp, shot and motion come from line one;
    // the third line overrides y and hp but still inherits invulFrames 3, carried through the
    // second line.
    LoadStage(std::string(kFullLine) + "20,big,300\n30,small3,400,70,9\n");
    ASSERT_EQ(Script().entries.size(), 3u);
    const StageEntry& big = Script().entries[1];
    EXPECT_EQ(big.kind, ENEMY_BIG);
    EXPECT_FLOAT_EQ(big.x, 300.0f);
    EXPECT_FLOAT_EQ(big.y, 50.0f);
    EXPECT_EQ(big.hp, 5);
    EXPECT_EQ(big.shot, SHOT_AIM_PLAYER);
    EXPECT_EQ(big.motion, MOTION_STRAIGHT);
    EXPECT_FLOAT_EQ(big.motionParam[2], 0.5f);
    const StageEntry& small3 = Script().entries[2];
    EXPECT_FLOAT_EQ(small3.y, 70.0f);
    EXPECT_EQ(small3.hp, 9);
    EXPECT_EQ(small3.invulFrames, 3);
}

// Command lines do not inherit from the enemy line before them: every field but x is reset, and
// shotParam[0] comes out as 1 rather than the 60 of kFullLine.
TEST_F(ScriptReaderTest, CommandsKeepOnlyTheirParameter) {
    LoadStage(std::string(kFullLine) + "40,boss,2\n50,all_delete\n60,wait_enemy_zero,900\n70,loop\n");
    ASSERT_EQ(Script().entries.size(), 5u);
    struct Case {
        int32_t kind;
        float x;
    };
    const Case expected[] = {{STAGE_BOSS, 2.0f}, {STAGE_ALL_DELETE, 0.0f}, {STAGE_WAIT_ENEMY_ZERO, 900.0f},
                             {STAGE_LOOP, 0.0f}};
    // Starts at entry 1 because entry 0 is kFullLine, which only provides something that could
    // have carried over.
    for (int i = 0; i < 4; ++i) {
        const StageEntry& e = Script().entries[static_cast<size_t>(i + 1)];
        SCOPED_TRACE(i);
        EXPECT_EQ(e.kind, expected[i].kind);
        EXPECT_FLOAT_EQ(e.x, expected[i].x);
        EXPECT_FLOAT_EQ(e.y, 0.0f);
        EXPECT_EQ(e.hp, 0);
        EXPECT_EQ(e.shot, 0);
        EXPECT_EQ(e.shotParam[0], 1);
        EXPECT_EQ(e.shotParam[1], 0);
    }
}

// Every word of the type, motion and shot fields and the number it reads as;
// a word the game does not know reads as 0.
TEST_F(ScriptReaderTest, EveryWordReadsAsItsNumber) {
    enum Field { Kind, Motion, Shot };
    struct Case {
        Field field;
        const char* word;
        int32_t number;
    };
    // The last case of each field is a word the reader does not know, so it expects 0; "Small"
    // shows that matching is case-sensitive.
    const Case cases[] = {
        {Kind, "small", 1}, {Kind, "aphididae", 1}, {Kind, "small2", 2}, {Kind, "aphididae2", 2},
        {Kind, "small3", 3}, {Kind, "aphididae3", 3}, {Kind, "fortsnail", 4}, {Kind, "middle", 7},
        {Kind, "big", 9}, {Kind, "boss", 1000}, {Kind, "middleboss", 1001}, {Kind, "wait_enemy_zero", 1002},
        {Kind, "all_delete", 1003}, {Kind, "buytime", 1004}, {Kind, "loop", 5000}, {Kind, "Small", 0},
        {Motion, "straight", 1}, {Motion, "stay_return", 2}, {Motion, "stay", 3}, {Motion, "fort_straight", 4},
        {Motion, "sin", 5}, {Motion, "parabola", 6}, {Motion, "bend", 7}, {Motion, "fixed_bend", 8},
        {Motion, "bend2", 9}, {Motion, "player_homing", 10}, {Motion, "player_homing2", 11}, {Motion, "bend3", 12},
        {Motion, "bend4", 13}, {Motion, "bend5", 0},
        {Shot, "circle", 1}, {Shot, "aim_player", 2}, {Shot, "random", 3}, {Shot, "aim_player_miss", 4},
        {Shot, "roll", 5}, {Shot, "aim_player_n", 6}, {Shot, "aim_player_n2", 7}, {Shot, "3way", 8},
        {Shot, "shotgun", 9}, {Shot, "fort_limit", 10}, {Shot, "no", 11}, {Shot, "fort_limit_shotgun", 12},
        {Shot, "aim_angle", 13}, {Shot, "aim_angle_shotgun", 14}, {Shot, "middle_1_1", 15}, {Shot, "big_1_1", 16},
        {Shot, "4way", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        // Only the field under test gets the case's word; the other two get the known words small,
        // no and stay, so the read value comes only from that word.
        std::string line = "10,";
        line.append(c.field == Kind ? c.word : "small").append(",100,50,5,0,0,");
        line.append(c.field == Shot ? c.word : "no").append(",1,0,");
        line.append(c.field == Motion ? c.word : "stay").append(",0,0,0\n");
        // Each LoadStage replaces the entries, so every case checks a single fresh entry.
        LoadStage(line);
        ASSERT_EQ(Script().entries.size(), 1u);
        const StageEntry& e = Script().entries[0];
        EXPECT_EQ(c.field == Kind ? e.kind : c.field == Motion ? e.motion : e.shot, c.number);
    }
}

TEST_F(ScriptReaderTest, CommentsBlankLinesAndLeadingCommasArePassedOver) {
    // Three inputs are skipped: the comment whose commas do not split it, the blank line, and the
    // line starting with a comma, which is not read as frame 20. A bare "//" is a comment as well.
    LoadStage("// a comment, with commas\n\n,20,small,1,2\r\n" + std::string(kFullLine) + "//\n");
    ASSERT_EQ(Script().entries.size(), 1u);
    EXPECT_EQ(Script().entries[0].frame, 10);
}

// There is no earlier line to carry hp from, so once 200 and 5 move up into x and y, hp stays 0.
TEST_F(ScriptReaderTest, EmptyFieldsCollapseAndTheRestMovesUp) {
    // Commas become blanks, so an empty field takes the next one's value.
    LoadStage("10,small,,200,5\n");
    ASSERT_EQ(Script().entries.size(), 1u);
    EXPECT_FLOAT_EQ(Script().entries[0].x, 200.0f);
    EXPECT_FLOAT_EQ(Script().entries[0].y, 5.0f);
    EXPECT_EQ(Script().entries[0].hp, 0);
}

TEST_F(ScriptReaderTest, AnOverLongLineIsCutAndItsRestIsNotALine) {
    // The cut-off tail holds ",999,big,1", which would parse as a line of its own; expecting two
    // entries shows the tail is dropped, not read as frame 999.
    const std::string longLine = "10,small,100,50,5,0,1,aim_player,60,3,straight,0,2,0,// " + std::string(120, 'x') +
                                 ",999,big,1\n";
    const std::string output = LoadStage(longLine + "20,small2,300\n");
    ASSERT_EQ(Script().entries.size(), 2u);
    EXPECT_EQ(Script().entries[0].kind, ENEMY_SMALL);
    EXPECT_EQ(Script().entries[1].frame, 20);
    EXPECT_EQ(Script().entries[1].kind, ENEMY_SMALL2);
    // Line numbers in the messages count from 1.
    EXPECT_TRUE(Mentions(output, "line 1: longer than 99 characters")) << output;
}

TEST_F(ScriptReaderTest, ALineOfExactlyTheBufferIsWhole) {
    std::string line = "10,small,100,50,5,0,1,aim_player,60,3,straight,0,2,0,";
    // Pads the line to exactly 99 characters before the \r\n, the longest length the test expects
    // to be read whole and not reported.
    line += std::string(99 - line.size(), 'z');
    ASSERT_EQ(line.size(), 99u);
    const std::string output = LoadStage(line + "\r\n20,small2,300\n");
    EXPECT_EQ(Script().entries.size(), 2u);
    EXPECT_FALSE(Mentions(output, "longer than")) << output;
}

TEST_F(ScriptReaderTest, UnknownWordsGiveZeroAndAreReported) {
    // Each unknown word gives 0 and its own message, but the line still becomes an entry, and the
    // numbers after those words are still read.
    const std::string output = LoadStage("10,gnat,100,50,5,0,1,spray,60,3,wiggle,0,2,0\n");
    ASSERT_EQ(Script().entries.size(), 1u);
    const StageEntry& e = Script().entries[0];
    EXPECT_EQ(e.kind, 0);  // still an enemy, of kind 0
    EXPECT_EQ(e.shot, 0);
    EXPECT_EQ(e.motion, 0);
    EXPECT_FLOAT_EQ(e.x, 100.0f);
    EXPECT_TRUE(Mentions(output, "unknown type \"gnat\"")) << output;
    EXPECT_TRUE(Mentions(output, "unknown shot \"spray\"")) << output;
    EXPECT_TRUE(Mentions(output, "unknown motion \"wiggle\"")) << output;
}

TEST_F(ScriptReaderTest, AFieldOfTheWrongTypeStopsTheLineThere) {
    // "abc" stops the line at y, so only frame, kind and x come from line two, and everything from
    // y on comes from kFullLine.
    const std::string output = LoadStage(std::string(kFullLine) + "20,small,300,abc,9,9,9\n");
    ASSERT_EQ(Script().entries.size(), 2u);
    const StageEntry& e = Script().entries[1];
    EXPECT_FLOAT_EQ(e.x, 300.0f);
    EXPECT_FLOAT_EQ(e.y, 50.0f);  // y and everything after it from the line before
    EXPECT_EQ(e.hp, 5);
    EXPECT_EQ(e.invulFrames, 3);
    EXPECT_TRUE(Mentions(output, "line 2: y \"abc\" is not a number")) << output;
}

TEST_F(ScriptReaderTest, NumbersOutOfRangeNeverWrapOrBecomeInfinite) {
    // First load: the out-of-range x word gives 0, then y fails as a float and stops the line, and
    // with no earlier line hp stays 0.
    LoadStage("10,small,1e99,1e99,99999999999,-99999999999,0,aim_player,60,3,straight,nan,inf,0\n");
    ASSERT_EQ(Script().entries.size(), 1u);
    const StageEntry& e = Script().entries[0];
    EXPECT_FLOAT_EQ(e.x, 0.0f);
    EXPECT_FLOAT_EQ(e.y, 0.0f);  // not a float: the line stops there
    EXPECT_EQ(e.hp, 0);
    // With valid x and y the integers get further: too-large values clamp to INT32_MAX and
    // INT32_MIN instead of wrapping.
    LoadStage("10,small,5,5,99999999999,-99999999999,0,aim_player,60,3,straight,nan,inf,0\n");
    const StageEntry& f = Script().entries[0];
    EXPECT_EQ(f.hp, INT32_MAX);
    EXPECT_EQ(f.invulFrames, INT32_MIN);
    EXPECT_FLOAT_EQ(f.motionParam[0], 0.0f);  // "nan" is not a decimal number
}

TEST_F(ScriptReaderTest, TheXWordIsItsLeadingNumber) {
    struct Case {
        const char* word;
        float x;
    };
    // x takes the number at the start of its word: "12abc" gives 12, a word that does not start
    // with a number gives 0, exponents count, and "0x10" gives 0, so hex is not read.
    for (Case c : {Case{"12abc", 12.0f}, Case{"abc", 0.0f}, Case{"-3.5", -3.5f}, Case{".5e1", 5.0f},
                   Case{"0x10", 0.0f}}) {
        SCOPED_TRACE(c.word);
        LoadStage(std::string("10,small,") + c.word + ",50\n");
        ASSERT_EQ(Script().entries.size(), 1u);
        EXPECT_FLOAT_EQ(Script().entries[0].x, c.x);
    }
}

TEST_F(ScriptReaderTest, EntriesAreSortedAndEqualTimesKeepTheirFileOrder) {
    // A stable sort by frame: frame 10 keeps x 2 then 4, frame 20 has 5, frame 30 keeps 1, 3 and 6
    // in file order.
    LoadStage("30,small,1\n10,small,2\n30,small,3\n10,small,4\n20,small,5\n30,small,6\n");
    const float expectedX[] = {2, 4, 5, 1, 3, 6};
    ASSERT_EQ(Script().entries.size(), 6u);
    for (size_t i = 0; i < 6; ++i) EXPECT_FLOAT_EQ(Script().entries[i].x, expectedX[i]) << i;
}

TEST_F(ScriptReaderTest, ALoadReplacesTheLinesLoadedBefore) {
    LoadStage(kFullLine);
    // The cursor is moved by hand so the reload can be seen to put it back to 0.
    Script().cursor = 1;
    LoadStage(kFullLine);
    EXPECT_EQ(Script().entries.size(), 1u);
    EXPECT_EQ(Script().cursor, 0);
}

TEST_F(ScriptReaderTest, MissingFilesAreReportedAndLeaveTheScriptEmpty) {
    // With no file, Load returns -1, prints its failure text, and leaves entries empty and loaded
    // at 0.
    std::string output = DebugOutputOf([&] { EXPECT_EQ(Script().Load("data2/stage1/none.csv"), -1); });
    EXPECT_TRUE(Mentions(output, "道中ファイルの読み込みに失敗！")) << output;
    EXPECT_TRUE(Script().entries.empty());
    EXPECT_EQ(Script().loaded, 0);
    // No group file was written in this test, so the group load fails the same way and leaves
    // groups empty.
    output = DebugOutputOf([&] { EXPECT_EQ(Script().LoadBuyTimeGroups(), -1); });
    EXPECT_TRUE(Mentions(output, "道中ファイル2の読み込みに失敗！")) << output;
    EXPECT_TRUE(Script().groups.empty());
}

TEST_F(ScriptReaderTest, AtTheEndOfTheFileTheBufferIsLeftAlone) {
    WriteText("lines.csv", "//only a comment\n");
    // FileRead_open returns 0 on failure, which the ASSERT below checks before any read.
    StageFile file{FileRead_open("lines.csv", 0), "lines.csv"};
    ASSERT_NE(file.handle, 0);
    char buffer[kStageLineSize] = "untouched";
    // The file's only line is a comment, so the first call reads it, finds no line left and
    // returns -1; the second call, already at the end, must not touch the buffer.
    EXPECT_EQ(ReadStageLine(buffer, file), -1);
    EXPECT_EQ(ReadStageLine(buffer, file), -1);
    EXPECT_STREQ(buffer, "//only a comment");  // the comment was read, then the end
    FileRead_close(file.handle);
}

TEST_F(ScriptReaderTest, GroupsReadTheirHeadersAndCounts) {
    // Format: a "name,count" header, then count entry lines; comment lines inside a group do not
    // count towards it.
    const std::string output = LoadGroups(
        "// groups\n"
        "alpha,2\n"
        "0,small,100,-30,4,0,1,aim_player,90,3,straight,0,2,0\n"
        "// a comment inside a group\n"
        "15,small2,200\n"
        "beta,-1\n"
        "gamma\n"
        "delta,3\n"
        "0,small3,300\n"
        "5,loop\n");
    // beta (negative count) and gamma (no count) still become groups, each with count 0, so the
    // four headers give four groups.
    ASSERT_EQ(Script().groups.size(), 4u);
    const BuyTimeGroup& alpha = Script().groups[0];
    EXPECT_STREQ(alpha.name, "alpha");
    ASSERT_EQ(alpha.count, 2);
    EXPECT_EQ(alpha.entries[1].frame, 15);
    EXPECT_EQ(alpha.entries[1].kind, ENEMY_SMALL2);
    // hp 4 carries over from the group's first line, since line two gives only frame, kind and x.
    EXPECT_EQ(alpha.entries[1].hp, 4);  // carried over within the file
    EXPECT_EQ(Script().groups[1].count, 0);
    EXPECT_EQ(Script().groups[2].count, 0);
    const BuyTimeGroup& delta = Script().groups[3];
    ASSERT_EQ(delta.count, 2);  // the file ended after two of three
    EXPECT_EQ(delta.entries[1].kind, STAGE_LOOP);
    EXPECT_TRUE(Mentions(output, "group \"beta\" has a negative entry count")) << output;
    EXPECT_TRUE(Mentions(output, "group \"gamma\" has no entry count")) << output;
    EXPECT_TRUE(Mentions(output, "ends after 2 of the 3 entries of group \"delta\"")) << output;
}

TEST_F(ScriptReaderTest, GroupProblemsThatWouldStallOrSpinAreReported) {
    // spin's loop at group time 0 would replay without the clock moving; in back, entry 1 (from 0)
    // has time 10 after entry 0's 20.
    const std::string output = LoadGroups(
        "spin,2\n0,small,100\n0,loop\n"
        "back,2\n20,small,100\n10,small,200\n");
    EXPECT_TRUE(Mentions(output, "group \"spin\" loops at time 0")) << output;
    EXPECT_TRUE(Mentions(output, "group \"back\": times go back at entry 1")) << output;
}

TEST_F(ScriptReaderTest, BuytimeNamesAGroupByIndexTheLastOfEqualNames) {
    // "one" is at indices 0 and 2; buytime stores the last index, 2, as x. "two" gives 1, and an
    // unknown name gives -1 plus a report.
    LoadGroups("one,0\ntwo,0\none,0\n");
    const std::string output = LoadStage("10,buytime,one\n20,buytime,two\n30,buytime,nine\n40,small\n");
    ASSERT_EQ(Script().entries.size(), 4u);
    EXPECT_EQ(Script().entries[0].kind, STAGE_BUYTIME);
    EXPECT_FLOAT_EQ(Script().entries[0].x, 2.0f);
    EXPECT_FLOAT_EQ(Script().entries[1].x, 1.0f);
    EXPECT_FLOAT_EQ(Script().entries[2].x, -1.0f);  // no such group: it plays nothing
    // The x word carries over to the next line: "nine" reads as 0.
    EXPECT_FLOAT_EQ(Script().entries[3].x, 0.0f);
    EXPECT_TRUE(Mentions(output, "no filler group \"nine\"")) << output;
}

TEST_F(ScriptReaderTest, ShotParametersThatNeverFireOrNeverSnapAreReported) {
    // Line one has a shot period (first shot parameter) of 0; line two has a step (second shot
    // parameter) of 0. Each gets its own report.
    const std::string output = LoadStage(
        "10,small,1,2,3,0,0,aim_player,0,3,straight,0,2,0\n"
        "20,fortsnail,1,2,3,0,0,fort_limit,30,0,fort_straight,0,1,0\n");
    EXPECT_TRUE(Mentions(output, "line 1: shot \"aim_player\" with a period of 0 never fires")) << output;
    EXPECT_TRUE(Mentions(output, "line 2: shot \"fort_limit\" with a step of 0")) << output;
}

TEST_F(ScriptReaderTest, GroupsSurviveTheGrowingListAndAClear) {
    std::string text;
    // Twenty-five one-entry groups, group i at frame i, so each read-back entry shows it is still
    // tied to the right group after the list has grown.
    for (int i = 0; i < 25; ++i) {
        const std::string n = std::to_string(i);
        text.append("g").append(n).append(",1\n").append(n).append(",small,1\n");
    }
    LoadGroups(text);
    ASSERT_EQ(Script().groups.size(), 25u);
    for (int i = 0; i < 25; ++i) EXPECT_EQ(Script().groups[static_cast<size_t>(i)].entries[0].frame, i);
    LoadStage(kFullLine);
    // Clear empties the stage entries and resets loaded, but leaves the filler groups in place.
    Script().Clear();
    EXPECT_TRUE(Script().entries.empty());
    EXPECT_EQ(Script().loaded, 0);
    EXPECT_EQ(Script().groups.size(), 25u);
}

}  // namespace
