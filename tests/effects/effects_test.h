// Shared by the effect suites: a started game in the in-game frame of stage 1
// with a ship standing still at a known point, and helpers that run one
// object's updates and record one object's drawing.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "core/game_system.h"
#include "harness/game_test.h"
#include "platform/null/recorder.h"
#include "player/player.h"

namespace effects_test {

using platform::null::CallKind;
using platform::null::RecordedCall;
using platform::null::Recorder;

class EffectsTest : public harness::GameTest {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(StartWith(harness::WithoutGameData())); }

    void StartWith(const harness::GameSetup& setup) {
        ASSERT_NO_FATAL_FAILURE(Start(setup, 1));
        Game().Pool(TaskPoolId::Effects).DeleteAll();
        Game().Pool(TaskPoolId::EnemyBullets).DeleteAll();
        ship = Game().player;
        ASSERT_NE(ship, nullptr);
        ship->x = 400.0f;
        ship->y = 500.0f;
        ship->hitRadius = CPlayer::kShipHitRadius;
        ship->controlStarted = 1;
        ship->shieldOpen = 0;
    }

    int Live(TaskPoolId id) { return Game().Pool(id).LiveCount(); }

    // Updates the object until its update returns false (at most `limit`
    // times), destroys it then, and returns how many updates it took; 0 when
    // it was still going after `limit`.
    static int UpdatesUntilEnd(CObject* object, int limit = 20000) {
        for (int n = 1; n <= limit; ++n) {
            if (!object->Update()) {
                delete object;
                return n;
            }
        }
        return 0;
    }

    // The platform calls of one object's drawing.
    static std::vector<RecordedCall> DrawOf(CObject* object, float viewOffset = 0.0f) {
        Recorder::Start();
        object->Draw(viewOffset);
        Recorder::Stop();
        return Recorder::Calls();
    }

    template <class T>
    int Count() {
        int n = 0;
        CIter it(&Game().Pool(TaskPoolId::Effects));
        while (CObject* o = it.Next()) n += dynamic_cast<T*>(o) != nullptr;
        return n;
    }

    CPlayer* ship = nullptr;
};

}  // namespace effects_test
