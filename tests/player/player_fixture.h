// A started game in the in-game frame of a stage, with a ship of the test's
// own in place of the start-up's, and helpers to script it.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness/game_test.h"
#include "player/player.h"
#include "player/wing.h"
#include "stage/standard_bullets.h"

namespace player_test {

class PlayerTest : public harness::GameTest {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(Start(harness::WithoutGameData(), 1)); }

    // A ship with control at (x, y): no entry to wait through, shield shut.
    CPlayer* Ship(float x = 400.0f, float y = 300.0f, uint32_t flags = 0) {
        CPlayer* ship = EnteringShip(flags);
        ship->controlStarted = 1;
        ship->x = x;
        ship->y = y;
        ship->shieldOpen = 0;
        return ship;
    }
    // A ship as a stage start makes it, before its entry.
    CPlayer* EnteringShip(uint32_t flags) {
        h->RemovePlayer();
        CPlayer* ship = NewPlayer(static_cast<int32_t>(flags));
        Game().player = ship;
        return ship;
    }
    // A bullet standing still at (x, y).
    static CBulletC* Bullet(float x, float y, int32_t damage = 10) {
        return new CBulletC(x, y, 0.0f, 0.0f, damage, 1, 0);
    }
    // A bullet handed to the ship as its own hit test would: used up, so it
    // does not strike again in the next frame.
    static CBulletC* SpentBullet(float x, float y, int32_t damage = 10) {
        CBulletC* bullet = Bullet(x, y, damage);
        if (bullet) bullet->alive = 0;
        return bullet;
    }

    // One frame with exactly these buttons held.
    void Frame(std::initializer_list<InputButton> held = {}) {
        uint32_t bits = 0;
        for (InputButton b : held) bits |= h->ButtonBit(b);
        h->SetPadBits(bits);
        h->RunFrames(1);
    }
    void Frames(int count, std::initializer_list<InputButton> held = {}) {
        for (int i = 0; i < count; ++i) Frame(held);
    }

    // The log lines written since the last MarkLog.
    void MarkLog() { logMark_ = Game().log.WriteIndex(); }
    std::vector<std::string> NewMessages() const {
        std::vector<std::string> lines;
        const CMessageLog& log = h->Game().log;
        for (int i = logMark_; i != log.WriteIndex(); i = (i + 1) % CMessageLog::kLineCount) lines.push_back(log.Line(i));
        return lines;
    }

    int Live(TaskPoolId id) { return Game().Pool(id).LiveCount(); }

private:
    int logMark_ = 0;
};

}  // namespace player_test
