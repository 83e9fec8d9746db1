// A started game with the sample data (the lessons' page files), the keys
// written as in the methods tests ("c", "cd*3", ...), and helpers that enter
// a lesson or the free mode through the tutorial start.
#pragma once

#include <gtest/gtest.h>

#include "player_methods/methods_fixture.h"
#include "scenes/scenes.h"
#include "scenes/tutorial_base.h"

namespace tutorial_test {

class TutorialTest : public methods_test::MethodsTest {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(Start(harness::GameSetup{}, 1)); }

    // The tutorial start runs (it draws nothing); the lesson's first frame
    // is the next one.
    void EnterLesson(int32_t tutorialNo) {
        Game().tutorialNo = tutorialNo;
        h->SetScene(SCENE_TUTORIAL_START);
        h->RunFrames(1);
    }
    TutorialBase& Lesson() { return *Game().tutorial; }

    // Waits until page 0 can be turned and skips the rest with the command
    // button; the practice is set up in the frame that follows.
    void SkipPages() {
        while (Lesson().opening || Lesson().frameCounter <= Lesson().minimumFrames) Keys({"."});
        Keys({"c", "."});
    }

    int32_t Scene() { return Game().sceneNo; }
};

}  // namespace tutorial_test
