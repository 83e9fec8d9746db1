// The tutorial scenes: the music part of each lesson, the practice set-up
// and goals that the lessons' own runs do not pin, a pause that keeps the
// practice, the lesson list's keys, and the greyed rows of pause and clear.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "bosses/boss_tutorial.h"
#include "platform/null/recorder.h"
#include "platform/sound.h"
#include "player/player.h"
#include "scenes/tutorial_scenes.h"
#include "stage/tutorial_enemy.h"
#include "tutorial_fixture.h"

namespace tutorial_test {
namespace {

constexpr int32_t kPart = 338688;

class Scenes : public TutorialTest {};

TEST_F(Scenes, EachLessonLoopsItsOwnPartOfTheTutorialTrack) {
    EXPECT_EQ(TutorialLoopOf(1).start, 0);
    EXPECT_EQ(TutorialLoopOf(1).end, kPart);
    EXPECT_EQ(TutorialLoopOf(2).start, 0);
    EXPECT_EQ(TutorialLoopOf(2).end, kPart);
    for (int32_t n = 3; n <= 16; ++n) {
        EXPECT_EQ(TutorialLoopOf(n).start, (n - 2) * kPart) << n;
        EXPECT_EQ(TutorialLoopOf(n).end, (n - 1) * kPart) << n;
    }
    EXPECT_EQ(TutorialLoopOf(17).start, 5080320);
    EXPECT_EQ(TutorialLoopOf(17).end, 6096384);
}

TEST_F(Scenes, ALessonStartsAtItsPartAndTheNextKeepsThePlayPosition) {
    EnterLesson(5);
    const int h12 = Game().bgm.handles[12];
    ASSERT_GE(h12, 0);
    EXPECT_EQ(Game().bgm.current, 12);
    EXPECT_GE(GetSoundPositionSamples(h12), 3 * kPart);
    Keys({".*60"});
    const int64_t before = GetSoundPositionSamples(h12);
    EnterLesson(6);
    EXPECT_EQ(Game().bgm.handles[12], h12);  // not loaded again
    EXPECT_NEAR(static_cast<double>(GetSoundPositionSamples(h12)), static_cast<double>(before), 2000.0);
    Game().bgm.LoadTrack(0);  // the boot scene loads it; this game started in a stage
    // Leaving frees the track and starts the title track from its start.
    h->SetScene(SCENE_TUTORIAL_EXIT);
    h->RunFrames(1);
    EXPECT_EQ(Game().bgm.handles[12], -1);
    EXPECT_EQ(Game().bgm.current, 0);
    EXPECT_EQ(Scene(), SCENE_TUTORIAL_SELECT);
    EXPECT_FALSE(Game().tutorial);
}

TEST_F(Scenes, TheBasicLessonWipesItsWaveAndClears57FramesAfterTheFourthWave) {
    EnterLesson(2);
    SkipPages();
    EXPECT_EQ(Game().sceneFlags, 1);
    // The set-up took the first wave's hit points; every later wave is
    // destroyed as soon as it is there. The fourth wave makes the count 3.
    int waves = 0;
    int frames = 0;
    while (Game().sceneCounter < 3 && frames < 3000) {
        const int before = Live(TaskPoolId::Enemies);
        for (CTutorialEnemy* e : ObjectsOf<CTutorialEnemy>(TaskPoolId::Enemies)) e->hp = 0;
        Keys({"."});
        ++frames;
        if (before == 0 && Live(TaskPoolId::Enemies) > 0) ++waves;
    }
    EXPECT_EQ(waves, 4);
    int countdown = 0;
    while (Scene() == SCENE_TUTORIAL && countdown < 100) {
        Keys({"."});
        ++countdown;
    }
    EXPECT_EQ(Scene(), SCENE_TUTORIAL_CLEAR);
    EXPECT_EQ(countdown, 57);
}

// The two method lessons whose method has two entries, played with the
// ship's own keys: the ship shows one id for either entry (M.Rejector 1,
// A.Other 5), and that id is what the lesson counts, so either entry counts.
// The practice page names each entry that counts, in the arrows the page
// uses (CP932), and asks for as many uses as "Rest" shows when the practice
// starts.
TEST_F(Scenes, TheTwoEntryMethodLessonsCountEitherEntryByTheIdTheShipShows) {
    const struct {
        const char* entry;
        int32_t T;
        methods_test::Script keys;
        int16_t shown;
        int32_t countAfter;
        const char* onPracticePage;  // null for an entry that does not count
    } cases[] = {
        {"M.Rejector down, right", 11, {"c", "cd", "cr", "cs"}, 1, 1, "\x81\xAB \x81\xA8"},
        {"M.Rejector down, left", 11, {"c", "cd", "cl", "cs"}, 1, 1, "\x81\xAB \x81\xA9"},
        {"A.Other right, down, down-right", 12, {"c", "cr", "cd", "cdr", "cs"}, 5, 2, "\x81\xA8 \x81\xAB \x81\x5F"},
        {"A.Other left, down, down-left", 12, {"c", "cl", "cd", "cdl", "cs"}, 5, 2, "\x81\xA9 \x81\xAB \x81\x5E"},
        {"D.Prognosis in the M.Rejector lesson", 11, {"c", "cu", "cd", "cs"}, 13, 0, nullptr},
        {"M.Rejector in the A.Other lesson", 12, {"c", "cd", "cr", "cs"}, 1, 1, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        EnterLesson(c.T);
        SkipPages();
        Keys({".*5"});
        ASSERT_TRUE(Game().player);
        const int32_t before = Game().sceneCounter;
        Keys(c.keys);
        EXPECT_EQ(Game().player->shownMethod, c.shown);  // what the ship reports
        Keys({"."});
        EXPECT_EQ(Game().sceneCounter, c.countAfter);
        EXPECT_EQ(Game().player->shownMethod, c.countAfter > before ? 0 : c.shown);
        if (!c.onPracticePage) continue;
        Lesson().BuildPageLines(Lesson().lastPage);
        std::string page;
        for (const std::string& line : Lesson().pageLines) page += line + "\n";
        EXPECT_NE(page.find(c.onPracticePage), std::string::npos) << page;
        const int32_t rest = 3 - before;
        EXPECT_NE(page.find(rest == 2 ? "twice" : "three times"), std::string::npos) << "Rest " << rest << ": " << page;
    }
}

// The boss lesson ends by defeat or by time: each method lasts 3600 frames
// at most, and when the last one runs out the boss leaves 80 frames later
// and the lesson counts the empty boss pool. A player who reaches the last
// method and only dodges gets the clear screen about a minute later.
TEST_F(Scenes, TheBossLessonClearsWhenTheLastMethodRunsOutOfTime) {
    EnterLesson(17);
    SkipPages();
    Keys({"."});
    std::vector<CBoss_Tutorial*> bosses = ObjectsOf<CBoss_Tutorial>(TaskPoolId::Bosses);
    ASSERT_EQ(bosses.size(), 1u);
    CBoss_Tutorial* boss = bosses[0];
    // The first two methods shot down at once.
    for (int frames = 0; boss->methodsLeft > 0 && frames < 1000; ++frames) {
        if (boss->methodActive) boss->hp = 0;
        Keys({"."});
    }
    while (!boss->methodActive) Keys({"."});
    ASSERT_EQ(boss->methodsLeft, 0);
    int frames = 0;
    while (Scene() == SCENE_TUTORIAL && frames < 3599) {
        Keys({"."});  // no shot: the boss keeps its hit points
        ++frames;
    }
    EXPECT_EQ(Scene(), SCENE_TUTORIAL) << "cleared before the time was up";
    EXPECT_GT(boss->hp, 0);
    while (Scene() == SCENE_TUTORIAL && frames < 3600 + 80 + 120) {
        Keys({"."});
        ++frames;
    }
    EXPECT_EQ(Scene(), SCENE_TUTORIAL_CLEAR) << frames;
    EXPECT_EQ(Live(TaskPoolId::Bosses), 0);
}

// The pause screen uses sceneCounter and sceneFlags for its own fade and
// cursor; the practice waits aside and goes on where it stood.
TEST_F(Scenes, APauseDuringThePracticeKeepsItsProgress) {
    EnterLesson(17);
    SkipPages();
    Keys({".*5"});
    ASSERT_EQ(Game().sceneFlags, 2);
    ASSERT_EQ(Live(TaskPoolId::Bosses), 1);
    const int32_t stock = Game().score.eliminatorStock;
    Keys({"p", ".*12", "s"});  // pause, wait for the menu, "Resume"
    ASSERT_EQ(Scene(), SCENE_TUTORIAL);
    Keys({".*5"});
    EXPECT_EQ(Game().sceneFlags, 2);
    EXPECT_EQ(Game().score.eliminatorStock, stock);
    int bosses = 0;
    CIter it(&Game().Pool(TaskPoolId::Bosses));
    while (CObject* o = it.Next()) bosses += dynamic_cast<CBoss_Tutorial*>(o) ? 1 : 0;
    EXPECT_EQ(bosses, 1);

    // A count reached before the pause is still there after it.
    EnterLesson(11);
    SkipPages();
    Keys({"."});
    Game().player->shownMethod = 1;
    Keys({"."});
    ASSERT_EQ(Game().sceneCounter, 1);
    Keys({"p", ".*12", "s", "."});
    EXPECT_EQ(Scene(), SCENE_TUTORIAL);
    EXPECT_EQ(Game().sceneCounter, 1);
}

TEST_F(Scenes, TheListWrapsAndIgnoresItsKeysWhileItOpens) {
    h->SetScene(SCENE_TUTORIAL_SELECT);
    Game().fps.frameCount = 0;
    Game().sceneFlags = 0;
    Game().sceneCounter = 0;
    Keys({"u", ".", "s", "."});  // frames 0..3: the cursor keys and the shot do nothing
    EXPECT_EQ(Game().sceneFlags, 0);
    EXPECT_EQ(Game().sceneCounter, 0);
    Keys({".*8"});
    Keys({"u", "."});
    EXPECT_EQ(Game().sceneFlags, 17);  // "Close" up to "Boss"
    Keys({"d", "."});
    EXPECT_EQ(Game().sceneFlags, 0);
    Keys({"d", "."});
    EXPECT_EQ(Game().sceneFlags, 2);  // "Basic Operation" right below "Close"
    Keys({"u", "."});
    EXPECT_EQ(Game().sceneFlags, 0);
    Keys({"d", ".", "d", ".", "s"});
    int frames = 1;  // the shot's frame
    while (Scene() == SCENE_TUTORIAL_SELECT && frames < 100) {
        Keys({"."});
        ++frames;
    }
    EXPECT_EQ(frames, 29);
    EXPECT_EQ(Scene(), SCENE_TUTORIAL_START);
    EXPECT_EQ(Game().tutorialNo, 3);
}

// The explanation line under the list, at (250, 530): piece 8 for "Close",
// 8 + s for lessons 2-5, 9 + s for lessons 6-15, none for 16, 25 for 17.
TEST_F(Scenes, TheListShowsEachEntrysExplanationPiece) {
    const struct {
        int32_t entry;
        int piece;  // of "menu_explanation1.png"; -1: none
    } cases[] = {
        {0, 8},   {2, 10},  {3, 11},  {4, 12},  {5, 13},  {6, 15},  {7, 16},  {8, 17},  {9, 18},
        {10, 19}, {11, 20}, {12, 21}, {13, 22}, {14, 23}, {15, 24}, {16, -1}, {17, 25},
    };
    h->SetScene(SCENE_TUTORIAL_SELECT);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        Game().fps.frameCount = 20;
        Game().sceneCounter = 0;
        Game().sceneFlags = c.entry;
        std::vector<int> shown;
        for (const auto& call : RecordFrame())
            if (call.kind == platform::null::CallKind::DrawImage && call.IntArg(0) == 250 && call.IntArg(1) == 530)
                shown.push_back(call.image);
        EXPECT_EQ(Game().sceneFlags, c.entry);
        if (c.piece < 0) {
            EXPECT_TRUE(shown.empty());
        } else {
            EXPECT_EQ(shown, (std::vector<int>{Game().images.menuExplanation1[c.piece]}));
        }
    }
}

TEST_F(Scenes, ShieldClosesTheListAtOnceBackToTheModeMenu) {
    h->SetScene(SCENE_TUTORIAL_SELECT);
    Game().fps.frameCount = 0;
    Game().sceneFlags = 5;
    Game().sceneCounter = 0;
    Keys({"h"});
    int frames = 1;
    while (Scene() == SCENE_TUTORIAL_SELECT && frames < 100) {
        Keys({"."});
        ++frames;
    }
    EXPECT_EQ(frames, 9);
    EXPECT_EQ(Scene(), SCENE_CHANNELING);
    EXPECT_EQ(Game().sceneFlags, 3);
    EXPECT_EQ(Game().tutorialNo, 0);
}

// The y of every draw made at the grey alpha in one frame of the menu.
std::set<int> GreyedRows(harness::GameHarness& h) {
    h.Record();
    h.RunFrames(1);
    std::set<int> ys;
    for (const auto& c : h.Calls())
        if (c.state.blendMode == BLEND_ALPHA && c.state.blendParam == 96 && c.image >= 0) ys.insert(c.IntArg(1) / 10 * 10);
    return ys;
}

TEST_F(Scenes, ThePauseGreysWhatTheLessonCannotDoAndIgnoresIt) {
    const struct {
        int32_t T;
        std::set<int> greyed;   // rows by their y
        int32_t afterNext;      // the scene "Next" leads to
        int32_t afterRestart;
    } cases[] = {
        {1, {240, 290}, SCENE_TUTORIAL_PAUSE, SCENE_TUTORIAL_PAUSE},
        {17, {240}, SCENE_TUTORIAL_PAUSE, SCENE_TUTORIAL_START},
        {9, {}, SCENE_TUTORIAL_START, SCENE_TUTORIAL_START},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.T);
        for (int row : {1, 2}) {
            EnterLesson(c.T);
            Keys({".*3", "p", ".*6"});
            ASSERT_EQ(Scene(), SCENE_TUTORIAL_PAUSE);
            EXPECT_EQ(GreyedRows(*h), c.greyed);
            Keys(row == 1 ? methods_test::Script{"d", "."} : methods_test::Script{"d", ".", "d", "."});
            Keys({"s"});
            EXPECT_EQ(Scene(), row == 1 ? c.afterNext : c.afterRestart);
            if (Scene() == SCENE_TUTORIAL_START) {
                EXPECT_EQ(Game().tutorialNo, row == 1 ? c.T + 1 : c.T);
            }
        }
    }
}

TEST_F(Scenes, TheClearScreenGreysNextAfterTheLastLessonAndShieldMovesToExit) {
    for (int32_t T : {16, 17}) {
        SCOPED_TRACE(T);
        EnterLesson(T);
        Keys({".*3"});
        h->SetScene(SCENE_TUTORIAL_CLEAR);
        Game().sceneCounter = 0;
        Game().sceneFlags = 0;
        Keys({".*4"});
        EXPECT_EQ(GreyedRows(*h), T == 17 ? std::set<int>{240} : std::set<int>{});
        Keys({"s"});
        EXPECT_EQ(Scene(), T == 17 ? SCENE_TUTORIAL_CLEAR : SCENE_TUTORIAL_START);
        if (T == 17) {
            Keys({"h", "."});
            EXPECT_EQ(Game().sceneFlags, 1);
            EXPECT_EQ(Scene(), SCENE_TUTORIAL_CLEAR);
            Keys({"s"});
            EXPECT_EQ(Scene(), SCENE_TUTORIAL_EXIT);
        }
    }
}

}  // namespace
}  // namespace tutorial_test
