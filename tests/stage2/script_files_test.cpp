// The motion and bullet-pattern files of stages 2 to 5: what a line becomes,
// which lines count, how the stage's folders are searched, and the lookup by
// exact file name.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "core/game_system.h"
#include "stage/move_scripts.h"
#include "stage/script_files.h"
#include "stage/stage_test.h"

using stage_test::DebugOutputOf;
using stage_test::Mentions;
using stage_test::WriteText;

namespace {

// Degrees-to-radians factor matching the loader's conversion; for example, -2 degrees per frame is
// expected as -2 * kDeg, about -0.0349.
constexpr float kDeg = 3.1415927f / 180.0f;

// Moves and Shots hand out the game's own lists by reference, so each load appends to the same
// list within a test. The reference that LoadMove or LoadShot returns is back(), and it is only
// used before the next load, since appending can move the vector's elements.
class ScriptFilesTest : public stage_test::StageTest {
protected:
    std::vector<MoveScript>& Moves() { return Game().moveScripts; }
    std::vector<ShotScript>& Shots() { return Game().shotScripts; }
    // Each call overwrites the same stage9 file, so looped cases reuse one path. A load result of
    // 0 means the file was read.
    const MoveScript& LoadMove(const std::string& text) {
        WriteText("data/stage9/emove/m.mov", text);
        EXPECT_EQ(LoadMoveScript(Moves(), "data/stage9/emove", "m.mov"), 0);
        return Moves().back();
    }
    const ShotScript& LoadShot(const std::string& text) {
        WriteText("data/stage9/dmq/s.dmq", text);
        EXPECT_EQ(LoadShotScript(Shots(), "data/stage9/dmq", "s.dmq"), 0);
        return Shots().back();
    }
};

// Fields in order: label, control, start frame, angle mode, angle in degrees, speed, acceleration,
// acceleration direction in degrees, turn in degrees per frame, scroll lock. So 90 becomes pi/2
// and 180 becomes pi.
TEST_F(ScriptFilesTest, AMotionLineBecomesAStepInRadians) {
    const MoveScript& m = LoadMove("7,0,30,1,90,2.5,0.1,180,-2,1\n");
    ASSERT_EQ(m.name, "m.mov");
    ASSERT_EQ(m.steps.size(), 1u);
    const MoveStep& s = m.steps[0];
    EXPECT_EQ(s.label, 7);
    EXPECT_EQ(s.control, 0);
    EXPECT_EQ(s.startFrame, 30);
    EXPECT_EQ(s.angleMode, 1);
    EXPECT_FLOAT_EQ(s.angle, 90.0f / 180.0f * 3.1415927f);
    EXPECT_FLOAT_EQ(s.speed, 2.5f);
    EXPECT_FLOAT_EQ(s.accel, 0.1f);
    EXPECT_FLOAT_EQ(s.accelDir, 3.1415927f);
    EXPECT_FLOAT_EQ(s.angularVelocity, -2.0f * kDeg);
    EXPECT_EQ(s.scrollLock, 1);
}

TEST_F(ScriptFilesTest, WhichLinesOfAMotionFileAreSteps) {
    struct Case {
        const char* name;
        const char* text;
        size_t steps;
    };
    // Every case reloads into a fresh script, so its step count stands alone. A line that fails to
    // parse is skipped rather than ending the file, except in the case the name marks as stopping
    // the scan.
    const Case cases[] = {
        {"comments, blank lines and comma lines pass", "// note\n\n,a,b\n0,0,0,0,0,1,0,0,0,0\n\n0,2,60,0,0,0,0,0,0,0\n", 2},
        {"a blank line does not end a motion file", "0,0,0,0,0,1,0,0,0,0\n\n0,0,9,0,0,1,0,0,0,0\n", 2},
        {"nine fields are too few", "0,0,0,0,0,1,0,0,0\n", 0},
        {"a blank before a comma stops the scan", "0 ,0,0,0,0,1,0,0,0,0\n", 0},
        {"blanks before numbers are read", "0, 0, 0, 0, 0, 1, 0, 0, 0, 0\r\n", 1},
        {"a word in a number field", "0,0,x,0,0,1,0,0,0,0\n", 0},
        {"no usable line still lists the file", "// nothing\n", 0},
    };
    for (const Case& c : cases) {
        const MoveScript& m = LoadMove(c.text);
        EXPECT_EQ(m.steps.size(), c.steps) << c.name;
    }
}

// Columns nine and ten are an offset (3, 4) that is stored in polar form: distance sqrt(9 + 16) =
// 5 and direction atan2(4, 3). The file's bullet type 8 is stored as 6 through
// RemapShotBulletType. The unchecked thirteenth field is 0.
TEST_F(ScriptFilesTest, APatternLineBecomesAStep) {
    const ShotScript& p = LoadShot("3,0,2,40,1,45,3.5,0.05,3,4,15,8,0,1.5,5\n");
    ASSERT_EQ(p.steps.size(), 1u);
    const ShotStep& s = p.steps[0];
    EXPECT_EQ(s.label, 3);
    EXPECT_EQ(s.control, 0);
    EXPECT_EQ(s.direction, 2);
    EXPECT_EQ(s.frame, 40);
    EXPECT_EQ(s.aimMode, 1);
    EXPECT_FLOAT_EQ(s.angle, 45.0f * kDeg);
    EXPECT_FLOAT_EQ(s.speed, 3.5f);
    EXPECT_FLOAT_EQ(s.accel, 0.05f);
    EXPECT_FLOAT_EQ(s.muzzleDist, 5.0f);
    EXPECT_FLOAT_EQ(s.muzzleDir, std::atan2(4.0f, 3.0f));
    EXPECT_FLOAT_EQ(s.spread, 15.0f * kDeg);
    EXPECT_EQ(s.bulletType, 6);
    EXPECT_FLOAT_EQ(s.angularVelocity, 1.5f * kDeg);
    EXPECT_EQ(s.count, 5);
}

TEST_F(ScriptFilesTest, TheFileBulletTypesMapToBulletTypes) {
    // The file's types 0 to 11 map to the game's types. The other values shown (12, -1 and 1002)
    // come back unchanged.
    const std::pair<int32_t, int32_t> table[] = {
        {0, 1},     {1, 2},     {2, 1002}, {3, 1004}, {4, 1001}, {5, 1003}, {6, 3},      {7, 4},
        {8, 6},     {9, 5},     {10, 1009}, {11, 1005}, {12, 12}, {-1, -1},  {1002, 1002},
    };
    for (const auto& [file, type] : table) EXPECT_EQ(RemapShotBulletType(file), type) << file;
}

TEST_F(ScriptFilesTest, AngleMinusOneStaysAMarkerForARandomDirection) {
    // Both angles are stored as written, not turned into radians; -1.5 shows that the value kept
    // is not only exactly -1.
    const ShotScript& p = LoadShot("0,0,0,0,0,-1,3,0,0,0,0,0,0,0,1\n0,0,0,0,0,-1.5,3,0,0,0,0,0,0,0,1\n");
    ASSERT_EQ(p.steps.size(), 2u);
    EXPECT_FLOAT_EQ(p.steps[0].angle, -1.0f);
    EXPECT_FLOAT_EQ(p.steps[1].angle, -1.5f);
}

// The byte columns keep their low byte only; the interpreter compares every
// byte-sized mode on its low byte (the motion file keeps the whole number).
TEST_F(ScriptFilesTest, ByteColumnsKeepTheirLowByte) {
    // Worked low bytes: 258 = 256 + 2 gives 2, 513 = 2 * 256 + 1 gives 1, -254 in two's complement
    // gives 2, and -1 gives 255.
    const std::pair<int32_t, uint8_t> table[] = {{2, 2}, {258, 2}, {256, 0}, {-254, 2}, {-1, 255}, {513, 1}};
    for (const auto& [value, low] : table) {
        EXPECT_EQ(LowByte(value), low) << value;
        // The same value goes into the control and direction columns, so both byte columns are
        // checked against one expected byte.
        const std::string line = "0," + std::to_string(value) + "," + std::to_string(value) + ",0,0,0,1,0,0,0,0,0,0,0,1\n";
        const ShotScript& p = LoadShot(line);
        ASSERT_EQ(p.steps.size(), 1u) << value;
        EXPECT_EQ(p.steps[0].control, low) << value;
        EXPECT_EQ(p.steps[0].direction, low) << value;
    }
}

// Three lines count (a comment and two steps), then the blank line ends reading, so the step at
// frame 30 is never loaded.
TEST_F(ScriptFilesTest, APatternFileEndsAtItsFirstBlankLine) {
    // Kept as the files have always been read: what follows the blank line
    // is notes, not steps.
    const ShotScript& p = LoadShot(
        "// fan\n0,0,0,0,0,90,3,0,0,0,10,0,0,0,3\n0,1,60,0,0,0,0,0,0,0,0,0,0,0,0\n\n0,0,30,0,0,0,3,0,0,0,0,0,0,0,1\n");
    EXPECT_EQ(p.steps.size(), 2u);
    // The short first line and the comma line are skipped without ending the file, so only the
    // third line becomes a step.
    const ShotScript& q = LoadShot("0,0,0,0,0,90,3,0,0,0,10,0,0,0\n,comment\n0,0,0,0,0,90,3,0,0,0,10,0,0,0,1\n");
    EXPECT_EQ(q.steps.size(), 1u) << "fourteen fields are too few";
}

TEST_F(ScriptFilesTest, AFileThatCannotBeOpenedAppendsNothing) {
    // A missing file returns -1 and leaves both lists empty, so a failed load is not listed under
    // its name.
    EXPECT_EQ(LoadMoveScript(Moves(), "data/stage9/emove", "none.mov"), -1);
    EXPECT_EQ(LoadShotScript(Shots(), "data/stage9/dmq", "none.dmq"), -1);
    EXPECT_TRUE(Moves().empty());
    EXPECT_TRUE(Shots().empty());
    // A path that does not fit its buffer is not opened either.
    const std::string longName(300, 'a');
    EXPECT_EQ(LoadMoveScript(Moves(), "data/stage9/emove", longName.c_str()), -1);
}

// Only .mov and .dmq/.csv names are picked up, so notes.txt is ignored. x.csv holds two lines but
// is still one script. Lookup needs the whole name with the same case; it returns the list index,
// or -1.
TEST_F(ScriptFilesTest, TheStageFoldersAreSearchedAndNamesAreExact) {
    const std::string step = "0,0,0,0,0,1,0,0,0,0\n";
    const std::string shot = "0,0,0,0,0,90,3,0,0,0,0,0,0,0,1\n";
    WriteText("data/stage7/emove/a.mov", step);
    WriteText("data/stage7/emove/b.mov", step);
    WriteText("data/stage7/emove/notes.txt", step);
    WriteText("data/stage7/dmq/x.dmq", shot);
    WriteText("data/stage7/dmq/x.csv", shot + shot);
    LoadMoveAndShotScripts(7);
    ASSERT_EQ(Moves().size(), 2u);
    ASSERT_EQ(Shots().size(), 2u);
    // The ".dmq" files come first, then the ".csv" files.
    EXPECT_EQ(Shots()[0].name, "x.dmq");
    EXPECT_EQ(Shots()[1].name, "x.csv");
    EXPECT_EQ(FindIndexByName(Shots(), "x.dmq"), 0);
    EXPECT_EQ(FindIndexByName(Shots(), "x.csv"), 1);
    EXPECT_EQ(FindIndexByName(Shots(), "x"), -1);
    EXPECT_EQ(FindIndexByName(Shots(), "X.dmq"), -1);
    EXPECT_EQ(FindIndexByName(Moves(), "b.mov"), 1);
    EXPECT_EQ(FindIndexByName(Moves(), "notes.txt"), -1);
    ClearMoveAndShotScripts();
    EXPECT_TRUE(Moves().empty() && Shots().empty());
    // A stage without folders loads nothing.
    LoadMoveAndShotScripts(8);
    EXPECT_TRUE(Moves().empty() && Shots().empty());
}

TEST_F(ScriptFilesTest, BeyondAHundredAndTwentyEightFilesTheRestAreRefusedWithOneMessage) {
    // The zero-padded names make file i load at index i, so m127 is the last one kept.
    for (int i = 0; i < 130; ++i) {
        char name[64];
        std::snprintf(name, sizeof name, "data/stage6/emove/m%03d.mov", i);
        WriteText(name, "0,0,0,0,0,1,0,0,0,0\n");
    }
    // Stderr is captured to check that the two refused files give a single one-line message, not
    // one message each.
    testing::internal::CaptureStderr();
    LoadMoveAndShotScripts(6);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(Moves().size(), kMaxScriptsPerList);
    EXPECT_TRUE(Mentions(err, "2 motion files beyond the first 128")) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    // Every kept script's index fits the stage line's signed byte.
    EXPECT_EQ(FindIndexByName(Moves(), "m127.mov"), 127);
    EXPECT_EQ(FindIndexByName(Moves(), "m128.mov"), -1);
}

}  // namespace
