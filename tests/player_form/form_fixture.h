// The Diruvirode form in a started game: made from a ship the way the ship's
// transformation makes it, stepped through the real player pool with this
// frame's presses, or summoned with the keys a player enters.
#pragma once

#include <vector>

#include "player/elim_arm.h"
#include "player/elim_beam.h"
#include "player/eliminator.h"
#include "player/wing.h"
#include "player_weapons/weapons_fixture.h"

namespace form_test {

using methods_test::TestEnemy;
using weapons_test::TestBoss;

class FormTest : public weapons_test::WeaponsTest {
protected:
    // A form in control at (x, y), in place of a ship of the test's own.
    CPEliminator* FormAt(float x = 400.0f, float y = 400.0f) {
        CPlayer* ship = ReadyShip(x, y);
        delete ship->LeftWing();
        delete ship->RightWing();
        CPEliminator* form = new CPEliminator(*ship);
        delete ship;
        Game().player = form;
        form->x = x;
        form->y = y;
        form->controlStarted = 1;
        // The arms take their places on their first update.
        for (CPEliminator_Arm* arm : Arms()) arm->Update();
        return form;
    }
    std::vector<CPEliminator_Arm*> Arms() { return ObjectsOf<CPEliminator_Arm>(TaskPoolId::Player); }

    // One frame of the player pool with exactly these buttons pressed on it
    // (held for the first time); nothing else is held.
    void Step(const std::vector<int>& pressed = {}) {
        CInput& input = Game().input;
        for (int b = 0; b < GAME_BUTTON_COUNT; ++b) input.SetHold(b, 0);
        for (int b : pressed) input.SetHold(b, 1);
        Game().Pool(TaskPoolId::Player).UpdateAll();
        ++Game().fps.frameCount;
    }
    void Steps(int count) {
        for (int i = 0; i < count; ++i) Step();
    }
    // Updates of the player pool until the form has given way to the ship.
    int StepsUntilTheFormEnds(int limit) {
        for (int i = 1; i <= limit; ++i) {
            Step();
            if (Game().player == nullptr || Game().player->objectKind != PLAYER_KIND_FORM) return i;
        }
        return -1;
    }
    template <class T>
    int Count(TaskPoolId id) {
        return static_cast<int>(ObjectsOf<T>(id).size());
    }
};

}  // namespace form_test
