// Shared by the boss suites: a started game in the in-game frame of stage 1,
// with empty boss, bullet and effect pools and the ship standing still far
// from the bosses, plus small helpers to make shots and read the log.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bosses/boss_base.h"
#include "core/game_system.h"
#include "effects/score_items.h"
#include "harness/game_test.h"
#include "player/player.h"
#include "player/shot_base.h"

namespace bosses_test {

class BossTest : public harness::GameTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(Start(harness::WithoutGameData(), 1));
        for (TaskPoolId id : {TaskPoolId::Bosses, TaskPoolId::EnemyBullets, TaskPoolId::Effects,
                              TaskPoolId::Particles, TaskPoolId::PlayerShots}) {
            Game().Pool(id).DeleteAll();
        }
        ship = Game().player;
        ASSERT_NE(ship, nullptr);
        ship->x = 400.0f;
        ship->y = 550.0f;
        Game().score.pendingPoints = 0;
        Game().score.rate = 1.0f;
        Game().log.Clear();
    }

    int Live(TaskPoolId id) { return Game().Pool(id).LiveCount(); }
    int32_t Pending() { return Game().score.pendingPoints; }

    // A shot of the given kind, power and score factor at (x, y).
    static CShotBase* Shot(int32_t kind, int32_t power, float factor, float x = 400.0f, float y = 300.0f) {
        return new CShotBase(kind, x, y, 0.0f, 0.0f, power, 5, factor);
    }

    // The log's lines, oldest first.
    std::vector<std::string> LogLines() {
        std::vector<std::string> lines;
        const CMessageLog& log = Game().log;
        for (int i = 0; i < log.WriteIndex(); ++i) lines.emplace_back(log.Line(i));
        return lines;
    }

    // The objects of a class (or one derived from it) in a pool, in list order.
    template <class T>
    std::vector<T*> All(TaskPoolId id) {
        std::vector<T*> found;
        CIter it(&Game().Pool(id));
        while (CObject* o = it.Next()) {
            if (T* t = dynamic_cast<T*>(o)) found.push_back(t);
        }
        return found;
    }

    // The ordinary score items (value 0.1, homing speed 12) that a clearing
    // left in the effect pool: how many, where they stand, where they fly.
    void ExpectClearedItems(int count, float x, float y, float angle) {
        const std::vector<CItem*> items = All<CItem>(TaskPoolId::Effects);
        ASSERT_EQ(static_cast<int>(items.size()), count);
        for (const CItem* item : items) {
            EXPECT_FLOAT_EQ(item->x, x);
            EXPECT_FLOAT_EQ(item->y, y);
            EXPECT_FLOAT_EQ(item->angle, angle);
            EXPECT_FLOAT_EQ(item->homingSpeed, 12.0f);
            EXPECT_FLOAT_EQ(item->value, 0.1f);
        }
    }

    // Stand-in handles for a sheet's cells (base, base + 1, ...), so a
    // recorded draw tells which cell it showed also without game data.
    template <size_t N>
    static void TagCells(int (&cells)[N], int base) {
        for (size_t i = 0; i < N; ++i) cells[i] = base + static_cast<int>(i);
    }

    CPlayer* ship = nullptr;
};

}  // namespace bosses_test
