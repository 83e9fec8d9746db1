// Every lesson played from its start to its clear screen with scripted keys,
// as a player would: the pages skipped, then the practice done with the
// lesson's own keys, repeated until the clear. The free mode runs for a
// minute with its summoning chords. The whole game runs, sanitizers on.
#include <string>
#include <vector>

#include "player/player.h"
#include "tutorial_fixture.h"

namespace tutorial_test {
namespace {

struct LessonRun {
    int32_t tutorialNo;
    methods_test::Script keys;  // repeated until the clear screen
    int maxFrames;
};

// The method inputs, each followed by a rest that lets the gauge refill.
const methods_test::Script kSweepShooting = {"sl*30", "sr*60", "sl*30"};

const LessonRun kRuns[] = {
    {2, kSweepShooting, 6000},
    {3, {"h", ".*20"}, 600},
    {4, {"l*20", "r*40", "l*20"}, 20000},
    {5, {"c*200", ".*10"}, 1200},
    {6, {"c", "cs", ".*60"}, 1200},
    {7, {"c", "cu", "c", "cu", "cs", ".*60"}, 1200},
    {8, {"c", "cd", "c", "cd", "cs", ".*80"}, 1200},
    {9, {"c", "cd", "c", "cd", "cs", "c", "cs", ".*80"}, 1500},
    {10, {"c", "cd", "c", "cd", "cs", "c", "cs", "c", "cs", ".*120"}, 1500},
    {11, {"c", "cd", "cr", "cs", ".*60"}, 1200},
    {12, {"c", "cr", "cd", "cdr", "cs", ".*60"}, 1200},
    {13, {"c", "cr", "cd", "cl", "cs", "cu*20", ".*80"}, 1500},
    {14, {"c", "cu", "cd", "cs", ".*60", "c", "cs", ".*120"}, 3000},
    {15, {"c", "cd", "cr", "cu", "cl", "cs", "s*60"}, 6000},
    {16, {"r*15", "c", "cu", "c", "cu", "cs", ".*40", "l*30", "c", "cu", "c", "cu", "cs", ".*40", "r*15"}, 12000},
    {17, kSweepShooting, 30000},
};

class LessonRuns : public TutorialTest, public ::testing::WithParamInterface<LessonRun> {};

TEST_P(LessonRuns, ReachesTheClearScreen) {
    const LessonRun& run = GetParam();
    EnterLesson(run.tutorialNo);
    ASSERT_EQ(Scene(), SCENE_TUTORIAL);
    SkipPages();
    ASSERT_TRUE(Lesson().Finished());
    const std::vector<uint32_t> keys = Expand(run.keys);
    int frames = 0;
    while (Scene() == SCENE_TUTORIAL && frames < run.maxFrames) {
        h->SetPadBits(keys[static_cast<size_t>(frames) % keys.size()]);
        h->RunFrames(1);
        ++frames;
    }
    EXPECT_EQ(Scene(), SCENE_TUTORIAL_CLEAR) << "count " << Game().sceneCounter << " after " << frames << " frames";
    // The clear screen's "Exit" goes back to the list.
    Keys({".*5", "d", ".", "s", "."});
    EXPECT_EQ(Scene(), SCENE_TUTORIAL_SELECT);
    EXPECT_FALSE(Game().tutorial);
}

INSTANTIATE_TEST_SUITE_P(EveryLesson, LessonRuns, ::testing::ValuesIn(kRuns),
                         [](const auto& info) { return "Lesson" + std::to_string(info.param.tutorialNo); });

TEST_F(TutorialTest, TheFreeModeRunsAMinuteWithItsSummonsAndLeavesThroughThePause) {
    EnterLesson(1);
    ASSERT_EQ(Scene(), SCENE_TUTORIAL);
    // Rows of enemies, a big one (shot, shield and slow pressed together)
    // and a middle one (shot, shield and command) now and then, the shot
    // held in between.
    const std::vector<uint32_t> keys = Expand({"s*200", ".", "shw", "s*200", ".", "shc", "sl*60", "sr*60"});
    bool summoned = false;
    for (int frame = 0; frame < 3600; ++frame) {
        h->SetPadBits(keys[static_cast<size_t>(frame) % keys.size()]);
        h->RunFrames(1);
        ASSERT_EQ(Scene(), SCENE_TUTORIAL) << frame;
        for (CEnemyBase* e : ObjectsOf<CEnemyBase>(TaskPoolId::Enemies))
            if (e->kind == 7 || e->kind == 9) summoned = true;
        ASSERT_GE(Game().score.eliminatorStock, 1);
    }
    EXPECT_TRUE(summoned);
    // Pause: "Next" and "Restart" do nothing, "Exit" leads to the mode menu
    // with its cursor on "FreeMode".
    Keys({"p", ".*6", "d", ".", "s", "d", ".", "s"});
    EXPECT_EQ(Scene(), SCENE_TUTORIAL_PAUSE);
    Keys({"d", ".", "s", "."});
    EXPECT_EQ(Scene(), SCENE_CHANNELING);
    EXPECT_EQ(Game().sceneFlags, 2);
    EXPECT_FALSE(Game().tutorial);
}

}  // namespace
}  // namespace tutorial_test
