// Shared by the stage suites: a started game in the in-game frame of stage 1
// (no game data unless a suite asks for it), with the player side emptied so
// that each test puts its own targets there, and helpers that list the live
// objects of a pool.
#pragma once

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "harness/game_test.h"
#include "player/player.h"
#include "player/shot_base.h"
#include "stage/bullet_base.h"
#include "stage/enemy_base.h"

namespace stage_test {

// A player-side object that counts the bullets handed to it.
class TestTarget : public CPlayerBase {
public:
    TestTarget(float x, float y, int32_t radius, uint8_t absorbs = 0) : CPlayerBase(x, y, 0.0f) {
        hitRadius = radius;
        absorber = absorbs;
    }
    void OnBulletHit(CBulletBase* bullet) override {
        ++hits;
        lastDamage = bullet->damage;
    }
    bool Update() override { return true; }
    void Draw(float) override {}

    int hits = 0;
    int32_t lastDamage = 0;
};

// A push-out case: where the ship was a frame before, where it is now, and
// where a wall standing at (400, wallY) leaves it.
struct PushCase {
    const char* what;
    float wallY;
    float fromX, fromY, toX, toY;
    float endX, endY;
};

class StageTest : public harness::GameTest {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(StartStage(harness::WithoutGameData())); }

    void StartStage(const harness::GameSetup& setup) {
        ASSERT_NO_FATAL_FAILURE(Start(setup, 1));
        ClearPlayerSide();
    }

    void ClearPlayerSide() {
        Game().player = nullptr;
        Game().Pool(TaskPoolId::Player).DeleteAll();
    }

    // A ship (with its wings) to aim at, standing at (x, y), in place of
    // whatever the player side held; its own update never runs in tests that
    // call the enemies directly.
    CPlayer* PutShip(float x, float y) {
        ClearPlayerSide();
        CPlayer* ship = new CPlayer(0);
        ship->x = x;
        ship->y = y;
        ship->hitRadius = 2;
        Game().player = ship;
        return ship;
    }

    int Live(TaskPoolId id) { return Game().Pool(id).LiveCount(); }

    // Each case with the ship at its first place and no enemy but the wall
    // that `run` makes and updates (the ship moved to its second place).
    template <class Run>
    void ExpectPushes(std::span<const PushCase> cases, Run run) {
        for (const PushCase& c : cases) {
            SCOPED_TRACE(c.what);
            Game().Pool(TaskPoolId::Enemies).DeleteAll();
            CPlayer* ship = PutShip(c.fromX, c.fromY);
            run(c, ship);
            EXPECT_FLOAT_EQ(ship->x, c.endX);
            EXPECT_FLOAT_EQ(ship->y, c.endY);
        }
    }

    // Every live object of the pool (all of the family T) in list order.
    template <class T>
    std::vector<T*> Objects(TaskPoolId id) {
        std::vector<T*> list;
        CIter it(&Game().Pool(id));
        while (CObject* object = it.Next()) list.push_back(static_cast<T*>(object));
        return list;
    }
    // Only the live objects of the pool that are of class T.
    template <class T>
    std::vector<T*> ObjectsOf(TaskPoolId id) {
        std::vector<T*> list;
        CIter it(&Game().Pool(id));
        while (CObject* object = it.Next()) {
            if (auto* t = dynamic_cast<T*>(object)) list.push_back(t);
        }
        return list;
    }

    // The newest message-log line.
    std::string LastLogLine() {
        const CMessageLog& log = Game().log;
        return log.Line((log.WriteIndex() + CMessageLog::kLineCount - 1) % CMessageLog::kLineCount);
    }
};

}  // namespace stage_test
