// Shared by the sequence suites: a started game in the in-game frame of
// stage 1 with every effect and bullet pool empty and the ship standing
// still, and helpers to make enemy bullets and to run the main loop.
#pragma once

#include <gtest/gtest.h>

#include "core/game_system.h"
#include "harness/game_test.h"
#include "player/player.h"
#include "bosses/boss_base.h"
#include "stage/bullet_base.h"
#include "stage/enemy_base.h"

namespace effects3_test {

// An enemy that stands where it is put.
class StillEnemy : public CEnemyBase {
public:
    StillEnemy(float x, float y) : CEnemyBase(1, 100, x, y, 0, 0, 10, 0.0f, 0, 0) {}
    bool Update() override { return true; }
    void Draw(float) override {}
};

// A boss-pool object that stands where it is put.
class StillBoss : public CBossBase {
public:
    StillBoss(float x, float y, float angle = 0.0f) {
        this->x = x;
        this->y = y;
        this->angle = angle;
        hp = 100;
    }
};

class SequenceTest : public harness::GameTest {
protected:
    // Suites that look at pictures start with the game data.
    virtual harness::GameSetup Setup() const { return harness::WithoutGameData(); }

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(Start(Setup(), 1));
        for (TaskPoolId id : {TaskPoolId::Effects, TaskPoolId::Effects2, TaskPoolId::Effects3,
                              TaskPoolId::EnemyBullets, TaskPoolId::Enemies}) {
            Game().Pool(id).DeleteAll();
        }
        if (CPlayer* ship = Game().player) {
            ship->x = 400.0f;
            ship->y = 500.0f;
            ship->invulnerableFrames = 100000;  // nothing here may end the run
        }
    }

    int Live(TaskPoolId id) { return Game().Pool(id).LiveCount(); }

    // A bullet standing still far from the ship.
    static CBulletBase* StillBullet() { return new CBulletBaseC(100.0f, 100.0f, 0.0f, 0.0f, 10, 1, 0); }

    // The platform calls that `draw` makes.
    template <class Draw>
    static std::vector<platform::null::RecordedCall> Record(Draw draw) {
        platform::null::Recorder::Start();
        draw();
        platform::null::Recorder::Stop();
        return platform::null::Recorder::Calls();
    }

    // Runs the object's updates until one returns false (then destroys it)
    // or `limit` ran; how many ran.
    static int UpdatesUntilEnd(CObject* object, int limit = 20000) {
        for (int n = 1; n <= limit; ++n) {
            if (!object->Update()) {
                delete object;
                return n;
            }
        }
        return limit;
    }
};

// The same with the game data, for the suites that look at pictures.
class WithGameData : public SequenceTest {
protected:
    harness::GameSetup Setup() const override { return {}; }
};

}  // namespace effects3_test
