// The front menus driven by scripted input: from the boot through the title
// into stage 1, and the main menu, mode menu and stage select as tables of
// key scripts and where they lead.
#include <gtest/gtest.h>

#include "menus/menu_flow.h"
#include "platform/input.h"

using namespace menu_test;

namespace {

// Shot is tapped every other frame to get past the logo and the title, then through the main menu
// and mode menu on their default items. That path starts stage 1 without stage select, and a
// single further frame turns stage start into the game scene, which then holds.
TEST(Boot, ATapOfShotLeadsFromTheTitleThroughTheMenusIntoStageOne) {
    harness::GameHarness h(LaunchedBefore());
    ASSERT_TRUE(h.Started());
    CGameSystem& game = h.Game();
    h.RunFrames(20);  // the logo, no key
    EXPECT_EQ(game.sceneNo, SCENE_BOOT);
    // TapUntil stops on the first frame the scene matches, so the flags read next are the ones the
    // title handed to the main menu.
    ASSERT_TRUE(TapUntil(h, kShot, SCENE_MAIN_MENU));
    EXPECT_EQ(game.sceneFlags, front::kSkipFadeIn);
    ASSERT_TRUE(TapUntil(h, kShot, SCENE_CHANNELING));
    // The mode menu's default item must reach stage start within 60 frames, a tighter cap than the
    // 600 used for the title.
    ASSERT_TRUE(TapUntil(h, kShot, SCENE_STAGE_START, 60));
    EXPECT_EQ(game.stageNo, 1);
    EXPECT_EQ(game.stageSelectMode, 0);
    EXPECT_NE(game.score.saveToken, 77);  // a new run pairs with no old save
    h.RunFrames(1);
    EXPECT_EQ(game.sceneNo, SCENE_GAME);
    h.RunFrames(5);
    EXPECT_EQ(game.sceneNo, SCENE_GAME);
}

TEST(Boot, EveryBootFrameIsDrawnAndPacedUntilTheMenu) {
    harness::GameHarness h(LaunchedBefore());
    ASSERT_TRUE(h.Started());
    // Platform calls are recorded from here on, so only the boot frames played below are counted.
    harness::GameHarness::Record();
    int passes = 0;
    // The 600-pass cap stops a boot that never leaves; the assertion after the loop then fails
    // instead of the test hanging.
    while (h.Game().sceneNo == SCENE_BOOT && passes < 600) {
        Play(h, {{1, passes % 2 ? kNone : kShot}});
        ++passes;
    }
    ASSERT_EQ(h.Game().sceneNo, SCENE_MAIN_MENU);
    // Each Play call is one pass, so an equal flip count means exactly one FlipScreen per frame.
    size_t flips = 0;
    for (const auto& call : harness::GameHarness::Calls())
        if (call.kind == platform::null::CallKind::FlipScreen) ++flips;
    // The logo's last pass hands over to the fade-in in the same frame.
    EXPECT_EQ(flips, static_cast<size_t>(passes));
}

// The default setup has no score file, so launchCount is 0 and shot taps lead through the
// first-launch text to the options.
TEST(Boot, TheFirstLaunchShowsTheTextThenOpensTheOptionsWithTheTitleMusic) {
    harness::GameHarness h;  // the sample data, no "score.dat": a first launch
    ASSERT_TRUE(h.Started());
    CGameSystem& game = h.Game();
    ASSERT_EQ(game.score.launchCount, 0);
    ASSERT_TRUE(TapUntil(h, kShot, SCENE_OPTION));
    EXPECT_EQ(game.stageNo, 0);
    // Only the skip-fade-in bit is checked, through a mask, so other bits may be set beside it.
    EXPECT_EQ(game.sceneFlags & front::kSkipFadeIn, front::kSkipFadeIn);
}

// moves are tapped before shot; item is the cursor expected after them.
struct MainMenuCase {
    const char* name;
    std::vector<uint32_t> moves;
    int item;
    int32_t scene;  // after shot; 0: the program quits
};

// The cases show a four-item ring: start, options, ranking, quit. Down or left steps forward and
// up or right steps back. For example, two lefts go start→options→ranking, and two rights go
// start→quit→ranking.
TEST(MainMenu, KeyScriptsChooseTheItem) {
    const MainMenuCase cases[] = {
        {"start", {}, front::ITEM_START, SCENE_CHANNELING},
        {"down to options", {kDown}, front::ITEM_OPTIONS, SCENE_OPTION},
        {"left turns like down", {kLeft, kLeft}, front::ITEM_RANKING, SCENE_RANKING},
        {"up from start wraps to quit", {kUp}, front::ITEM_QUIT, 0},
        {"down from quit wraps to start", {kUp, kDown}, front::ITEM_START, SCENE_CHANNELING},
        {"right turns like up", {kRight, kRight}, front::ITEM_RANKING, SCENE_RANKING},
        {"shield jumps to quit", {kShield}, front::ITEM_QUIT, 0},
    };
    for (const MainMenuCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh harness, so no cursor or scene carries over from the case before.
        harness::GameHarness h(harness::WithoutGameData());
        ASSERT_TRUE(h.Started());
        EnterMenu(h, SCENE_MAIN_MENU, front::kSkipFadeIn);
        h.RunFrames(1);
        // The 8-frame gaps outlast a six-frame turn, so every move completes and the offset is
        // back at 0 when it is checked.
        Play(h, Taps(c.moves, 8));
        const front::MainMenuState& s = front::MainMenuStateForTests();
        EXPECT_EQ(s.item, c.item);
        EXPECT_EQ(s.offset, 0);
        Play(h, Taps({kShot}, 60));
        // A scene of 0 stands for quitting: the loop must have ended with quitRequested set.
        if (c.scene == 0) {
            EXPECT_TRUE(h.LoopEnded());
            EXPECT_EQ(h.Game().quitRequested, 1);
        } else {
            EXPECT_EQ(h.Game().sceneNo, c.scene);
        }
    }
}

TEST(MainMenu, ATurnTakesSixFramesAndKeysWaitForIt) {
    harness::GameHarness h(harness::WithoutGameData());
    ASSERT_TRUE(h.Started());
    EnterMenu(h, SCENE_MAIN_MENU, front::kSkipFadeIn);
    h.RunFrames(1);
    Play(h, {{1, kDown}});
    std::vector<int> offsets;
    for (int i = 0; i < 5; ++i) {
        Play(h, {{1, i == 1 ? kDown : kNone}});  // a second press mid-turn is not read
        offsets.push_back(front::MainMenuStateForTests().offset);
    }
    // The offset falls by 6 on each of four calls and snaps to 0 on the fifth, when the item
    // changes. A counted second press would have gone on to ranking.
    EXPECT_EQ(offsets, (std::vector<int>{-6, -12, -18, -24, 0}));
    EXPECT_EQ(front::MainMenuStateForTests().item, front::ITEM_OPTIONS);
}

TEST(MainMenu, EscapeQuitsAtOnceWithoutTheZoom) {
    harness::GameHarness h(harness::WithoutGameData());
    ASSERT_TRUE(h.Started());
    EnterMenu(h, SCENE_MAIN_MENU, front::kSkipFadeIn);
    h.RunFrames(1);
    // Escape is set as a raw key state, not through a scripted button, and is cleared after one
    // frame.
    platform::SetKeyState(front::kEscapeKey, true);
    h.RunFrames(1);
    platform::SetKeyState(front::kEscapeKey, false);
    EXPECT_EQ(front::MainMenuStateForTests().item, front::ITEM_QUIT);
    EXPECT_FALSE(h.LoopEnded());
    h.RunFrames(40);  // the fade-out
    EXPECT_TRUE(h.LoopEnded());
}

struct ModeCase {
    const char* name;
    Script script;
    int32_t scene;
};

// The cursor is a five-item ring: Start, StageSelect, FreeMode, Tutorial, Close. Two downs reach
// FreeMode, one up reaches Close and two ups reach Tutorial. Most scripts wait 12 frames first
// because a press in the first ten frames is not read.
TEST(ModeMenu, KeyScriptsLeadToTheirScenes) {
    const ModeCase cases[] = {
        {"Start", Taps({kShot}, 40), SCENE_GAME},
        {"StageSelect", Then({{12, kNone}}, Taps({kDown, kShot}, 2)), SCENE_STAGE_SELECT},
        {"FreeMode", Then({{12, kNone}}, Taps({kDown, kDown, kShot}, 40)), SCENE_TUTORIAL_START},
        {"Tutorial", Then({{12, kNone}}, Taps({kUp, kUp, kShot}, 2)), SCENE_TUTORIAL_SELECT},
        {"Close", Then({{12, kNone}}, Taps({kUp, kShot}, 12)), SCENE_MAIN_MENU},
        {"shield closes", Taps({kShield}, 12), SCENE_MAIN_MENU},
        {"no move in the first ten frames", Taps({kDown, kShot}, 40), SCENE_GAME},
    };
    for (const ModeCase& c : cases) {
        SCOPED_TRACE(c.name);
        harness::GameHarness h(harness::WithoutGameData());
        ASSERT_TRUE(h.Started());
        EnterMenu(h, SCENE_CHANNELING, 0);
        // PlayUntil stops before the target scene runs, so sceneFlags still holds what the mode
        // menu handed over.
        PlayUntil(h, c.script, c.scene);
        CGameSystem& game = h.Game();
        EXPECT_EQ(game.sceneNo, c.scene);
        // The game must start at stage 1 and free mode at tutorial 1. Closing returns to the main
        // menu with both keep-music and skip-fade-in.
        if (c.scene == SCENE_GAME) {
            EXPECT_EQ(game.stageNo, 1);
        } else if (c.scene == SCENE_TUTORIAL_START) {
            EXPECT_EQ(game.tutorialNo, 1);
        } else if (c.scene == SCENE_MAIN_MENU) {
            EXPECT_EQ(game.sceneFlags, front::kKeepMusic | front::kSkipFadeIn);
        }
    }
}

struct ResumeCase {
    const char* name;
    bool readWhole;
    int32_t token;
    int32_t continues;
    int32_t stage;
    bool offered;
};

// The run token is 77, and the continue record is filled from each case before the first shot on
// Start. Only the whole record with token 77, two continues and stage 3 gets the offer. A case
// that differs in any one of these is refused, and stages 0 and 6 are both refused.
TEST(ModeMenu, TheResumeIsOfferedOnlyForAWholePairedSaveOfAStage) {
    const ResumeCase cases[] = {
        {"a good save", true, 77, 2, 3, true},
        {"no continue left", true, 77, 0, 3, false},
        {"another token", true, 78, 2, 3, false},
        {"a truncated file", false, 77, 2, 3, false},
        {"stage 0", true, 77, 2, 0, false},
        {"stage 6", true, 77, 2, 6, false},
    };
    for (const ResumeCase& c : cases) {
        SCOPED_TRACE(c.name);
        harness::GameHarness h(harness::WithoutGameData());
        ASSERT_TRUE(h.Started());
        CGameSystem& game = h.Game();
        game.score.saveToken = 77;
        CContinueRecord& r = game.score.continueRecord;
        r.holdsRun = c.readWhole;
        r.saveToken = c.token;
        r.continuesLeft = c.continues;
        r.stage = c.stage;
        EnterMenu(h, SCENE_CHANNELING, 0);
        Play(h, Taps({kShot}, 1));
        // The offer is seen as sceneFlags equal to 5.
        EXPECT_EQ(game.sceneFlags == 5, c.offered);
        if (!c.offered) continue;
        Play(h, Taps({kShot}, 40));  // "yes"
        EXPECT_EQ(game.sceneNo, SCENE_GAME);
        EXPECT_EQ(game.stageNo, 3);
        EXPECT_EQ(game.score.resumedRun, 1);
        // Accepting the offer uses one continue, taking continuesLeft from 2 to 1.
        EXPECT_EQ(game.score.continueRecord.continuesLeft, 1);
    }
}

TEST(ModeMenu, AnsweringNoStartsANewRunFromStageOne) {
    harness::GameHarness h(harness::WithoutGameData());
    ASSERT_TRUE(h.Started());
    CGameSystem& game = h.Game();
    game.score.saveToken = 77;
    CContinueRecord& r = game.score.continueRecord;
    r.holdsRun = true;
    r.saveToken = 77;
    r.continuesLeft = 2;
    r.stage = 4;
    EnterMenu(h, SCENE_CHANNELING, 0);
    // Down after the shot that brings up the offer moves its cursor to "no", seen as sceneFlags 6.
    Play(h, Taps({kShot, kDown}, 1));
    EXPECT_EQ(game.sceneFlags, 6);
    Play(h, Taps({kShot}, 40));
    EXPECT_EQ(game.sceneNo, SCENE_GAME);
    EXPECT_EQ(game.stageNo, 1);
    EXPECT_EQ(game.score.resumedRun, 0);
    EXPECT_NE(game.score.saveToken, 77);
}

struct StageSelectCase {
    const char* name;
    Script script;
    int32_t scene;
    int stage;
};

// The cursor opens on Close in a ring of Close and Stage1 to Stage5. Three downs give Stage3, and
// one up gives Stage5. In the last case the early shot is dropped, so down then shot picks stage
// 1.
TEST(StageSelect, KeyScriptsPickAStageOrClose) {
    const StageSelectCase cases[] = {
        {"Stage3", Then({{10, kNone}}, Taps({kDown, kDown, kDown, kShot}, 40)), SCENE_GAME, 3},
        {"up from Close is Stage5", Then({{10, kNone}}, Taps({kUp, kShot}, 40)), SCENE_GAME, 5},
        {"Close", Then({{10, kNone}}, Taps({kShot}, 12)), SCENE_CHANNELING, 0},
        {"shield closes whatever the cursor", Then({{10, kNone}}, Taps({kDown, kShield}, 12)), SCENE_CHANNELING, 0},
        {"shot in the first frames is ignored", Then(Taps({kShot}, 10), Taps({kDown, kShot}, 40)), SCENE_GAME, 1},
    };
    for (const StageSelectCase& c : cases) {
        SCOPED_TRACE(c.name);
        harness::GameHarness h(harness::WithoutGameData());
        ASSERT_TRUE(h.Started());
        // Every script here is played in full with Play, unlike the mode menu cases, which stop
        // early with PlayUntil.
        EnterMenu(h, SCENE_STAGE_SELECT, 0);
        Play(h, c.script);
        CGameSystem& game = h.Game();
        EXPECT_EQ(game.sceneNo, c.scene);
        if (c.scene == SCENE_GAME) {
            EXPECT_EQ(game.stageNo, c.stage);
            EXPECT_EQ(game.stageSelectMode, 1);
        } else {
            EXPECT_EQ(game.sceneFlags, 1);  // the mode menu's cursor on "StageSelect"
        }
    }
}

// The front menus' timings, counted in calls from the one with the press
// (that call included) to the one that shows the change.
struct TimingCase {
    const char* name;
    int32_t scene;
    int32_t flags;
    int lead;         // free calls before the press
    uint32_t press;   // held for one call
    int expected;     // calls until the change; 0: no change within 100 calls
    // The predicate must be false after the lead and is then tested after every call.
    bool (*changed)(CGameSystem&);
};

TEST(FrontMenus, TimingTable) {
    // The lambdas must capture nothing to convert to the function pointer in TimingCase, so the
    // starting scene is passed through this static.
    static int32_t startScene;
    auto left = [](CGameSystem& game) { return game.sceneNo != startScene; };
    auto turned = [](CGameSystem&) { return front::MainMenuStateForTests().item != front::ITEM_START; };
    // EnterMenu zeroes sceneCounter, so a count above 0 is read as the press having been taken.
    auto taken = [](CGameSystem& game) { return game.sceneCounter > 0; };
    const TimingCase cases[] = {
        // A turn of the wheel: offsets 0, -6, -12, -18, -24, then the item.
        {"wheel turns on the 6th call", SCENE_MAIN_MENU, front::kSkipFadeIn, 1, kDown, 6, turned},
        // "Close" counts 2, 3, ... and switches when the count reaches 10.
        {"mode menu closes on the 9th call", SCENE_CHANNELING, 0, 10, kShield, 9, left},
        {"stage select ignores shot on frame 5", SCENE_STAGE_SELECT, 0, 5, kShot, 0, taken},
        {"stage select takes shot on frame 6", SCENE_STAGE_SELECT, 0, 6, kShot, 1, taken},
    };
    for (const TimingCase& c : cases) {
        SCOPED_TRACE(c.name);
        harness::GameHarness h(harness::WithoutGameData());
        ASSERT_TRUE(h.Started());
        EnterMenu(h, c.scene, c.flags);
        startScene = c.scene;
        Play(h, {{c.lead, kNone}});
        ASSERT_FALSE(c.changed(h.Game()));
        int calls = 0;
        // calls keeps the first call index at which the change shows; it stays 0 if none shows
        // within 100 calls.
        for (int i = 1; i <= 100 && calls == 0; ++i) {
            Play(h, {{1, i == 1 ? c.press : kNone}});
            if (c.changed(h.Game())) calls = i;
        }
        EXPECT_EQ(calls, c.expected);
    }
}

// The title leaves 64 frames after the key that is taken once it stands:
// the darkening rises by 4 a frame from 1 past 255.
TEST(Boot, TheTitleLeaves64FramesAfterTheKey) {
    // A fresh launched-before harness makes this test independent of how many frames the earlier
    // boot tests took.
    harness::GameHarness h(LaunchedBefore());
    ASSERT_TRUE(h.Started());
    h.RunFrames(600);  // the logo, the fade-in and the steady title, no key
    ASSERT_EQ(h.Game().sceneNo, SCENE_BOOT);
    int calls = 0;
    // calls is set after each Play, so when the loop ends it holds the call on which the scene
    // left boot, with the press counted as call 1.
    for (int i = 1; i <= 100 && h.Game().sceneNo == SCENE_BOOT; ++i) {
        Play(h, {{1, i == 1 ? kShot : kNone}});
        calls = i;
    }
    EXPECT_EQ(h.Game().sceneNo, SCENE_MAIN_MENU);
    EXPECT_EQ(calls, 64);
}

}  // namespace
