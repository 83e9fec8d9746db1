// What the tutorial scenes share with each other and their tests.
#pragma once

#include <cstdint>

class CGameSystem;

// The part of the tutorial track (track 12) a tutorial number loops, in
// samples: parts of 338,688 samples, one per lesson; the free mode shares
// the first with lesson 2, and the boss lesson loops the last three.
struct TutorialLoop {
    int32_t start;
    int32_t end;
};
TutorialLoop TutorialLoopOf(int32_t tutorialNo);

// The pause's "Resume": the practice's count and stage, set aside when the
// pause began, back in sceneCounter and sceneFlags, so that the practice
// goes on where it stood instead of being set up again.
void ResumeTutorialPractice(CGameSystem& game);
