// The background of the stage-4 boss fight.
#pragma once

// Not built yet: updates and draws nothing.
class CStage4BossBackground {
public:
    void Update() {}
    void Draw() {}
};
