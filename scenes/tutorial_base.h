// The tutorial lessons and the free mode's object.
#pragma once

#include <cstdint>

// Not built yet: no lesson runs.
class TutorialBase {
public:
    virtual ~TutorialBase() = default;

    uint8_t descriptionFinished = 0;
};
