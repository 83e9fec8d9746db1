// The options rows and the bytes they write, the key-configuration
// screen's swaps and its file, and what both show when their file cannot be
// written.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/game_config.h"
#include "core/win_main.h"
#include "menus/menu_flow.h"
#include "platform/input.h"
#include "platform/null/recorder.h"
#include "support/bitmap_text.h"
#include "support/refused_writes.h"
#include "support/stderr_pipe.h"

using namespace menu_test;

namespace {

// acconfig.cfg offsets of the fields the options edit.
constexpr size_t kBgmByte = 10, kSeByte = 11, kShieldButtonByte = 4, kShieldStartByte = 12, kAutoContinueByte = 15;

void EnterOptions(harness::GameHarness& h) {
    EnterMenu(h, SCENE_OPTION, front::kSkipFadeIn);
    h.RunFrames(1);
}

TEST(Options, VolumeStepsKeepToMultiplesOfTenWithinTheRange) {
    const struct {
        int value, up, down;
    } cases[] = {{95, 100, 90}, {100, 100, 90}, {90, 100, 80}, {10, 20, 0}, {0, 10, 0}, {5, 10, 0}, {50, 60, 40},
                 {-5, 0, 0}, {120, 120, 110}};
    for (const auto& c : cases) {
        EXPECT_EQ(front::VolumeStepUp(c.value), c.up) << c.value;
        EXPECT_EQ(front::VolumeStepDown(c.value), c.down) << c.value;
    }
}

struct RowCase {
    const char* name;
    Script script;
    int field;
    int32_t start;
    int32_t expected;
};

TEST(Options, RowsChangeTheirFields) {
    const RowCase cases[] = {
        {"BGM down twice", Taps({kDown, kLeft, kLeft}, 1), cfg::kBgmVolume, 100, 80},
        {"BGM right at 100 stays", Taps({kDown, kRight}, 1), cfg::kBgmVolume, 100, 100},
        {"SE from 95 up", Taps({kDown, kDown, kRight}, 1), cfg::kSeVolume, 95, 100},
        {"ShieldButton up twice, no wrap", Taps({kDown, kDown, kDown, kRight, kRight, kRight}, 1), cfg::kShieldButton,
         0, 2},
        {"ShieldButton left at 0 stays", Taps({kUp, kUp, kUp, kUp, kLeft}, 1), cfg::kShieldButton, 0, 0},
        {"Shield_Start right turns it off", Taps({kUp, kUp, kUp, kRight}, 1), cfg::kShieldStart, 1, 0},
        {"Shield_Start left turns it on", Taps({kUp, kUp, kUp, kLeft}, 1), cfg::kShieldStart, 0, 1},
        {"Shield_Start right on off stays", Taps({kUp, kUp, kUp, kRight}, 1), cfg::kShieldStart, 0, 0},
        {"Autocontinue down", Taps({kUp, kUp, kLeft}, 1), cfg::kAutoContinue, 1, 0},
    };
    for (const RowCase& c : cases) {
        SCOPED_TRACE(c.name);
        harness::GameHarness h(harness::WithoutGameData());
        ASSERT_TRUE(h.Started());
        h.Game().options.field[c.field] = c.start;
        EnterOptions(h);
        Play(h, c.script);
        EXPECT_EQ(h.Game().options.field[c.field], c.expected);
    }
}

TEST(Options, ExitWritesTheFileAndEscapeDoesNot) {
    for (const bool escape : {false, true}) {
        SCOPED_TRACE(escape ? "Escape" : "Exit");
        harness::GameHarness h(harness::WithoutGameData());
        ASSERT_TRUE(h.Started());
        EnterOptions(h);
        // BGM 90, SE 90, ShieldButton 1, Shield_Start off, Autocontinue 2.
        Play(h, Taps({kDown, kLeft, kDown, kLeft, kDown, kRight, kDown, kRight, kDown, kRight}, 1));
        if (escape) {
            platform::SetKeyState(front::kEscapeKey, true);
            h.RunFrames(1);
            platform::SetKeyState(front::kEscapeKey, false);
        } else {
            Play(h, Taps({kShield, kShot}, 1));  // shield jumps to "Exit"
        }
        ASSERT_TRUE(WaitFor(h, SCENE_MAIN_MENU, 30));
        EXPECT_EQ(h.Game().sceneFlags, front::kKeepMusic);
        EXPECT_EQ(h.Game().options.field[cfg::kAutoContinue], 2);  // kept for this run either way
        if (escape) {
            EXPECT_FALSE(Exists(h, "acconfig.cfg"));
            continue;
        }
        const std::vector<uint8_t> bytes = h.ReadFile("acconfig.cfg");
        ASSERT_EQ(bytes.size(), 17u);
        EXPECT_EQ(bytes[kBgmByte], 90);
        EXPECT_EQ(bytes[kSeByte], 90);
        EXPECT_EQ(bytes[kShieldButtonByte], 1);
        EXPECT_EQ(bytes[kShieldStartByte], 0);
        EXPECT_EQ(bytes[kAutoContinueByte], 2);
    }
}

TEST(Options, ShieldJumpsToExitWithoutLeaving) {
    harness::GameHarness h(harness::WithoutGameData());
    ASSERT_TRUE(h.Started());
    EnterOptions(h);
    Play(h, Taps({kShield}, 20));
    EXPECT_EQ(front::OptionCursorForTests(), 6);
    EXPECT_EQ(h.Game().sceneNo, SCENE_OPTION);
}

// --- key configuration ---------------------------------------------------------------
constexpr int kKeyW = 0x11, kKeyX = 0x2D, kKeyZ = 0x2C, kKeyEnter = 28, kKeyDownArrow = 208, kKeyUpArrow = 200;

void TapKey(harness::GameHarness& h, int key, int gap = 12) {
    platform::SetKeyState(key, true);
    h.RunFrames(1);
    platform::SetKeyState(key, false);
    h.RunFrames(gap);
}

// The options' first row opens the screen; its opening half second passes.
void OpenKeyConfig(harness::GameHarness& h) {
    EnterOptions(h);
    Play(h, Taps({kShot}, 40));
    ASSERT_TRUE(front::KeyConfigRunningForTests());
}

TEST(KeyConfig, AKeyOnARowRebindsItAndSwapsWithTheButtonThatHadIt) {
    harness::GameHarness h(harness::WithoutGameData());
    ASSERT_TRUE(h.Started());
    OpenKeyConfig(h);
    EXPECT_EQ(front::KeyConfigCursorForTests(), -1);
    TapKey(h, kKeyDownArrow);
    EXPECT_EQ(front::KeyConfigCursorForTests(), 0);
    TapKey(h, kKeyW);  // up: W
    EXPECT_EQ(front::KeyConfigCursorForTests(), 1);
    for (int i = 0; i < 3; ++i) TapKey(h, kKeyDownArrow);
    ASSERT_EQ(front::KeyConfigCursorForTests(), 4);
    TapKey(h, kKeyX);  // shot takes X from shield, shield gets Z
    CInput& in = h.Game().input;
    EXPECT_EQ(in.FirstKey(BUTTON_UP), kKeyW);
    EXPECT_EQ(in.FirstKey(BUTTON_SHOT), kKeyX);
    EXPECT_EQ(in.FirstKey(BUTTON_SHIELD), kKeyZ);
    for (int i = 0; i < 6; ++i) TapKey(h, kKeyUpArrow);  // up to "Default"
    ASSERT_EQ(front::KeyConfigCursorForTests(), -1);
    TapKey(h, kKeyUpArrow);
    ASSERT_EQ(front::KeyConfigCursorForTests(), 9);
    TapKey(h, kKeyEnter, 40);  // any key ends it
    EXPECT_FALSE(front::KeyConfigRunningForTests());
    const std::vector<uint8_t> bytes = h.ReadFile("keyconfig.cfg");
    ASSERT_EQ(bytes.size(), 128u);
    CKeyConfig written = DecodeKeyConfig(bytes.data(), bytes.size());
    EXPECT_EQ(written.key[BUTTON_UP], kKeyW);
    EXPECT_EQ(written.key[BUTTON_SHOT], kKeyX);
    EXPECT_EQ(written.key[BUTTON_SHIELD], kKeyZ);
    EXPECT_EQ(written.padBit[BUTTON_SHOT], 4);
    // Back in the options, which wait before reading keys again.
    EXPECT_EQ(h.Game().sceneNo, SCENE_OPTION);
    EXPECT_EQ(in.SecondKey(BUTTON_SHOT), kKeyEnter);
}

TEST(KeyConfig, AHeldKeyIsNotAssignedToTheNextRowButADifferentOneIs) {
    harness::GameHarness h(harness::WithoutGameData());
    ASSERT_TRUE(h.Started());
    OpenKeyConfig(h);
    TapKey(h, kKeyDownArrow);
    platform::SetKeyState(kKeyW, true);
    h.RunFrames(20);  // held: "up" only
    EXPECT_EQ(front::KeyConfigCursorForTests(), 1);
    EXPECT_EQ(h.Game().input.FirstKey(BUTTON_UP), kKeyW);
    EXPECT_EQ(h.Game().input.FirstKey(BUTTON_DOWN), kDefaultKeyConfig.key[BUTTON_DOWN]);
    platform::SetKeyState(0x12, true);  // E, while W is still held
    h.RunFrames(2);
    platform::SetKeyState(kKeyW, false);
    platform::SetKeyState(0x12, false);
    EXPECT_EQ(h.Game().input.FirstKey(BUTTON_DOWN), 0x12);
}

TEST(KeyConfig, APadButtonRebindsTheButtonRowsAndDefaultRestoresTheTable) {
    harness::GameHarness h(harness::WithoutGameData());
    ASSERT_TRUE(h.Started());
    OpenKeyConfig(h);
    // The pad's down skips the four direction rows.
    h.SetPadBits(PAD_INPUT_DOWN);
    h.RunFrames(1);
    h.SetPadBits(0);
    h.RunFrames(12);
    ASSERT_EQ(front::KeyConfigCursorForTests(), 4);
    h.SetPadBits(1u << 9);
    h.RunFrames(1);
    h.SetPadBits(0);
    h.RunFrames(8);
    EXPECT_EQ(h.Game().input.PadBit(BUTTON_SHOT), 9);
    EXPECT_EQ(front::KeyConfigCursorForTests(), 5);
    // The pad's up from "shot" goes back to "Default", and any key there
    // restores the table.
    for (int i = 0; i < 2; ++i) {
        h.SetPadBits(PAD_INPUT_UP);
        h.RunFrames(1);
        h.SetPadBits(0);
        h.RunFrames(12);
    }
    ASSERT_EQ(front::KeyConfigCursorForTests(), -1);
    TapKey(h, kKeyZ);
    EXPECT_EQ(h.Game().input.PadBit(BUTTON_SHOT), 4);
}

// --- a file that cannot be written --------------------------------------------------

// The options' rows and the notice under them, as the null backend saw them
// drawn in the last frame: the rows' face (sheet 0, size 2), the notice's
// (sheet 0, size 3).
struct OptionsDrawn {
    std::map<int, testsupport::DrawnLine> rows, notice;
};

OptionsDrawn DrawOneFrame(harness::GameHarness& h) {
    harness::GameHarness::Record();
    h.RunFrames(1);
    const auto& calls = harness::GameHarness::Calls();
    return {testsupport::LargeTextLines(h.Game().font, 0, 2, calls), testsupport::LargeTextLines(h.Game().font, 0, 3, calls)};
}

// The notice's words as drawn, top to bottom, each line under the rows and
// across the screen; empty when none is drawn.
std::string NoticeUnderTheRows(harness::GameHarness& h) {
    const OptionsDrawn drawn = DrawOneFrame(h);
    std::string words;
    EXPECT_FALSE(drawn.rows.empty()) << "no options drawn";
    const int rowsEnd = drawn.rows.empty() ? 0 : drawn.rows.rbegin()->first + 26;  // the last row's bottom
    for (const auto& [top, line] : drawn.notice) {
        EXPECT_GE(top, rowsEnd) << line.text << " covers the rows";
        EXPECT_GE(line.left, 0);
        EXPECT_LE(line.right, 800);
        words += line.text;
    }
    return words;
}

// An earlier run's files: both volumes at 100, the standard keys.
harness::GameSetup WithSavedSettings() {
    harness::GameSetup setup = harness::WithoutGameData();
    std::vector<uint8_t> options(17, 0);
    options[kBgmByte] = options[kSeByte] = 100;
    const auto keys = EncodeKeyConfig(kDefaultKeyConfig);
    setup.files = {{"acconfig.cfg", options}, {"keyconfig.cfg", std::vector<uint8_t>(keys.begin(), keys.end())}};
    return setup;
}

// A change brought to where it is saved, on each screen: BGM down a step and
// the cursor on "Exit"; "up" bound to W and the cursor on "End".
struct SavedScreen {
    const char* what;
    const char* file;
    const char* afterwards;  // the notice's last line
    void (*change)(harness::GameHarness&);
    void (*save)(harness::GameHarness&);
    bool (*changeInEffect)(harness::GameHarness&);
    int cursorAfter;  // the options' row the notice comes up on
    // What the file holds where the change was written.
    bool (*written)(const std::vector<uint8_t>&);
};

void LeaveKeyConfigThroughEnd(harness::GameHarness& h) {
    for (int i = 0; i < 11 && front::KeyConfigCursorForTests() != 9; ++i) TapKey(h, kKeyUpArrow);
    ASSERT_EQ(front::KeyConfigCursorForTests(), 9);
    TapKey(h, kKeyEnter, 40);  // the options wait half a second before reading keys
}

const SavedScreen kSavedScreens[] = {
    {"the options' Exit", "acconfig.cfg", "these options last for this run",
     [](harness::GameHarness& h) {
         EnterOptions(h);
         Play(h, Taps({kDown, kLeft, kShield}, 1));
     },
     [](harness::GameHarness& h) { Play(h, Taps({kShot}, 1)); },
     [](harness::GameHarness& h) { return h.Game().options.field[cfg::kBgmVolume] == 90; }, 6,
     [](const std::vector<uint8_t>& bytes) { return bytes.size() == 17 && bytes[kBgmByte] == 90; }},
    {"leaving the key configuration", "keyconfig.cfg", "these keys last for this run",
     [](harness::GameHarness& h) {
         OpenKeyConfig(h);
         TapKey(h, kKeyDownArrow);
         TapKey(h, kKeyW);  // up: W
     },
     LeaveKeyConfigThroughEnd,
     [](harness::GameHarness& h) { return h.Game().input.FirstKey(BUTTON_UP) == kKeyW; }, 0,
     [](const std::vector<uint8_t>& bytes) {
         return bytes.size() == 128 && DecodeKeyConfig(bytes.data(), bytes.size()).key[BUTTON_UP] == kKeyW;
     }},
};

// An options Exit, or the key configuration left, whose file cannot be
// written keeps the change for this run and puts a notice under the options'
// rows that says why; the file stays as it was, and the terminal has the
// file layer's one line. Then: a refused Exit stays on "Exit", and the next
// Exit leaves all the same (writing the file where the disk works again).
// The key configuration's notice goes when the options are left (opening
// the key configuration again, whose leaving writes where the disk works
// again and is refused again where not) and when the cursor moves.
TEST(Options, AFileThatCannotBeWrittenShowsANoticeUnderTheRows) {
    for (const SavedScreen& screen : kSavedScreens) {
        for (const testsupport::RefusalCase& c : testsupport::kRefusals) {
            SCOPED_TRACE(std::string(screen.what) + ", " + c.what);
            harness::GameHarness h(WithSavedSettings());
            ASSERT_TRUE(h.Started());
            screen.change(h);
            testsupport::RefusedWrites refusal(c.how);
            const testsupport::FolderFiles before = testsupport::FilesHere();
            testsupport::StderrPipe capture;
            screen.save(h);
            const std::string err = capture.Finish();

            EXPECT_EQ(h.Game().sceneNo, SCENE_OPTION);
            EXPECT_FALSE(front::KeyConfigRunningForTests());
            EXPECT_EQ(front::OptionCursorForTests(), screen.cursorAfter);
            EXPECT_TRUE(screen.changeInEffect(h));
            EXPECT_EQ(testsupport::FilesHere(), before);
            EXPECT_EQ(testsupport::LinesWith(err, screen.file), 1u) << err;
            EXPECT_EQ(testsupport::LinesWith(err, std::string("save: cannot save ") + screen.file), 1u) << err;
            const std::string notice = testsupport::AsDrawn(std::string(c.words) + screen.afterwards);
            EXPECT_EQ(NoticeUnderTheRows(h), notice);

            if (screen.cursorAfter == 6) {
                if (c.liftable) refusal.Lift();
                screen.save(h);
                ASSERT_TRUE(WaitFor(h, SCENE_MAIN_MENU, 30));
                EXPECT_TRUE(screen.changeInEffect(h));
                EXPECT_EQ(screen.written(h.ReadFile(screen.file)), c.liftable);
                continue;
            }
            if (c.liftable) refusal.Lift();
            Play(h, Taps({kShot}, 40));  // the key configuration again
            ASSERT_TRUE(front::KeyConfigRunningForTests());
            LeaveKeyConfigThroughEnd(h);
            EXPECT_EQ(NoticeUnderTheRows(h), c.liftable ? "" : notice);
            EXPECT_EQ(screen.written(h.ReadFile(screen.file)), c.liftable);
            Play(h, Taps({kDown}, 1));
            EXPECT_EQ(NoticeUnderTheRows(h), "");
        }
    }
}

}  // namespace

// Closing the window on the screen, or losing the display under it, keeps the
// bindings just made: the file is written as leaving through "End" writes
// it. The display's end saves from inside a frame, with the loop running.
TEST(KeyConfig, TheWindowClosedOrTheDisplayLostOnTheScreenWritesTheFile) {
    for (const bool displayLost : {false, true}) {
        SCOPED_TRACE(displayLost ? "the display lost" : "the window closed");
        harness::GameHarness h(harness::WithoutGameData());
        ASSERT_TRUE(h.Started());
        OpenKeyConfig(h);
        TapKey(h, kKeyDownArrow);
        TapKey(h, kKeyW);  // up: W
        ASSERT_TRUE(h.ReadFile("keyconfig.cfg").empty());
        if (displayLost) {
            SaveAtShutDown();
        } else {
            platform::null::RequestWindowClose();
            h.RunFrames(3);
            ASSERT_TRUE(h.LoopEnded());
        }
        const std::vector<uint8_t> bytes = h.ReadFile("keyconfig.cfg");
        ASSERT_EQ(bytes.size(), 128u);
        EXPECT_EQ(DecodeKeyConfig(bytes.data(), bytes.size()).key[BUTTON_UP], kKeyW);
    }
}
