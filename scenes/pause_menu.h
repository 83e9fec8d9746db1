// The in-game pause menu.
#pragma once

// Not built yet: nothing to reset.
class CPauseMenu {
public:
    void Open() {}
};
