// The sixteen tutorial lessons (tutorial numbers 2..17): each names its page
// file and last page and plays its demonstration while its pages are shown.
#pragma once

#include <cstdint>

#include "scenes/tutorial_base.h"

class TutorialLesson;
// One frame of a lesson's demonstration: writes the demo command (and the
// minimum frames) for the page being shown and its frame counter.
using DemoStep = void (*)(TutorialLesson& lesson, int32_t page, int32_t f);

struct LessonSpec {
    int32_t tutorialNo;
    const char* name;
    const char* pageFile;
    int32_t lastPage;
    DemoStep demo;
};

// The shape every lesson shares; the classes below only pick their row.
class TutorialLesson : public TutorialBase {
public:
    explicit TutorialLesson(const LessonSpec& spec);

    void Step(const CInput& input) override;
    void Init() override;

    const LessonSpec& spec;
};

// The row of a tutorial number 2..17 (null for any other).
const LessonSpec* FindLessonSpec(int32_t tutorialNo);

#define ORBALUNE_LESSON(Class)                  \
    class Class final : public TutorialLesson { \
    public:                                     \
        Class();                                \
    };
ORBALUNE_LESSON(Tutorial_BasicOperation)
ORBALUNE_LESSON(Tutorial_Shield)
ORBALUNE_LESSON(Tutorial_Photosynthesis)
ORBALUNE_LESSON(Tutorial_DelayField)
ORBALUNE_LESSON(Tutorial_BanishBlast)
ORBALUNE_LESSON(Tutorial_DreadScissors)
ORBALUNE_LESSON(Tutorial_Chaser)
ORBALUNE_LESSON(Tutorial_Stinger)
ORBALUNE_LESSON(Tutorial_Seed)
ORBALUNE_LESSON(Tutorial_MenaceRejector)
ORBALUNE_LESSON(Tutorial_AttractantOther)
ORBALUNE_LESSON(Tutorial_JauntedDriver)
ORBALUNE_LESSON(Tutorial_DangerPrognosis)
ORBALUNE_LESSON(Tutorial_Eliminator)
ORBALUNE_LESSON(Tutorial_MethodOnly)
ORBALUNE_LESSON(Tutorial_Boss)
#undef ORBALUNE_LESSON
